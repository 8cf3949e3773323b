#include "engine/Outline.h"

#include <array>
#include <cmath>

#include "engine/Fields.h"

namespace engine {

void Outline::ModifyMesh(std::vector<UIVertex>& vertices) {
    if (vertices.empty()) return;
    const float dx = std::abs(effectDistance.x), dy = std::abs(effectDistance.y);
    if (dx == 0.0f && dy == 0.0f) return;
    const std::array<glm::vec2, 8> offsets{glm::vec2{-dx, -dy}, {0.0f, -dy}, {dx, -dy},  {-dx, 0.0f},
                                           {dx, 0.0f},          {-dx, dy},   {0.0f, dy}, {dx, dy}};
    const std::vector<UIVertex> own = vertices;
    vertices.clear();
    vertices.reserve(own.size() * (offsets.size() + 1));
    // The copies come first: the graphic's triangles are drawn in order, so its own face
    // lies on top of its border.
    for (const glm::vec2 offset : offsets) {
        for (UIVertex v : own) {
            v.position.x += offset.x;
            v.position.y += offset.y;
            v.color = Color(effectColor.r, effectColor.g, effectColor.b, effectColor.a * v.color.a);
            vertices.push_back(v);
        }
    }
    vertices.insert(vertices.end(), own.begin(), own.end());
}

void Outline::Fields(FieldVisitor& v) {
    v("effectColor", effectColor);
    v("effectDistance", effectDistance);
}

}  // namespace engine
