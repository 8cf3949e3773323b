#pragma once
// Button: a Selectable that fires onClick with its own GameObject when it is clicked (a
// press and release on it without a drag). Put it next to a Graphic (usually an Image) that
// receives the touches; the graphic is tinted while the button is pressed. A button that is
// not interactable, or under a CanvasGroup that forbids interaction, does nothing.
//   {"type": "Button", "onClick": [{"target": "../..", "method": "OnClick", "arg": "."}]}

#include "engine/Event.h"
#include "engine/Selectable.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
public:
    Event<GameObject*> onClick;

    // What a click does: fires onClick when the button can be used.
    void Press();

    void OnPointerClick(PointerEvent& event) override;
    void Awake() override;
    void Fields(FieldVisitor& v) override;
};

}  // namespace engine
