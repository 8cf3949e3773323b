/*
 * Builds view and projection matrices from a camera's placement and lens settings, and uses them
 * to map points between world space and screen pixels. The viewport holds fractions of the screen,
 * so both directions scale and offset by it. ScreenToWorldPoint goes through ScreenPointToRay, and
 * the z of a screen point is the depth in front of the camera in world units.
 */
#include "engine/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Fields.h"
#include "engine/Screen.h"
#include "engine/Transform.h"

namespace engine {

float Camera::PixelWidth() const { return static_cast<float>(Screen::Width()) * viewport.width; }
float Camera::PixelHeight() const { return static_cast<float>(Screen::Height()) * viewport.height; }

float Camera::Aspect() const {
    const float h = PixelHeight();
    // A viewport without height gives a ratio of 1 instead of a division by zero.
    return h > 0.0f ? PixelWidth() / h : 1.0f;
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    // The camera's placement without its scale.
    const glm::mat4 placement = glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::inverse(placement);
}

glm::mat4 Camera::ProjectionMatrix() const {
    if (orthographic) {
        // orthographicSize is half the visible height: size 5 at aspect 2 shows 20 by 10 units.
        const float h = orthographicSize, w = orthographicSize * Aspect();
        return glm::orthoLH_NO(-w, w, -h, h, nearClip, farClip);
    }
    // Both projections are left-handed with depth from -1 to 1; ScreenPointToRay relies on that
    // range for its near and far points.
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(), nearClip, farClip);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec4 clip = ViewProjection() * glm::vec4(world, 1.0f);
    const glm::vec3 view = glm::vec3(ViewMatrix() * glm::vec4(world, 1.0f));
    const glm::vec2 ndc = clip.w != 0.0f ? glm::vec2(clip) / clip.w : glm::vec2(clip);
    // With a screen 800 wide and a viewport of x 0.5 and width 0.5, ndc.x = 0 gives 400 + 0.5 *
    // 400 = 600.
    const float x = viewport.x * static_cast<float>(Screen::Width()) + (ndc.x * 0.5f + 0.5f) * PixelWidth();
    const float y = viewport.y * static_cast<float>(Screen::Height()) + (ndc.y * 0.5f + 0.5f) * PixelHeight();
    return {x, y, view.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const Ray ray = ScreenPointToRay(glm::vec2(screen));
    if (orthographic) return ray.At(screen.z);
    // screen.z is the depth along the camera's forward axis, not along the ray.
    const glm::vec3 forward = GetTransform().Forward();
    const float along = glm::dot(ray.direction, forward);
    return ray.At(along != 0.0f ? screen.z / along : screen.z);
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    const float nx = (screen.x - viewport.x * static_cast<float>(Screen::Width())) / PixelWidth() * 2.0f - 1.0f;
    const float ny = (screen.y - viewport.y * static_cast<float>(Screen::Height())) / PixelHeight() * 2.0f - 1.0f;
    const glm::mat4 inverse = glm::inverse(ViewProjection());
    glm::vec4 nearPoint = inverse * glm::vec4(nx, ny, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(nx, ny, 1.0f, 1.0f);
    // The inverse projection leaves homogeneous coordinates, so each point needs its own division
    // by w before the two are subtracted.
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    const glm::vec3 direction = glm::normalize(glm::vec3(farPoint - nearPoint));
    // Rays start on the camera's plane (for orthographic views) or at the camera itself.
    const glm::vec3 origin = orthographic ? glm::vec3(nearPoint) - direction * nearClip : GetTransform().Position();
    return {origin, direction};
}

void Camera::Fields(FieldVisitor& v) {
    v("orthographic", orthographic);
    v("fieldOfView", fieldOfView);
    v("orthographicSize", orthographicSize);
    v("nearClip", nearClip);
    v("farClip", farClip);
    v("depth", depth);
    v("clearFlags", clearFlags);
    v("backgroundColor", backgroundColor);
    v("cullingMask", cullingMask);
    glm::vec4 rect{viewport.x, viewport.y, viewport.width, viewport.height};
    // The visitor works on a vec4 copy; copying it back afterwards makes a value it wrote reach
    // the viewport.
    v("viewport", rect);
    viewport = Rect{rect.x, rect.y, rect.z, rect.w};
}

}  // namespace engine
