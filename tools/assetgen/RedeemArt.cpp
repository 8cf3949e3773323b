// RedeemArt: the per-game pictures of the redeem and skin pages: the game tabs (small and
// selected), the page backgrounds, each game's own currency (big and small), the redeem
// icons of the order rows and of the confirmation, and one picture per skin; and the order
// rows' plates in their four state colours.
//
// Sections: helpers; currencies; tabs; backgrounds; redeem icons; order rows; skins; the list.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Art.h"
#include "GameArt.h"
#include "UiShapes.h"

namespace assetgen {
namespace {

constexpr float kPi = 3.14159265f;
const Color kClear{1, 1, 1, 0};
const Color kWhite = Hex("#ffffff");
const Color kShadow = {0.1f, 0.12f, 0.2f, 0.32f};

// ---- [SECTION] helpers

// Clears every pixel of `layer` outside `shape`, then draws it over `img`.
void DrawClipped(Image& img, Image layer, const Sdf& shape) {
    for (int y = 0; y < layer.Height(); ++y)
        for (int x = 0; x < layer.Width(); ++x) {
            const float d = shape(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            if (d > 0.5f)
                layer.At(x, y).a = 0;
            else if (d > -0.5f)
                layer.At(x, y).a *= 0.5f - d;
        }
    img.Draw(layer, 0, 0);
}

// A polygon of `n` corners round (cx, cy), the first pointing up when turn is 0.
Sdf Regular(float cx, float cy, float r, int n, float turn = 0.0f) {
    std::vector<float> xy;
    for (int i = 0; i < n; ++i) {
        const float a = -kPi / 2 + turn + 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        xy.push_back(cx + std::cos(a) * r);
        xy.push_back(cy + std::sin(a) * r);
    }
    return Polygon(xy);
}

// A toothed wheel: `teeth` flat-topped teeth between radius `inner` and `r`.
Sdf Gear(float cx, float cy, float r, float inner, int teeth, float turn = 0.0f) {
    std::vector<float> xy;
    const float step = 2 * kPi / static_cast<float>(teeth);
    for (int i = 0; i < teeth; ++i) {
        const float a = turn + step * static_cast<float>(i);
        for (const auto& [da, rr] : {std::pair{-0.3f, inner}, std::pair{-0.18f, r}, std::pair{0.18f, r},
                                     std::pair{0.3f, inner}}) {
            xy.push_back(cx + std::cos(a + da * step * 1.6f) * rr);
            xy.push_back(cy + std::sin(a + da * step * 1.6f) * rr);
        }
    }
    return Polygon(xy);
}

// A drop with its point up, round at the bottom, centred on its round part.
Sdf Drop(float cx, float cy, float r) {
    const Sdf ball = Circle(cx, cy, r);
    const Sdf tip = Polygon({cx, cy - r * 2.0f, cx + r * 0.86f, cy - r * 0.5f, cx - r * 0.86f, cy - r * 0.5f});
    return Union(ball, tip);
}

// A voucher: a rounded card with a round notch in each side.
Sdf Voucher(float x0, float y0, float x1, float y1, float radius, float notch) {
    const float cy = (y0 + y1) / 2;
    return Subtract(RoundRect(x0, y0, x1, y1, radius), Union(Circle(x0, cy, notch), Circle(x1, cy, notch)));
}

// ---- [SECTION] currencies

// Each game's own currency, centred at (cx, cy), about 2r across: a lantern coin, a gear
// token, a meteor crystal, a rain pearl, a ringed doughnut and an ice medal.
void Currency(Image& img, float cx, float cy, float r, int hat) {
    const Box box = CircleBox(cx, cy, r * 1.35f, r * 0.3f + 4);
    const float rim = std::max(1.5f, r * 0.07f);
    switch (hat) {
        case 0: {  // a red-gold coin with a glowing paper lantern on its face
            const Sdf coin = Circle(cx, cy, r);
            Shadow(img, coin, box, 0, r * 0.08f, r * 0.12f, kShadow);
            Fill(img, Circle(cx, cy + r * 0.09f, r), box, Hex("#9a2a14"));
            Lit(img, coin, Hex("#ff8a4a"), Hex("#d23a1c"), cy - r, cy + r);
            Outline(img, Circle(cx, cy, r * 0.8f), box, rim, Hex("#ffc25a"));
            Fill(img, Circle(cx, cy, r * 0.55f), box,
                 Paint(RadialGradient(cx, cy, r * 0.55f, WithAlpha(Hex("#fff3a0"), 0.9f), WithAlpha(Hex("#ffb43a"), 0))));
            const Sdf lantern = RoundRect(cx - r * 0.3f, cy - r * 0.36f, cx + r * 0.3f, cy + r * 0.36f, r * 0.2f);
            Lit(img, lantern, Hex("#fff6b8"), Hex("#ffb43a"), cy - r * 0.36f, cy + r * 0.36f);
            Fill(img, RoundRect(cx - r * 0.2f, cy - r * 0.46f, cx + r * 0.2f, cy - r * 0.32f, r * 0.04f), box,
                 Hex("#6a2410"));
            Fill(img, RoundRect(cx - r * 0.2f, cy + r * 0.32f, cx + r * 0.2f, cy + r * 0.46f, r * 0.04f), box,
                 Hex("#6a2410"));
            Fill(img, Ellipse(cx - r * 0.42f, cy - r * 0.55f, r * 0.2f, r * 0.1f), box, WithAlpha(kWhite, 0.6f), 1);
            break;
        }
        case 1: {  // a steel gear with a brass hub and a hexagonal bolt
            const Sdf gear = Gear(cx, cy, r, r * 0.78f, 10, 0.2f);
            Shadow(img, gear, box, 0, r * 0.08f, r * 0.12f, kShadow);
            Fill(img, Translate(gear, 0, r * 0.08f), box, Hex("#4a505c"));
            Lit(img, gear, Hex("#eef1f6"), Hex("#7e8694"), cy - r, cy + r);
            Outline(img, gear, box, rim * 0.8f, Hex("#4a505c"));
            Lit(img, Circle(cx, cy, r * 0.5f), Hex("#ffe08a"), Hex("#c08a22"), cy - r * 0.5f, cy + r * 0.5f);
            Outline(img, Circle(cx, cy, r * 0.5f), box, rim * 0.8f, Hex("#8a5a12"));
            Fill(img, Regular(cx, cy, r * 0.24f, 6, kPi / 6), box, Hex("#5a606c"));
            Fill(img, Circle(cx, cy, r * 0.1f), box, Hex("#2a2e36"));
            break;
        }
        case 2: {  // a violet crystal cluster on a tuft of moss
            const float base = cy + r * 0.72f;
            Shadow(img, Ellipse(cx, base, r * 0.8f, r * 0.22f), box, 0, 2, r * 0.1f, kShadow);
            for (const auto& [dx, h, w, tilt] :
                 {std::array<float, 4>{-0.48f, 0.95f, 0.26f, -0.35f}, std::array<float, 4>{0.48f, 0.85f, 0.24f, 0.35f},
                  std::array<float, 4>{0.0f, 1.65f, 0.36f, 0.0f}}) {
                const float x = cx + dx * r, top = base - h * r, tx = x + tilt * r * 0.6f;
                const Sdf shard = Polygon({x - w * r, base, x - w * r * 0.9f + tilt * r * 0.4f, top + w * r * 0.8f, tx,
                                           top, x + w * r * 0.9f + tilt * r * 0.4f, top + w * r * 0.8f, x + w * r,
                                           base});
                Lit(img, shard, Hex("#ffb8f4"), Hex("#7a36d8"), top, base);
                Fill(img, Polygon({tx, top, x + w * r * 0.9f + tilt * r * 0.4f, top + w * r * 0.8f, x + w * r, base, x,
                                   base}),
                     box, WithAlpha(Hex("#4a1a9a"), 0.35f));
                Outline(img, shard, box, rim * 0.7f, Hex("#4a1a9a"));
            }
            for (int i = -3; i <= 3; ++i)
                Fill(img, Circle(cx + static_cast<float>(i) * r * 0.24f, base - r * 0.02f * static_cast<float>(i % 2),
                                 r * 0.2f),
                     box, i % 2 == 0 ? Hex("#5cb83a") : Hex("#8ad84a"));
            Fill(img, Sparkle(cx + r * 0.62f, cy - r * 0.7f, r * 0.26f), box, kWhite);
            break;
        }
        case 3: {  // a rain pearl: a teal drop with a white gleam
            const float c = cy + r * 0.3f, rr = r * 0.68f;
            const Sdf drop = Drop(cx, c, rr);
            Shadow(img, drop, box, 0, r * 0.08f, r * 0.12f, kShadow);
            Fill(img, Translate(drop, 0, r * 0.07f), box, Hex("#0f5a7a"));
            Fill(img, drop, box, Paint(RadialGradient(cx - rr * 0.3f, c - rr * 0.3f, rr * 2.2f, Hex("#c8fbff"), Hex("#1a8ab8"))));
            Outline(img, drop, box, rim * 0.8f, Hex("#0f5a7a"));
            Fill(img, Ellipse(cx - rr * 0.38f, c - rr * 0.2f, rr * 0.16f, rr * 0.34f), box, WithAlpha(kWhite, 0.85f), 1);
            Fill(img, Circle(cx + rr * 0.36f, c + rr * 0.4f, rr * 0.1f), box, WithAlpha(kWhite, 0.6f));
            break;
        }
        case 4: {  // a pink-frosted doughnut with sprinkles and a planet's ring
            const Sdf ring = Ellipse(cx, cy + r * 0.05f, r * 1.0f, r * 0.28f);
            const Sdf band = Subtract(ring, Ellipse(cx, cy + r * 0.05f, r * 0.84f, r * 0.18f));
            // The back half of the ring first, then the doughnut, then the front half.
            Fill(img, Intersect(band, RoundRect(cx - r * 1.2f, cy - r, cx + r * 1.2f, cy + r * 0.05f, 0)), box,
                 Hex("#ffd23a"));
            const Sdf dough = Subtract(Circle(cx, cy, r * 0.78f), Circle(cx, cy, r * 0.26f));
            Shadow(img, dough, box, 0, r * 0.08f, r * 0.1f, kShadow);
            Lit(img, dough, Hex("#f2c080"), Hex("#b8783a"), cy - r * 0.78f, cy + r * 0.78f);
            std::vector<float> wave;
            for (int i = 0; i < 24; ++i) {
                const float a = 2 * kPi * static_cast<float>(i) / 24;
                const float rr = r * (0.64f + 0.06f * ((i % 2) ? 1.0f : -1.0f));
                wave.push_back(cx + std::cos(a) * rr);
                wave.push_back(cy - r * 0.04f + std::sin(a) * rr);
            }
            const Sdf frosting = Subtract(Polygon(wave), Circle(cx, cy, r * 0.33f));
            Lit(img, frosting, Hex("#ffb8e0"), Hex("#f0569e"), cy - r * 0.7f, cy + r * 0.7f);
            static const char* sprinkles[] = {"#ffffff", "#7fe0ff", "#ffe14a", "#8af07a"};
            for (int i = 0; i < 8; ++i) {
                const float a = 2 * kPi * static_cast<float>(i) / 8 + 0.3f, d = r * (i % 2 ? 0.46f : 0.56f);
                const float x = cx + std::cos(a) * d, y = cy - r * 0.04f + std::sin(a) * d;
                Fill(img, Capsule(x - r * 0.06f, y - r * 0.03f, x + r * 0.06f, y + r * 0.03f, r * 0.035f), box,
                     Hex(sprinkles[i % 4]));
            }
            Fill(img, Intersect(band, RoundRect(cx - r * 1.2f, cy + r * 0.05f, cx + r * 1.2f, cy + r, 0)), box,
                 Hex("#ffc21a"));
            break;
        }
        default: {  // a hexagonal ice medal with a snowflake
            const Sdf hex = Regular(cx, cy, r, 6);
            Shadow(img, hex, box, 0, r * 0.08f, r * 0.12f, kShadow);
            Fill(img, Translate(hex, 0, r * 0.08f), box, Hex("#2a78c0"));
            Lit(img, hex, Hex("#f4fdff"), Hex("#6ac4f4"), cy - r, cy + r);
            Outline(img, Regular(cx, cy, r * 0.8f, 6), box, rim, WithAlpha(Hex("#3a9ae0"), 0.7f));
            for (int i = 0; i < 3; ++i) {
                const float a = static_cast<float>(i) * kPi / 3 + kPi / 2;
                const float dx = std::cos(a) * r * 0.56f, dy = std::sin(a) * r * 0.56f;
                Fill(img, Capsule(cx - dx, cy - dy, cx + dx, cy + dy, r * 0.07f), box, Hex("#2a8ad8"));
            }
            for (int i = 0; i < 6; ++i) {
                const float a = static_cast<float>(i) * kPi / 3 + kPi / 2;
                const float x = cx + std::cos(a) * r * 0.36f, y = cy + std::sin(a) * r * 0.36f;
                for (float side : {-0.6f, 0.6f})
                    Fill(img,
                         Capsule(x, y, x + std::cos(a + side) * r * 0.16f, y + std::sin(a + side) * r * 0.16f,
                                 r * 0.045f),
                         box, Hex("#2a8ad8"));
            }
            Fill(img, Circle(cx, cy, r * 0.1f), box, Hex("#2a8ad8"));
            Outline(img, hex, box, rim * 0.8f, Hex("#2a78c0"));
            break;
        }
    }
}

Image CurrencyIcon(const GameArt& game, int size) {
    Image img(size, size, kClear);
    const float s = static_cast<float>(size);
    Currency(img, s / 2, s * 0.5f, s * 0.4f, game.hat);
    return img;
}

// ---- [SECTION] tabs

// A tab of the game list: the game's emblem on a pill of its sky between two of its coins.
// The selected tab is brighter, with a rim of the game's accent; the other is muted.
Image Tab(const GameArt& game, int width, int height, bool selected) {
    Image img(width, height, kClear);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float m = h * 0.08f;
    const Sdf pill = RoundRect(m, m, w - m, h - m * 1.6f, h * 0.26f);
    Shadow(img, pill, FullBox(img), 0, m * 0.5f, m * 0.8f, kShadow);
    const Color face = selected ? Shade(game.sky, 1.35f) : Mix(game.sky, Hex("#6a6a78"), 0.45f);
    Fill(img, Translate(pill, 0, m * 0.5f), FullBox(img), Shade(face, 0.6f));
    Lit(img, pill, Shade(face, 1.2f), Shade(face, 0.85f), m, h - m * 1.6f);
    Image layer(width, height, kClear);
    const int emblem = static_cast<int>(h * (selected ? 1.0f : 0.9f));
    layer.Draw(GameEmblem(game, emblem), (width - emblem) / 2, static_cast<int>(h * 0.02f));
    if (!selected)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) layer.At(x, y).a *= 0.8f;
    DrawClipped(img, layer, pill);
    const float coinR = h * (selected ? 0.2f : 0.17f);
    for (float x : {m + h * 0.34f, w - m - h * 0.34f}) Currency(img, x, h * 0.48f, coinR, game.hat);
    Fill(img, RoundRect(m + h * 0.2f, m + h * 0.06f, w - m - h * 0.2f, h * 0.36f, h * 0.12f), FullBox(img),
         WithAlpha(kWhite, selected ? 0.22f : 0.1f), 1.5f);
    if (selected) {
        Outline(img, pill, FullBox(img), h * 0.05f, game.accent);
        Outline(img, RoundRect(m + h * 0.05f, m + h * 0.05f, w - m - h * 0.05f, h - m * 1.6f - h * 0.05f, h * 0.22f),
                FullBox(img), 1.5f, WithAlpha(kWhite, 0.7f));
    } else {
        Outline(img, pill, FullBox(img), h * 0.03f, WithAlpha(Shade(face, 0.5f), 0.9f));
    }
    return img;
}

// ---- [SECTION] backgrounds

// The page behind a game's redeem and skin pages: its sky running down into its ground, with
// its motifs kept faint so the panels over it stay readable.
Image Background(const GameArt& game, int width, int height) {
    Image img(width, height, kClear);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const Color top = Shade(game.sky, 0.85f), bottom = Mix(game.sky, game.ground, 0.55f);
    Fill(img, RoundRect(-4, -4, w + 4, h + 4, 0), FullBox(img), Paint(LinearGradient(0, 0, top, 0, h, bottom)));
    Random random(static_cast<std::uint64_t>(game.hat) * 977u + 5u);
    auto faint = [](Color c, float a) { return WithAlpha(c, a); };
    // Small twinkles everywhere: stars, sprinkles or snow depending on the game.
    for (int i = 0; i < 70; ++i) {
        const float x = random.Uniform(0, w), y = random.Uniform(0, h * 0.8f), r = random.Uniform(2, 6);
        const float a = random.Uniform(0.2f, 0.55f);
        if (game.hat == 3)  // rain
            Fill(img, Capsule(x, y, x - r * 2, y + r * 7, r * 0.35f), RectBox(x - r * 3, y - r, x + r, y + r * 8),
                 faint(kWhite, a * 0.7f));
        else if (game.hat == 1)  // rising sparks
            Fill(img, Circle(x, y, r * 0.6f), CircleBox(x, y, r), faint(Hex("#ffd27a"), a));
        else if (game.hat == 4)
            Fill(img, Capsule(x - r, y, x + r, y + r * 0.4f, r * 0.35f), RectBox(x - r * 2, y - r, x + r * 2, y + r * 2),
                 faint(Hex(i % 3 == 0 ? "#ffe14a" : i % 3 == 1 ? "#7fe0ff" : "#ffb8e0"), a));
        else
            Fill(img, Sparkle(x, y, r * 1.4f), CircleBox(x, y, r * 1.6f), faint(kWhite, a));
    }
    switch (game.hat) {
        case 0:  // floating lanterns over a night sea with two islands on the horizon
            for (int i = 0; i < 9; ++i) {
                const float x = random.Uniform(0.05f, 0.95f) * w, y = random.Uniform(0.08f, 0.7f) * h;
                const float s = random.Uniform(18, 34);
                Fill(img, Circle(x, y, s * 2.2f), CircleBox(x, y, s * 2.2f),
                     Paint(RadialGradient(x, y, s * 2.2f, faint(Hex("#ffd27a"), 0.35f), faint(Hex("#ffb43a"), 0))));
                Lit(img, RoundRect(x - s * 0.6f, y - s * 0.8f, x + s * 0.6f, y + s * 0.8f, s * 0.4f),
                    faint(Hex("#fff0a0"), 0.75f), faint(game.accent, 0.75f), y - s, y + s);
            }
            // The islands stand behind the waves: hills with a palm and a lit window each.
            for (const auto& [x, rx, ry] : {std::array<float, 3>{0.2f, 150, 70}, std::array<float, 3>{0.82f, 120, 55}}) {
                const float cx = x * w, base = h * 0.85f;
                Fill(img, Ellipse(cx, base, rx, ry), RectBox(cx - rx, base - ry, cx + rx, base + ry), Hex("#13304a"));
                const float px = cx + rx * 0.3f, py = base - ry * 0.8f;
                Fill(img, Capsule(px, py + 10, px + 12, py - ry * 0.9f, 5), RectBox(px - 8, py - ry, px + 20, py + 14),
                     Hex("#13304a"));
                for (int k = 0; k < 5; ++k) {
                    const float a = kPi * (1.05f + 0.22f * static_cast<float>(k));
                    Fill(img, Capsule(px + 12, py - ry * 0.9f, px + 12 + std::cos(a) * 46, py - ry * 0.9f + std::sin(a) * 24 + 18, 6),
                         RectBox(px - 50, py - ry * 0.9f - 40, px + 70, py - ry * 0.9f + 50), Hex("#13304a"));
                }
                Fill(img, RoundRect(cx - rx * 0.35f, base - ry * 0.55f, cx - rx * 0.35f + 16, base - ry * 0.55f + 14, 3),
                     RectBox(cx - rx, base - ry, cx, base), faint(Hex("#ffd27a"), 0.9f));
            }
            for (int k = 0; k < 3; ++k) {
                const float y = h * (0.86f + 0.05f * static_cast<float>(k));
                const Color sea = Shade(game.ground, 0.7f + 0.15f * static_cast<float>(k));
                Fill(img, RoundRect(-4, y, w + 4, h + 4, 0), RectBox(0, y, w, h), sea);
                for (float x = 0; x < w + 60; x += 120)
                    Fill(img, Ellipse(x + 40.0f * static_cast<float>(k), y, 70, 12),
                         RectBox(x - 40, y - 14, x + 160, y + 14), sea);
                for (float x = 20; x < w; x += 150)
                    Fill(img, Capsule(x + 60.0f * static_cast<float>(k), y + 22, x + 60.0f * static_cast<float>(k) + 40, y + 22, 2),
                         RectBox(x - 10, y + 18, x + 250, y + 26), faint(kWhite, 0.25f));
            }
            break;
        case 1:  // big brass gears turning in the walls of the arena
            for (const auto& [x, y, r] :
                 {std::array<float, 3>{0.05f, 0.12f, 170}, std::array<float, 3>{0.98f, 0.36f, 210},
                  std::array<float, 3>{0.02f, 0.66f, 150}, std::array<float, 3>{0.9f, 0.9f, 190},
                  std::array<float, 3>{0.5f, 1.02f, 130}}) {
                const float cx = x * w, cy = y * h;
                const Sdf gear = Subtract(Gear(cx, cy, r, r * 0.82f, 14, x), Circle(cx, cy, r * 0.34f));
                Fill(img, gear, CircleBox(cx, cy, r), faint(Hex("#e8b64a"), 0.22f));
                Outline(img, gear, CircleBox(cx, cy, r), 3, faint(Hex("#ffd27a"), 0.25f));
            }
            for (float y = h * 0.2f; y < h; y += h * 0.2f)
                for (float x = 30; x < w; x += 90)
                    Fill(img, Circle(x, y, 5), CircleBox(x, y, 6), faint(Hex("#ffd27a"), 0.25f));
            break;
        case 2:  // meteors falling over mossy hills
            for (int i = 0; i < 5; ++i) {
                const float x = random.Uniform(0.2f, 1.0f) * w, y = random.Uniform(0.05f, 0.55f) * h;
                const float len = random.Uniform(110, 200);
                Fill(img, Capsule(x, y, x + len, y - len * 0.6f, 7), RectBox(x - 10, y - len, x + len + 10, y + 10),
                     Paint(LinearGradient(x, y, faint(Hex("#ffb8f4"), 0.7f), x + len, y - len * 0.6f,
                                          faint(Hex("#ffb8f4"), 0))));
                Fill(img, Circle(x, y, 11), CircleBox(x, y, 12), faint(Hex("#ffe0fa"), 0.85f));
            }
            for (const auto& [x, y, rx, shade] :
                 {std::array<float, 4>{0.2f, 0.93f, 420, 0.8f}, std::array<float, 4>{0.85f, 0.91f, 380, 0.95f},
                  std::array<float, 4>{0.5f, 1.0f, 520, 1.1f}}) {
                Fill(img, Ellipse(x * w, y * h, rx, 140), RectBox(x * w - rx, y * h - 140, x * w + rx, h),
                     faint(Shade(game.ground, shade), 0.8f));
            }
            break;
        case 3:  // puddles with ripples and a stormy sky
            for (int i = 0; i < 6; ++i) {
                const float x = random.Uniform(0.1f, 0.9f) * w, y = random.Uniform(-0.02f, 0.12f) * h;
                Fill(img, Ellipse(x, y, random.Uniform(120, 200), 60), RectBox(x - 200, y - 60, x + 200, y + 60),
                     faint(Hex("#cfe8f0"), 0.22f), 20);
            }
            for (int i = 0; i < 7; ++i) {
                const float x = random.Uniform(0.1f, 0.9f) * w, y = random.Uniform(0.55f, 0.97f) * h;
                const float r = random.Uniform(60, 130);
                Fill(img, Ellipse(x, y, r, r * 0.25f), RectBox(x - r, y - r, x + r, y + r),
                     faint(Shade(game.ground, 1.1f), 0.35f));
                for (float k : {0.5f, 0.8f})
                    Outline(img, Ellipse(x, y, r * k, r * 0.25f * k), RectBox(x - r, y - r, x + r, y + r), 2.5f,
                            faint(kWhite, 0.35f));
            }
            break;
        case 4:  // ringed planets over hills of cream
            for (int i = 0; i < 5; ++i) {
                const float x = random.Uniform(0.08f, 0.92f) * w, y = random.Uniform(0.06f, 0.65f) * h;
                const float r = random.Uniform(22, 52);
                const Color c = Hex(i % 3 == 0 ? "#9fd8ff" : i % 3 == 1 ? "#ffb8e0" : "#ffe3a0");
                Lit(img, Circle(x, y, r), faint(Shade(c, 1.1f), 0.55f), faint(Shade(c, 0.75f), 0.55f), y - r, y + r);
                Outline(img, Ellipse(x, y, r * 1.7f, r * 0.38f), CircleBox(x, y, r * 1.8f), 3.5f,
                        faint(Hex("#ffd23a"), 0.5f));
            }
            for (float x = -60; x < w + 120; x += 150) {
                const float y = h * 0.93f + 18 * std::sin(x * 0.02f);
                Fill(img, Circle(x, y, 110), CircleBox(x, y, 110), faint(Hex("#fff4fa"), 0.5f));
            }
            break;
        default:  // snowy peaks and falling snowflakes
            for (int i = 0; i < 14; ++i) {
                const float x = random.Uniform(0, w), y = random.Uniform(0.05f, 0.75f) * h, r = random.Uniform(10, 22);
                for (int k = 0; k < 3; ++k) {
                    const float a = static_cast<float>(k) * kPi / 3;
                    Fill(img, Capsule(x - std::cos(a) * r, y - std::sin(a) * r, x + std::cos(a) * r, y + std::sin(a) * r, 2.2f),
                         CircleBox(x, y, r + 3), faint(kWhite, 0.5f));
                }
            }
            for (const auto& [x, peak, half] :
                 {std::array<float, 3>{0.15f, 0.7f, 300}, std::array<float, 3>{0.62f, 0.66f, 340},
                  std::array<float, 3>{1.0f, 0.74f, 260}}) {
                const float cx = x * w, py = peak * h;
                Fill(img, Polygon({cx - half, h + 4, cx, py, cx + half, h + 4}), RectBox(cx - half, py, cx + half, h),
                     faint(Hex("#e8f6ff"), 0.55f));
                Fill(img, Polygon({cx - half * 0.3f, py + half * 0.46f, cx, py, cx + half * 0.3f, py + half * 0.46f,
                                   cx, py + half * 0.36f}),
                     RectBox(cx - half, py, cx + half, h), faint(kWhite, 0.75f));
            }
            Fill(img, RoundRect(-4, h * 0.92f, w + 4, h + 4, 0), RectBox(0, h * 0.92f, w, h), faint(kWhite, 0.6f));
            break;
    }
    // A soft darkening in the middle keeps light text readable over any of the motifs.
    Fill(img, Ellipse(w / 2, h * 0.5f, w * 0.55f, h * 0.42f), FullBox(img), faint(Hex("#0a0a1a"), 0.18f), 160);
    return img;
}

// ---- [SECTION] redeem icons

// The game's picture on a voucher of its sky: the order rows' icon (square) and, wider, the
// confirmation's, with a heap of the game's currency beside the emblem.
Image OrderIcon(const GameArt& game, int width, int height) {
    Image img(width, height, kClear);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const bool wide = width > height * 5 / 4;
    const float m = std::max(3.0f, h * 0.05f), notch = h * 0.1f;
    const Sdf card = Voucher(m, m, w - m, h - m * 1.5f, h * 0.14f, notch);
    Shadow(img, card, FullBox(img), 0, m * 0.5f, m, kShadow);
    Lit(img, card, Shade(game.sky, 1.4f), Shade(game.sky, 0.95f), m, h - m);
    const float split = wide ? w * 0.56f : w;
    Image layer(width, height, kClear);
    const int emblem = static_cast<int>(std::min(split, h) * 0.96f);
    layer.Draw(GameEmblem(game, emblem), static_cast<int>((split - static_cast<float>(emblem)) / 2),
               static_cast<int>((h - static_cast<float>(emblem)) / 2));
    DrawClipped(img, layer, card);
    if (wide) {
        for (float y = m + h * 0.12f; y < h - m * 1.5f - h * 0.1f; y += h * 0.09f)
            Fill(img, Capsule(split, y, split, y + h * 0.04f, 2), FullBox(img), WithAlpha(kWhite, 0.7f));
        const float r = h * 0.17f, cx = (split + w - m) / 2;
        Currency(img, cx - r * 0.7f, h * 0.62f, r, game.hat);
        Currency(img, cx + r * 0.75f, h * 0.6f, r * 0.9f, game.hat);
        Currency(img, cx, h * 0.36f, r * 1.05f, game.hat);
        Fill(img, Sparkle(w - m - h * 0.14f, h * 0.2f, h * 0.08f), FullBox(img), kWhite);
    } else {
        Currency(img, w - m - h * 0.2f, h - m * 1.5f - h * 0.2f, h * 0.17f, game.hat);
    }
    Outline(img, card, FullBox(img), std::max(2.0f, h * 0.03f), WithAlpha(game.accent, 0.95f));
    return img;
}

// ---- [SECTION] order rows

// The plate of an order row in its state's colour, with a light well on the left where the
// redeem icon sits.
Image OrderRow(int width, int height, Color base) {
    Image img(width, height, kClear);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float lip = h * 0.05f;
    RaisedShape(img, 4, 3, w - 4, h - 6 - lip, h * 0.18f, base, lip);
    Fill(img, RoundRect(h * 0.1f, h * 0.12f, h * 0.9f, h - 6 - lip - h * 0.1f, h * 0.14f), FullBox(img),
         WithAlpha(Shade(base, 0.6f), 0.45f), 1.5f);
    Outline(img, RoundRect(4, 3, w - 4, h - 6 - lip, h * 0.18f), FullBox(img), 2, WithAlpha(Shade(base, 0.55f), 0.8f));
    return img;
}

// ---- [SECTION] skins

// A skin's picture on its card: the same character as its pieces, bigger, on a round plate
// of its game's colours with a ring of the game's accent.
Image SkinPicture(const GameArt& game, int variant, int size) {
    Image img(size, size, kClear);
    const float s = static_cast<float>(size), c = s / 2, r = s * 0.47f;
    const Sdf plate = Circle(c, c, r);
    Shadow(img, plate, FullBox(img), 0, 3, 5, kShadow);
    Lit(img, plate, Shade(game.sky, 1.35f), game.sky, c - r, c + r);
    Fill(img, Intersect(plate, Ellipse(c, s * 1.02f, s * 0.62f, s * 0.3f)), FullBox(img), game.ground);
    Random random(static_cast<std::uint64_t>(variant) * 53u + static_cast<std::uint64_t>(game.hat) * 7u + 3u);
    for (int i = 0; i < 5; ++i)
        Fill(img, Sparkle(random.Uniform(0.18f, 0.82f) * s, random.Uniform(0.14f, 0.4f) * s, random.Uniform(3, 6)),
             FullBox(img), WithAlpha(kWhite, 0.6f));
    Image figure(size, size, kClear);
    Character(figure, c, s * 0.68f, s * 0.78f, game, variant);
    DrawClipped(img, figure, plate);
    Outline(img, plate, FullBox(img), s * 0.035f, game.accent);
    Outline(img, Circle(c, c, r - s * 0.03f), FullBox(img), 1.5f, WithAlpha(kWhite, 0.8f));
    return img;
}

}  // namespace

// ---- [SECTION] the list

std::vector<Picture> DrawRedeemPictures(const Glyphs& /*glyphs*/) {
    std::vector<Picture> out;
    const std::string w = "UIRes/WZRes/";
    for (const GameArt& game : Games()) {
        const std::string key = game.key;
        out.push_back({w + "tab_" + key + "_s", Tab(game, 200, 100, false)});
        out.push_back({w + "tab_" + key + "_b", Tab(game, 240, 120, true)});
        out.push_back({w + "gameBg_" + key, Background(game, 852, 1386)});
        out.push_back({w + "money/money_" + key + "_big", CurrencyIcon(game, 90)});
        out.push_back({w + "money/money_" + key + "_s", CurrencyIcon(game, 72)});
        out.push_back({w + "tiXian/order_" + key, OrderIcon(game, 90, 90)});
        out.push_back({w + "tiXian/order_" + key + "_big", OrderIcon(game, 260, 180)});
        for (std::size_t i = 0; i < game.skins.size(); ++i)
            out.push_back({w + "skin/skin_" + std::string(game.skins[i]), SkinPicture(game, static_cast<int>(i), 160)});
    }
    // The order rows' plates: red waits for its ads, yellow counts down, green queues, gray
    // has expired; the template's row colours they replace.
    for (const auto& [state, color] : {std::pair{"red", "#d94040"}, std::pair{"yellow", "#f2c230"},
                                       std::pair{"green", "#40b34d"}, std::pair{"gray", "#8c8c8c"}})
        out.push_back({w + "tiXian/row_" + std::string(state), OrderRow(780, 140, Hex(color))});
    return out;
}

}  // namespace assetgen
