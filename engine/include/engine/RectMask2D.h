#pragma once
// RectMask2D: clips everything below it (its own object included) to its rectangle, as a
// scroll view's viewport does. Clipped-away parts neither show nor take touches.
// The event system rejects touches outside the clip; the renderer asks ScreenClipRect for
// each graphic and draws it through that screen rectangle (a scissor).

#include "engine/Behaviour.h"
#include "engine/RectTransform.h"

namespace engine {

class Camera;

class RectMask2D : public Behaviour {
public:
    // The screen rectangle (pixels, y up) that the enabled masks above `object` leave
    // visible, as `camera` sees the canvas (nullptr for an overlay); false when no mask
    // clips it. An empty intersection gives a rectangle of zero size.
    static bool ScreenClipRect(const GameObject& object, const Camera* camera, engine::Rect& out);
    // True when the screen point is not clipped away for `object`.
    static bool IsVisibleAt(const GameObject& object, glm::vec2 screenPoint, const Camera* camera);

    // This mask's own rectangle on the screen (the bounding box of its corners).
    engine::Rect ScreenRect(const Camera* camera) const;
};

}  // namespace engine
