/*
 * Sets the corner colours of each whole glyph and lets interpolation across its triangles form the
 * gradient; vertices after the last full six keep their colour.
 */
#include "ui/widgets/TextVerticalGradientTwoColor55.h"

#include "engine/Fields.h"

void TextVerticalGradientTwoColor55::ModifyMesh(std::vector<engine::UIVertex>& vertices) {
    // Each glyph is six vertices: top-left, top-right, bottom-right, bottom-right,
    // bottom-left, top-left.
    for (std::size_t g = 0; g + 6 <= vertices.size(); g += 6) {
        vertices[g + 0].color = colorTop;
        vertices[g + 1].color = colorTop;
        // Repeats corner 0, as 3 repeats 2; a different colour here would show as a seam along the
        // glyph's diagonal.
        vertices[g + 5].color = colorTop;
        vertices[g + 2].color = colorBottom;
        vertices[g + 3].color = colorBottom;
        vertices[g + 4].color = colorBottom;
    }
}

void TextVerticalGradientTwoColor55::Fields(engine::FieldVisitor& v) {
    v("colorTop", colorTop);
    v("colorBottom", colorBottom);
}
