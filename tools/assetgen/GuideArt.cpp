// GuideArt: the pictures of the redeem tutorial, both drawn as nine-slice sprites so that
// they fit any control and any text.
//
//   UIRes/guide/frame   the see-through frame laid over the control shown: a glowing rounded
//                       rim, transparent inside, the tutorial's dark veil in the corners
//                       outside the rim (the overlay continues that veil over the rest of the
//                       screen with four plain rectangles of the same colour)
//   UIRes/guide/tip     the tip bubble: a cream panel with a golden rim and a soft shadow
//
// The hand is the flying gift's hint hand (UIRes/gift/hand), so both hints point alike.

#include "Art.h"
#include "UiShapes.h"

namespace assetgen {

namespace {

// The veil over the rest of the screen; UIGuide.json's four dark rectangles use it too.
const Color kVeil = {0.0f, 0.0f, 0.0f, 0.72f};
const Color kRim = Hex("#ffd84a");
const Color kRimDeep = Hex("#f29b16");

Image DrawFrame(int size, float radius, float rim) {
    const float s = static_cast<float>(size);
    Image img(size, size, {1, 1, 1, 0});
    const Sdf outer = RoundRect(0, 0, s, s, radius);
    const Sdf inner = RoundRect(rim, rim, s - rim, s - rim, radius - rim);
    // The veil only where the rounded corner leaves the square.
    Fill(img, Subtract(RoundRect(-2, -2, s + 2, s + 2, 0), outer), FullBox(img), kVeil);
    // The rim, lit from above, and a soft glow just inside it.
    Fill(img, Subtract(outer, inner), FullBox(img), Paint(LinearGradient(0, 0, kRim, 0, s, kRimDeep)));
    const float glow = rim + 5;
    Fill(img, Subtract(inner, RoundRect(glow, glow, s - glow, s - glow, radius - glow)), FullBox(img),
         WithAlpha(kRim, 0.3f), 2.0f);
    return img;
}

Image DrawTip(int size) {
    const float s = static_cast<float>(size);
    Image img(size, size, {1, 1, 1, 0});
    const Sdf body = RoundRect(6, 4, s - 6, s - 10, 28);
    Shadow(img, body, FullBox(img), 0, 4, 5, kUiShadow);
    Fill(img, body, FullBox(img), Paint(LinearGradient(0, 0, Hex("#fffaf0"), 0, s, Hex("#fbe9c4"))));
    Outline(img, body, FullBox(img), 4, kRimDeep);
    return img;
}

}  // namespace

std::vector<Picture> DrawGuidePictures(const Glyphs&) {
    std::vector<Picture> out;
    Picture frame{"UIRes/guide/frame", DrawFrame(64, 22, 6)};
    frame.border = {24, 24, 24, 24};
    out.push_back(std::move(frame));
    Picture tip{"UIRes/guide/tip", DrawTip(112)};
    tip.border = {44, 44, 44, 44};
    out.push_back(std::move(tip));
    return out;
}

}  // namespace assetgen
