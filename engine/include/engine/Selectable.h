#pragma once
// Selectable: the base of interactive elements (buttons, toggles, dropdowns, input fields).
// It tints the Graphic on its own object by the state it is in (normal, pressed, disabled),
// fading over fadeDuration of unscaled time: the tint multiplies the graphic's vertex
// colours as a mesh modifier, so the graphic's own colour stays untouched (tweens keep
// working on it). An element can be used when it is interactable, active and enabled, and
// every CanvasGroup above it allows interaction.

#include "engine/Color.h"
#include "engine/Graphic.h"
#include "engine/PointerEvents.h"

namespace engine {

enum class SelectableTransition { None, ColorTint };

class Selectable : public MeshModifier, public PointerDownHandler, public PointerUpHandler {
public:
    bool interactable = true;
    SelectableTransition transition = SelectableTransition::ColorTint;
    Color normalColor = colors::White;
    Color pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;

    bool IsInteractable() const;
    bool IsPressed() const { return m_pressed; }
    void SetInteractable(bool value) { interactable = value; }
    // The tint now applied (it fades towards the state's colour).
    Color CurrentTint() const { return m_tint; }

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;

    void ModifyMesh(std::vector<UIVertex>& vertices) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Fields(FieldVisitor& v) override;

protected:
    Color TargetTint() const;

private:
    void SetTint(const Color& tint);
    bool m_pressed = false;
    Color m_tint = colors::White;
    Color m_fadeFrom = colors::White;
    Color m_fadeTo = colors::White;
    float m_fadeTime = 0.0f;
};

}  // namespace engine
