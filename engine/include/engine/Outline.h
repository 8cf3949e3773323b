#pragma once
// Outline: rings the graphic on its object (a text's glyphs, an image) with a border of
// effectColor, so that it stands out on any background. The mesh is drawn eight more times
// behind itself, moved by effectDistance (local units) in each of the eight directions, in
// effectColor (its alpha times each vertex's alpha).

#include <vector>

#include <glm/glm.hpp>

#include "engine/Color.h"
#include "engine/Graphic.h"

namespace engine {

class Outline : public MeshModifier {
public:
    Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec2 effectDistance{1.0f, -1.0f};

    void ModifyMesh(std::vector<UIVertex>& vertices) override;
    void Fields(FieldVisitor& v) override;
};

}  // namespace engine
