// A tiny raster (filled rectangles, lines, stb_easy_font text) written out with stb_image_write.

#include "Picture.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "levels/Face.h"
#include "levels/Footprint.h"

#ifdef LEVELGEN_HAVE_STB
#include <stb/stb_easy_font.h>
#include <stb/stb_image_write.h>
#endif

namespace levelgen {
namespace {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

// The casts keep the low eight bits of each shift: 0x03d286 gives r 3, g 210, b 134.
Rgb Hex(unsigned v) {
    return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
}

// Works in whole percent and rounds down. White mixed with 30 percent of a red value of 18 gives
// (255 * 70 + 18 * 30) / 100 = 183.
Rgb Mix(Rgb a, Rgb b, int percentB) {
    auto m = [&](int x, int y) { return static_cast<std::uint8_t>((x * (100 - percentB) + y * percentB) / 100); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

// An RGB image held row by row from the top left, three bytes a pixel with no padding, which is
// the layout Save hands to stb. Drawing clips to the image, so callers may pass shapes that reach
// over an edge.
class Raster {
public:
    // Width and height must not be negative, as the casts would turn them into huge sizes. Casting
    // before multiplying keeps the product out of int range limits. The fill runs in the body
    // because it needs the pixel buffer to exist.
    Raster(int width, int height, Rgb fill)
        : m_width(width),
          m_height(height),
          m_pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
        FillRect(0, 0, width, height, fill);
    }

    void Put(int x, int y, Rgb c) {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)) * 3;
        m_pixels[i] = c.r;
        m_pixels[i + 1] = c.g;
        m_pixels[i + 2] = c.b;
    }

    // Clamping the loop bounds keeps a large off-image rectangle cheap. A width or height of zero
    // or less draws nothing.
    void FillRect(int x, int y, int w, int h, Rgb c) {
        for (int yy = std::max(0, y); yy < std::min(m_height, y + h); ++yy)
            for (int xx = std::max(0, x); xx < std::min(m_width, x + w); ++xx) Put(xx, yy, c);
    }

    // The frame lies inside the rectangle, so neighbouring cells do not paint over each other's
    // borders. At t = 1 a 36 pixel cell keeps 34 pixels of its fill across.
    void FrameRect(int x, int y, int w, int h, int t, Rgb c) {
        FillRect(x, y, w, t, c);
        FillRect(x, y + h - t, w, t, c);
        FillRect(x, y, t, h, c);
        FillRect(x + w - t, y, t, h, c);
    }

    // The centre pixel counts too, so a radius of 13 spans 27 pixels.
    void FillCircle(int cx, int cy, int r, Rgb c) {
        for (int y = -r; y <= r; ++y)
            for (int x = -r; x <= r; ++x)
                if (x * x + y * y <= r * r) Put(cx + x, cy + y, c);
    }

    // Bresenham, `t` pixels thick.
    void Line(int x0, int y0, int x1, int y1, int t, Rgb c) {
        // dy is kept negative so that a single error term serves every direction. From (0, 0) to
        // (4, 2) the loop visits (1, 1), (2, 1), (3, 2) and (4, 2); a diagonal step is both
        // branches firing in one pass. The end test comes after the drawing, so both end points
        // are painted and a line of zero length still gives one block.
        const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
        const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
        int err = dx + dy;
        for (;;) {
            // An even thickness leans to the upper left: t = 2 covers x0 - 1 and x0.
            FillRect(x0 - t / 2, y0 - t / 2, t, t, c);
            if (x0 == x1 && y0 == y1) break;
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y0 += sy;
            }
        }
    }

