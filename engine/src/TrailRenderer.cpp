/*
 * Keeps a list of timestamped positions behind a moving object, oldest in front, dropping points
 * as they age and blending their color by age.
 */
#include "engine/TrailRenderer.h"

#include <algorithm>

#include "engine/Fields.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {

Color TrailRenderer::ColorAt(double pointTime, double now) const {
    // With a time of 2, a point 0.5 seconds old gets t = 0.25; without a positive time there is
    // nothing to divide by and startColor is used.
    const float t = time > 0.0f ? std::clamp(static_cast<float>((now - pointTime) / time), 0.0f, 1.0f) : 0.0f;
    return glm::mix(startColor, endColor, t);
}

void TrailRenderer::LateUpdate() {
    const double now = Time::Now();
    while (!m_points.empty() && now - m_points.front().time > static_cast<double>(time)) m_points.pop_front();
    // Expiry has already run, so a trail that stops emitting still shrinks away.
    if (!emitting) return;
    const glm::vec3 position = GetTransform().Position();
    if (m_points.empty() || glm::distance(m_points.back().position, position) >= minVertexDistance)
        m_points.push_back({position, now});
}

void TrailRenderer::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    v("startColor", startColor);
    v("endColor", endColor);
    v("time", time);
    v("width", width);
    v("minVertexDistance", minVertexDistance);
    v("emitting", emitting);
}

}  // namespace engine
