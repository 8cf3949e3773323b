// LotteryArt: the pictures of the diamond lottery and the rating popup, in the look of the
// screens' own sprites (Screens.cpp): flat colours with a top-lit gradient, a darker lip and
// a soft shadow, at the size they take on the 852 x 1386 design canvas.
//
// [SECTION] helpers   [SECTION] lottery   [SECTION] celebrations   [SECTION] rating

#include <algorithm>
#include <cmath>
#include <string>

#include "Art.h"
#include "UiShapes.h"

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265358979f;

const Color kWhite = Hex("#ffffff");
const Color kShadow = {0.1f, 0.12f, 0.2f, 0.28f};
const Color kGold = Hex("#ffc83d");
const Color kGoldDark = Hex("#d9851a");

// The nine multipliers in reel order, as their badges and cells show them.
const char* const kMultipliers[] = {"1.1", "1.5", "2", "2.5", "3", "4", "5", "7", "10"};
constexpr int kCells = 9;
constexpr int kCellWidth = 180;
constexpr int kCellHeight = 170;

// ---- [SECTION] helpers

// Text centred on (cx, baseline) with a dark rim of `rim` pixels.
void RimmedText(Image& img, const Glyphs& glyphs, const std::string& text, int px, float cx, int baseline, Color face,
                Color rimColor, int rim) {
    const int x = static_cast<int>(cx) - glyphs.Advance(text, px) / 2;
    for (int dy = -rim; dy <= rim; ++dy)
        for (int dx = -rim; dx <= rim; ++dx)
            if (dx * dx + dy * dy <= rim * rim) glyphs.Draw(img, text, px, x + dx, baseline + dy + rim / 2, rimColor);
    glyphs.Draw(img, text, px, x, baseline, face);
}

// A five-pointed star centred on (cx, cy), outer radius r.
Sdf StarShape(float cx, float cy, float r, float rotation = 0.0f) {
    std::vector<float> xy;
    for (int i = 0; i < 10; ++i) {
        const float a = -kPi / 2 + rotation + static_cast<float>(i) * kPi / 5;
        const float rr = i % 2 == 0 ? r : r * 0.45f;
        xy.push_back(cx + std::cos(a) * rr);
        xy.push_back(cy + std::sin(a) * rr);
    }
    return Polygon(xy);
}

void Gem(Image& img, float cx, float cy, float s) {
    const float x0 = cx - s / 2, y0 = cy - s / 2;
    const float top = y0 + s * 0.2f, girdle = y0 + s * 0.38f, bottom = y0 + s * 0.86f;
    const Sdf gem = Polygon({x0 + s * 0.3f, top, x0 + s * 0.7f, top, x0 + s * 0.92f, girdle, x0 + s * 0.5f, bottom,
                             x0 + s * 0.08f, girdle});
    const Box box = RectBox(x0, y0, x0 + s, y0 + s, 6);
    Shadow(img, gem, box, 0, 3, 3, kShadow);
    Fill(img, gem, box, Paint(LinearGradient(0, top, Hex("#8ff3ff"), 0, bottom, Hex("#1fa9e8"))));
    Fill(img, Polygon({x0 + s * 0.3f, top, x0 + s * 0.7f, top, x0 + s * 0.92f, girdle, x0 + s * 0.08f, girdle}), box,
         WithAlpha(kWhite, 0.35f));
    Fill(img, Polygon({x0 + s * 0.5f, girdle, x0 + s * 0.92f, girdle, x0 + s * 0.5f, bottom}), box,
         WithAlpha(Hex("#0b6fb8"), 0.35f));
    Fill(img, Polygon({x0 + s * 0.36f, top + 2, x0 + s * 0.5f, top + 2, x0 + s * 0.42f, girdle - 2}), box,
         WithAlpha(kWhite, 0.6f));
}

// ---- [SECTION] lottery

// The colour of a multiplier's cell: cool for the small ones, warm to gold for the big ones.
Color CellColor(int index) {
    static const char* const tones[] = {"#5fb8ff", "#4f9dff", "#8f7dff", "#b06cff", "#ff6fb1",
                                        "#ff7a45", "#ff9f2e", "#ffb52e", "#ffc83d"};
    return Hex(tones[index]);
}