    // Text with its top left at (x, y), each font pixel drawn as a scale x scale block.
    void Text(int x, int y, const std::string& text, int scale, Rgb c) {
#ifdef LEVELGEN_HAVE_STB
        // A quad takes 64 bytes, so 937 of them fit. The buffer is static and shared between
        // calls, so text has to be drawn from one thread at a time.
        static char buffer[60000];
        // stb_easy_font takes a non-const char pointer, hence the copy.
        std::string copy = text;
        const int quads = stb_easy_font_print(0, 0, copy.data(), nullptr, buffer, sizeof buffer);
        for (int q = 0; q < quads; ++q) {
            const float* v = reinterpret_cast<const float*>(buffer + q * 64);
            const float x0 = v[0], y0 = v[1], x1 = v[8], y1 = v[9];  // vertices 0 and 2, 16 bytes each
            FillRect(x + static_cast<int>(x0 * static_cast<float>(scale)),
                     y + static_cast<int>(y0 * static_cast<float>(scale)),
                     static_cast<int>((x1 - x0) * static_cast<float>(scale)),
                     static_cast<int>((y1 - y0) * static_cast<float>(scale)), c);
        }
#else
        (void)x, (void)y, (void)text, (void)scale, (void)c;
#endif
    }

    static int TextWidth(const std::string& text, int scale) {
#ifdef LEVELGEN_HAVE_STB
        std::string copy = text;
        return stb_easy_font_width(copy.data()) * scale;
#else
        // Without stb no text is drawn, but the layout still needs a width: six pixels a
        // character, so ten characters at scale 2 count as 120.
        return static_cast<int>(text.size()) * 6 * scale;
#endif
    }

    // Returns an empty text on success. Without stb the image is still composed, and the failure
    // only shows here.
    std::string Save(const std::string& path) const {
#ifdef LEVELGEN_HAVE_STB
        if (!stbi_write_png(path.c_str(), m_width, m_height, 3, m_pixels.data(), m_width * 3))
            return "cannot write " + path;
        return {};
#else
        (void)path;
        return "this levelgen was built without stb_image_write";
#endif
    }

private:
    int m_width, m_height;
    std::vector<std::uint8_t> m_pixels;
};

// The four wall colours of the game, one per face.
const Rgb kFaceColours[4] = {Hex(0x03d286), Hex(0x9965fd), Hex(0x12bbff), Hex(0xE350E1)};
const Rgb kWhite = Hex(0xffffff);
const Rgb kInk = Hex(0x202830);

}  // namespace

