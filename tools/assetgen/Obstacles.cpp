// The obstacle textures: household things, each drawn on a 256-pixel square with transparent
// surroundings, front view, soft shadow below.

#include <cmath>
#include <functional>
#include <map>

#include "Art.h"

namespace assetgen {

namespace {

// Turns an obstacle's name into a picture. DrawObstacle looks the name up in a table of painter
// functions, hands the chosen one a square image to paint in place, and scales the result to the
// size asked for. The painters share no state and work from back to front, so a later shape hides
// the ends and joins of earlier ones and the order of calls is part of each drawing. Their
// coordinates are fixed numbers on a square of side S with y growing downwards, so changing S
// alone would not rescale them.
constexpr float S = 256;

const Color kWood = Hex("#c98a4b");
const Color kDarkWood = Hex("#8a5a2b");
const Color kWhite = Hex("#f4f6f8");
const Color kSteel = Hex("#b8c2cc");
const Color kInk = Hex("#3b3f4a");

// The box reaches 20 pixels past the rectangle on each side, which leaves room for the shadow
// around the shape. `shadow` is its strength, lowered for small parts that sit on a larger one.
void Rect(Image& img, float x0, float y0, float x1, float y1, float r, Color c, float shadow = 1.0f) {
    Piece(img, RoundRect(x0, y0, x1, y1, r), RectBox(x0, y0, x1, y1, 20), c, shadow);
}

// For details lying flat on a part already drawn: no shadow, so the box needs no margin.
void FlatRect(Image& img, float x0, float y0, float x1, float y1, float r, Color c) {
    Fill(img, RoundRect(x0, y0, x1, y1, r), RectBox(x0, y0, x1, y1), c);
}

void Disc(Image& img, float cx, float cy, float r, Color c, float shadow = 1.0f) {
    Piece(img, Circle(cx, cy, r), CircleBox(cx, cy, r, 20), c, shadow);
}

void Crate(Image& img) {
    Rect(img, 36, 40, 220, 224, 14, kWood);
    for (float y : {92.0f, 148.0f}) FlatRect(img, 44, y - 2, 212, y + 2, 2, Shade(kWood, 0.8f));
    // Diagonal brace and frame.
    Fill(img, Capsule(58, 202, 198, 62, 9), RectBox(40, 50, 216, 214), Shade(kWood, 1.08f));
    // Drawn after the brace so that the frame runs over both of its ends.
    Outline(img, RoundRect(50, 54, 206, 210, 8), RectBox(40, 44, 216, 220), 10, Shade(kWood, 0.86f));
    // The nails sit 10 pixels in from the corners of the frame's rectangle, for example 50 + 10 =
    // 60 and 54 + 10 = 64.
    for (float x : {60.0f, 196.0f})
        for (float y : {64.0f, 200.0f}) Fill(img, Circle(x, y, 5), CircleBox(x, y, 5), kDarkWood);
}

void PlantPot(Image& img) {
    const Color leaf = Hex("#3cc46a");
    const Color leafDark = Hex("#2a9c52");
    for (int i = 0; i < 5; ++i) {
        // The angles run from -2.5 to -0.5 radians, and a negative sine points up, so the leaves
        // fan out above the pot. For i = 2 the angle is -1.5, which puts the leaf near (132, 42),
        // almost straight up.
        const float a = -2.5f + i * 0.5f;
        const float cx = 128 + std::cos(a) * 58, cy = 112 + std::sin(a) * 70;
        Piece(img, Ellipse(cx, cy, 26, 40), CircleBox(cx, cy, 42, 20), i % 2 ? leaf : leafDark, 0.6f);
    }
    Piece(img, Ellipse(128, 92, 24, 48), CircleBox(128, 92, 50, 20), leaf, 0.6f);
    // The pot comes after the leaves to cover their lower ends. The middle leaf ends at 92 + 48 =
    // 140, just where the pot begins, and the rim drawn next hides that join.
    Piece(img, Polygon({64, 140, 192, 140, 172, 228, 84, 228}), RectBox(60, 136, 196, 232, 20), Hex("#e07a4f"));
    Rect(img, 56, 128, 200, 152, 8, Hex("#ee8d5f"));
}

void Lamp(Image& img) {
    const Color glow = Hex("#fff3b0");
    // The gradient reaches zero alpha at radius 100, the circle's own radius, so the glow fades
    // out without a visible edge.
    Fill(img, Circle(128, 86, 100), CircleBox(128, 86, 100),
         Paint(RadialGradient(128, 86, 100, WithAlpha(glow, 0.6f), WithAlpha(glow, 0))));
    Rect(img, 121, 110, 135, 214, 6, Hex("#7b8794"));
    Rect(img, 84, 206, 172, 226, 10, Hex("#5d6875"));
    // Covers the top of the post, which starts at 110, 14 pixels above the shade's lower edge.
    Piece(img, Polygon({92, 40, 164, 40, 200, 124, 56, 124}), RectBox(52, 36, 204, 128, 20), Hex("#ffcf4a"));
    Fill(img, RoundRect(56, 116, 200, 126, 4), RectBox(56, 116, 200, 126), Hex("#f0b52f"));
}

void Stool(Image& img) {
    const Color leg = kDarkWood;
    // The legs start at 110, inside the area of the seat (72 to 124), and the seat painted later
    // hides their round tops.
    Fill(img, Capsule(86, 110, 64, 222, 8), RectBox(52, 100, 98, 232), leg);
    Fill(img, Capsule(170, 110, 192, 222, 8), RectBox(158, 100, 204, 232), leg);
    Fill(img, Capsule(128, 114, 128, 214, 8), RectBox(116, 104, 140, 224), Shade(leg, 0.85f));
    FlatRect(img, 76, 170, 180, 180, 4, Shade(leg, 0.9f));
    Piece(img, Ellipse(128, 98, 80, 26), CircleBox(128, 98, 82, 20), Hex("#e8554e"));
    Fill(img, Ellipse(128, 92, 64, 14), CircleBox(128, 92, 66), Hex("#f27a70"));
}

void Vase(Image& img) {
    const Color stem = Hex("#3aa65a");
    // The three stems meet at (128, 110), a point the vase's neck covers afterwards.
    for (float x : {104.0f, 128.0f, 152.0f}) Fill(img, Capsule(x, 60, 128, 110, 3.5f), RectBox(96, 50, 160, 114), stem);
    const Color petals[] = {Hex("#ff6b8b"), Hex("#ffd84a"), Hex("#ff9f43")};
    const float fx[] = {100, 128, 156}, fy[] = {58, 42, 58};
    for (int f = 0; f < 3; ++f) {
        for (int p = 0; p < 5; ++p) {
            // 1.2566 is a fifth of a full turn, so five petals close the ring. Neighbouring
            // centres are about 13 pixels apart and the radius is 10, so the petals overlap
            // without gaps.
            const float a = p * 1.2566f;
            const float px = fx[f] + std::cos(a) * 11, py = fy[f] + std::sin(a) * 11;
            Fill(img, Circle(px, py, 10), CircleBox(px, py, 10), petals[f]);
        }
        Fill(img, Circle(fx[f], fy[f], 7), CircleBox(fx[f], fy[f], 7), Hex("#fff2c2"));
    }
    // Belly and neck are joined into one shape so that they are painted as a single piece, with no
    // shadow of one falling on the other.
    const Sdf body = Union(Circle(128, 170, 54), RoundRect(106, 96, 150, 150, 12));
    Piece(img, body, RectBox(70, 90, 186, 228, 20), Hex("#4a90e2"));
    Fill(img, RoundRect(100, 94, 156, 108, 6), RectBox(100, 94, 156, 108), Hex("#5fa3f0"));
    Fill(img, Ellipse(108, 160, 10, 22), CircleBox(108, 160, 24), WithAlpha(kWhite, 0.45f));
}

void Toolbox(Image& img) {
    const Color red = Hex("#e84a4a");
    // Only the upper part of this ring stays visible as the handle; the box drawn next starts at
    // 88 and covers its lower edge at 100.
    Outline(img, RoundRect(92, 52, 164, 100, 14), RectBox(84, 44, 172, 108), 12, Hex("#5d6875"));
    Rect(img, 36, 88, 220, 216, 14, red);
    FlatRect(img, 36, 88, 220, 122, 12, Shade(red, 1.12f));
    FlatRect(img, 40, 120, 216, 126, 2, Shade(red, 0.75f));
    Rect(img, 112, 112, 144, 140, 6, Hex("#ffd24a"), 0.5f);
    for (float x : {60.0f, 196.0f}) FlatRect(img, x - 6, 140, x + 6, 200, 6, Shade(red, 0.85f));
}

void Bench(Image& img) {
    // The legs begin at 150, behind the seat board (138 to 162), so they must be drawn before it.
    for (float x : {44.0f, 196.0f}) Rect(img, x, 150, x + 16, 214, 5, kInk, 0.7f);
    Rect(img, 20, 70, 236, 96, 8, kWood);
    Rect(img, 20, 104, 236, 130, 8, kWood);
    Rect(img, 12, 138, 244, 162, 8, Shade(kWood, 1.08f));
    for (float x : {56.0f, 200.0f}) FlatRect(img, x - 4, 60, x + 4, 140, 3, kDarkWood);
}

void Sofa(Image& img) {
    const Color body = Hex("#5a7de8");
    Rect(img, 40, 54, 216, 150, 26, Shade(body, 0.92f));
    Rect(img, 28, 130, 228, 200, 18, body);
    Rect(img, 60, 112, 126, 152, 14, Shade(body, 1.15f), 0.6f);
    Rect(img, 130, 112, 196, 152, 14, Shade(body, 1.15f), 0.6f);
    // The arms follow the back, seat and cushions because they cover the side ends of the back and
    // seat.
    Rect(img, 10, 104, 52, 204, 20, Shade(body, 1.05f));
    Rect(img, 204, 104, 246, 204, 20, Shade(body, 1.05f));
    for (float x : {40.0f, 216.0f}) FlatRect(img, x - 7, 200, x + 7, 222, 4, kDarkWood);
}

void Radiator(Image& img) {
    FlatRect(img, 24, 206, 232, 216, 5, Hex("#9aa5b1"));
    for (int i = 0; i < 9; ++i) {
        // Nine ribs 18 wide at a step of 22.5 leave gaps of 4.5. The last runs from 208 to 226,
        // within the pipe's span of 24 to 232.
        const float x = 28 + i * 22.5f;
        Rect(img, x, 62, x + 18, 210, 9, kWhite, 0.7f);
        FlatRect(img, x + 4, 74, x + 7, 198, 1.5f, Hex("#d8dee5"));
    }
    FlatRect(img, 24, 84, 232, 92, 4, Hex("#dfe4ea"));
    FlatRect(img, 24, 180, 232, 188, 4, Hex("#dfe4ea"));
    Rect(img, 214, 40, 230, 66, 5, Hex("#e85a4a"), 0.6f);
}

void Window(Image& img) {
    const Color frame = kWhite;
    Rect(img, 40, 20, 216, 236, 12, frame);
    Fill(img, RoundRect(56, 36, 200, 220, 6), RectBox(56, 36, 200, 220),
         Paint(LinearGradient(0, 36, Hex("#8fd8ff"), 0, 220, Hex("#4fb0f0"))));
    // The glass is one filled area; these two bars, both centred on 128, divide it into four
    // panes.
    FlatRect(img, 122, 36, 134, 220, 3, frame);
    FlatRect(img, 56, 122, 200, 134, 3, frame);
    // Glints on the glass.
    for (float ox : {0.0f, 78.0f}) {
        // The offset 78 is the distance between the left edges of the panes (134 - 56), so both
        // upper panes get the glint in the same place.
        Fill(img, Polygon({70 + ox, 110, 100 + ox, 48, 112 + ox, 48, 82 + ox, 110}),
             RectBox(68 + ox, 46, 114 + ox, 112), WithAlpha(kWhite, 0.45f));
    }
    Rect(img, 30, 220, 226, 240, 6, Hex("#dfe4ea"), 0.8f);
}

void CoatStand(Image& img) {
    Rect(img, 121, 30, 135, 220, 7, kDarkWood);
    Piece(img, Ellipse(128, 222, 46, 12), CircleBox(128, 222, 48, 20), Shade(kDarkWood, 0.9f));
    Fill(img, Capsule(128, 60, 92, 44, 5), RectBox(84, 36, 136, 68), kDarkWood);
    Fill(img, Capsule(128, 60, 164, 44, 5), RectBox(120, 36, 172, 68), kDarkWood);
    Fill(img, Circle(128, 26, 9), CircleBox(128, 26, 9), Shade(kDarkWood, 1.15f));
    // A coat and a hat hanging on the hooks.
    const Color coat = Hex("#e8a23a");
    // The shoulders are centred on x = 164, the tip of the right hook, so the coat appears to hang
    // from it.
    const Sdf body = Polygon({154, 54, 174, 54, 194, 72, 200, 176, 128, 176, 134, 72});
    Piece(img, body, RectBox(124, 50, 204, 180, 20), coat);
    Fill(img, Polygon({154, 54, 164, 96, 174, 54}), RectBox(150, 50, 178, 100), Shade(coat, 0.8f));  // collar
    Fill(img, Capsule(196, 80, 204, 160, 8), RectBox(186, 70, 214, 170), Shade(coat, 0.92f));        // sleeve
    for (float y : {112.0f, 134.0f, 156.0f}) Fill(img, Circle(164, y, 4.5f), CircleBox(164, y, 5), Hex("#8a5a2b"));
    Fill(img, Capsule(140, 150, 152, 150, 3), RectBox(134, 144, 158, 156), Shade(coat, 0.75f));  // pocket
    // The brim goes first; the crown then covers its middle, and the band lies over the crown.
    Piece(img, Ellipse(90, 50, 30, 9), CircleBox(90, 50, 32, 20), Hex("#4a5bd8"));
    Piece(img, RoundRect(72, 22, 108, 50, 10), RectBox(72, 22, 108, 50, 20), Hex("#5a6be8"));
    Fill(img, RoundRect(72, 38, 108, 44, 2), RectBox(72, 38, 108, 44), Hex("#ffd24a"));
}

void WaterHeater(Image& img) {
    // The tank's rounded bottom is only at about y = 208 above the outer edges of the pipes, not
    // at 214. Starting the pipes at 206 keeps their tops hidden; starting them much lower would
    // show a gap.
    FlatRect(img, 98, 206, 108, 240, 4, kSteel);
    FlatRect(img, 148, 206, 158, 240, 4, kSteel);
    Fill(img, Circle(103, 236, 6), CircleBox(103, 236, 6), Hex("#4a90e2"));
    Fill(img, Circle(153, 236, 6), CircleBox(153, 236, 6), Hex("#e85a4a"));
    Rect(img, 66, 16, 190, 214, 56, kWhite);
    Fill(img, RoundRect(70, 30, 86, 200, 8), RectBox(70, 30, 86, 200), WithAlpha(Hex("#ffffff"), 0.8f));
    Piece(img, Circle(128, 96, 28), CircleBox(128, 96, 28, 20), Hex("#dfe4ea"), 0.6f);
    Fill(img, Circle(128, 96, 20), CircleBox(128, 96, 20), Hex("#ffffff"));
    Fill(img, Capsule(128, 96, 140, 86, 3), RectBox(124, 82, 144, 100), Hex("#e85a4a"));
    FlatRect(img, 104, 150, 152, 160, 5, Hex("#3cc46a"));
}

void Bookshelf(Image& img) {
    Rect(img, 28, 14, 228, 242, 10, kDarkWood);
    const Color books[] = {Hex("#e84a4a"), Hex("#4a90e2"), Hex("#ffcf4a"),
                           Hex("#3cc46a"), Hex("#a66cf0"), Hex("#ff8f4a")};
    // The fixed seed keeps the books the same from run to run. The shelves share one generator, so
    // adding or removing a draw changes every book after it.
    Random rng(14);
    for (int shelf = 0; shelf < 3; ++shelf) {
        // The recesses start at 26, 98 and 170. Each is 62 high, followed by an 8-pixel board and
        // a 2-pixel gap.
        const float top = 26 + shelf * 72.0f, bottom = top + 62;
        FlatRect(img, 40, top, 216, bottom, 4, Shade(kDarkWood, 0.7f));
        float x = 46;
        // Shifts the starting colour by two per shelf, so the rows begin with red, yellow and
        // purple.
        int k = shelf * 2;
        while (x < 196) {
            const float w = rng.Uniform(12, 20);
            const float h = rng.Uniform(36, 54);
            // Keeps books 4 pixels clear of the recess's right edge at 216. At x = 195 a width of
            // 16 fits (211), while 18 would reach 213 and ends the row.
            if (x + w > 212) break;
            Rect(img, x, bottom - h, x + w, bottom, 3, books[k++ % 6], 0.4f);
            FlatRect(img, x + 3, bottom - h + 8, x + w - 3, bottom - h + 11, 1, WithAlpha(kWhite, 0.6f));
            x += w + 3;
        }
        FlatRect(img, 36, bottom, 220, bottom + 8, 3, kWood);
    }
}

void Wardrobe(Image& img) {
    const Color body = Hex("#d9a066");
    FlatRect(img, 44, 226, 60, 246, 3, kDarkWood);
    FlatRect(img, 196, 226, 212, 246, 3, kDarkWood);
    Rect(img, 30, 10, 226, 232, 10, body);
    FlatRect(img, 30, 10, 226, 30, 8, Shade(body, 0.85f));
    // The doors span 42 to 124 and 132 to 214, leaving an 8-pixel gap centred on 128; the knobs
    // sit 12 pixels either side of that centre.
    for (float x0 : {42.0f, 132.0f}) {
        Rect(img, x0, 40, x0 + 82, 220, 8, Shade(body, 1.08f), 0.4f);
        Outline(img, RoundRect(x0 + 12, 54, x0 + 70, 206, 6), RectBox(x0 + 6, 48, x0 + 76, 212), 4, Shade(body, 0.85f));
    }
    Disc(img, 116, 132, 6, Hex("#ffd24a"), 0.4f);
    Disc(img, 140, 132, 6, Hex("#ffd24a"), 0.4f);
}

void Door(Image& img) {
    const Color body = Hex("#e07a4f");
    Rect(img, 46, 8, 210, 248, 8, Hex("#f0ede6"));
    Rect(img, 58, 20, 198, 248, 6, body);
    for (float y0 : {36.0f, 140.0f}) {
        // A darker panel with a lighter one inset by 6 pixels on top leaves a dark border that
        // reads as a moulding.
        Fill(img, RoundRect(76, y0, 180, y0 + 88, 8), RectBox(76, y0, 180, y0 + 88), Shade(body, 0.9f));
        Fill(img, RoundRect(82, y0 + 6, 174, y0 + 82, 6), RectBox(82, y0 + 6, 174, y0 + 82), Shade(body, 1.06f));
    }
    Disc(img, 180, 136, 9, Hex("#ffd24a"), 0.6f);
}

void TallCabinet(Image& img) {
    const Color body = Hex("#6cc2b8");
    Rect(img, 50, 6, 206, 246, 10, body);
    Fill(img, RoundRect(62, 18, 194, 120, 6), RectBox(62, 18, 194, 120),
         Paint(LinearGradient(0, 18, Hex("#c9f1ff"), 0, 120, Hex("#8fd8ff"))));
    FlatRect(img, 125, 18, 131, 120, 2, body);
    FlatRect(img, 62, 66, 194, 70, 2, Shade(body, 0.85f));
    // The items end at y = 66, the top of the shelf line, so they stand on it, two on each side of
    // the middle bar.
    for (float x : {80.0f, 96.0f, 146.0f, 166.0f}) FlatRect(img, x, 42, x + 10, 66, 2, Hex("#ff8f4a"));
    for (int i = 0; i < 3; ++i) {
        const float y0 = 130 + i * 38.0f;
        Rect(img, 62, y0, 194, y0 + 32, 6, Shade(body, 1.1f), 0.4f);
        FlatRect(img, 112, y0 + 13, 144, y0 + 19, 3, Hex("#3b6f69"));
    }
}

void Generic(Image& img, const std::string& name) {
    std::uint32_t h = 2166136261u;
    // Reading the characters as unsigned char keeps bytes above 127 from being sign-extended, and
    // the 32-bit unsigned product wraps by definition, so the hash does not depend on the
    // platform's char.
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    Random rng(h);
    // The braces guarantee that the three draws happen from left to right; as ordinary function
    // arguments their order would be unspecified. Mixing half with grey keeps the colour muted.
    const Color base = Mix(Hex("#9aa5b1"), Color{rng.Uniform(), rng.Uniform(), rng.Uniform(), 1}, 0.5f);
    Rect(img, 40, 40, 216, 216, 24, base);
    Fill(img, Circle(128, 128, 36), CircleBox(128, 128, 36), Shade(base, 1.2f));
}

}  // namespace

// An unknown or misspelt name raises no error but gives the plain hashed-colour square. A new
// obstacle needs a painter and an entry in this table, which is built once, on the first call.
Image DrawObstacle(const std::string& img, int size) {
    static const std::map<std::string, std::function<void(Image&)>> drawings = {
        {"tool_crate", Crate},         {"tool_plantPot", PlantPot},
        {"tool_lamp", Lamp},           {"tool_stool", Stool},
        {"tool_vase", Vase},           {"tool_toolbox", Toolbox},
        {"tool_bench", Bench},         {"tool_sofa", Sofa},
        {"tool_radiator", Radiator},   {"tool_window", Window},
        {"tool_coatStand", CoatStand}, {"tool_waterHeater", WaterHeater},
        {"tool_bookshelf", Bookshelf}, {"tool_wardrobe", Wardrobe},
        {"tool_door", Door},           {"tool_tallCabinet", TallCabinet}};
    Image out(static_cast<int>(S), static_cast<int>(S));
    if (img == "huaKuai") {
        // The slider bypasses the table because its painter returns a whole image and needs a
        // colour; it takes the first wall colour, so that list must not be empty.
        out = DrawSlider(Hex(WallColors()[0]), static_cast<int>(S));
    } else if (const auto it = drawings.find(img); it != drawings.end()) {
        it->second(out);
    } else {
        Generic(out, img);
    }
    // Scaling comes last because the painters know only the S grid. A request for 256 returns the
    // drawing without resampling.
    return size == static_cast<int>(S) ? out : out.Resized(size, size);
}

}  // namespace assetgen