// The reel: the nine cells side by side in reel order. The strip wraps (its left and right
// edges meet between cell 8 and cell 0), so the game samples it repeated.
Image ReelStrip(const Glyphs& glyphs) {
    Image img(kCells * kCellWidth, kCellHeight, Hex("#2b2f5a"));
    for (int i = 0; i < kCells; ++i) {
        const float x0 = static_cast<float>(i * kCellWidth);
        const Color c = CellColor(i);
        Fill(img, RoundRect(x0 + 8, 10, x0 + kCellWidth - 8, kCellHeight - 10, 26),
             RectBox(x0, 0, x0 + kCellWidth, kCellHeight), Shade(c, 0.7f));
        Fill(img, RoundRect(x0 + 8, 8, x0 + kCellWidth - 8, kCellHeight - 16, 26),
             RectBox(x0, 0, x0 + kCellWidth, kCellHeight),
             Paint(LinearGradient(0, 8, Shade(c, 1.18f), 0, kCellHeight - 16, Shade(c, 0.95f))));
        Fill(img, RoundRect(x0 + 22, 16, x0 + kCellWidth - 22, 60, 18), RectBox(x0, 0, x0 + kCellWidth, 70),
             WithAlpha(kWhite, 0.22f), 1.5f);
        const std::string label = std::string("x") + kMultipliers[i];
        const int px = label.size() > 3 ? 58 : 66;
        RimmedText(img, glyphs, label, px, x0 + kCellWidth * 0.5f, 110, kWhite, Shade(c, 0.5f), 4);
    }
    return img;
}

// The reel's frame: a golden rim around the window with lamps along it.
Image ReelFrame(int width, int height) {
    Image img(width, height, {1, 1, 1, 0});
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    Shadow(img, RoundRect(6, 6, w - 6, h - 8, 40), FullBox(img), 0, 5, 8, kShadow);
    Fill(img, RoundRect(6, 6, w - 6, h - 8, 40), FullBox(img),
         Paint(LinearGradient(0, 0, Hex("#ffe07a"), 0, h, Hex("#e0901e"))));
    Fill(img, RoundRect(26, 22, w - 26, h - 24, 26), FullBox(img), Hex("#2b2f5a"));
    for (int i = 0; i < 12; ++i) {
        const float x = 30 + (w - 60) * static_cast<float>(i) / 11.0f;
        for (float y : {13.0f, h - 14.0f}) {
            Fill(img, Circle(x, y, 5), CircleBox(x, y, 6), i % 2 ? Hex("#fff6c8") : Hex("#ff5a5a"));
        }
    }
    return img;
}

// The pointer above the centre cell: a red triangle pointing down.
Image Pointer(int width, int height) {
    Image img(width, height, {1, 1, 1, 0});
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const Sdf tri = Polygon({6, 6, w - 6, 6, w * 0.5f, h - 6});
    Shadow(img, tri, FullBox(img), 0, 3, 3, kShadow);
    Fill(img, tri, FullBox(img), Paint(LinearGradient(0, 0, Hex("#ff7a8a"), 0, h, Hex("#d8283e"))));
    Outline(img, tri, FullBox(img), 3, kWhite);
    return img;
}

// The glow around the centre cell when the reel stops on the smallest multiplier.
Image CellGlow(int width, int height) {
    Image img(width, height, {1, 1, 1, 0});
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    Outline(img, RoundRect(10, 10, w - 10, h - 10, 30), FullBox(img), 14, WithAlpha(Hex("#fff3a0"), 0.35f));
    Outline(img, RoundRect(10, 10, w - 10, h - 10, 30), FullBox(img), 6, Hex("#fff3a0"));
    return img;
}

// The ad spin button: orange with a video symbol on its left, the caption to the right.
Image AdButton(int width, int height) {
    Image img = Button(width, height, Hex("#ff8a3d"));
    const float h = static_cast<float>(height);
    const float cx = h * 0.55f + 10, cy = (h - 12 - h * 0.08f) * 0.5f + 6;
    Fill(img, RoundRect(cx - h * 0.24f, cy - h * 0.17f, cx + h * 0.24f, cy + h * 0.17f, h * 0.06f),
         CircleBox(cx, cy, h * 0.32f), kWhite);
    Fill(img, Polygon({cx - h * 0.07f, cy - h * 0.1f, cx + h * 0.11f, cy, cx - h * 0.07f, cy + h * 0.1f}),
         CircleBox(cx, cy, h * 0.3f), Hex("#ff8a3d"), 0.7f);
    return img;
}

