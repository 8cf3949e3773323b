#pragma once
// TrailRenderer: records the world positions its object passes through (in LateUpdate, one
// point each time it has moved `minVertexDistance` or more) and draws them as a ribbon of
// `width` facing the camera; a point lives `time` seconds of game time, and the colour runs
// from startColor at the newest point to endColor at the oldest.

#include <deque>

#include <glm/glm.hpp>

#include "engine/Color.h"
#include "engine/Renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
public:
    struct Point {
        glm::vec3 position{0.0f};
        double time = 0.0;  // game time when it was recorded
    };

    Color startColor = colors::White;
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float time = 1.0f;
    float width = 0.1f;
    float minVertexDistance = 0.1f;
    bool emitting = true;

    // Oldest first.
    const std::deque<Point>& Points() const { return m_points; }
    void Clear() { m_points.clear(); }
    // The colour at a point recorded at `pointTime`, seen at game time `now`.
    Color ColorAt(double pointTime, double now) const;

    void LateUpdate() override;
    void Fields(FieldVisitor& v) override;

private:
    std::deque<Point> m_points;
};

}  // namespace engine
