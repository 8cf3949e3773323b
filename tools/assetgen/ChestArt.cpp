// ChestArt: the pictures of the chests, the reward cards, the welcome pack and the game choice.
//
// Sections: helpers; chest and its frames; effects and ribbons; reward items and cards;
// welcome pack; the list. The games' pictures and skin pieces are drawn by GameArt.
//
// The chest's frame animations ("idle", "tiao", "kaixiang") are sprite sequences under
// "Anim/baoxiang/", played by the frame animation "Anim/baoxiang" (assets/Resources/Anim).

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Art.h"
#include "GameArt.h"

namespace assetgen {
namespace {

// Draws chests, reward cards, popup effects and choice marks from geometric shapes into images
// held in memory, without reading any picture. DrawChestPictures at the end runs every drawing and
// returns the results paired with their resource paths. Within a picture, later calls paint over
// earlier ones, so the order of the calls is the stacking order from back to front. Coordinates
// are pixels with y growing downwards, mostly given as fractions of the size. Coin and Gem are
// shared by the chest, the reward icons and the welcome pack, so a change to them shows in all of
// these.
constexpr float kPi = 3.14159265f;
const Color kWhite = Hex("#ffffff");
const Color kShadow = {0.1f, 0.12f, 0.2f, 0.3f};

// ---- [SECTION] helpers

float Ease(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }

// Every measure is a fraction of the radius, so one drawing serves the coins in the chest (r about
// 15) and those of BigCoin (r up to 42). The darker disc, 0.08 r lower, shows beneath the lit face
// as the coin's edge.
void Coin(Image& img, float cx, float cy, float r) {
    Shadow(img, Circle(cx, cy, r), FullBox(img), 0, r * 0.06f, r * 0.1f, kShadow);
    Fill(img, Circle(cx, cy + r * 0.08f, r), FullBox(img), Hex("#d08a14"));
    Lit(img, Circle(cx, cy, r), Hex("#fff08a"), Hex("#f4b02a"), cy - r, cy + r);
    Outline(img, Circle(cx, cy, r * 0.74f), FullBox(img), r * 0.08f, Hex("#e39d22"));
    Fill(img, Star(cx, cy, r * 0.42f), FullBox(img), Hex("#e89a1c"));
    Fill(img, Ellipse(cx - r * 0.38f, cy - r * 0.46f, r * 0.2f, r * 0.11f), FullBox(img), WithAlpha(kWhite, 0.75f), 1);
}

// `s` is a nominal size, not the width: the gem spans 0.88 s across and 0.7 s down, from 0.32 s
// above cy to 0.38 s below it. For s = 98, the large one in BigDiamond, that is about 86 by 69
// pixels.
void Gem(Image& img, float cx, float cy, float s) {
    const float top = cy - s * 0.32f, girdle = cy - s * 0.12f, bottom = cy + s * 0.38f;
    const Sdf gem =
        Polygon({cx - s * 0.22f, top, cx + s * 0.22f, top, cx + s * 0.44f, girdle, cx, bottom, cx - s * 0.44f, girdle});
    Shadow(img, gem, FullBox(img), 0, s * 0.03f, s * 0.05f, kShadow);
    Lit(img, gem, Hex("#9ff6ff"), Hex("#1a9ee6"), top, bottom);
    Fill(img, Polygon({cx - s * 0.22f, top, cx + s * 0.22f, top, cx + s * 0.44f, girdle, cx - s * 0.44f, girdle}),
         FullBox(img), WithAlpha(kWhite, 0.35f));
    // Darkens the right half below the girdle, so the two lower facets differ in tone.
    Fill(img, Polygon({cx, girdle, cx + s * 0.44f, girdle, cx, bottom}), FullBox(img),
         WithAlpha(Hex("#0b62b0"), 0.35f));
    // The 2 pixel insets are fixed while the crown is 0.2 s high, so this glint goes flat at s =
    // 20. The chest's gem, at s about 41, leaves it some 4 pixels.
    Fill(img, Polygon({cx - s * 0.16f, top + 2, cx - s * 0.02f, top + 2, cx - s * 0.1f, girdle - 2}), FullBox(img),
         WithAlpha(kWhite, 0.7f));
}

// ---- [SECTION] chest and its frames

// The chest, its base centred at (cx, baseY), `w` wide. sx/sy squash it; `open` runs from 0
// (lid shut) to 1 (lid thrown back, the treasure shining).
void Chest(Image& img, float cx, float baseY, float w, float sx, float sy, float open) {
    // The base stays at baseY while sx and sy act on width and height, so a squashed chest keeps
    // its feet in place and loses height at the top. At w = 186 the unsquashed body is 186 by 93
    // pixels.
    const float bw = w * sx, bh = w * 0.5f * sy;
    const float x0 = cx - bw / 2, x1 = cx + bw / 2, y1 = baseY, y0 = baseY - bh;
    const Color wood = Hex("#b8662a"), woodDark = Hex("#7a3c16"), gold = Hex("#ffc93c"), goldDark = Hex("#c98a12");
    // The opened lid stands behind the body, tilted back.
    const float lidH = w * 0.34f * sy;
    // Painted before the body, which then covers whatever of the lid and the glow reaches below
    // the rim.
    if (open > 0) {
        // The lift starts at 0.3 of the lid height, so even a barely opened lid stands clear of
        // the rim. With a lid height of 63 it goes from about 28 pixels at open = 0.15 to 76 at
        // open = 1.
        const float lift = lidH * (0.3f + 0.9f * open);
        const float back = bw * 0.04f * open;
        const Sdf lid = Polygon({x0 + back, y0 - lift, x1 - back, y0 - lift, x1, y0, x0, y0});
        Fill(img, lid, FullBox(img), Shade(woodDark, 0.9f));
        Fill(img, RoundRect(x0 + bw * 0.06f, y0 - lift + 4, x1 - bw * 0.06f, y0 - 2, 6), FullBox(img),
             Shade(wood, 0.8f));
        // The light of the treasure, growing with the opening.
        const float glowR = bw * (0.35f + 0.4f * open);
        Fill(img, Ellipse(cx, y0 - lidH * 0.2f, glowR, glowR * 0.8f), FullBox(img),
             Paint(RadialGradient(cx, y0 - lidH * 0.2f, glowR, WithAlpha(Hex("#fff6b0"), 0.95f * open),
                                  WithAlpha(Hex("#ffd84a"), 0.0f))),
             4);
    }
    Fill(img, Ellipse(cx, baseY + 4, bw * 0.55f, w * 0.07f), FullBox(img), WithAlpha(Hex("#1b2030"), 0.28f), 6);
    // Body.
    const Sdf body = RoundRect(x0, y0, x1, y1, w * 0.06f);
    Lit(img, body, Shade(wood, 1.12f), Shade(wood, 0.82f), y0, y1);
    for (float f : {0.3f, 0.62f})
        Fill(img, RoundRect(x0 + 6, y0 + bh * f, x1 - 6, y0 + bh * f + 3, 1), FullBox(img), WithAlpha(woodDark, 0.45f),
             1);
    // Gold bands and corners.
    const float band = bw * 0.1f;
    // The bands mirror each other: they cover 16 to 26 percent and 74 to 84 percent of the width.
    // The right one subtracts its own width as well, because bx is a left edge.
    for (float bx : {x0 + bw * 0.16f, x1 - bw * 0.16f - band})
        Lit(img, RoundRect(bx, y0, bx + band, y1, 3), gold, goldDark, y0, y1);
    // Overhangs the body by 3 pixels on both sides, so the rim reads as a separate strip.
    Lit(img, RoundRect(x0 - 3, y0 - 2, x1 + 3, y0 + bh * 0.14f, 6), gold, goldDark, y0, y0 + bh * 0.14f);
    Outline(img, body, FullBox(img), 3, woodDark);
    if (open > 0) {
        // Coins and a gem peeking over the rim.
        const float r = w * 0.08f;
        // Five coins spread from 20 to 80 percent of the width. The sine raises the middle one by
        // a full radius and the outer ones by 0.2 of it, and `open` scales the whole heap so that
        // it rises with the lid.
        for (int i = 0; i < 5; ++i) {
            const float t = static_cast<float>(i) / 4.0f;
            Coin(img, x0 + bw * (0.2f + 0.6f * t), y0 - r * (0.2f + 0.8f * std::sin(t * kPi)) * open, r);
        }
        Gem(img, cx, y0 - r * 1.4f * open, w * 0.22f);
    } else {
        // The closed lid: a rounded top with its own bands.
        const Sdf lid = Intersect(RoundRect(x0, y0 - lidH, x1, y0 + lidH * 0.4f, lidH * 0.7f),
                                  RoundRect(x0 - 4, y0 - lidH - 4, x1 + 4, y0 + 1, 0));
        // The second rectangle cuts the rounded shape off flat at y0 + 1, so the lid overlaps the
        // body by one pixel and leaves no gap.
        Lit(img, lid, Shade(wood, 1.25f), Shade(wood, 0.95f), y0 - lidH, y0);
        // Same positions as the bands on the body, so they run on across the lid. The intersection
        // trims them to its rounded top.
        for (float bx : {x0 + bw * 0.16f, x1 - bw * 0.16f - band})
            Fill(img, Intersect(lid, RoundRect(bx, y0 - lidH - 4, bx + band, y0 + 2, 0)), FullBox(img), gold);
        Outline(img, lid, FullBox(img), 3, woodDark);
        Fill(img, RoundRect(x0 + bw * 0.1f, y0 - lidH * 0.72f, x1 - bw * 0.3f, y0 - lidH * 0.55f, 6), FullBox(img),
             WithAlpha(kWhite, 0.22f), 1.5f);
    }
    // The lock plate.
    const float lw = bw * 0.16f, ly = y0 + bh * 0.04f;
    // Drawn last to lie over body and lid. On a closed chest the plate starts 0.08 bh above the
    // rim and so bridges the seam; on an open one it starts 0.04 bh below and stays on the body.
    Lit(img, RoundRect(cx - lw / 2, ly - (open > 0 ? 0 : bh * 0.12f), cx + lw / 2, ly + bh * 0.34f, lw * 0.25f),
        Hex("#fff1a8"), goldDark, ly, ly + bh * 0.34f);
    Fill(img, Circle(cx, ly + bh * 0.12f, lw * 0.14f), FullBox(img), woodDark);
    Fill(img, RoundRect(cx - lw * 0.06f, ly + bh * 0.12f, cx + lw * 0.06f, ly + bh * 0.24f, 2), FullBox(img), woodDark);
}

constexpr int kChestSize = 300;
// Shared by the three chest sequences and the two effect loops, so changing it alters the length
// of all five.
constexpr int kFrames = 8;

// The chest is 186 pixels wide on the 300 pixel canvas, its base at y = 252 less the lift. At the
// top of the jump the lid reaches up to about y = 30, which is the headroom left for a higher leap
// or a larger chest.
Image ChestFrame(float lift, float sx, float sy, float open) {
    Image img(kChestSize, kChestSize, {1, 1, 1, 0});
    const float s = static_cast<float>(kChestSize);
    Chest(img, s / 2, s * 0.84f - lift, s * 0.62f, sx, sy, open);
    return img;
}

void AddChestFrames(std::vector<Picture>& out) {
    const std::string folder = "Anim/baoxiang/";
    for (int k = 0; k < kFrames; ++k) {
        // Divided by the frame count, not by one less: t = 1 would repeat frame 0 and make the
        // loop stall for a frame.
        const float t = static_cast<float>(k) / kFrames;
        // Idle: a slow bob with a slight breath.
        const float bob = std::sin(t * 2 * kPi);
        // The lift stays between 0 and 8 pixels, so the chest never sinks below its base line.
        // Frame 2 has bob = 1, which gives lift 8 and height 1.02.
        out.push_back({folder + "idle_" + std::to_string(k), ChestFrame(4 + 4 * bob, 1.0f, 1.0f + 0.02f * bob, 0)});
    }
    for (int k = 0; k < kFrames; ++k) {
        // This sequence has to reach its end pose, so it divides by kFrames - 1 and the last frame
        // lands at t = 1 with the lift back at zero.
        const float t = static_cast<float>(k) / (kFrames - 1);
        // Jump: squash, leap with a stretch, squash on landing.
        const float up = std::sin(t * kPi);
        // With eight frames, 0, 1, 6 and 7 are squashed to 1.08 wide and 0.9 high, and the four
        // between are stretched. The width changes by 0.8 of the height's change, in the opposite
        // direction.
        const float squash = t < 0.15f || t > 0.85f ? 0.1f : -0.06f * up;
        out.push_back(
            {folder + "tiao_" + std::to_string(k), ChestFrame(60 * up * up, 1.0f + squash * 0.8f, 1.0f - squash, 0)});
    }
    for (int k = 0; k < kFrames; ++k) {
        const float t = static_cast<float>(k) / (kFrames - 1);
        // Opening: a shudder of the closed lid, then the lid flies back.
        if (k < 2) {
            // Both frames hold the same pose, slightly wide and low, with `open` at 0 so that
            // Chest draws its closed lid.
            out.push_back({folder + "kaixiang_" + std::to_string(k), ChestFrame(2, 1.04f, 0.96f, 0)});
            continue;
        }
        // Frame 2 has t = 0.286, which eases to about 0.20, and frame 7 reaches 1. The floor of
        // 0.15 below takes effect with nine frames or more, where frame 2 comes out smaller or
        // even negative, and a value of 0 or less would draw the lid shut again.
        const float open = Ease((t - 0.2f) / 0.8f);
        out.push_back({folder + "kaixiang_" + std::to_string(k), ChestFrame(0, 1.0f, 1.0f, std::max(0.15f, open))});
    }
}

// ---- [SECTION] effects and ribbons

// Rays of light behind a pack, or (weaker, over it) out of an opened chest, turned by `turn`
// radians; `strength` scales their opacity.
Image Glow(int size, float turn = 0.0f, float strength = 1.0f) {
    Image img(size, size, {1, 1, 1, 0});
    const float c = size / 2.0f, r = size * 0.5f;
    // One gradient centred on the image serves all rays. It reaches zero opacity at r, half the
    // image size, so the rays fade out before the border instead of being cut off.
    const Paint fade =
        RadialGradient(c, c, r, WithAlpha(Hex("#fff3a0"), 0.85f * strength), WithAlpha(Hex("#ffd23a"), 0.0f));
    for (int i = 0; i < 12; ++i) {
        // Twelve rays stand 30 degrees apart. Each is twice kPi / 22 wide, about 16 degrees, which
        // leaves gaps of about 14.
        const float a = turn + static_cast<float>(i) * kPi / 6, da = kPi / 22;
        Fill(img,
             Polygon({c, c, c + std::cos(a - da) * r, c + std::sin(a - da) * r, c + std::cos(a + da) * r,
                      c + std::sin(a + da) * r}),
             FullBox(img), fade, 2);
    }
    Fill(img, Circle(c, c, r * 0.45f), FullBox(img),
         Paint(RadialGradient(c, c, r * 0.45f, WithAlpha(kWhite, 0.9f * strength), WithAlpha(Hex("#fff3a0"), 0.0f))),
         2);
    return img;
}

// Sparkles around the chest; `phase` (0..1, one loop) makes each one swell and fade in turn.
Image SparkleBurst(int size, float phase = 0.0f) {
    Image img(size, size, {1, 1, 1, 0});
    // Every call starts from the same seed, so the sparkles keep their places from frame to frame
    // and only their size follows `phase`. Each sparkle takes four numbers in a set order; a draw
    // added, dropped or made to depend on `phase` would shift all those after it.
    Random random(13);
    const float s = static_cast<float>(size);
    for (int i = 0; i < 14; ++i) {
        const float a = random.Uniform(0, 2 * kPi), d = random.Uniform(0.18f, 0.46f) * s;
        const float own = random.Uniform(0, 1);
        // `own` gives each sparkle its own place in the cycle. The sine has the same value at
        // phase 0 and 1, so the loop closes.
        const float pulse = 0.5f + 0.5f * std::sin(2 * kPi * (phase + own));
        // The pulse scales the radius between 0.35 and 1, so a sparkle shrinks but never vanishes.
        const float r = random.Uniform(0.03f, 0.075f) * s * (0.35f + 0.65f * pulse);
        const float x = s / 2 + std::cos(a) * d, y = s / 2 + std::sin(a) * d;
        Fill(img, Sparkle(x, y, r * 1.6f), FullBox(img), WithAlpha(Hex("#fff7c2"), 0.55f), 2);
        Fill(img, Sparkle(x, y, r), FullBox(img), i % 3 == 0 ? Hex("#ffffff") : Hex("#ffe066"));
    }
    return img;
}

// The banner under a popup's title.
Image Ribbon(int width, int height) {
    Image img(width, height, {1, 1, 1, 0});
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const Color red = Hex("#ff5a4e"), dark = Hex("#b52a3a");
    // The tails behind the face, each with a notch at its outer end and a fold at the face.
    Fill(img, Polygon({0, h * 0.3f, w * 0.16f, h * 0.3f, w * 0.16f, h * 0.86f, 0, h * 0.86f, w * 0.06f, h * 0.58f}),
         FullBox(img), Shade(red, 0.78f));
    // The left tail mirrored, with every x replaced by w - x. A change to one tail or fold has to
    // be repeated on the other.
    Fill(img, Polygon({w, h * 0.3f, w * 0.84f, h * 0.3f, w * 0.84f, h * 0.86f, w, h * 0.86f, w * 0.94f, h * 0.58f}),
         FullBox(img), Shade(red, 0.78f));
    Fill(img, Polygon({w * 0.16f, h * 0.86f, w * 0.1f, h * 0.72f, w * 0.16f, h * 0.72f}), FullBox(img), dark);
    Fill(img, Polygon({w * 0.84f, h * 0.86f, w * 0.9f, h * 0.72f, w * 0.84f, h * 0.72f}), FullBox(img), dark);
    // The face starts at 0.1 w while the tails run in to 0.16 w, so it covers their inner ends, by
    // about 38 pixels at a width of 640.
    const Sdf face = RoundRect(w * 0.1f, h * 0.12f, w * 0.9f, h * 0.74f, h * 0.12f);
    Shadow(img, face, FullBox(img), 0, 5, 8, kShadow);
    Lit(img, face, Shade(red, 1.15f), Shade(red, 0.9f), h * 0.12f, h * 0.74f);
    Fill(img, RoundRect(w * 0.14f, h * 0.17f, w * 0.86f, h * 0.3f, h * 0.06f), FullBox(img), WithAlpha(kWhite, 0.25f),
         1.5f);
    Outline(img, face, FullBox(img), 3, dark);
    return img;
}

Image PlayIcon(int size) {
    Image img(size, size, {1, 1, 1, 0});
    const float s = static_cast<float>(size);
    Fill(img, RoundRect(s * 0.04f, s * 0.16f, s * 0.96f, s * 0.84f, s * 0.16f), FullBox(img), kWhite);
    // The triangle's box is centred at 0.55 of the width but its centre of gravity lies at 0.49,
    // which makes it look centred on the plate.
    Fill(img, Polygon({s * 0.38f, s * 0.3f, s * 0.72f, s * 0.5f, s * 0.38f, s * 0.7f}), FullBox(img), Hex("#1f8fe0"));
    return img;
}

// ---- [SECTION] reward items and cards

Image RewardPanel(int width, int height) {
    Image img(width, height, {1, 1, 1, 0});
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const Sdf body = RoundRect(12, 10, w - 12, h - 22, 48);
    Shadow(img, body, FullBox(img), 0, 10, 16, {0.08f, 0.1f, 0.18f, 0.35f});
    // The darker slab ends 6 pixels below the body painted over it, and that strip reads as the
    // panel's thickness.
    Fill(img, RoundRect(12, 16, w - 12, h - 16, 48), FullBox(img), Hex("#6b3fc4"));
    Lit(img, body, Hex("#8f63f0"), Hex("#5a33b0"), 10, h - 22);
    // Inset by 22 pixels from the body on all four sides, which leaves an even purple rim. The
    // margins are fixed pixels and do not scale with the panel.
    const Sdf inner = RoundRect(34, 32, w - 34, h - 44, 34);
    Lit(img, inner, Hex("#fff9ee"), Hex("#f3e6ff"), 32, h - 44);
    Outline(img, inner, FullBox(img), 4, Hex("#c9b2f5"));
    return img;
}

Image ItemPlate(int size) {
    Image img(size, size, {1, 1, 1, 0});
    const float s = static_cast<float>(size);
    const Sdf plate = RoundRect(s * 0.06f, s * 0.06f, s * 0.94f, s * 0.94f, s * 0.2f);
    Shadow(img, plate, FullBox(img), 0, 4, 6, kShadow);
    Lit(img, plate, Hex("#7fd0ff"), Hex("#3a86e0"), s * 0.06f, s * 0.94f);
    Fill(img, RoundRect(s * 0.12f, s * 0.1f, s * 0.88f, s * 0.4f, s * 0.14f), FullBox(img), WithAlpha(kWhite, 0.22f),
         1.5f);
    Outline(img, plate, FullBox(img), s * 0.025f, Hex("#2a63b8"));
    return img;
}

Image BigCoin(int size) {
    Image img(size, size, {1, 1, 1, 0});
    const float s = static_cast<float>(size);
    Coin(img, s * 0.36f, s * 0.58f, s * 0.26f);
    // The larger coin comes second and overlaps the smaller one behind it.
    Coin(img, s * 0.62f, s * 0.48f, s * 0.3f);
    return img;
}

Image BigDiamond(int size) {
    Image img(size, size, {1, 1, 1, 0});
    const float s = static_cast<float>(size);
    Gem(img, s * 0.3f, s * 0.62f, s * 0.42f);
    Gem(img, s * 0.58f, s * 0.48f, s * 0.7f);
    Fill(img, Sparkle(s * 0.84f, s * 0.2f, s * 0.1f), FullBox(img), kWhite);
    return img;
}

// The frame of a skin-piece card: a thick rim of the grade's colour with a gem on top.
Image CardFrame(int width, int height, Color rim) {
    Image img(width, height, {1, 1, 1, 0});
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // The rim's thickness follows the width alone, so it is equal on all sides: about 13 pixels
    // for a card 190 wide.
    const float t = w * 0.07f;
    const Sdf outer = RoundRect(4, 10, w - 4, h - 4, w * 0.12f);
    const Sdf hole = RoundRect(4 + t, 10 + t, w - 4 - t, h - 4 - t, w * 0.07f);
    // Cutting out the hole leaves the middle of the card transparent, so a picture placed behind
    // the frame shows through.
    const Sdf ring = Subtract(outer, hole);
    Shadow(img, ring, FullBox(img), 0, 3, 4, kShadow);
    Lit(img, ring, Shade(rim, 1.3f), Shade(rim, 0.8f), 10, h - 4);
    Outline(img, outer, FullBox(img), 2, Shade(rim, 0.55f));
    Outline(img, hole, FullBox(img), 2, Shade(rim, 0.6f));
    const float cx = w / 2;
    // The gem spans y = 0 to 28 while the rim starts at y = 10. That top margin is what lets the
    // gem stand out above the card without being clipped.
    const Sdf gem = Polygon({cx, 0, cx + w * 0.1f, 14, cx, 28, cx - w * 0.1f, 14});
    Fill(img, gem, FullBox(img), Shade(rim, 1.45f));
    Outline(img, gem, FullBox(img), 2, Shade(rim, 0.55f));
    return img;
}

Image CountPill(int width, int height) {
    Image img(width, height, {1, 1, 1, 0});
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // The corner radius is half the inner height, 26 for a pill 56 high, which makes both ends
    // full half circles.
    Fill(img, RoundRect(2, 2, w - 2, h - 2, (h - 4) / 2), FullBox(img), WithAlpha(Hex("#2a1f4a"), 0.78f));
    return img;
}

// ---- [SECTION] welcome pack

Image WelcomePack(int size) {
    Image img(size, size, {1, 1, 1, 0});
    const float s = static_cast<float>(size);
    const Color box = Hex("#8a4cf0"), ribbon = Hex("#ffcf3a");
    // Diamonds heaped over the open box.
    Gem(img, s * 0.32f, s * 0.36f, s * 0.28f);
    Gem(img, s * 0.68f, s * 0.36f, s * 0.28f);
    // The middle diamond is the largest and is painted after its neighbours, so it stands in
    // front.
    Gem(img, s * 0.5f, s * 0.28f, s * 0.38f);
    // The box has to follow the gems: the side ones reach down to 0.47 of the size, past the top
    // of the box's edge at 0.42, and their tips are hidden by it.
    const Sdf body = RoundRect(s * 0.16f, s * 0.48f, s * 0.84f, s * 0.92f, s * 0.05f);
    Shadow(img, body, FullBox(img), 0, 6, 10, kShadow);
    Lit(img, body, Shade(box, 1.15f), Shade(box, 0.8f), s * 0.48f, s * 0.92f);
    Lit(img, RoundRect(s * 0.1f, s * 0.42f, s * 0.9f, s * 0.56f, s * 0.04f), Shade(box, 1.35f), Shade(box, 0.95f),
        s * 0.42f, s * 0.56f);
    // Painted after body and edge so that the ribbon crosses both without a break.
    Lit(img, RoundRect(s * 0.44f, s * 0.42f, s * 0.56f, s * 0.92f, 4), Shade(ribbon, 1.1f), Shade(ribbon, 0.85f),
        s * 0.42f, s * 0.92f);
    Outline(img, body, FullBox(img), 3, Shade(box, 0.6f));
    Fill(img, Sparkle(s * 0.16f, s * 0.2f, s * 0.07f), FullBox(img), kWhite);
    Fill(img, Sparkle(s * 0.86f, s * 0.16f, s * 0.05f), FullBox(img), kWhite);
    return img;
}


Image ChosenFrame(int size) {
    Image img(size, size, {1, 1, 1, 0});
    const float s = static_cast<float>(size);
    // The opening begins 12 pixels in, so at 224 pixels it is 200 wide, the size at which the game
    // pictures are drawn below.
    const Sdf ring = Subtract(RoundRect(2, 2, s - 2, s - 2, s * 0.2f), RoundRect(12, 12, s - 12, s - 12, s * 0.16f));
    Fill(img, ring, FullBox(img), Paint(LinearGradient(0, 0, Hex("#7dff9a"), 0, s, Hex("#12c25a"))));
    return img;
}

Image CheckBack(int size) {
    Image img(size, size, {1, 1, 1, 0});
    const float s = static_cast<float>(size);
    Shadow(img, Circle(s / 2, s / 2, s * 0.42f), FullBox(img), 0, 2, 3, kShadow);
    // Check uses the same centre and radius, and both are drawn at 64 pixels, so the green disc
    // covers this white one when the two are stacked.
    Fill(img, Circle(s / 2, s / 2, s * 0.42f), FullBox(img), kWhite);
    Outline(img, Circle(s / 2, s / 2, s * 0.42f), FullBox(img), s * 0.05f, Hex("#b8c2cc"));
    return img;
}

Image Check(int size) {
    Image img(size, size, {1, 1, 1, 0});
    const float s = static_cast<float>(size);
    Fill(img, Circle(s / 2, s / 2, s * 0.42f), FullBox(img), Hex("#12c25a"));
    // The two strokes share the point (0.45, 0.66), where their round ends form the elbow. The
    // union paints them as one shape, so the overlap gets no second coat.
    Fill(img,
         Union(Capsule(s * 0.3f, s * 0.52f, s * 0.45f, s * 0.66f, s * 0.06f),
               Capsule(s * 0.45f, s * 0.66f, s * 0.72f, s * 0.36f, s * 0.06f)),
         FullBox(img), kWhite);
    return img;
}

}  // namespace

// ---- [SECTION] the list

std::vector<Picture> DrawChestPictures(const Glyphs& /*glyphs*/) {
    std::vector<Picture> out;
    AddChestFrames(out);
    const std::string w = "UIRes/WZRes/";
    // Entries name a path and an image and leave the other Picture fields at their defaults: no
    // tiling, no repeat, no mipmaps and no nine-slice border.
    out.push_back({w + "bonus/title", Ribbon(640, 170)});
    out.push_back({w + "bonus/glow", Glow(420)});
    // Uses the default phase 0, so this still equals frame 0 of the sparkle loop drawn below.
    out.push_back({w + "bonus/sparkle", SparkleBurst(360)});
    // The two opening effects as looping frame sequences: the rays turn by one ray spacing,
    // the sparkles twinkle.
    for (int k = 0; k < kFrames; ++k) {
        // Stops at 7/8, because a full step of kPi / 6 would put the rays back exactly where frame
        // 0 has them. Each frame turns them by 3.75 degrees.
        const float t = static_cast<float>(k) / kFrames;
        // Drawn at 0.45 of the strength of the still glow above.
        out.push_back({"Anim/baoxiang_eff/glow_" + std::to_string(k), Glow(420, t * kPi / 6, 0.45f)});
        out.push_back({"Anim/baoxiang_eff/sparkle_" + std::to_string(k), SparkleBurst(360, t)});
    }
    out.push_back({w + "bonus/video", PlayIcon(56)});
    out.push_back({w + "congrats/panel", RewardPanel(700, 820)});
    out.push_back({w + "congrats/plate", ItemPlate(210)});
    out.push_back({w + "congrats/coin", BigCoin(140)});
    out.push_back({w + "congrats/diamond", BigDiamond(140)});
    // The three grades differ in nothing but the rim colour, from which CardFrame derives all its
    // tones.
    out.push_back({w + "card/jinse", CardFrame(190, 230, Hex("#ffc32e"))});
    out.push_back({w + "card/zise", CardFrame(190, 230, Hex("#b15cff"))});
    out.push_back({w + "card/lanse", CardFrame(190, 230, Hex("#3a9cff"))});
    out.push_back({w + "card/count", CountPill(150, 56)});
    out.push_back({w + "liBao/pack", WelcomePack(360)});
    for (const GameArt& game : Games()) {
        out.push_back({w + "UiChooseGame/choose_" + game.key, GamePicture(game, 200)});
        // The same index picks the name in the path and the drawing, so the order of `skins`
        // decides which piece a name gets. At 150 by 180 a piece fits the opening of a card frame,
        // about 155 by 189 pixels.
        for (std::size_t i = 0; i < game.skins.size(); ++i)
            out.push_back({w + "pieces/piece_" + game.skins[i], SkinPiece(game, static_cast<int>(i), 150, 180)});
    }
    out.push_back({w + "UiChooseGame/frame_on", ChosenFrame(224)});
    out.push_back({w + "UiChooseGame/check_bg", CheckBack(64)});
    out.push_back({w + "UiChooseGame/check", Check(64)});
    return out;
}

}  // namespace assetgen
