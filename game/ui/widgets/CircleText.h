#pragma once
// CircleText: bends the text on its object along a circle of `radius` whose top touches the
// text's line: a glyph at x = 0 stays upright where it is, glyphs to the right run clockwise
// down the arc and glyphs to the left anticlockwise. spaceCoff widens (> 1) or narrows the
// spacing along the arc. A radius of 0 leaves the text straight.

#include <cstdint>
#include <vector>

#include "engine/Graphic.h"

class CircleText : public engine::MeshModifier {
public:
    std::int32_t radius = 100;
    float spaceCoff = 1;

    void ModifyMesh(std::vector<engine::UIVertex>& vertices) override;
    void Fields(engine::FieldVisitor& v) override;
};
