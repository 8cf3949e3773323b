#pragma once
// Conversions between screen points (pixels, y up) and interface rectangles, for the camera
// that draws a canvas (nullptr for an overlay canvas, whose world units are screen pixels).

#include <glm/glm.hpp>

namespace engine {

class Camera;
class RectTransform;
class Transform;

class RectTransformUtility {
public:
    // The point in `rect`'s local space (the space of its GetRect()) under the screen point,
    // on the rectangle's plane; false when the camera's ray misses that plane.
    static bool ScreenPointToLocalPoint(const Transform& rect, glm::vec2 screenPoint, const Camera* camera,
                                        glm::vec2& local);
    // The screen point of a world point as the camera sees it (an overlay: x and y as they are).
    static glm::vec2 WorldToScreenPoint(const Camera* camera, const glm::vec3& world);
    // True when the screen point falls inside the rectangle.
    static bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint, const Camera* camera);
};

}  // namespace engine
