// GiftArt: the pictures of the flying gift, its bird and its popup.
//
//   Prefab/niao/niao          the bird carrying its parcel, seen from the side, looking right
//   Anim/lihe/rest, lihe_*, lihe2_*   the gift box: closed; shaking and bursting open
//                             ("lihe", played once); open with its lid floating and a pulsing
//                             glow ("lihe2", looped)
//   UIRes/gift/panel, plate, zuanshi, btn_ad, hand   the popup's panel, the offer's plate,
//                             the diamond, the claim-by-video button, the hint's hand
//
// [SECTION] helpers   [SECTION] bird   [SECTION] gift box   [SECTION] popup and hint

#include <cmath>
#include <string>

#include "Art.h"
#include "UiShapes.h"

namespace assetgen {

namespace {

// ---- [SECTION] helpers

constexpr float kPi = 3.14159265f;
const Color kWhite = Hex("#ffffff");
const Color kShadow = {0.05f, 0.07f, 0.15f, 0.3f};
const Color kRibbon = Hex("#ffd23f");
const Color kBoxRed = Hex("#ef3b5d");

// A shape rotated by `angle` radians about (cx, cy).
Sdf Rotate(Sdf s, float cx, float cy, float angle) {
    const float c = std::cos(angle), sn = std::sin(angle);
    return [s = std::move(s), cx, cy, c, sn](float x, float y) {
        const float dx = x - cx, dy = y - cy;
        return s(cx + dx * c + dy * sn, cy - dx * sn + dy * c);
    };
}

// A diamond: a cut gem with a light crown and darker pavilion facets, `s` across.
void Diamond(Image& img, float cx, float cy, float s) {
    const float w = s * 0.5f, top = cy - s * 0.32f, girdle = cy - s * 0.1f, tip = cy + s * 0.4f;
    const Box box = CircleBox(cx, cy, s * 0.6f);
    const Sdf gem = Polygon({cx - w * 0.55f, top, cx + w * 0.55f, top, cx + w, girdle, cx, tip, cx - w, girdle});
    Shadow(img, gem, box, 0, s * 0.04f, s * 0.05f, kShadow);
    Fill(img, gem, box, Paint(LinearGradient(0, top, Hex("#9ff3ff"), 0, tip, Hex("#1597e5"))));
    Fill(img, Polygon({cx - w * 0.55f, top, cx + w * 0.55f, top, cx + w, girdle, cx - w, girdle}), box, Hex("#c8f8ff"));
    Fill(img, Polygon({cx - w * 0.2f, girdle, cx + w * 0.2f, girdle, cx, tip}), box, WithAlpha(Hex("#e9fdff"), 0.7f));
    Fill(img, Polygon({cx + w * 0.2f, girdle, cx + w, girdle, cx, tip}), box, WithAlpha(Hex("#0b6fb8"), 0.45f));
    Outline(img, gem, box, std::max(1.5f, s * 0.03f), Hex("#0d5c9e"));
    Fill(img, Circle(cx - w * 0.3f, top + s * 0.07f, s * 0.05f), box, WithAlpha(kWhite, 0.9f));
}

// A four-pointed sparkle.
void Sparkle(Image& img, float cx, float cy, float r, Color c) {
    const float t = r * 0.22f;
    Fill(img,
         Polygon({cx, cy - r, cx + t, cy - t, cx + r, cy, cx + t, cy + t, cx, cy + r, cx - t, cy + t, cx - r, cy,
                  cx - t, cy - t}),
         CircleBox(cx, cy, r), c, 0.8f);
}

// ---- [SECTION] bird

// The parcel the bird carries: a small red box with a yellow ribbon and bow, `s` across.
void Parcel(Image& img, float cx, float cy, float s) {
    const float h = s * 0.5f;
    const Box box = RectBox(cx - h - 6, cy - h - s * 0.3f, cx + h + 6, cy + h + 8);
    Shadow(img, RoundRect(cx - h, cy - h, cx + h, cy + h, s * 0.1f), box, 0, 3, 5, kShadow);
    Fill(img, RoundRect(cx - h, cy - h, cx + h, cy + h, s * 0.1f), box,
         Paint(LinearGradient(0, cy - h, Shade(kBoxRed, 1.15f), 0, cy + h, Shade(kBoxRed, 0.85f))));
    Fill(img, RoundRect(cx - h - 3, cy - h, cx + h + 3, cy - h + s * 0.22f, s * 0.06f), box, Shade(kBoxRed, 1.25f));
    Fill(img, RoundRect(cx - s * 0.08f, cy - h, cx + s * 0.08f, cy + h, 2), box, kRibbon);
    Fill(img, Ellipse(cx - s * 0.16f, cy - h - s * 0.1f, s * 0.16f, s * 0.1f), box, Shade(kRibbon, 0.92f));
    Fill(img, Ellipse(cx + s * 0.16f, cy - h - s * 0.1f, s * 0.16f, s * 0.1f), box, Shade(kRibbon, 0.92f));
    Fill(img, Circle(cx, cy - h - s * 0.05f, s * 0.07f), box, kRibbon);
}

// The bird seen from its left side, looking right, wings up, the parcel hanging from its feet
// on two strings. Big, plain shapes with dark rims so it reads from far away.
Image DrawBird(int size) {
    Image img(size, size, {1, 1, 1, 0});
    const float s = static_cast<float>(size) / 256.0f;
    const Box all = FullBox(img);
    const Color body = Hex("#3fa9f5"), belly = Hex("#fff4d6"), wing = Hex("#1f7fd0"), rim = Hex("#173a63");
    // The parcel below, on strings from the feet.
    const float px = 128 * s, py = 200 * s;
    Fill(img, Capsule(112 * s, 150 * s, px - 14 * s, py - 26 * s, 2.2f * s), all, rim);
    Fill(img, Capsule(140 * s, 150 * s, px + 14 * s, py - 26 * s, 2.2f * s), all, rim);
    Parcel(img, px, py, 62 * s);
    // The back wing, behind the body.
    const Sdf backWing = Rotate(Ellipse(100 * s, 62 * s, 54 * s, 22 * s), 100 * s, 62 * s, -0.75f);
    Fill(img, backWing, all, Shade(wing, 0.8f));
    Outline(img, backWing, all, 3.5f * s, rim);
    // Tail, body and head.
    const Sdf tail = Polygon({62 * s, 112 * s, 20 * s, 92 * s, 26 * s, 128 * s, 64 * s, 130 * s});
    Fill(img, tail, all, wing);
    Outline(img, tail, all, 3.5f * s, rim);
    const Sdf bodyShape = Union(Ellipse(118 * s, 118 * s, 62 * s, 42 * s), Circle(166 * s, 92 * s, 34 * s));
    Shadow(img, bodyShape, all, 0, 5 * s, 8 * s, kShadow);
    Fill(img, bodyShape, all, Paint(LinearGradient(0, 58 * s, Shade(body, 1.15f), 0, 160 * s, Shade(body, 0.85f))));
    Fill(img, Intersect(bodyShape, Ellipse(130 * s, 142 * s, 52 * s, 26 * s)), all, belly);
    Outline(img, bodyShape, all, 4 * s, rim);
    // Beak, eye and cheek.
    const Sdf beak = Polygon({192 * s, 84 * s, 226 * s, 96 * s, 192 * s, 106 * s});
    Fill(img, beak, all, Hex("#ffb31f"));
    Outline(img, beak, all, 3 * s, Hex("#8a4b00"));
    Fill(img, Circle(176 * s, 84 * s, 9 * s), all, kWhite);
    Fill(img, Circle(179 * s, 85 * s, 5.5f * s), all, rim);
    Fill(img, Circle(181 * s, 82 * s, 1.8f * s), all, kWhite);
    Fill(img, Ellipse(170 * s, 104 * s, 8 * s, 5 * s), all, WithAlpha(Hex("#ff7a9a"), 0.7f));
    // The front wing, raised.
    const Sdf frontWing = Rotate(Ellipse(112 * s, 74 * s, 58 * s, 24 * s), 112 * s, 74 * s, -0.55f);
    Fill(img, frontWing, all, Paint(LinearGradient(0, 30 * s, Shade(wing, 1.2f), 0, 110 * s, wing)));
    Outline(img, frontWing, all, 3.5f * s, rim);
    for (int i = 0; i < 3; ++i) {
        const float fx = (78 + 16 * i) * s, fy = (90 - 12 * i) * s;
        Fill(img, Capsule(fx, fy, fx + 20 * s, fy - 14 * s, 2 * s), all, WithAlpha(rim, 0.45f));
    }
    // Feet gripping the strings.
    Fill(img, Capsule(112 * s, 150 * s, 116 * s, 158 * s, 4 * s), all, Hex("#ffb31f"));
    Fill(img, Capsule(140 * s, 150 * s, 136 * s, 158 * s, 4 * s), all, Hex("#ffb31f"));
    return img;
}

// ---- [SECTION] gift box

// The gift box at 340 x 340: `shake` tilts it (radians), `lift` raises the lid (pixels),
// `lidTilt` turns the lid, `glow` (0..1) lights rays and sparkles behind it.
Image DrawGiftBox(float shake, float lift, float lidTilt, float glow, int frame) {
    const int size = 340;
    Image img(size, size, {1, 1, 1, 0});
    const Box all = FullBox(img);
    const float cx = 170, baseY = 300;
    if (glow > 0.0f) {
        Fill(img, Circle(cx, 190, 150), all,
             Paint(RadialGradient(cx, 190, 150, WithAlpha(Hex("#fff3a8"), 0.75f * glow),
                                  WithAlpha(Hex("#fff3a8"), 0.0f))));
        const float turn = static_cast<float>(frame) * (2 * kPi / 10) / 6;  // one ray on in six frames: a seamless loop
        for (int i = 0; i < 10; ++i) {
            const float a = turn + static_cast<float>(i) * 2 * kPi / 10;
            const Sdf ray = Polygon({cx, 190, cx + std::cos(a - 0.1f) * 165, 190 + std::sin(a - 0.1f) * 165,
                                     cx + std::cos(a + 0.1f) * 165, 190 + std::sin(a + 0.1f) * 165});
            Fill(img, ray, all, WithAlpha(Hex("#ffe680"), 0.35f * glow), 1.5f);
        }
    }
    // The box body, tilted about its foot.
    const float bw = 110, bh = 120, top = baseY - bh;
    auto tilt = [&](Sdf shape) { return Rotate(std::move(shape), cx, baseY, shake); };
    Fill(img, Ellipse(cx, baseY + 8, 120, 16), all, WithAlpha(kShadow, 0.25f), 6);
    const Sdf body = tilt(RoundRect(cx - bw, top, cx + bw, baseY, 16));
    Fill(img, body, all, Paint(LinearGradient(0, top, Shade(kBoxRed, 1.1f), 0, baseY, Shade(kBoxRed, 0.8f))));
    Fill(img, tilt(RoundRect(cx - 20, top, cx + 20, baseY, 3)), all, kRibbon);
    Outline(img, body, all, 4, Shade(kBoxRed, 0.5f));
    // The lid: lifted, tilted, with the bow on top.
    const float lidY = top - lift;
    const float lidAngle = shake + lidTilt;
    auto lidShape = [&](Sdf shape) { return Rotate(std::move(shape), cx, lidY, lidAngle); };
    const Sdf lid = lidShape(RoundRect(cx - bw - 14, lidY - 44, cx + bw + 14, lidY, 14));
    Shadow(img, lid, all, 0, 6, 8, kShadow);
    Fill(img, lid, all, Paint(LinearGradient(0, lidY - 44, Shade(kBoxRed, 1.3f), 0, lidY, Shade(kBoxRed, 0.95f))));
    Fill(img, lidShape(RoundRect(cx - 22, lidY - 44, cx + 22, lidY, 3)), all, Shade(kRibbon, 1.05f));
    Outline(img, lid, all, 4, Shade(kBoxRed, 0.5f));
    const Sdf bow = lidShape(Union(Ellipse(cx - 36, lidY - 64, 38, 24), Ellipse(cx + 36, lidY - 64, 38, 24)));
    Fill(img, bow, all, Shade(kRibbon, 0.95f));
    Outline(img, bow, all, 3.5f, Hex("#b8860b"));
    Fill(img, lidShape(Circle(cx, lidY - 58, 16)), all, kRibbon);
    if (glow > 0.0f) {
        const float p = 0.5f + 0.5f * std::sin(static_cast<float>(frame) * 1.05f);
        Sparkle(img, cx - 118, 120, 14 + 8 * p, WithAlpha(kWhite, glow));
        Sparkle(img, cx + 126, 96, 20 - 8 * p, WithAlpha(kWhite, glow));
        Sparkle(img, cx + 90, 40, 10 + 6 * p, WithAlpha(Hex("#fff7c2"), glow));
        Diamond(img, cx - 62, 70 - 8 * p, 50);
        Diamond(img, cx + 60, 84 + 8 * p, 42);
    }
    return img;
}

// ---- [SECTION] popup and hint

// The popup's panel: warm white with an orange header band for the title.
Image DrawPanel(int width, int height) {
    return Panel(width, height,
                 {Hex("#e6d9c8"), Hex("#fffaf0"), Hex("#fdeed6"), Hex("#ffa23a"), Hex("#f26b1d"), Hex("#f3dfc0")});
}

// The plate behind the offer: a translucent dark pill with a light rim.
Image DrawPlate(int width, int height) {
    Image img(width, height, {1, 1, 1, 0});
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const Sdf pill = RoundRect(6, 6, w - 6, h - 8, (h - 14) / 2);
    Fill(img, pill, FullBox(img), WithAlpha(Hex("#5a2a0c"), 0.8f));
    Outline(img, pill, FullBox(img), 3, WithAlpha(Hex("#ffd9a0"), 0.8f));
    return img;
}

// The claim-by-video button: a green pill with a white video mark on its left.
Image DrawAdButton(int width, int height) {
    Image img = Button(width, height, Hex("#2fc46b"), kShadow);
    const float h = static_cast<float>(height);
    const float lip = h * 0.08f;
    const float cx = h * 0.62f, cy = (h - 12 - lip) * 0.5f + 3;
    Fill(img, RoundRect(cx - h * 0.22f, cy - h * 0.16f, cx + h * 0.22f, cy + h * 0.16f, h * 0.06f),
         CircleBox(cx, cy, h * 0.3f), kWhite);
    const float t = h * 0.26f;
    Fill(img, Polygon({cx - t * 0.18f, cy - t * 0.24f, cx + t * 0.26f, cy, cx - t * 0.18f, cy + t * 0.24f}),
         CircleBox(cx, cy, t), Hex("#2fc46b"), 0.7f);
    return img;
}

// The hint's hand: a white glove pointing up and to the left, its fingertip at the corner.
Image DrawHand(int width, int height) {
    Image img(width, height, {1, 1, 1, 0});
    const Box all = FullBox(img);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float a = -0.62f;  // the whole hand leans towards the upper left
    const float px = w * 0.55f, py = h * 0.62f;
    auto lean = [&](Sdf shape) { return Rotate(std::move(shape), px, py, a); };
    const Color rim = Hex("#3b3f4a");
    const Sdf finger = lean(Capsule(px - 6, py - 18, px - 6, py - h * 0.52f, w * 0.09f));
    const Sdf palm = lean(RoundRect(px - w * 0.2f, py - 24, px + w * 0.22f, py + h * 0.3f, w * 0.14f));
    const Sdf knuckles =
        lean(Union(Union(Circle(px + w * 0.02f, py - 16, w * 0.08f), Circle(px + w * 0.12f, py - 10, w * 0.075f)),
                   Circle(px + w * 0.2f, py - 2, w * 0.065f)));
    const Sdf thumb = lean(Capsule(px - w * 0.18f, py + 4, px - w * 0.3f, py - 18, w * 0.07f));
    const Sdf hand = Union(Union(finger, palm), Union(knuckles, thumb));
    Shadow(img, hand, all, 3, 5, 6, kShadow);
    Fill(img, hand, all, Paint(LinearGradient(0, 0, kWhite, 0, h, Hex("#e3e7ef"))));
    Outline(img, hand, all, 4, rim);
    Fill(img, lean(RoundRect(px - w * 0.22f, py + h * 0.22f, px + w * 0.24f, py + h * 0.34f, 6)), all, Hex("#ff8a3d"));
    return img;
}

}  // namespace

std::vector<Picture> DrawGiftPictures(const Glyphs& /*glyphs*/) {
    std::vector<Picture> out;
    out.push_back({"Prefab/niao/niao", DrawBird(256)});
    out.push_back({"Anim/lihe/rest", DrawGiftBox(0, 0, 0, 0, 0)});
    // "lihe": a shake left and right that grows, then the lid bursts up and the glow comes.
    const float shakes[6] = {0.05f, -0.08f, 0.1f, -0.1f, 0.0f, 0.0f};
    const float lifts[6] = {0, 0, 0, 4, 40, 62};
    const float glows[6] = {0, 0, 0, 0.2f, 0.7f, 1.0f};
    for (int i = 0; i < 6; ++i)
        out.push_back({"Anim/lihe/lihe_" + std::to_string(i),
                       DrawGiftBox(shakes[i], lifts[i], i >= 4 ? -0.12f : 0.0f, glows[i], i)});
    // "lihe2": the open box, the lid bobbing and the rays turning; the last frame leads back
    // into the first.
    for (int i = 0; i < 6; ++i) {
        const float phase = static_cast<float>(i) * 2 * kPi / 6;
        out.push_back({"Anim/lihe/lihe2_" + std::to_string(i),
                       DrawGiftBox(0, 62 + 8 * std::sin(phase), -0.12f + 0.04f * std::sin(phase), 1.0f, i)});
    }
    out.push_back({"UIRes/gift/panel", DrawPanel(620, 780)});
    out.push_back({"UIRes/gift/plate", DrawPlate(380, 96)});
    Image diamond(80, 80, {1, 1, 1, 0});
    Diamond(diamond, 40, 42, 72);
    out.push_back({"UIRes/gift/zuanshi", diamond});
    out.push_back({"UIRes/gift/btn_ad", DrawAdButton(360, 124)});
    out.push_back({"UIRes/gift/hand", DrawHand(150, 170)});
    return out;
}

}  // namespace assetgen
