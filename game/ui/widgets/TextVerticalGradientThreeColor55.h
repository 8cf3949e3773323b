#pragma once
// TextVerticalGradientThreeColor55: splits each glyph of the text on its object at half its
// height and colours it colorTop at the top, colorCenter across the middle and colorBottom
// at the bottom. With MultiplyTextColor the colours tint the text's own colours instead of
// replacing them (8-bit channels multiplied as (a * b) / 256).

#include <vector>

#include "engine/Color.h"
#include "engine/Graphic.h"

class TextVerticalGradientThreeColor55 : public engine::MeshModifier {
public:
    engine::Color colorTop{1, 0, 0, 1};
    engine::Color colorCenter{0, 0, 1, 1};
    engine::Color colorBottom{0, 1, 0, 1};
    bool MultiplyTextColor = false;

    // Six vertices a glyph in, twelve out: TL, TR, MR, MR, ML, TL, ML, MR, BR, BR, BL, ML.
    void ModifyMesh(std::vector<engine::UIVertex>& vertices) override;
    void Fields(engine::FieldVisitor& v) override;
};