// The "Free" ribbon on the free spin button.
Image FreeTag(int width, int height) {
    Image img(width, height, {1, 1, 1, 0});
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const Sdf tag = RoundRect(4, 4, w - 4, h - 6, (h - 10) * 0.5f);
    Shadow(img, tag, FullBox(img), 0, 2, 3, kShadow);
    Fill(img, tag, FullBox(img), Paint(LinearGradient(0, 0, Hex("#ff6f7f"), 0, h, Hex("#e23a52"))));
    Outline(img, tag, FullBox(img), 3, kWhite);
    return img;
}

// A multiplier badge: a golden plate with the multiplier in white over a dark rim.
Image Badge(const Glyphs& glyphs, const std::string& multiplier) {
    const std::string label = "x" + multiplier;
    const int px = 76;
    const int width = std::max(160, glyphs.Advance(label, px) + 80), height = 120;
    Image img(width, height, {1, 1, 1, 0});
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    RaisedShape(img, 8, 8, w - 8, h - 20, (h - 28) * 0.5f, kGold, 8);
    Outline(img, RoundRect(8, 8, w - 8, h - 20, (h - 28) * 0.5f), FullBox(img), 3, Hex("#fff2b0"));
    RimmedText(img, glyphs, label, px, w * 0.5f, static_cast<int>(h * 0.7f), kWhite, Hex("#b4560f"), 5);
    return img;
}

// ---- [SECTION] celebrations

// One frame of a celebration burst at progress t (0..1). `level` 0, 1, 2 for "15", "28",
// "40": the bigger the multiplier, the more rays, sparkles and confetti.
Image Celebration(int level, float t, int width, int height) {
    Image img(width, height, {1, 1, 1, 0});
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float cx = w * 0.5f, cy = h * 0.5f;
    const float grow = 1.0f - (1.0f - t) * (1.0f - t);  // eases out
    const float fade = t < 0.6f ? 1.0f : std::max(0.0f, 1.0f - (t - 0.6f) / 0.4f);
    // Rays turning slowly behind everything.
    const int rays = 8 + level * 4;
    const float rayLen = (0.3f + 0.18f * static_cast<float>(level)) * std::min(w, h) * (0.4f + 0.6f * grow);
    for (int i = 0; i < rays; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(rays) + t * 0.6f;
        const float spread = 0.09f;
        Fill(img,
             Polygon({cx, cy, cx + std::cos(a - spread) * rayLen, cy + std::sin(a - spread) * rayLen,
                      cx + std::cos(a + spread) * rayLen, cy + std::sin(a + spread) * rayLen}),
             FullBox(img), WithAlpha(Hex("#fff0a0"), 0.35f * fade), 2.0f);
    }
    // The ring of light.
    const float ring = 30 + grow * (70 + 40 * static_cast<float>(level));
    Outline(img, Circle(cx, cy, ring), FullBox(img), 10 * (1.0f - t) + 2, WithAlpha(kWhite, 0.8f * fade));
    // Sparkles flying out.
    Random rng(1500 + static_cast<std::uint64_t>(level));
    const int sparkles = 10 + level * 8;
    for (int i = 0; i < sparkles; ++i) {
        const float a = rng.Uniform(0, 2 * kPi);
        const float speed = rng.Uniform(0.55f, 1.0f);
        const float dist = grow * speed * std::min(w, h) * (0.36f + 0.06f * static_cast<float>(level));
        const float x = cx + std::cos(a) * dist, y = cy + std::sin(a) * dist + t * t * 40;
        const float s = rng.Uniform(10, 20) * (1.0f - 0.5f * t);
        const Color c = i % 3 == 0 ? kWhite : kGold;
        Fill(img, StarShape(x, y, s, t * 3 + a), CircleBox(x, y, s + 2), WithAlpha(c, fade));
    }
    // Confetti for the bigger multipliers.
    if (level > 0) {
        static const char* const colors[] = {"#ff5a7a", "#5fb8ff", "#03d286", "#ffb52e", "#b06cff"};
        const int pieces = 14 * level;
        for (int i = 0; i < pieces; ++i) {
            const float a = rng.Uniform(-kPi, 0);  // upwards first, then falling
            const float speed = rng.Uniform(0.5f, 1.0f);
            const float dist = grow * speed * w * 0.45f;
            const float x = cx + std::cos(a) * dist, y = cy + std::sin(a) * dist + t * t * h * 0.45f;
            const float spin = rng.Uniform(0, kPi) + t * 8;
            const float lw = 7, lh = 14 * std::fabs(std::cos(spin)) + 3;
            Fill(img, RoundRect(x - lw, y - lh, x + lw, y + lh, 2), RectBox(x - lw, y - lh, x + lw, y + lh),
                 WithAlpha(Hex(colors[i % 5]), fade));
        }
    }
    // Fireworks for the biggest.
    if (level > 1) {
        for (int k = 0; k < 3; ++k) {
            const float fx = w * (0.2f + 0.3f * static_cast<float>(k)),
                        fy = h * (0.22f + 0.08f * static_cast<float>(k % 2));
            const float local = std::clamp(t * 1.6f - 0.2f * static_cast<float>(k), 0.0f, 1.0f);
            if (local <= 0) continue;
            const float r = local * 60;
            for (int i = 0; i < 10; ++i) {
                const float a = 2 * kPi * static_cast<float>(i) / 10.0f;
                const float x = fx + std::cos(a) * r, y = fy + std::sin(a) * r;
                Fill(img, Circle(x, y, 5 * (1.0f - local) + 1.5f), CircleBox(x, y, 7),
                     WithAlpha(k == 1 ? Hex("#ff5a7a") : Hex("#fff0a0"), 1.0f - local));
            }
        }
    }
    return img;
}

