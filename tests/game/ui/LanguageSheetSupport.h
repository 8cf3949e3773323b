#pragma once
// A picture for a person to look at: texts drawn on the CPU from their glyph quads and the
// font atlas (support/TextPicture.h), over a plain background with thin frames that show the
// boxes the texts were laid out in.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Color.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Texture.h"
#include "support/TextPicture.h"

namespace languagesheet {

class Sheet {
public:
    Sheet(int width, int height) : m_image(width, height) { Fill({0, 0, width, height}, kBackground); }

    engine::Texture& Image() { return m_image; }

    // Fills a rectangle given in pixels from the top-left (x, y, width, height).
    void Fill(glm::ivec4 r, const std::uint8_t (&rgb)[3]) {
        std::vector<std::uint8_t>& pixels = m_image.EditPixels();
        for (int y = std::max(r.y, 0); y < std::min(r.y + r.w, m_image.Height()); ++y) {
            for (int x = std::max(r.x, 0); x < std::min(r.x + r.z, m_image.Width()); ++x) {
                std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * m_image.Width() + x) * 4];
                p[0] = rgb[0];
                p[1] = rgb[1];
                p[2] = rgb[2];
                p[3] = 255;
            }
        }
    }

    // A one-pixel outline just outside a box of `size` whose top-left is at `at`.
    void Frame(glm::ivec2 at, glm::ivec2 size) {
        Fill({at.x - 1, at.y - 1, size.x + 2, 1}, kFrame);
        Fill({at.x - 1, at.y + size.y, size.x + 2, 1}, kFrame);
        Fill({at.x - 1, at.y - 1, 1, size.y + 2}, kFrame);
        Fill({at.x + size.x, at.y - 1, 1, size.y + 2}, kFrame);
    }

    // Draws a text's quads with its rectangle's top-left at `at` (pixels).
    void Draw(engine::Text& label, glm::ivec2 at) { testsupport::DrawText(label, m_image, at); }

    static constexpr std::uint8_t kBackground[3] = {28, 36, 64};
    static constexpr std::uint8_t kBand[3] = {44, 54, 92};  // behind a block's title
    static constexpr std::uint8_t kFrame[3] = {90, 104, 150};

private:
    engine::Texture m_image;
};

}  // namespace languagesheet
