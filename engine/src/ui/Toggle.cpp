/*
 * Keeps an on/off state, flips it on a click and shows or hides a graphic to match. SetIsOn raises
 * the event after the graphic is updated, and only on a change.
 */
#include "engine/Toggle.h"

#include "engine/Fields.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (on == m_isOn) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    m_isOn = on;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(m_isOn);
}

void Toggle::OnPointerClick(PointerEvent&) {
    if (IsInteractable()) SetIsOn(!m_isOn);
}

void Toggle::Awake() {
    // Fields writes m_isOn without touching the graphic, so the two are matched here, without an
    // event.
    ShowGraphic();
    onValueChanged.ResolvePersistentCalls();
}

void Toggle::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    v("isOn", m_isOn);
    v("graphic", graphic);
    onValueChanged.Visit(v, "onValueChanged");
}

}  // namespace engine
