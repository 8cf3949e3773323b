// The interface sprites of the screens: buttons, panels, switches and icons under "UIRes/".
// Every sprite is drawn at the size it takes on the 852 x 1386 design canvas (one pixel is one
// canvas unit), flat colours with a top-lit gradient, a darker lip below and a soft shadow,
// like the box's own pieces. Captions are not drawn in: the screens put localized labels on top.
//
// [SECTION] helpers   [SECTION] icons   [SECTION] sprites by screen

#include <cmath>

#include "Art.h"
#include "UiShapes.h"

namespace assetgen {

namespace {

// Paints interface sprites with code and returns them as a list of paths and images.
// DrawScreenPictures calls one function per sprite. Such a function starts from an image,
// describes shapes as distance functions (Sdf) in pixel coordinates, and paints them with Shadow,
// Fill and Outline inside a bounding box. Later calls cover earlier ones, so shadows and lips come
// first, then faces, then rims and symbols. The icon functions draw onto an image they are given
// and scale with `s`, which lets buttons, row icons and switches share them.
constexpr float kPi = 3.14159265358979f;

const Color kInk = Hex("#3b3f4a");
const Color kWhite = Hex("#ffffff");
const Color kShadow = {0.1f, 0.12f, 0.2f, 0.28f};

// ---- [SECTION] helpers

Box Bounds(const Image& img) { return FullBox(img); }

// A square icon button: a raised rounded square of `base` colour.
Image IconPlate(int size, Color base) {
    // The image starts as white with zero alpha, so whatever is not painted stays transparent.
    Image img(size, size, {1, 1, 1, 0});
    const float s = static_cast<float>(size);
    // The face runs from 0.05 s to 0.86 s, which leaves more room below than above. Its middle is
    // therefore near 0.455 s, not 0.5 s, and a symbol placed on it has to be raised to match, as
    // ThemedCog does.
    RaisedShape(img, s * 0.06f, s * 0.05f, s * 0.94f, s * 0.86f, s * 0.24f, base, s * 0.06f);
    return img;
}

// ---- [SECTION] icons (drawn onto an existing image, centred at cx, cy, `s` across)

void Cog(Image& img, float cx, float cy, float s, Color color) {
    // With s = 100 the teeth end at radius 50 and the hub below has radius 40, because it is 0.04
    // s larger than `inner`.
    const float outer = s * 0.5f, inner = s * 0.36f;
    Sdf cog = Circle(cx, cy, inner + s * 0.04f);
    const int teeth = 8;
    for (int i = 0; i < teeth; ++i) {
        const float a = 2 * kPi * i / teeth;
        const float c = std::cos(a), sn = std::sin(a);
        const float half = s * 0.09f;
        // Turns a point of the tooth's own frame (distance out from the centre, offset to the
        // side) into image coordinates by rotating it by `a`. For tooth 0 that is simply (cx +
        // along, cy + across); for tooth 2, at 90 degrees, it is (cx - across, cy + along).
        auto at = [&](float along, float across) {
            return std::pair<float, float>{cx + c * along - sn * across, cy + sn * along + c * across};
        };
        // The root lies at `inner` - 0.02 s, deep inside the hub (34 against 40 for s = 100), so
        // tooth and hub merge without a gap. The root is also wider than the tip, 1.15 against 0.8
        // of `half`, which gives the tooth its taper.
        const auto [ax, ay] = at(inner - s * 0.02f, -half * 1.15f);
        const auto [bx, by] = at(outer, -half * 0.8f);
        const auto [dx, dy] = at(outer, half * 0.8f);
        const auto [ex, ey] = at(inner - s * 0.02f, half * 1.15f);
        cog = Union(cog, Polygon({ax, ay, bx, by, dx, dy, ex, ey}));
    }
    // The hole is cut from the finished union, so shadow and fill both leave it open and the plate
    // shows through.
    cog = Subtract(cog, Circle(cx, cy, s * 0.15f));
    // The box needs a margin beyond `outer`: the tip corners lie at about 0.505 s from the centre,
    // and the shadow is shifted down by another 0.03 s.
    const Box box = CircleBox(cx, cy, outer, 6);
    Shadow(img, cog, box, 0, s * 0.03f, s * 0.03f, {0, 0, 0, 0.18f});
    Fill(img, cog, box, color);
}

// Two strokes share the point (cx - 0.08 s, cy + 0.26 s), which forms the elbow. The caller picks
// `width` separately from `s`, but the box depends on `s` alone, so a much thicker stroke would be
// cut off at the box edge.
void Tick(Image& img, float cx, float cy, float s, Color color, float width) {
    const Sdf mark = Union(Capsule(cx - s * 0.32f, cy + s * 0.02f, cx - s * 0.08f, cy + s * 0.26f, width),
                           Capsule(cx - s * 0.08f, cy + s * 0.26f, cx + s * 0.34f, cy - s * 0.26f, width));
    Fill(img, mark, CircleBox(cx, cy, s * 0.6f), color);
}

// The arms reach 0.24 s from the centre along both axes, so the mark is about half of `s` across
// before the stroke width is added. As in Tick, the box does not grow with `width`.
void Cross(Image& img, float cx, float cy, float s, Color color, float width) {
    const float d = s * 0.24f;
    const Sdf mark =
        Union(Capsule(cx - d, cy - d, cx + d, cy + d, width), Capsule(cx - d, cy + d, cx + d, cy - d, width));
    Fill(img, mark, CircleBox(cx, cy, s * 0.5f), color);
}

// An arc of a ring between two angles (radians, 0 along +x, y down), as a shape.
Sdf Arc(float cx, float cy, float r, float width, float from, float to) {
    // `width` is centred on `r`, half inside and half outside, so `r` has to be larger than width
    // / 2 for the ring to have a hole.
    const Sdf ring = Subtract(Circle(cx, cy, r + width / 2), Circle(cx, cy, r - width / 2));
    // This is twice the ring's outer radius. With r = 14 and width = 5 the ring ends at 16.5 and
    // the wedge corners lie at 33, so the wedge's straight outer edges stay clear of the ring and
    // only its two sides cut it.
    const float far = r * 2 + width;
    // The extra corner halfway between the angles pushes the outer edge further out. It uses the
    // plain average of `from` and `to`, so a range across the -x axis must be written without a
    // jump: 3.0 to 3.6 works, while 3.0 to -2.68 would put the middle corner on the opposite side.
    const Sdf wedge = Polygon({cx, cy, cx + std::cos(from) * far, cy + std::sin(from) * far,
                               cx + std::cos((from + to) / 2) * far * 1.5f, cy + std::sin((from + to) / 2) * far * 1.5f,
                               cx + std::cos(to) * far, cy + std::sin(to) * far});
    return Intersect(ring, wedge);
}

void Speaker(Image& img, float cx, float cy, float s, Color color) {
    // The body is moved left of the centre to make room for the waves on the right.
    const float x = cx - s * 0.3f;
    const Sdf body = Union(
        RoundRect(x - s * 0.12f, cy - s * 0.12f, x + s * 0.06f, cy + s * 0.12f, s * 0.03f),
        Polygon({x, cy - s * 0.12f, x + s * 0.22f, cy - s * 0.3f, x + s * 0.22f, cy + s * 0.3f, x, cy + s * 0.12f}));
    Fill(img, body, CircleBox(cx, cy, s * 0.6f), color);
    // Both waves share a centre just right of the cone's mouth (0.24 s against 0.22 s from `x`)
    // and open 0.9 radians above and below the +x axis.
    for (float r : {s * 0.2f, s * 0.34f})
        Fill(img, Arc(x + s * 0.24f, cy, r, s * 0.07f, -0.9f, 0.9f), CircleBox(cx, cy, s * 0.7f), color);
}

// Two tilted-up notes joined by a beam. The right head sits 0.06 s higher than the left, and the
// whole symbol is one union, painted once with a single colour.
void Note(Image& img, float cx, float cy, float s, Color color) {
    const float lx = cx - s * 0.2f, rx = cx + s * 0.22f;
    const float by = cy + s * 0.24f, ty = cy - s * 0.3f;
    Sdf note = Union(Ellipse(lx - s * 0.08f, by, s * 0.13f, s * 0.1f),
                     Ellipse(rx - s * 0.08f, by - s * 0.06f, s * 0.13f, s * 0.1f));
    // The stem covers lx + 0.01 s to lx + 0.06 s, while the head's right edge is at lx + 0.05 s,
    // so they overlap and read as one piece. The right note repeats the same offsets from `rx`.
    note = Union(note, RoundRect(lx + s * 0.01f, ty + s * 0.04f, lx + s * 0.06f, by, s * 0.02f));
    note = Union(note, RoundRect(rx + s * 0.01f, ty - s * 0.02f, rx + s * 0.06f, by - s * 0.06f, s * 0.02f));
    // The beam drops 0.1 s from right to left and is 0.14 s thick. It starts and ends at the outer
    // sides of the stems, so both stem tops disappear into it; moving a stem means moving the
    // matching beam corners.
    note = Union(note, Polygon({lx + s * 0.01f, ty + s * 0.04f, rx + s * 0.06f, ty - s * 0.06f, rx + s * 0.06f,
                                ty + s * 0.08f, lx + s * 0.01f, ty + s * 0.18f}));
    Fill(img, note, CircleBox(cx, cy, s * 0.6f), color);
}

void Phone(Image& img, float cx, float cy, float s, Color color) {
    // The screen is cut out, not painted, so the background shows through it. The cut is off
    // centre: the frame is 0.08 s thick at the top and 0.12 s at the bottom.
    const Sdf body = Subtract(RoundRect(cx - s * 0.16f, cy - s * 0.3f, cx + s * 0.16f, cy + s * 0.3f, s * 0.06f),
                              RoundRect(cx - s * 0.1f, cy - s * 0.22f, cx + s * 0.1f, cy + s * 0.18f, s * 0.02f));
    Fill(img, body, CircleBox(cx, cy, s * 0.6f), color);
    // Shake lines on both sides.
    for (float side : {-1.0f, 1.0f}) {
        // `side` mirrors every x offset, so one set of numbers serves both sides. The bent line
        // starts 0.28 s from the centre, clear of the body's edge at 0.16 s.
        const float x = cx + side * s * 0.28f;
        Fill(img,
             Union(Capsule(x, cy - s * 0.16f, x + side * s * 0.06f, cy - s * 0.06f, s * 0.03f),
                   Capsule(x + side * s * 0.06f, cy - s * 0.06f, x, cy + s * 0.04f, s * 0.03f)),
             CircleBox(cx, cy, s * 0.6f), color);
        // A shorter outer stroke, from 0.36 s to 0.41 s away from the centre, set lower than the
        // bent line.
        Fill(img, Capsule(x + side * s * 0.08f, cy + s * 0.02f, x + side * s * 0.13f, cy + s * 0.12f, s * 0.03f),
             CircleBox(cx, cy, s * 0.6f), color);
    }
}

// The triangle reaches 0.18 s to the left but 0.26 s to the right, because its weight lies near
// the upright side and it would look pushed left if its box were centred.
void Play(Image& img, float cx, float cy, float s, Color color) {
    Fill(img, Polygon({cx - s * 0.18f, cy - s * 0.24f, cx + s * 0.26f, cy, cx - s * 0.18f, cy + s * 0.24f}),
         CircleBox(cx, cy, s * 0.5f), color, 0.7f);
}

// ---- [SECTION] sprites by screen

// The themed settings cog: a raised rounded square in the theme's colour with a white cog.
Image ThemedCog(int theme, int size) {
    // Theme 0 is orange and every other index gets the blue, so a further theme needs its own case
    // here and in ThemeTone.
    const Color base = theme == 0 ? Hex("#ff9f2e") : Hex("#2e9bff");
    Image img = IconPlate(size, base);
    const float s = static_cast<float>(size);
    // The cog is centred at 0.45 s to sit on the raised face, whose middle is above the middle of
    // the image.
    Cog(img, s * 0.5f, s * 0.45f, s * 0.58f, kWhite);
    return img;
}

// Full-screen loading background: the sky of theme 2 fading into a soft meadow, with faint
// floating blocks in the wall colours.
Image LoadingBackground(int width, int height) {
    Image img(width, height, Hex("#61eafb"));
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // The rectangle reaches 10 pixels past every side, so its softened edge falls outside the
    // image. The gradient ends at 0.78 h, above the first hill's crest at 0.82 h.
    Fill(img, RoundRect(-10, -10, w + 10, h + 10, 0), Bounds(img),
         Paint(LinearGradient(0, 0, Hex("#4fd4f7"), 0, h * 0.78f, Hex("#d8fbff"))));
    // The fixed seed gives the same picture on each run. Blocks and clouds draw from one sequence,
    // so adding, removing or reordering a call moves everything that follows.
    Random rng(4242);
    for (int i = 0; i < 14; ++i) {
        const float size = rng.Uniform(40, 110);
        // The two initialisers run left to right, x before y. Passing both calls as arguments of
        // one function would leave their order to the compiler and could change the layout.
        const float x = rng.Uniform(0, w), y = rng.Uniform(h * 0.05f, h * 0.7f);
        // The index wraps around, so the 14 blocks work with a wall palette of any non-zero
        // length.
        const Color c = WithAlpha(Hex(WallColors()[static_cast<std::size_t>(i) % WallColors().size()]), 0.16f);
        Fill(img, RoundRect(x - size / 2, y - size / 2, x + size / 2, y + size / 2, size * 0.22f),
             RectBox(x - size / 2, y - size / 2, x + size / 2, y + size / 2), c, 1.0f);
    }
    // Clouds.
    for (int i = 0; i < 5; ++i) {
        const float x = rng.Uniform(0, w), y = rng.Uniform(h * 0.08f, h * 0.45f), r = rng.Uniform(36, 60);
        // The lobes and the flat base are joined before painting. Filling them one by one at 0.75
        // alpha would show brighter patches where they overlap.
        Sdf cloud = Union(Circle(x, y, r), Union(Circle(x - r * 1.1f, y + r * 0.35f, r * 0.7f),
                                                 Circle(x + r * 1.1f, y + r * 0.3f, r * 0.75f)));
        cloud = Union(cloud, RoundRect(x - r * 1.7f, y + r * 0.2f, x + r * 1.8f, y + r * 0.95f, r * 0.4f));
        Fill(img, cloud, RectBox(x - r * 2, y - r, x + r * 2, y + r), WithAlpha(kWhite, 0.75f), 1.0f);
    }
    // The meadow: two rounded hill bands at the bottom.
    Fill(img, Ellipse(w * 0.25f, h * 1.02f, w * 0.75f, h * 0.2f), Bounds(img), Hex("#7fd6a0"));
    // Painted after the paler hill, so it looks nearer. Both centres lie below the image's bottom
    // edge, so only the caps show.
    Fill(img, Ellipse(w * 0.85f, h * 1.05f, w * 0.65f, h * 0.19f), Bounds(img), Hex("#4cc27a"));
    return img;
}

// The game's logo: an open box seen from the front, its floor half painted, the slider block
// on it, and the name below.
Image Logo(const Glyphs& glyphs, int width, int height) {
    Image img(width, height, {1, 1, 1, 0});
    const float w = static_cast<float>(width);
    // The box keeps a fixed 300 x 230 size centred across the width; only its x position follows
    // the image. At width 620 it runs from x = 160 to 460.
    const float bx0 = w * 0.5f - 150, by0 = 20, bx1 = w * 0.5f + 150, by1 = 250;
    // Box walls and the floor grid.
    RaisedShape(img, bx0, by0, bx1, by1, 34, Hex("#9965fd"), 12);
    // A 30 pixel wall remains around the 4 x 4 floor. Cells are 60 wide but (230 - 60) / 4 = 42.5
    // high.
    const float gx0 = bx0 + 30, gy0 = by0 + 30, cell = (bx1 - bx0 - 60) / 4;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            // Cells count row by row, so 9 painted cells are rows 0 and 1 plus the first cell of
            // row 2.
            const bool painted = r * 4 + c < 9;
            const float x = gx0 + c * cell, y = gy0 + r * (by1 - by0 - 60) / 4;
            const float ch = (by1 - by0 - 60) / 4;
            Fill(img, RoundRect(x + 4, y + 4, x + cell - 4, y + ch - 4, 10), RectBox(x, y, x + cell, y + ch),
                 painted ? Hex("#03d286") : Hex("#f4f6f8"));
        }
    // The slider block standing on the first unpainted cell.
    const float sx = gx0 + cell * 1, sy = gy0 + 2 * (by1 - by0 - 60) / 4;
    RaisedShape(img, sx + 6, sy + 2, sx + cell - 6, sy + (by1 - by0 - 60) / 4 - 8, 14, Hex("#12bbff"), 6);
    // The name, white with a dark rim.
    const std::string name = "BOX PAINT";
    const int px = 92;
    // Half the measured text width is taken off the middle, which centres the name for any wording
    // that fits.
    const int x = static_cast<int>(w * 0.5f) - glyphs.Advance(name, px) / 2;
    const int baseline = height - 30;
    // The rim is made by drawing the name at each whole-pixel offset within a disc of radius 5, 81
    // times in all. The extra 3 pixels down make it reach 8 below the letters but only 2 above,
    // like a lip. The white copy must come last or the rim would cover it.
    for (int dy = -5; dy <= 5; ++dy)
        for (int dx = -5; dx <= 5; ++dx)
            if (dx * dx + dy * dy <= 25) glyphs.Draw(img, name, px, x + dx, baseline + dy + 3, Hex("#3a3f8f"));
    glyphs.Draw(img, name, px, x, baseline, kWhite);
    return img;
}

// The trough behind the loading bar. Each corner radius is half the height of its own rectangle,
// which keeps the ends fully round; change the insets and the radius together.
Image BarBack(int width, int height) {
    Image img(width, height, {1, 1, 1, 0});
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    Shadow(img, RoundRect(4, 4, w - 4, h - 6, (h - 10) / 2), Bounds(img), 0, 2, 4, kShadow);
    Fill(img, RoundRect(4, 4, w - 4, h - 6, (h - 10) / 2), Bounds(img), Hex("#2c5a8a"));
    // At 580 x 60 this inner slot is 562 x 40. The 552 x 34 fill centred in it leaves 5 pixels at
    // each end and 3 above and below.
    Fill(img, RoundRect(9, 9, w - 9, h - 11, (h - 20) / 2), Bounds(img), Hex("#1f3f66"));
    return img;
}

// The fill touches all four sides of its image, with no margin or shadow, so the image size is the
// size of the visible bar.
Image BarFill(int width, int height) {
    Image img(width, height, {1, 1, 1, 0});
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    Fill(img, RoundRect(0, 0, w, h, h / 2), Bounds(img),
         Paint(LinearGradient(0, 0, Hex("#ffe27a"), 0, h, Hex("#ffae2e"))));
    // The gloss starts 0.4 h in from each end to stay within the rounded caps, and covers only the
    // upper part of the bar.
    Fill(img, RoundRect(h * 0.4f, h * 0.15f, w - h * 0.4f, h * 0.42f, h * 0.14f), Bounds(img), WithAlpha(kWhite, 0.45f),
         1.0f);
    return img;
}

Image TickBox(int size) {
    Image img(size, size, {1, 1, 1, 0});
    const float s = static_cast<float>(size);
    Shadow(img, RoundRect(4, 4, s - 4, s - 4, s * 0.22f), Bounds(img), 0, 2, 3, kShadow);
    Fill(img, RoundRect(4, 4, s - 4, s - 4, s * 0.22f), Bounds(img), kWhite);
    Outline(img, RoundRect(6, 6, s - 6, s - 6, s * 0.2f), Bounds(img), 3, Hex("#8fa3b8"));
    return img;
}

// The mark has a transparent background and is made at the same 56 pixels as the box. There it
// spans roughly x = 10 to 47, inside the box's outline, when one is laid over the other.
Image TickMark(int size, Color color) {
    Image img(size, size, {1, 1, 1, 0});
    const float s = static_cast<float>(size);
    Tick(img, s * 0.5f, s * 0.5f, s, color, s * 0.075f);
    return img;
}

// A settings switch: a track with its knob to the right (on, green) or left (off, grey).
Image Switch(bool on, int width, int height) {
    Image img(width, height, {1, 1, 1, 0});
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const Color track = on ? Hex("#03d286") : Hex("#b8c2cc");
    // Half the height of the track, which runs from y = 4 to h - 8. At 150 x 72 this is 30.
    const float r = (h - 12) / 2;
    // The darker copy ends 4 pixels lower than the track painted next, and that strip is what
    // remains visible as the lip.
    Fill(img, RoundRect(4, 6, w - 4, h - 4, r), Bounds(img), Shade(track, 0.8f));
    Fill(img, RoundRect(4, 4, w - 4, h - 8, r), Bounds(img),
         Paint(LinearGradient(0, 4, Shade(track, 0.9f), 0, h - 8, Shade(track, 1.08f))));
    // The knob's centre is one radius in from the track's end: at 150 x 72, x = 116 when on and 34
    // when off. It sits 2 pixels above the track's middle, and its radius of r - 5 keeps it inside
    // the track.
    const float kx = on ? w - 4 - r : 4 + r, ky = 4 + r - 2;
    Shadow(img, Circle(kx, ky, r - 5), Bounds(img), 0, 3, 4, kShadow);
    Fill(img, Circle(kx, ky, r - 5), Bounds(img), Paint(LinearGradient(0, ky - r, kWhite, 0, ky + r, Hex("#e8ecf2"))));
    // The mark goes in the half the knob leaves free, near x = 36 for the tick and x = 114 for the
    // cross.
    if (on)
        Tick(img, 4 + r + 2, ky, r * 1.1f, kWhite, r * 0.1f);
    else
        Cross(img, w - 4 - r - 2, ky, r * 1.2f, kWhite, r * 0.09f);
    return img;
}

// A round icon of a settings row: a soft coloured disc with a white symbol.
Image RowIcon(int size, Color base, void (*symbol)(Image&, float, float, float, Color)) {
    // `symbol` is called with the disc's centre and 0.72 of the size. Tick and Cross do not fit
    // this signature because they also need a stroke width.
    Image img(size, size, {1, 1, 1, 0});
    const float s = static_cast<float>(size);
    // The disc is raised by 0.02 s to leave room for the shadow. At size 96 it ends near y = 88,
    // and the shadow is shifted 3 lower.
    Shadow(img, Circle(s * 0.5f, s * 0.48f, s * 0.44f), Bounds(img), 0, 3, 4, kShadow);
    Fill(img, Circle(s * 0.5f, s * 0.48f, s * 0.44f), Bounds(img),
         Paint(LinearGradient(0, 0, Shade(base, 1.12f), 0, s, Shade(base, 0.92f))));
    symbol(img, s * 0.5f, s * 0.48f, s * 0.72f, kWhite);
    return img;
}

// Scales the cog down for RowIcon, since its teeth reach the full 0.5 s in all directions. In a 72
// pixel icon the cog is about 47 across.
void CogSymbol(Image& img, float cx, float cy, float s, Color c) { Cog(img, cx, cy, s * 0.9f, c); }

Image CloseButton(int size) {
    Image img(size, size, {1, 1, 1, 0});
    const float s = static_cast<float>(size);
    Shadow(img, Circle(s * 0.5f, s * 0.48f, s * 0.42f), Bounds(img), 0, 3, 4, kShadow);
    // The dark disc is 0.04 s lower than the face, so a crescent of almost 4 pixels shows under it
    // at size 96.
    Fill(img, Circle(s * 0.5f, s * 0.52f, s * 0.42f), Bounds(img), Hex("#c2344a"));
    Fill(img, Circle(s * 0.5f, s * 0.48f, s * 0.42f), Bounds(img),
         Paint(LinearGradient(0, 0, Hex("#ff7a8a"), 0, s, Hex("#ee4a5e"))));
    Outline(img, Circle(s * 0.5f, s * 0.48f, s * 0.42f), Bounds(img), 4, kWhite);
    Cross(img, s * 0.5f, s * 0.48f, s * 0.9f, kWhite, s * 0.06f);
    return img;
}

// The plate behind the level number: a translucent dark pill.
Image LevelPlate(int width, int height) {
    Image img(width, height, {1, 1, 1, 0});
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // One shape serves shadow, fill and rim, so they cannot drift apart. The radius is half of the
    // height left by the insets 6 and 8, which makes round ends.
    const Sdf pill = RoundRect(6, 6, w - 6, h - 8, (h - 14) / 2);
    Shadow(img, pill, Bounds(img), 0, 3, 5, {0.05f, 0.08f, 0.15f, 0.2f});
    Fill(img, pill, Bounds(img), WithAlpha(Hex("#24306b"), 0.55f));
    Outline(img, pill, Bounds(img), 3, WithAlpha(kWhite, 0.55f));
    return img;
}

// The skip button: an orange pill with a video symbol on its left (the caption goes right).
Image SkipButton(int width, int height) {
    Image img = Button(width, height, Hex("#ff8a3d"));
    const float h = static_cast<float>(height);
    // Places the symbol above the image's middle to allow for the button's lower edge: at height
    // 104 the centre is x = 56, y = 47.8 instead of 52.
    const float cx = h * 0.5f + 4, cy = (h - 12 - h * 0.08f) * 0.5f + 6;
    Fill(img, RoundRect(cx - h * 0.22f, cy - h * 0.16f, cx + h * 0.22f, cy + h * 0.16f, h * 0.06f),
         CircleBox(cx, cy, h * 0.3f), kWhite);
    // The triangle repeats the button's own orange, so it looks cut out of the white plate. Both
    // colours must be changed together.
    Play(img, cx + 1, cy, h * 0.26f, Hex("#ff8a3d"));
    return img;
}

// The swipe hint: a fingertip with a ring and an arrow pointing right.
Image SwipeHint(int width, int height) {
    Image img(width, height, {1, 1, 1, 0});
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float cx = w * 0.22f, cy = h * 0.5f;
    // The shaft runs 12 pixels into the arrowhead, which begins at w - 52, so no gap opens between
    // them. It starts at the fingertip's centre, which is painted later and hides the round end.
    Fill(img, Capsule(cx, cy, w - 40, cy, 9), Bounds(img), WithAlpha(kWhite, 0.85f));
    Fill(img, Polygon({w - 52, cy - 28, w - 8, cy, w - 52, cy + 28}), Bounds(img), WithAlpha(kWhite, 0.95f), 0.7f);
    Outline(img, Circle(cx, cy, 40), Bounds(img), 6, WithAlpha(kWhite, 0.6f));
    Shadow(img, Circle(cx, cy, 24), Bounds(img), 0, 3, 5, kShadow);
    Fill(img, Circle(cx, cy, 24), Bounds(img), kWhite);
    return img;
}

// The top bar's themed pieces: its backing strip, a balance plate, the coin and the diamond.
Color ThemeTone(int theme) { return theme == 0 ? Hex("#e8772e") : Hex("#1f7fd6"); }

Image TopStrip(int theme, int width, int height) {
    Image img(width, height, {1, 1, 1, 0});
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const Sdf strip = RoundRect(6, 4, w - 6, h - 8, (h - 12) / 2);
    Shadow(img, strip, Bounds(img), 0, 3, 5, kShadow);
    Fill(img, strip, Bounds(img), WithAlpha(Shade(ThemeTone(theme), 0.8f), 0.55f));
    Outline(img, strip, Bounds(img), 3, WithAlpha(kWhite, 0.45f));
    return img;
}

Image BalancePlate(int theme, int width, int height) {
    Image img(width, height, {1, 1, 1, 0});
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const Sdf plate = RoundRect(4, 4, w - 4, h - 6, (h - 10) / 2);
    // A slightly lighter copy 2 pixels lower, painted first, leaves a thin edge under the plate.
    Fill(img, Translate(plate, 0, 2), Bounds(img), WithAlpha(Shade(ThemeTone(theme), 0.55f), 0.6f));
    Fill(img, plate, Bounds(img), WithAlpha(Shade(ThemeTone(theme), 0.45f), 0.75f));
    // The gloss fades by alpha alone: both ends of the gradient are white, so it does not turn
    // grey on its way to transparent.
    Fill(img, RoundRect(h * 0.4f, 8, w - h * 0.4f, h * 0.42f, h * 0.16f), Bounds(img),
         Paint(LinearGradient(0, 8, WithAlpha(kWhite, 0.2f), 0, h * 0.42f, WithAlpha(kWhite, 0.0f))), 1.0f);
    return img;
}

// A coin built from the centre outwards in fractions of `s`: a darker disc 0.03 s lower as the
// edge, the lit face, an inner ring, an upright bar and a highlight at the upper left.
Image Coin(int size) {
    Image img(size, size, {1, 1, 1, 0});
    const float s = static_cast<float>(size), c = s * 0.5f;
    Shadow(img, Circle(c, c, s * 0.42f), Bounds(img), 0, 2, 3, kShadow);
    Fill(img, Circle(c, c + s * 0.03f, s * 0.42f), Bounds(img), Hex("#d9901a"));
    Fill(img, Circle(c, c, s * 0.42f), Bounds(img), Paint(LinearGradient(0, 0, Hex("#ffe680"), 0, s, Hex("#f5b52e"))));
    Outline(img, Circle(c, c, s * 0.31f), Bounds(img), s * 0.04f, Hex("#e39d22"));
    Fill(img, RoundRect(c - s * 0.06f, c - s * 0.17f, c + s * 0.06f, c + s * 0.17f, s * 0.05f), Bounds(img),
         Hex("#e39d22"));
    Fill(img, Ellipse(c - s * 0.16f, c - s * 0.2f, s * 0.08f, s * 0.05f), Bounds(img), WithAlpha(kWhite, 0.7f), 1.0f);
    return img;
}

Image Diamond(int size) {
    Image img(size, size, {1, 1, 1, 0});
    const float s = static_cast<float>(size);
    // The heights are shared by the outline and the facets, so the facets meet the gem's edges
    // exactly. At size 80 they are 16, 30.4 and 68.8.
    const float top = s * 0.2f, girdle = s * 0.38f, bottom = s * 0.86f;
    const Sdf gem = Polygon({s * 0.3f, top, s * 0.7f, top, s * 0.92f, girdle, s * 0.5f, bottom, s * 0.08f, girdle});
    Shadow(img, gem, Bounds(img), 0, 3, 3, kShadow);
    Fill(img, gem, Bounds(img), Paint(LinearGradient(0, top, Hex("#8ff3ff"), 0, bottom, Hex("#1fa9e8"))));
    // Facets: a bright crown band and two darker pavilion faces.
    Fill(img, Polygon({s * 0.3f, top, s * 0.7f, top, s * 0.92f, girdle, s * 0.08f, girdle}), Bounds(img),
         WithAlpha(kWhite, 0.35f));
    // Darkens the half to the right of the centre line below the girdle; the left half keeps the
    // plain gradient, which suggests light from the left.
    Fill(img, Polygon({s * 0.5f, girdle, s * 0.92f, girdle, s * 0.5f, bottom}), Bounds(img),
         WithAlpha(Hex("#0b6fb8"), 0.35f));
    Fill(img, Polygon({s * 0.36f, top + 2, s * 0.5f, top + 2, s * 0.42f, girdle - 2}), Bounds(img),
         WithAlpha(kWhite, 0.6f));
    return img;
}

}  // namespace

