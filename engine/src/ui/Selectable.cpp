/*
 * Tracks whether a control is pressed or disabled and fades a tint to match. Update picks the
 * target color and moves m_tint towards it, SetTint asks the graphic for a rebuild, and ModifyMesh
 * multiplies the tint into the vertices during that rebuild. Derived controls build on
 * IsInteractable, which also takes the canvas groups into account.
 */
#include "engine/Selectable.h"

#include <algorithm>

#include "engine/CanvasGroup.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::EffectiveInteractable(GetGameObject());
}

Color Selectable::TargetTint() const {
    // White leaves the vertex colors unchanged when multiplied in.
    if (transition != SelectableTransition::ColorTint) return colors::White;
    // Disabled wins over pressed, so a control switched off while held shows as disabled.
    Color c = !IsInteractable() ? disabledColor : m_pressed ? pressedColor : normalColor;
    return c * colorMultiplier;
}

void Selectable::SetTint(const Color& tint) {
    if (tint == m_tint) return;
    m_tint = tint;
    if (auto* g = GetGameObject().GetComponent<Graphic>()) g->SetVerticesDirty();
}

void Selectable::OnPointerDown(PointerEvent&) {
    if (IsInteractable()) m_pressed = true;
}

// Clears the press without asking IsInteractable, or a control disabled while held would stay
// pressed.
void Selectable::OnPointerUp(PointerEvent&) { m_pressed = false; }

void Selectable::ModifyMesh(std::vector<UIVertex>& vertices) {
    if (transition != SelectableTransition::ColorTint) return;
    for (UIVertex& v : vertices) v.color *= m_tint;
}

void Selectable::OnEnable() {
    m_pressed = false;
    // The first state shows at once; later changes fade.
    m_tint = m_fadeFrom = m_fadeTo = TargetTint();
    m_fadeTime = fadeDuration;
    MeshModifier::OnEnable();
}

void Selectable::OnDisable() {
    m_pressed = false;
    MeshModifier::OnDisable();
}

void Selectable::Update() {
    const Color target = TargetTint();
    if (target != m_fadeTo) {
        // Starting from the tint on screen, not from the old target, avoids a jump when a fade is
        // interrupted halfway.
        m_fadeFrom = m_tint;
        m_fadeTo = target;
        m_fadeTime = 0.0f;
    }
    if (m_tint == m_fadeTo) return;
    m_fadeTime += Time::UnscaledDeltaTime();
    // A duration of 0 or less goes straight to the target and avoids the division.
    const float t = fadeDuration > 0.0f ? std::clamp(m_fadeTime / fadeDuration, 0.0f, 1.0f) : 1.0f;
    SetTint(m_fadeFrom + (m_fadeTo - m_fadeFrom) * t);
}

void Selectable::Fields(FieldVisitor& v) {
    v("interactable", interactable);
    v("transition", transition);
    v("normalColor", normalColor);
    v("pressedColor", pressedColor);
    v("disabledColor", disabledColor);
    v("colorMultiplier", colorMultiplier);
    v("fadeDuration", fadeDuration);
}

}  // namespace engine
