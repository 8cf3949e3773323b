// TopBarArt: the pictures of the top bar, the coin and diamond icons of the flights and the tip bubble.
// In the style of the screens' own sprites: flat colours with a top-lit gradient, a darker lip
// below and a soft shadow; one pixel is one unit of the 852 x 1386 design canvas.
//
// [SECTION] helpers   [SECTION] currency icons   [SECTION] top bar   [SECTION] list

#include <cmath>

#include "Art.h"

namespace assetgen {

namespace {

const Color kWhite = Hex("#ffffff");
const Color kShadow = {0.1f, 0.12f, 0.2f, 0.28f};

// ---- [SECTION] helpers

Box Bounds(const Image& img) { return FullBox(img); }

// A raised round badge: shadow, darker lip, face with a top-lit gradient, white rim.
void Badge(Image& img, float cx, float cy, float r, Color base) {
    const float lip = r * 0.1f;
    Shadow(img, Circle(cx, cy + lip, r), Bounds(img), 0, 3, 6, kShadow);
    Fill(img, Circle(cx, cy + lip, r), Bounds(img), Shade(base, 0.72f));
    Fill(img, Circle(cx, cy, r), Bounds(img),
         Paint(LinearGradient(0, cy - r, Shade(base, 1.2f), 0, cy + r, Shade(base, 0.92f))));
    Outline(img, Circle(cx, cy, r - 2), Bounds(img), 4, WithAlpha(kWhite, 0.85f));
    Fill(img, Ellipse(cx, cy - r * 0.5f, r * 0.55f, r * 0.22f), Bounds(img), WithAlpha(kWhite, 0.22f), 1.5f);
}

// ---- [SECTION] currency icons (centred at cx, cy, `s` across)

void CoinAt(Image& img, float cx, float cy, float s) {
    const float r = s * 0.46f;
    Shadow(img, Circle(cx, cy, r), Bounds(img), 0, s * 0.03f, s * 0.04f, kShadow);
    // The coin's edge shows below its face, so it reads as a thick disc.
    Fill(img, Circle(cx, cy + s * 0.04f, r), Bounds(img), Hex("#c9780f"));
    Fill(img, Circle(cx, cy, r), Bounds(img),
         Paint(LinearGradient(0, cy - r, Hex("#ffe98a"), 0, cy + r, Hex("#f3a821"))));
    Outline(img, Circle(cx, cy, r * 0.74f), Bounds(img), s * 0.045f, Hex("#e0901a"));
    // An embossed star in the middle.
    std::vector<float> star;
    for (int k = 0; k < 10; ++k) {
        const float a = -1.5707963f + static_cast<float>(k) * 0.6283185f;
        const float rr = (k % 2 == 0) ? r * 0.46f : r * 0.2f;
        star.push_back(cx + std::cos(a) * rr);
        star.push_back(cy + std::sin(a) * rr);
    }
    Fill(img, Translate(Polygon(star), 0, s * 0.02f), Bounds(img), Hex("#d98a16"));
    Fill(img, Polygon(star), Bounds(img), Hex("#fff3b8"));
    Fill(img, Ellipse(cx - r * 0.45f, cy - r * 0.52f, r * 0.22f, r * 0.12f), Bounds(img), WithAlpha(kWhite, 0.75f),
         1.0f);
}

void DiamondAt(Image& img, float cx, float cy, float s) {
    const float x0 = cx - s * 0.46f, x1 = cx + s * 0.46f;
    const float top = cy - s * 0.3f, girdle = cy - s * 0.1f, bottom = cy + s * 0.42f;
    const float tl = cx - s * 0.24f, tr = cx + s * 0.24f;
    const Sdf gem = Polygon({tl, top, tr, top, x1, girdle, cx, bottom, x0, girdle});
    Shadow(img, gem, Bounds(img), 0, s * 0.03f, s * 0.04f, kShadow);
    Fill(img, gem, Bounds(img), Paint(LinearGradient(0, top, Hex("#9ff6ff"), 0, bottom, Hex("#1c9fe6"))));
    // Crown facets, light; pavilion facets, alternately dark.
    Fill(img, Polygon({tl, top, tr, top, x1, girdle, x0, girdle}), Bounds(img), WithAlpha(kWhite, 0.3f));
    Fill(img, Polygon({tl, top, cx, girdle, x0, girdle}), Bounds(img), WithAlpha(kWhite, 0.35f));
    Fill(img, Polygon({tr, top, x1, girdle, cx, girdle}), Bounds(img), WithAlpha(Hex("#0b6fb8"), 0.18f));
    Fill(img, Polygon({cx, girdle, x1, girdle, cx, bottom}), Bounds(img), WithAlpha(Hex("#0b6fb8"), 0.35f));
    Fill(img, Polygon({x0, girdle, cx - s * 0.12f, girdle, cx, bottom}), Bounds(img), WithAlpha(kWhite, 0.18f));
    Outline(img, gem, Bounds(img), std::max(1.5f, s * 0.02f), WithAlpha(Hex("#0d5f9e"), 0.55f));
    // A sparkle on the upper left facet.
    const float sx = cx - s * 0.16f, sy = top + s * 0.08f, k = s * 0.09f;
    Fill(img, Polygon({sx, sy - k, sx + k * 0.25f, sy, sx, sy + k, sx - k * 0.25f, sy}), Bounds(img), kWhite, 1.0f);
    Fill(img, Polygon({sx - k, sy, sx, sy - k * 0.25f, sx + k, sy, sx, sy + k * 0.25f}), Bounds(img), kWhite, 1.0f);
}

Image Coin(int size) {
    Image img(size, size, {1, 1, 1, 0});
    const float s = static_cast<float>(size);
    CoinAt(img, s * 0.5f, s * 0.48f, s * 0.92f);
    return img;
}

Image Diamond(int size) {
    Image img(size, size, {1, 1, 1, 0});
    const float s = static_cast<float>(size);
    DiamondAt(img, s * 0.5f, s * 0.5f, s * 0.92f);
    return img;
}

// ---- [SECTION] top bar

// A skin card: a purple card with a gold frame and a shirt shape, slightly tilted look by a
// second card peeking out behind it.
void CardAt(Image& img, float cx, float cy, float w, float h) {
    const float r = w * 0.14f;
    const Sdf back = RoundRect(cx - w * 0.36f, cy - h * 0.5f, cx + w * 0.44f, cy + h * 0.42f, r);
    Fill(img, back, Bounds(img), Hex("#3f8ee8"));
    Outline(img, back, Bounds(img), 3, WithAlpha(kWhite, 0.7f));
    const float x0 = cx - w * 0.44f, y0 = cy - h * 0.42f, x1 = cx + w * 0.36f, y1 = cy + h * 0.5f;
    const Sdf card = RoundRect(x0, y0, x1, y1, r);
    Shadow(img, card, Bounds(img), 0, 3, 5, kShadow);
    Fill(img, card, Bounds(img), Paint(LinearGradient(0, y0, Hex("#c08bff"), 0, y1, Hex("#7a3fe0"))));
    Outline(img, card, Bounds(img), w * 0.06f, Hex("#ffd34d"));
    // A shirt in the middle: body and sleeves.
    const float mx = (x0 + x1) * 0.5f, my = (y0 + y1) * 0.52f, u = (x1 - x0) * 0.16f;
    const Sdf shirt = Polygon({mx - u,        my - u * 1.6f, mx - u * 0.4f, my - u * 1.8f, mx,
                               my - u * 1.3f, mx + u * 0.4f, my - u * 1.8f, mx + u,        my - u * 1.6f,
                               mx + u * 2.0f, my - u * 0.6f, mx + u * 1.4f, my - u * 0.1f, mx + u,
                               my - u * 0.5f, mx + u,        my + u * 1.7f, mx - u,        my + u * 1.7f,
                               mx - u,        my - u * 0.5f, mx - u * 1.4f, my - u * 0.1f, mx - u * 2.0f,
                               my - u * 0.6f});
    Fill(img, shirt, Bounds(img), kWhite);
    Fill(img, Ellipse(x0 + (x1 - x0) * 0.3f, y0 + (y1 - y0) * 0.14f, (x1 - x0) * 0.18f, (y1 - y0) * 0.05f), Bounds(img),
         WithAlpha(kWhite, 0.45f), 1.2f);
}

Image Card(int size) {
    Image img(size, size, {1, 1, 1, 0});
    const float s = static_cast<float>(size);
    CardAt(img, s * 0.5f, s * 0.48f, s * 0.78f, s * 0.88f);
    return img;
}

// The round shortcut buttons of the top bar: a coloured badge with its symbol.
Image RedeemButton(int size) {
    Image img(size, size, {1, 1, 1, 0});
    const float s = static_cast<float>(size), c = s * 0.5f;
    Badge(img, c, c - s * 0.04f, s * 0.42f, Hex("#ff9f2e"));
    DiamondAt(img, c, c - s * 0.06f, s * 0.5f);
    return img;
}

Image SkinButton(int size) {
    Image img(size, size, {1, 1, 1, 0});
    const float s = static_cast<float>(size), c = s * 0.5f;
    Badge(img, c, c - s * 0.04f, s * 0.42f, Hex("#03c28a"));
    CardAt(img, c + s * 0.02f, c - s * 0.05f, s * 0.38f, s * 0.46f);
    return img;
}

// The floating tip: a dark, translucent rounded bar that white text reads on over any scene.
Image TipBubble(int width, int height) {
    Image img(width, height, {1, 1, 1, 0});
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const Sdf body = RoundRect(8, 6, w - 8, h - 10, (h - 16) * 0.5f);
    Shadow(img, body, Bounds(img), 0, 4, 6, kShadow);
    Fill(img, body, Bounds(img), Paint(LinearGradient(0, 6, Hex("#3a4660", 0.92f), 0, h - 10, Hex("#1e2536", 0.92f))));
    Outline(img, body, Bounds(img), 3, WithAlpha(kWhite, 0.35f));
    return img;
}

}  // namespace

// ---- [SECTION] list

std::vector<Picture> DrawTopBarPictures(const Glyphs& /*glyphs*/) {
    std::vector<Picture> out;
    // The flights' icons (small) and the icons of the reward screens (big).
    out.push_back({"UIRes/effect/zuanshi", Diamond(72), false});
    out.push_back({"UIRes/effect/jinbi", Coin(72), false});
    out.push_back({"UIRes/common/zuanshi_big", Diamond(160), false});
    out.push_back({"UIRes/common/jinbi_big", Coin(160), false});
    out.push_back({"UIRes/effect/tip_bg", TipBubble(600, 110), false});
    out.push_back({"UIRes/gameTop/card", Card(96), false});
    out.push_back({"UIRes/gameTop/btn_redeem", RedeemButton(120), false});
    out.push_back({"UIRes/gameTop/btn_skin", SkinButton(120), false});
    return out;
}

}  // namespace assetgen
