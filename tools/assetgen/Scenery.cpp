// Scenery of the two themes: the scrolling background, the ground texture under the box and
// the decorations standing on it. Theme 0 is a warm afternoon, theme 2 a bright blue day.

#include <cmath>

#include "Art.h"

namespace assetgen {

namespace {

// Paints the art of a theme with signed-distance shapes filled into an Image: a background that
// repeats horizontally, a ground texture that repeats on both axes, and single decorations. The
// two scenic pictures tile because hills are sums of whole sine waves, while scattered shapes are
// drawn again one picture size away. Variation comes from generators seeded by the theme index, so
// the sequence of random draws is part of the look. Painting runs back to front, with later fills
// covering earlier ones.
constexpr float kPi = 3.14159265358979f;

struct Palette {
    // PaletteOf fills these by position, so a new or moved colour must change in both of its lists
    // too.
    Color skyTop, skyLow, sun, farHill, nearHill, meadow, crown, crownDark, trunk, cloud;
};

Palette PaletteOf(const Theme& theme) {
    // Index 0 alone gets the warm colours; any other index falls through to the blue day. Just the
    // top sky colour is taken from the theme itself.
    if (theme.index == 0)
        return {Hex(theme.sky), Hex("#fff1b8"), Hex("#fff8dc"), Hex("#f6b85c"), Hex("#e8954a"),
                Hex("#d97f3e"), Hex("#f08a3c"), Hex("#d8692a"), Hex("#8a5a2b"), Hex("#fffaf0")};
    return {Hex(theme.sky), Hex("#d8fbff"), Hex("#fffbe0"), Hex("#7fd6a0"), Hex("#4cc27a"),
            Hex("#3aae68"), Hex("#3cc46a"), Hex("#2a9c52"), Hex("#8a5a2b"), Hex("#ffffff")};
}

// A periodic hill line: integer harmonics of the picture width, so it repeats exactly.
struct HillLine {
    // Mean height of the line as a picture y, which grows downwards, so a smaller value means a
    // higher hill.
    float base;
    float amp[4];
    float phase[4];
    int period;
    float At(float x) const {
        float h = base;
        // Harmonic k makes k + 1 whole turns across the period, so x and x + period give the same
        // height. With period 1000 and k = 2, moving 1000 pixels adds exactly three turns. The
        // period must not be zero.
        for (int k = 0; k < 4; ++k) h += amp[k] * std::sin(2 * kPi * (k + 1) * x / period + phase[k]);
        return h;
    }
};

HillLine MakeHills(Random& rng, float base, float height, int period) {
    HillLine line{base, {}, {}, period};
    for (int k = 0; k < 4; ++k) {
        // Dividing by k + 1 keeps the short waves shallow. The four amplitudes sum to at most
        // height * (1 + 1/2 + 1/3 + 1/4), about 2.08 times height, which bounds how far the line
        // strays from base.
        line.amp[k] = height * rng.Uniform(0.3f, 1.0f) / (k + 1);
        line.phase[k] = rng.Uniform(0, 2 * kPi);
    }
    return line;
}

void FillHills(Image& img, const HillLine& line, const Paint& paint) {
    // Finds the highest point of the line, sampled at pixel centres, so that the fill box can skip
    // the empty sky above it.
    float top = static_cast<float>(img.Height());
    for (int x = 0; x < img.Width(); ++x) top = std::min(top, line.At(x + 0.5f));
    // The shape value is negative below the line, which makes everything down to the bottom edge
    // inside. It measures vertical distance, not the nearest distance to the curve. The box starts
    // 2 pixels above the peak to leave room for the soft edge.
    Fill(
        img, [line](float x, float y) { return line.At(x) - y; },
        {0, top - 2, static_cast<float>(img.Width()), static_cast<float>(img.Height())}, paint);
}

// Draws a shape three times, one picture width apart, so shapes crossing an edge come back
// in on the other side.
template <typename DrawAt>
void Wrapped(float width, DrawAt draw) {
    // With width 1000, a shape at x = 30 is also drawn at 1030 and -970, and the part of the copy
    // at 1030 that reaches left of 1000 completes the right edge.
    for (float dx : {-width, 0.0f, width}) draw(dx);
}

void Cloud(Image& img, float cx, float cy, float scale, Color color, float width) {
    Wrapped(width, [&](float dx) {
        const float x = cx + dx;
        // Skips copies wholly outside the picture. The 200 * scale margin is wider than the
        // cloud's 115 * scale box, leaving space for its blurred shadow.
        if (x + 200 * scale < 0 || x - 200 * scale > img.Width()) return;
        Sdf shape = RoundRect(x - 110 * scale, cy - 10 * scale, x + 110 * scale, cy + 30 * scale, 20 * scale);
        shape = Union(shape, Circle(x - 50 * scale, cy, 42 * scale));
        shape = Union(shape, Circle(x + 20 * scale, cy - 22 * scale, 58 * scale));
        shape = Union(shape, Circle(x + 75 * scale, cy + 2 * scale, 36 * scale));
        // Must enclose the whole union: the highest circle reaches cy - 80 * scale and the body
        // spans 110 * scale to each side. Enlarging a puff means enlarging this box.
        const Box box = RectBox(x - 115 * scale, cy - 85 * scale, x + 115 * scale, cy + 35 * scale, 14 * scale);
        Shadow(img, shape, box, 0, 8 * scale, 10 * scale, WithAlpha(Hex("#5a6b8a"), 0.12f));
        Fill(img, shape, box, color);
    });
}

void RoundTree(Image& img, float x, float ground, float scale, const Palette& p) {
    // The trunk runs 4 pixels below ground, and its top ends inside the crown that is painted over
    // it.
    Fill(img, RoundRect(x - 7 * scale, ground - 60 * scale, x + 7 * scale, ground + 4, 4 * scale),
         RectBox(x - 8 * scale, ground - 60 * scale, x + 8 * scale, ground + 4), p.trunk);
    Fill(img, Circle(x, ground - 78 * scale, 36 * scale), CircleBox(x, ground - 78 * scale, 36 * scale), p.crownDark);
    Fill(img, Circle(x - 6 * scale, ground - 84 * scale, 28 * scale), CircleBox(x, ground - 84 * scale, 36 * scale),
         p.crown);
}

}  // namespace

Image DrawBackground(const Theme& theme, int width, int height) {
    const Palette p = PaletteOf(theme);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    Image img(width, height, p.skyTop);
    // Sky: the theme colour at the top (it meets the camera's clear colour there), lighter
    // towards the horizon. A function of y only, so it tiles by construction.
    Fill(img, RoundRect(-10, -10, w + 10, h + 10, 0), FullBox(img),
         Paint(LinearGradient(0, 0, p.skyTop, 0, h * 0.7f, p.skyLow)));
    // One generator feeds clouds, both hill lines, trees and tufts in turn, so adding or removing
    // a draw changes everything placed after it.
    Random rng(static_cast<std::uint64_t>(1000 + theme.index));
    // The sun: a soft halo that would cross no edge.
    const float sunX = w * 0.72f, sunY = h * 0.2f;
    Fill(img, Circle(sunX, sunY, 170), CircleBox(sunX, sunY, 170),
         Paint(RadialGradient(sunX, sunY, 170, WithAlpha(p.sun, 0.7f), WithAlpha(p.sun, 0))));
    Fill(img, Circle(sunX, sunY, 70), CircleBox(sunX, sunY, 70), p.sun);
    for (int i = 0; i < 7; ++i) {
        // Each cloud gets its own seventh of the width and is jittered inside it, which spreads
        // them without a regular rhythm.
        const float cx = (i + rng.Uniform(0.1f, 0.9f)) * w / 7;
        Cloud(img, cx, rng.Uniform(h * 0.08f, h * 0.42f), rng.Uniform(0.55f, 1.0f), WithAlpha(p.cloud, 0.95f), w);
    }
    const HillLine far = MakeHills(rng, h * 0.62f, h * 0.06f, width);
    FillHills(img, far, Paint(LinearGradient(0, h * 0.5f, Shade(p.farHill, 1.05f), 0, h, Shade(p.farHill, 0.9f))));
    const HillLine nearLine = MakeHills(rng, h * 0.76f, h * 0.05f, width);
    // Trees along the near hill line, spaced evenly so the row repeats with the picture.
    const int trees = 18;
    for (int i = 0; i < trees; ++i) {
        // Staying within 0.2 to 0.8 of a slot keeps neighbours at least 0.4 slots apart, also
        // across the seam. At width 1800 a slot is 100 pixels, so the gap is at least 40.
        const float x = (i + rng.Uniform(0.2f, 0.8f)) * w / trees;
        const float scale = rng.Uniform(0.6f, 1.0f);
        Wrapped(w, [&](float dx) {
            if (x + dx < -80 || x + dx > w + 80) return;
            // The height is taken at the unshifted x, which suits every copy because the line
            // repeats with w. The trunk foot lies below the hill line and is hidden by the near
            // hill, so the trees must be painted before it.
            RoundTree(img, x + dx, nearLine.At(x) + 10, scale, p);
        });
    }
    FillHills(img, nearLine, Paint(LinearGradient(0, h * 0.7f, p.nearHill, 0, h, Shade(p.meadow, 0.85f))));
    // Light tufts on the near hill.
    for (int i = 0; i < 40; ++i) {
        const float x = (i + rng.Uniform(0, 1)) * w / 40;
        // Starts 20 pixels below the ridge and ends 10 above the bottom. The near line can sink to
        // about 0.864 * h, so the range stays in order for heights above roughly 221.
        const float y = nearLine.At(x) + rng.Uniform(20, h - nearLine.At(x) - 10);
        const float r = rng.Uniform(8, 18);
        Wrapped(w, [&](float dx) {
            Fill(img, Ellipse(x + dx, y, r * 1.8f, r * 0.7f), CircleBox(x + dx, y, r * 2),
                 WithAlpha(Shade(p.nearHill, 1.15f), 0.5f));
        });
    }
    return img;
}

Image DrawGroundPlan(const Theme& theme, int size) {
    Image img(size, size);
    const Color low = theme.index == 0 ? Hex("#f2c879") : Hex("#6fd38a");
    const Color high = theme.index == 0 ? Hex("#f8dc9c") : Hex("#8ee3a2");
    const int cells = 8;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Maps the texture onto 8 noise cells per axis: at size 512, x = 511 gives about 7.98
            // and the next tile starts at 8. The scale and the two trailing cell counts must stay
            // equal.
            const float n = Fbm(x * cells / static_cast<float>(size), y * cells / static_cast<float>(size),
                                31u + theme.index, 4, cells, cells);
            img.At(x, y) = Mix(low, high, n);
        }
    // Small flowers or pebbles, wrapped on both axes so the texture repeats.
    Random rng(static_cast<std::uint64_t>(500 + theme.index));
    const float s = static_cast<float>(size);
    const Color dots[] = {theme.index == 0 ? Hex("#e8a24a") : Hex("#ffffff"),
                          theme.index == 0 ? Hex("#fff2c8") : Hex("#ffd84a"),
                          theme.index == 0 ? Hex("#d98a3e") : Hex("#ff8fb0")};
    for (int i = 0; i < 60; ++i) {
        const float cx = rng.Uniform(0, s), cy = rng.Uniform(0, s), r = rng.Uniform(2.5f, 5.5f);
        const Color c = dots[rng.Int(0, 2)];
        // Nine copies cover edges and corners: at size 512 a dot at (2, 2) also appears at (514,
        // 2), (2, 514) and (514, 514), giving each corner its share.
        for (float dx : {-s, 0.0f, s})
            for (float dy : {-s, 0.0f, s}) {
                if (theme.index == 0)
                    Fill(img, Ellipse(cx + dx, cy + dy, r * 1.4f, r), CircleBox(cx + dx, cy + dy, r * 1.5f), c);
                else
                    Fill(img, Circle(cx + dx, cy + dy, r), CircleBox(cx + dx, cy + dy, r), c);
            }
    }
    return img;
}

