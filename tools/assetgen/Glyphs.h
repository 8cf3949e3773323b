// Glyphs: text and digit coverage rasterised with FreeType from one font file.
#pragma once

#include <string>

#include "Raster.h"

namespace assetgen {

class Glyphs {
public:
    explicit Glyphs(const std::string& fontPath);
    ~Glyphs();
    Glyphs(const Glyphs&) = delete;
    Glyphs& operator=(const Glyphs&) = delete;

    bool Ok() const { return m_face != nullptr; }

    // Coverage (alpha 0..1) of `text` set at `pixelSize`, in a tight image of white pixels
    // whose alpha is the coverage; an empty image when the font could not be opened.
    Image Render(const std::string& text, int pixelSize) const;
    // Blends `text` with its baseline's left end at (x, baseline).
    void Draw(Image& target, const std::string& text, int pixelSize, int x, int baseline, Color color) const;
    int Advance(const std::string& text, int pixelSize) const;

private:
    void* m_library = nullptr;  // FT_Library, kept opaque so callers need no FreeType headers
    void* m_face = nullptr;     // FT_Face
};

}  // namespace assetgen
