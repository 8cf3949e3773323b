#pragma once
// Toggle: a Selectable switched on and off by clicks. Its `graphic` (a checkmark) is shown
// only while it is on; onValueChanged fires with the new state when it changes.

#include "engine/Event.h"
#include "engine/Graphic.h"
#include "engine/Selectable.h"

namespace engine {

class Toggle : public Selectable, public PointerClickHandler {
public:
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    bool IsOn() const { return m_isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(PointerEvent& event) override;
    void Awake() override;
    void Fields(FieldVisitor& v) override;

private:
    void ShowGraphic();
    bool m_isOn = true;
};

}  // namespace engine
