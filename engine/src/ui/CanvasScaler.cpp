/*
 * Computes how many pixels one canvas unit covers, either as a fixed factor or from the screen's
 * size against a reference resolution. Canvas placement calls Apply, which overwrites the canvas's
 * own scaleFactor each time.
 */
#include "engine/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Fields.h"
#include "engine/Screen.h"

namespace engine {

float CanvasScaler::ScaleFactorFor(glm::vec2 screenPixels) const {
    if (uiScaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    // This also keeps both ratios positive, which the logarithms below need.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenPixels.x <= 0.0f ||
        screenPixels.y <= 0.0f)
        return 1.0f;
    const glm::vec2 ratio = screenPixels / referenceResolution;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            // For 1920x1080 against 800x600 the ratios are 2.4 and 1.8: Expand takes 1.8, so the
            // whole reference area fits, and Shrink takes 2.4.
            return std::min(ratio.x, ratio.y);
        case ScreenMatchMode::Shrink:
            return std::max(ratio.x, ratio.y);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(ratio.x), logHeight = std::log2(ratio.y);
    // Blending logarithms makes doubling and halving cancel out: ratios 2 and 0.5 at match 0.5
    // give 1, where a plain average would give 1.25.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void CanvasScaler::Apply(Canvas& canvas) const {
    const Camera* camera = canvas.DrawingCamera();
    const glm::vec2 pixels = camera && canvas.renderMode == CanvasRenderMode::ScreenSpaceCamera
                                 ? glm::vec2(camera->PixelWidth(), camera->PixelHeight())
                                 : glm::vec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    canvas.scaleFactor = ScaleFactorFor(pixels);
}

void CanvasScaler::Fields(FieldVisitor& v) {
    v("uiScaleMode", uiScaleMode);
    v("referenceResolution", referenceResolution);
    v("screenMatchMode", screenMatchMode);
    v("matchWidthOrHeight", matchWidthOrHeight);
    v("scaleFactor", scaleFactor);
}

}  // namespace engine
