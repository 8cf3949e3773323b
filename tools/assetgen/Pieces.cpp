// The box's own pieces: tile, roof, ground slab, slider faces and the digit sprites.

#include <algorithm>
#include <cmath>

#include "Art.h"

namespace assetgen {

const std::vector<std::string>& WallColors() {
    static const std::vector<std::string> colors = {"#03d286", "#9965fd", "#12bbff", "#E350E1"};
    return colors;
}

const std::vector<Theme>& Themes() {
    static const std::vector<Theme> themes = {{0, "#ffd243"}, {2, "#61eafb"}};
    return themes;
}

void Piece(Image& img, const Sdf& shape, Box bounds, Color base, float shadow) {
    const float size = static_cast<float>(img.Width()) / 256;
    if (shadow > 0)
        Shadow(img, shape, bounds, 0, 6 * size * shadow, 7 * size * shadow, {0.1f, 0.12f, 0.2f, 0.22f * shadow});
    Fill(img, shape, bounds, Paint(LinearGradient(0, bounds.y0, Shade(base, 1.1f), 0, bounds.y1, Shade(base, 0.9f))));
    Outline(img, Intersect(shape, Translate(shape, 0, -1)), bounds, 2.0f * size, WithAlpha(Shade(base, 0.72f), 0.6f));
}

Image DrawSlider(Color wall, int size) {
    const float s = static_cast<float>(size);
    Image img(size, size, wall);
    // A dark edge and a white ring frame the block, so that it stands out from painted tiles
    // and obstacles of its own colour in every theme. Inside them, a body in the wall colour
    // with a lit bevel, a glossy cap and a softer lower rim: it reads as a rounded block when
    // wrapped onto a cube.
    const float edge = s * 0.03f, ring = s * 0.065f;
    Fill(img, RoundRect(0, 0, s, s, 0), FullBox(img), Hex("#151a26"));
    Fill(img, RoundRect(edge, edge, s - edge, s - edge, s * 0.05f), FullBox(img), Hex("#ffffff"), s * 0.01f);
    Fill(img, RoundRect(ring, ring, s - ring, s - ring, s * 0.08f), FullBox(img),
         Paint(LinearGradient(0, ring, Shade(wall, 1.18f), 0, s - ring, Shade(wall, 0.82f))), s * 0.01f);
    const float m = s * 0.12f;
    Fill(img, RoundRect(m, m, s - m, s - m, s * 0.16f), FullBox(img),
         Paint(LinearGradient(0, m, Shade(wall, 1.08f), 0, s - m, Shade(wall, 0.94f))), s * 0.02f);
    Fill(img, RoundRect(m * 1.6f, m * 1.4f, s - m * 1.6f, s * 0.42f, s * 0.12f), FullBox(img),
         WithAlpha({1, 1, 1, 1}, 0.28f), s * 0.02f);
    Fill(img, Circle(s * 0.27f, s * 0.25f, s * 0.05f), FullBox(img), WithAlpha({1, 1, 1, 1}, 0.7f));
    return img;
}

Image DrawTile(int size) {
    const float s = static_cast<float>(size);
    // Near white, so the material colour of a painted tile shows true; a soft bevel and a
    // thin gap at the edges make the grid readable.
    Image img(size, size, Hex("#d9dde3"));
    const float gap = s * 0.035f;
    Fill(img, RoundRect(gap, gap, s - gap, s - gap, s * 0.12f), FullBox(img),
         Paint(LinearGradient(0, gap, Hex("#ffffff"), 0, s - gap, Hex("#eef0f3"))), s * 0.012f);
    Fill(img, RoundRect(gap * 2.5f, gap * 2.5f, s - gap * 2.5f, s - gap * 2.5f, s * 0.09f), FullBox(img),
         WithAlpha(Hex("#ffffff"), 0.7f), s * 0.04f);
    return img;
}

Image DrawRoof(int size) {
    const float s = static_cast<float>(size);
    Image img(size, size, Hex("#f7f1e8"));
    // Rows of rounded shingles, offset every other row; the pattern repeats at the edges.
    const int rows = 8, cols = 8;
    const float cw = s / cols, rh = s / rows;
    for (int r = 0; r < rows; ++r)
        for (int c = -1; c <= cols; ++c) {
            const float x0 = c * cw + (r % 2 ? cw / 2 : 0), y0 = r * rh;
            const Color tone = (r + c) % 3 == 0 ? Hex("#f1e6d6") : Hex("#f6ede0");
            Fill(img, RoundRect(x0 + 1.5f, y0 + 1.5f, x0 + cw - 1.5f, y0 + rh + cw * 0.3f, cw * 0.45f),
                 RectBox(x0, y0, x0 + cw, y0 + rh + cw * 0.3f),
                 Paint(LinearGradient(0, y0, Shade(tone, 1.05f), 0, y0 + rh, Shade(tone, 0.95f))));
        }
    Outline(img, RoundRect(0, 0, s, s, 0), FullBox(img), s * 0.03f, Hex("#e6d8c4"));
    return img;
}

Image DrawGround(int size) {
    const float s = static_cast<float>(size);
    Image img(size, size, Hex("#e9edf2"));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float n = Fbm(x / 32.0f, y / 32.0f, 77, 3, size / 32, size / 32);
            img.At(x, y) = Mix(Hex("#e2e7ee"), Hex("#f3f5f8"), n);
        }
    Outline(img, RoundRect(s * 0.02f, s * 0.02f, s * 0.98f, s * 0.98f, s * 0.06f), FullBox(img), s * 0.02f,
            Hex("#d3d9e1"));
    return img;
}

