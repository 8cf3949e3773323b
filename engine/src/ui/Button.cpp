#include "engine/Button.h"

#include "engine/Fields.h"

namespace engine {

void Button::Press() {
    if (!IsInteractable()) return;
    onClick.Invoke(&GetGameObject());
}

void Button::OnPointerClick(PointerEvent&) { Press(); }

void Button::Awake() {
    // Wiring mistakes show when the button is built, not when it is first clicked.
    onClick.ResolvePersistentCalls();
}

void Button::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    onClick.Visit(v, "onClick");
}

}  // namespace engine
