#pragma once
// CanvasScaler: sets the scale factor of the canvas on its object. With ScaleWithScreenSize
// the canvas keeps a reference resolution: the factor blends, on a logarithmic scale,
// between fitting the width (match 0) and fitting the height (match 1):
//   factor = 2 ^ lerp(log2(screenW / refW), log2(screenH / refH), match)
// Expand and Shrink take the smaller or larger of the two ratios instead. The screen is the
// drawing camera's pixel rectangle for camera canvases, the whole screen otherwise.

#include <glm/glm.hpp>

#include "engine/Behaviour.h"

namespace engine {

class Canvas;

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler : public Behaviour {
public:
    CanvasScaleMode uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{852.0f, 1386.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;  // 0: width, 1: height
    float scaleFactor = 1.0f;         // ConstantPixelSize

    // The factor for a screen of this many pixels.
    float ScaleFactorFor(glm::vec2 screenPixels) const;
    // Sets the canvas's scale factor for the current screen (the canvas calls it itself).
    void Apply(Canvas& canvas) const;

    void Fields(FieldVisitor& v) override;
};

}  // namespace engine