Image DrawDecoration(const Theme& theme, int kind, int size) {
    const Palette p = PaletteOf(theme);
    // All coordinates below belong to a fixed 256 by 256 canvas; the requested size matters only
    // at the final resize.
    Image img(256, 256);
    const bool warm = theme.index == 0;
    // Painted first so the object stands on top of it; trunks and stems end near its centre at y =
    // 236.
    Shadow(img, Ellipse(128, 236, 70, 12), CircleBox(128, 236, 72), 0, 0, 8, {0.1f, 0.12f, 0.2f, 0.25f});
    switch (kind) {
        case 0: {  // the tree
            Piece(img, RoundRect(116, 130, 140, 238, 8), RectBox(116, 130, 140, 238, 20), p.trunk);
            // Joined into one shape so that the crown is treated as a single piece, without inner
            // outlines between the circles.
            const Sdf crown = Union(Union(Circle(128, 92, 70), Circle(82, 124, 42)), Circle(174, 124, 42));
            Piece(img, crown, RectBox(38, 20, 218, 168, 20), p.crownDark);
            Fill(img, Circle(112, 80, 44), CircleBox(112, 80, 44), WithAlpha(Shade(p.crown, 1.12f), 0.8f), 4);
            if (warm)
                for (float x : {90.0f, 150.0f, 176.0f, 122.0f})
                    Fill(img, Circle(x, 120 - (x - 128) * 0.3f, 7), CircleBox(x, 120, 40), Hex("#ffd24a"));
            break;
        }
        case 1: {
            if (warm) {  // a cactus
                const Color green = Hex("#5cbf6a");
                Piece(img, Capsule(128, 60, 128, 230, 26), RectBox(100, 30, 156, 258, 20), green);
                // Each arm is an upright plus a short bar reaching into the trunk, which spans x =
                // 102 to 154; this bar ends at 126.
                Piece(img, Union(Capsule(80, 110, 80, 160, 16), Capsule(80, 160, 110, 160, 16)),
                      RectBox(60, 90, 120, 180, 20), green);
                Piece(img, Union(Capsule(178, 90, 178, 140, 16), Capsule(178, 140, 146, 140, 16)),
                      RectBox(136, 70, 196, 160, 20), green);
                Fill(img, Circle(128, 40, 10), CircleBox(128, 40, 10), Hex("#ff6b8b"));
            } else {  // a pine
                Piece(img, RoundRect(118, 190, 138, 238, 6), RectBox(118, 190, 138, 238, 20), p.trunk);
                for (int t = 0; t < 3; ++t) {
                    // Tiers start 50 apart but are 90 tall, so each overlaps the one above by 40
                    // while widening: y 24 to 114, 74 to 164, then 124 to 214.
                    const float top = 24 + t * 50.0f, bottom = top + 90;
                    const float half = 50 + t * 20.0f;
                    Piece(img, Polygon({128, top, 128 + half, bottom, 128 - half, bottom}),
                          RectBox(128 - half, top, 128 + half, bottom, 20), t % 2 ? p.crown : p.crownDark);
                }
            }
            break;
        }
        case 2: {  // a bush or a rock
            if (warm) {
                Piece(img, Union(Ellipse(118, 190, 80, 50), Ellipse(170, 206, 46, 30)), RectBox(30, 130, 222, 240, 20),
                      Hex("#c7b9a6"));
                Fill(img, Ellipse(100, 170, 30, 12), CircleBox(100, 170, 32), WithAlpha(Hex("#ffffff"), 0.35f), 3);
            } else {
                const Sdf bush = Union(Union(Circle(90, 180, 48), Circle(150, 170, 60)), Circle(196, 196, 36));
                Piece(img, bush, RectBox(40, 100, 236, 238, 20), p.crown);
                // The remainder staggers the blossoms a little: x = 84 gives y = 184, while the
                // other three land at 180.
                for (float x : {84.0f, 140.0f, 170.0f, 200.0f})
                    Fill(img, Circle(x, 160 + std::fmod(x, 30.0f), 7), CircleBox(x, 180, 40), Hex("#ff8fb0"));
            }
            break;
        }
        default: {  // a flower: a sunflower on the warm day, a tulip group on the blue one
            if (warm) {
                Fill(img, Capsule(128, 100, 128, 236, 6), RectBox(118, 90, 138, 240), Hex("#3aa65a"));
                Piece(img, Ellipse(100, 180, 26, 10), CircleBox(100, 180, 28, 20), Hex("#3cc46a"), 0.4f);
                for (int i = 0; i < 12; ++i) {
                    // Twelve steps of 30 degrees close the ring. Petal centres are about 24 apart
                    // with radius 20, so they overlap, and the disc painted afterwards hides their
                    // inner ends.
                    const float a = i * kPi / 6;
                    const float px = 128 + std::cos(a) * 46, py = 88 + std::sin(a) * 46;
                    Fill(img, Circle(px, py, 20), CircleBox(px, py, 20), Hex("#ffcf2a"));
                }
                Piece(img, Circle(128, 88, 32), CircleBox(128, 88, 32, 20), Hex("#8a5a2b"), 0.4f);
            } else {
                const Color heads[] = {Hex("#ff6b8b"), Hex("#ffd84a"), Hex("#a66cf0")};
                const float xs[] = {84, 128, 172}, tops[] = {120, 80, 130};
                for (int f = 0; f < 3; ++f) {
                    // The stem goes in before the head, whose base reaches 14 below the stem's top
                    // and covers the joint.
                    Fill(img, Capsule(xs[f], tops[f], xs[f], 236, 5), RectBox(xs[f] - 8, tops[f], xs[f] + 8, 240),
                         Hex("#3aa65a"));
                    Piece(img,
                          Polygon({xs[f] - 24, tops[f] - 30, xs[f] - 12, tops[f] - 14, xs[f], tops[f] - 34, xs[f] + 12,
                                   tops[f] - 14, xs[f] + 24, tops[f] - 30, xs[f] + 22, tops[f], xs[f], tops[f] + 14,
                                   xs[f] - 22, tops[f]}),
                          RectBox(xs[f] - 26, tops[f] - 36, xs[f] + 26, tops[f] + 16, 20), heads[f], 0.5f);
                }
                Piece(img, Ellipse(110, 210, 22, 9), CircleBox(110, 210, 24, 20), Hex("#3cc46a"), 0.3f);
            }
            break;
        }
    }
    return size == 256 ? img : img.Resized(size, size);
}

}  // namespace assetgen