// ---- [SECTION] rating

Image Star(int size, bool lit) {
    Image img(size, size, {1, 1, 1, 0});
    const float s = static_cast<float>(size);
    const Sdf star = StarShape(s * 0.5f, s * 0.53f, s * 0.44f);
    Shadow(img, star, FullBox(img), 0, 3, 4, kShadow);
    if (lit) {
        Fill(img, star, FullBox(img), Paint(LinearGradient(0, 0, Hex("#ffe680"), 0, s, Hex("#ffae1e"))));
        Outline(img, star, FullBox(img), 3, kGoldDark);
        Fill(img, Ellipse(s * 0.42f, s * 0.38f, s * 0.08f, s * 0.05f), FullBox(img), WithAlpha(kWhite, 0.7f), 1.0f);
    } else {
        Fill(img, star, FullBox(img), Hex("#d5dae3"));
        Outline(img, star, FullBox(img), 3, Hex("#b4bccb"));
    }
    return img;
}

}  // namespace

std::vector<Picture> DrawLotteryPictures(const Glyphs& glyphs) {
    std::vector<Picture> out;
    const std::string cj = "UIRes/chouJiang/";
    out.push_back({cj + "panel", Panel(620, 900, Hex("#9965fd")), false});
    Picture reel{cj + "reel", ReelStrip(glyphs), true};
    reel.repeats = true;
    out.push_back(std::move(reel));
    out.push_back({cj + "reel_frame", ReelFrame(600, 220), false});
    out.push_back({cj + "pointer", Pointer(64, 52), false});
    out.push_back({cj + "cell_glow", CellGlow(196, 186), false});
    out.push_back({cj + "btn_free", Button(360, 124, Hex("#03d286")), false});
    out.push_back({cj + "btn_ad", AdButton(360, 124), false});
    out.push_back({cj + "tag_free", FreeTag(130, 56), false});
    Image gem(110, 110, {1, 1, 1, 0});
    Gem(gem, 55, 55, 110);
    out.push_back({cj + "diamond", gem, false});
    for (const char* multiplier : kMultipliers)
        out.push_back({cj + "x" + multiplier, Badge(glyphs, multiplier), false});
    const char* const celebrations[] = {"15", "28", "40"};
    for (int level = 0; level < 3; ++level)
        for (int frame = 0; frame < 8; ++frame)
            out.push_back({cj + "cele" + celebrations[level] + "_" + std::to_string(frame),
                           Celebration(level, (static_cast<float>(frame) + 0.5f) / 8.0f, 560, 420), false});

    const std::string fs = "UIRes/fiveStar/";
    out.push_back({fs + "panel", Panel(620, 720, Hex("#ff9f2e")), false});
    out.push_back({fs + "star", Star(104, true), false});
    out.push_back({fs + "star_gray", Star(104, false), false});
    return out;
}

}  // namespace assetgen