std::string RenderLevel(const levels::Level& level, const levels::Catalogue& catalogue, const std::string& title,
                        const std::string& pngPath) {
    using namespace levels;
    const int X = level.setX, Y = level.setY, Z = level.setZ;
    // Tested before anything is sized, since Raster cannot take negative dimensions.
    if (X <= 0 || Y <= 0 || Z <= 0) return "the level has no positive size";
    constexpr int cell = 36, margin = 24, header = 40, gap = 6;
    const int gridW = X + Z, gridH = 2 * Y;
    // The title's first line is the level name and size, the rest follows at half the size.
    const std::size_t split = title.find("  ", title.find("  ") + 2);
    // In "Level_1  6x6x6  least swipes: ..." the split falls on the second double space, so line1
    // is "Level_1  6x6x6". Without a second one, split is npos and line1 takes the whole title.
    const std::string line1 = title.substr(0, split), line2 = split == std::string::npos ? "" : title.substr(split + 2);
    // A small gap separates the face blocks so that their borders show.
    const int width = std::max({margin * 2 + gridW * cell + gap, margin * 2 + Raster::TextWidth(line1, 2),
                                margin * 2 + Raster::TextWidth(line2, 1)});
    const int height = margin * 2 + header + gridH * cell + gap;
    Raster img(width, height, Hex(0xf4f1ea));
    img.Text(margin, margin / 2, line1, 2, kInk);
    img.Text(margin, margin / 2 + 24, line2, 1, kInk);
    // Columns from X onwards move right by the gap. With X = 6, column 5 covers pixels 204 to 239
    // and column 6 starts at 246.
    auto px = [&](int gx) { return margin + gx * cell + (gx >= X ? gap : 0); };
    // Grid row y grows upwards; the picture's rows grow downwards.
    auto py = [&](int gy) { return margin + header + (gridH - 1 - gy) * cell + (gy < Y ? gap : 0); };

    for (int gx = 0; gx < gridW; ++gx)
        for (int gy = 0; gy < gridH; ++gy) {
            const Face face = FaceOf({gx, gy}, X, Y);
            const Rgb tint = Mix(kWhite, kFaceColours[static_cast<int>(face)], 30);
            img.FillRect(px(gx), py(gy), cell, cell, tint);
            img.FrameRect(px(gx), py(gy), cell, cell, 1, Mix(tint, kInk, 25));
        }
    for (const LevelItem& item : level.arrToolData) {
        const Cell anchor{item.x, item.y};
        // Levels that failed their check can be drawn too, so an item may lie off the grid, where
        // there is no face to take a colour from.
        if (!OnGrid(anchor, X, Y, Z)) continue;
        const Face face = FaceOf(anchor, X, Y);
        const Rgb colour = kFaceColours[static_cast<int>(face)];
        if (item.id == kSliderId) {
            // An ink disc of radius 13 under a coloured one of radius 9 leaves a dark ring, which
            // sets the slider apart from its tinted cell.
            img.FillCircle(px(item.x) + cell / 2, py(item.y) + cell / 2, cell / 2 - 5, kInk);
            img.FillCircle(px(item.x) + cell / 2, py(item.y) + cell / 2, cell / 2 - 9, colour);
            continue;
        }
        const ToolRow* row = catalogue.Find(item.id);
        // The anchor goes in first so that an item with an unknown id still covers one cell. Only
        // the extremes are used below, so a repeated cell does no harm.
        std::vector<Cell> cells{anchor};
        if (row)
            for (Cell off : FootprintOffsets(row->occupy)) cells.push_back({anchor.x + off.x, anchor.y + off.y});
        // The obstacle is drawn as the bounding box of its cells, so a footprint with a notch
        // appears as a full rectangle.
        int minX = anchor.x, maxX = anchor.x, minY = anchor.y, maxY = anchor.y;
        for (Cell c : cells) {
            minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
            minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
        }
        // Grid rows grow upwards, so the top edge comes from maxY and the bottom edge from minY.
        // The inset of 3 leaves a single cell a 30 by 30 block.
        const int x0 = px(minX) + 3, y0 = py(maxY) + 3;
        const int w = px(maxX) + cell - 3 - x0, h = py(minY) + cell - 3 - y0;
        // Red marks an id the catalogue does not have.
        const Rgb body = row ? Mix(colour, kInk, 45) : Hex(0xd02020);
        img.FillRect(x0, y0, w, h, body);
        img.FrameRect(x0, y0, w, h, 2, kInk);
        const std::string label = std::to_string(item.id);
        // The id sits on the anchor cell, the one the level file names, and not in a corner of the
        // box.
        img.Text(px(anchor.x) + 6, py(anchor.y) + 8, label, 2, kWhite);
    }
    // Borders and names come last so that obstacles cannot cover them.
    for (Face face : kFaces) {
        const FaceRect r = FaceRectOf(face, X, Y, Z);
        // The top of the block is its highest grid row. The frame's size leaves out the gap, so a
        // face has to lie wholly on one side of it.
        const int left = px(r.x0), top = py(r.y0 + r.height - 1);
        img.FrameRect(left, top, r.width * cell, r.height * cell, 2,
                      Mix(kFaceColours[static_cast<int>(face)], kInk, 40));
        const std::string name(FaceName(face));
        const int tw = Raster::TextWidth(name, 1) + 6;
        img.FillRect(left + 2, top + r.height * cell - 14, tw, 12, kFaceColours[static_cast<int>(face)]);
        img.Text(left + 5, top + r.height * cell - 13, name, 1, kWhite);
    }
    return img.Save(pngPath);
}