Image DrawDigit(const Glyphs& glyphs, char digit, int size) {
    Image img(size, size, {1, 1, 1, 0});
    const Image mask = glyphs.Render(std::string(1, digit), static_cast<int>(size * 0.86f));
    if (mask.Width() == 0) return img;
    // Tight bounds of the coverage, so the glyph sits centred whatever its metrics.
    int minX = mask.Width(), minY = mask.Height(), maxX = -1, maxY = -1;
    for (int y = 0; y < mask.Height(); ++y)
        for (int x = 0; x < mask.Width(); ++x)
            if (mask.At(x, y).a > 0.01f) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    if (maxX < 0) return img;
    const int ox = (size - (maxX - minX + 1)) / 2 - minX;
    const int oy = (size - (maxY - minY + 1)) / 2 - minY - size / 40;
    auto coverage = [&](int x, int y) {
        const int u = x - ox, v = y - oy;
        return u >= 0 && v >= 0 && u < mask.Width() && v < mask.Height() ? mask.At(u, v).a : 0.0f;
    };
    // Dark rim: the glyph dilated by a disc, then a soft drop shadow, then the white face
    // with a faint warm gradient.
    const int rim = std::max(2, size / 18);
    std::vector<float> dilated(static_cast<std::size_t>(size) * size, 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float best = 0;
            for (int dy = -rim; dy <= rim && best < 1; ++dy)
                for (int dx = -rim; dx <= rim; ++dx)
                    if (dx * dx + dy * dy <= rim * rim) best = std::max(best, coverage(x + dx, y + dy));
            dilated[static_cast<std::size_t>(y) * size + x] = best;
        }
    const int drop = std::max(1, size / 28);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int sy = y - drop;
            if (sy >= 0) img.Blend(x, y, {0.1f, 0.1f, 0.25f, 0.35f}, dilated[static_cast<std::size_t>(sy) * size + x]);
        }
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            img.Blend(x, y, Hex("#3a3f8f"), dilated[static_cast<std::size_t>(y) * size + x]);
            const float t = static_cast<float>(y) / size;
            img.Blend(x, y, Mix(Hex("#ffffff"), Hex("#ffe89a"), t), coverage(x, y));
        }
    return img;
}

}  // namespace assetgen
