#include "ui/widgets/CircleText.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Fields.h"

void CircleText::ModifyMesh(std::vector<engine::UIVertex>& vertices) {
    if (radius == 0) return;
    const float r = static_cast<float>(radius);
    // A glyph is six vertices (top-left, top-right, bottom-right, bottom-right, bottom-left,
    // top-left); all six move with the glyph's centre so that the glyph bends as one piece.
    for (std::size_t g = 0; g + 6 <= vertices.size(); g += 6) {
        const glm::vec3 centre = (vertices[g].position + vertices[g + 2].position) * 0.5f;
        const float theta = glm::half_pi<float>() - centre.x * spaceCoff / r;
        glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(std::cos(theta), std::sin(theta), 0.0f) * r);
        m = glm::rotate(m, theta - glm::half_pi<float>(), glm::vec3(0, 0, 1));
        m = glm::translate(m, -centre);
        for (std::size_t i = g; i < g + 6; ++i) {
            glm::vec3 p = glm::vec3(m * glm::vec4(vertices[i].position, 1.0f));
            p.y = centre.y + (p.y - r);
            vertices[i].position = p;
        }
    }
}

void CircleText::Fields(engine::FieldVisitor& v) {
    v("radius", radius);
    v("spaceCoff", spaceCoff);
}
