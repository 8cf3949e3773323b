#pragma once
// Camera: a view of the world drawn into the screen (or a part of it, its viewport).
// Conventions: the camera looks along its transform's +z, +y up, +x right (left-handed);
// screen points are pixels from the lower-left corner, y up; a screen point's z is the
// distance in front of the camera in world units. Cameras draw in increasing depth order.

#include <glm/glm.hpp>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/RectTransform.h"

namespace engine {

enum class CameraClear { SolidColor, Depth, Nothing };

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
    glm::vec3 At(float distance) const { return origin + direction * distance; }
};

class Camera : public Behaviour {
public:
    bool orthographic = false;
    float fieldOfView = 60.0f;      // vertical, degrees (perspective)
    float orthographicSize = 5.0f;  // half the view's height in world units (orthographic)
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float depth = 0.0f;  // lower draws first
    CameraClear clearFlags = CameraClear::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    int cullingMask = -1;       // bit i set: objects on layer i are drawn
    Rect viewport{0, 0, 1, 1};  // normalized part of the screen

    // Pixel size of the viewport on the current screen.
    float PixelWidth() const;
    float PixelHeight() const;
    float Aspect() const;

    glm::mat4 ViewMatrix() const;        // world to camera
    glm::mat4 ProjectionMatrix() const;  // camera to clip space (OpenGL's -1..1 depth)
    glm::mat4 ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    bool Draws(int layer) const { return (cullingMask >> layer) & 1; }

    void Fields(FieldVisitor& v) override;
};

}  // namespace engine
