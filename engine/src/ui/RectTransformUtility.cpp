/*
 * Converts between screen points and the local plane of a rect, and builds the hit test on that. A
 * null camera means that world x and y already are screen coordinates, so both directions skip the
 * projection.
 */
#include "engine/RectTransformUtility.h"

#include "engine/Camera.h"
#include "engine/RectTransform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToLocalPoint(const Transform& rect, glm::vec2 screenPoint, const Camera* camera,
                                                   glm::vec2& local) {
    if (!camera) {
        local = glm::vec2(rect.InverseTransformPoint(glm::vec3(screenPoint, 0.0f)));
        return true;
    }
    const Ray ray = camera->ScreenPointToRay(screenPoint);
    const glm::vec3 normal = rect.Forward();
    const float facing = glm::dot(ray.direction, normal);
    // A ray parallel to the plane has no single hit point, and the division below would be by
    // zero. local stays unset on a false return.
    if (facing == 0.0f) return false;
    const float distance = glm::dot(rect.Position() - ray.origin, normal) / facing;
    // The plane lies behind the ray's origin.
    if (distance < 0.0f) return false;
    local = glm::vec2(rect.InverseTransformPoint(ray.At(distance)));
    return true;
}

glm::vec2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const glm::vec3& world) {
    if (!camera) return glm::vec2(world);
    return glm::vec2(camera->WorldToScreenPoint(world));
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint,
                                                        const Camera* camera) {
    glm::vec2 local;
    return ScreenPointToLocalPoint(rect, screenPoint, camera, local) && rect.GetRect().Contains(local);
}

}  // namespace engine
