/*
 * Turns text into pixels with FreeType: one font face is opened at construction and kept until
 * destruction, and text is measured or blended glyph by glyph along a baseline. Rendering measures
 * first to size its image, then draws into it. The methods share that face and each sets its pixel
 * size anew, so even const calls change common state and must not overlap across threads. Without
 * a face they return zero, nothing or an empty image.
 */
#include "Glyphs.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace assetgen {

namespace {

FT_Face Face(void* face) { return static_cast<FT_Face>(face); }

}  // namespace

Glyphs::Glyphs(const std::string& fontPath) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return;
    m_library = library;
    FT_Face face = nullptr;
    if (FT_New_Face(library, fontPath.c_str(), 0, &face) == 0) m_face = face;
}

Glyphs::~Glyphs() {
    // The face goes first, because closing the library also frees the faces it still owns.
    if (m_face) FT_Done_Face(Face(m_face));
    if (m_library) FT_Done_FreeType(static_cast<FT_Library>(m_library));
}

int Glyphs::Advance(const std::string& text, int pixelSize) const {
    if (!m_face) return 0;
    FT_Face face = Face(m_face);
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    long advance = 0;
    // Each byte is taken as one character code, so multi-byte UTF-8 sequences are not combined.
    for (unsigned char ch : text) {
        if (FT_Load_Char(face, ch, FT_LOAD_DEFAULT) != 0) continue;
        advance += face->glyph->advance.x;
    }
    // Advances are in 1/64 pixel; shifting only the sum keeps fractions: 672 + 672 gives 21
    // pixels, not 20.
    return static_cast<int>(advance >> 6);
}

void Glyphs::Draw(Image& target, const std::string& text, int pixelSize, int x, int baseline, Color color) const {
    if (!m_face) return;
    FT_Face face = Face(m_face);
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    long penX = static_cast<long>(x) << 6;
    for (unsigned char ch : text) {
        if (FT_Load_Char(face, ch, FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        const int left = static_cast<int>(penX >> 6) + slot->bitmap_left;
        const int top = baseline - slot->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row)
            for (unsigned col = 0; col < bitmap.width; ++col) {
                const unsigned char value = bitmap.buffer[row * bitmap.pitch + col];
                if (value)
                    target.Blend(left + static_cast<int>(col), top + static_cast<int>(row), color, value / 255.0f);
            }
        penX += slot->advance.x;
    }
}

Image Glyphs::Render(const std::string& text, int pixelSize) const {
    if (!m_face) return {};
    FT_Face face = Face(m_face);
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    const int ascent = static_cast<int>(face->size->metrics.ascender >> 6);
    const int descent = static_cast<int>(-face->size->metrics.descender >> 6);
    // The 2 extra pixels leave a one-pixel margin: ascent 20 and descent 5 give height 27,
    // baseline 21.
    Image out(Advance(text, pixelSize) + 2, ascent + descent + 2, {1, 1, 1, 0});
    Draw(out, text, pixelSize, 1, ascent + 1, {1, 1, 1, 1});
    return out;
}

}  // namespace assetgen