// Paths have no file extension, and the sizes given here are the final sprite sizes. Sprites that
// replace or cover each other, such as the two switches, are drawn at equal sizes so that swapping
// them shifts nothing.
std::vector<Picture> DrawScreenPictures(const Glyphs& glyphs) {
    std::vector<Picture> out;
    const std::string common = "UIRes/common/";
    out.push_back({common + "btn_green", Button(360, 124, Hex("#03d286")), false});
    out.push_back({common + "btn_blue", Button(360, 124, Hex("#12bbff")), false});
    out.push_back({common + "btn_gray", Button(360, 124, Hex("#9aa6b4")), false});
    out.push_back({common + "panel_set", Panel(620, 960, Hex("#12bbff")), false});
    out.push_back({common + "panel_agree", Panel(620, 620, Hex("#9965fd")), false});
    out.push_back({common + "close", CloseButton(96), false});
    out.push_back({common + "icon_sound", RowIcon(96, Hex("#ff9f2e"), Speaker), false});
    out.push_back({common + "icon_music", RowIcon(96, Hex("#9965fd"), Note), false});
    out.push_back({common + "icon_vibration", RowIcon(96, Hex("#12bbff"), Phone), false});
    out.push_back({common + "icon_test", RowIcon(72, Hex("#b8c2cc"), CogSymbol), false});
    out.push_back({common + "switch_on", Switch(true, 150, 72), false});
    out.push_back({common + "switch_off", Switch(false, 150, 72), false});
    for (const Theme& theme : Themes()) {
        // Each theme has its own folder named by its index, with the same five file names in it,
        // so a path differs between themes only in the number.
        const std::string folder = "UIRes/gameTop/" + std::to_string(theme.index) + "/";
        out.push_back({folder + "shezhi", ThemedCog(theme.index, 104), false});
        out.push_back({folder + "di", TopStrip(theme.index, 520, 96), false});
        out.push_back({folder + "di2", BalancePlate(theme.index, 240, 72), false});
        // Coin and Diamond take no theme; every theme folder gets an identical copy.
        out.push_back({folder + "jinbi", Coin(80), false});
        out.push_back({folder + "zuanshi", Diamond(80), false});
    }
    out.push_back({"UIRes/loading/bg", LoadingBackground(852, 1386), false});
    out.push_back({"UIRes/loading/logo", Logo(glyphs, 620, 400), false});
    out.push_back({"UIRes/loading/bar_bg", BarBack(580, 60), false});
    out.push_back({"UIRes/loading/bar_fill", BarFill(552, 34), false});
    out.push_back({"UIRes/loading/tick_box", TickBox(56), false});
    out.push_back({"UIRes/loading/tick", TickMark(56, Hex("#03d286")), false});
    out.push_back({"UIRes/game/level_plate", LevelPlate(300, 88), false});
    out.push_back({"UIRes/game/btn_skip", SkipButton(240, 104), false});
    out.push_back({"UIRes/game/swipe", SwipeHint(260, 110), false});
    return out;
}

}  // namespace assetgen