std::string RenderCurve(const std::vector<CurvePoint>& points, const std::string& pngPath) {
    if (points.empty()) return "no levels to plot";
    const int n = static_cast<int>(points.size());
    constexpr int step = 3, left = 56, right = 24, top = 44, panel = 260, between = 56, bottom = 40;
    const int width = left + n * step + right;
    const int height = top + panel + between + panel + bottom;
    Raster img(width, height, kWhite);
    // Starting from 1 keeps the divisions below defined when no level has a swipe to count.
    int maxSum = 1, maxSize = 1;
    for (const CurvePoint& p : points) {
        int sum = 0;
        // A face without a slider carries -1 and counts as zero.
        for (int s : p.swipes) sum += std::max(0, s);
        maxSum = std::max(maxSum, sum);
        maxSize = std::max({maxSize, p.setX, p.setY, p.setZ});
    }
    // Rounds up to a multiple of ten, so 43 becomes 50 and the five ticks get the whole labels 10
    // to 50.
    maxSum = (maxSum + 9) / 10 * 10;
    const Rgb grid = Hex(0xe0e0e0), sumColour = Hex(0x12bbff), maxColour = Hex(0xE350E1);
    const Rgb xColour = Hex(0x03d286), yColour = Hex(0xff8a00), zColour = Hex(0x9965fd);

    // Draws the grid, labels and frame of one panel whose top is y0. ticks is a divisor and must
    // not be zero. The value labels are aligned right, ending 8 pixels before the plot.
    auto axes = [&](int y0, int maxValue, int ticks, const std::string& label) {
        for (int t = 0; t <= ticks; ++t) {
            const int y = y0 + panel - panel * t / ticks;
            img.FillRect(left, y, n * step, 1, grid);
            const std::string v = std::to_string(maxValue * t / ticks);
            img.Text(left - 8 - Raster::TextWidth(v, 1), y - 3, v, 1, kInk);
        }
        for (int i = 0; i < n; i += 50) {
            img.FillRect(left + i * step, y0, 1, panel, grid);
            img.Text(left + i * step - 4, y0 + panel + 6, std::to_string(i), 1, kInk);
        }
        img.FrameRect(left - 1, y0 - 1, n * step + 2, panel + 2, 1, kInk);
        img.Text(left, y0 - 16, label, 1, kInk);
    };
    axes(top, maxSum, 5, "least swipes per level: sum over faces (bars), largest face (line)");
    const int top2 = top + panel + between;
    // One tick per unit of size, so each label is a whole number.
    axes(top2, maxSize, maxSize, "box size per level: X (green), Y (orange), Z (purple)");
    img.Text(left, 10, "levelgen difficulty curve, " + std::to_string(n) + " levels", 2, kInk);

    // Zero maps to the panel's bottom edge and the maximum to its top. With maxSum 50, a sum of 25
    // lands at 44 + 260 - 130 = 174.
    auto ySum = [&](int v) { return top + panel - panel * v / maxSum; };
    auto ySize = [&](int v) { return top2 + panel - panel * v / maxSize; };
    // most starts at 0 and only grows, so a prevMax of -1 can only mean that no level came before.
    int prevMax = -1, prevX = 0, prevY = 0, prevZ = 0;
    for (int i = 0; i < n; ++i) {
        const CurvePoint& p = points[static_cast<std::size_t>(i)];
        int sum = 0, most = 0;
        for (int s : p.swipes) sum += std::max(0, s), most = std::max(most, s);
        const int x = left + i * step;
        // The bar is one pixel narrower than the step, which leaves a gap between levels. A sum of
        // zero has no height and draws nothing.
        img.FillRect(x, ySum(sum), step - 1, top + panel - ySum(sum), Mix(kWhite, sumColour, 70));
        if (prevMax >= 0) {
            // x - step + 1 is where the previous level's segment ended, so the segments join into
            // one line.
            img.Line(x - step + 1, ySum(prevMax), x + 1, ySum(most), 2, maxColour);
            img.Line(x - step + 1, ySize(prevX), x + 1, ySize(p.setX), 1, xColour);
            img.Line(x - step + 1, ySize(prevY), x + 1, ySize(p.setY), 1, yColour);
            img.Line(x - step + 1, ySize(prevZ), x + 1, ySize(p.setZ), 1, zColour);
        }
        prevMax = most, prevX = p.setX, prevY = p.setY, prevZ = p.setZ;
    }
    img.Text(left + n * step / 2 - 20, height - 18, "level", 1, kInk);
    return img.Save(pngPath);
}

}  // namespace levelgen
