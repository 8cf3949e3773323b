#pragma once
// TextVerticalGradientTwoColor55: colours each glyph of the text on its object from colorTop
// at its upper edge to colorBottom at its lower edge, replacing the text's own colour.

#include <vector>

#include "engine/Color.h"
#include "engine/Graphic.h"

class TextVerticalGradientTwoColor55 : public engine::MeshModifier {
public:
    engine::Color colorTop{1, 0, 0, 1};
    engine::Color colorBottom{0, 1, 0, 1};

    void ModifyMesh(std::vector<engine::UIVertex>& vertices) override;
    void Fields(engine::FieldVisitor& v) override;
};
