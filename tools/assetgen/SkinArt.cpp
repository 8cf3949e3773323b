// SkinArt: the templates of the skin page and the extra-pieces popup: the page's top band and
// its buttons, the skin card with its picture frame, progress bar and ad button, the popup's
// panel, close button, amount pill and the glow behind the pieces (tinted per grade).

#include <cmath>

#include "Art.h"

namespace assetgen {

namespace {

// Draws the sprites of the skin page and its popup, each from its own small function, and lists
// them under one folder in DrawSkinPictures. The functions begin with the clear image colour
// below, build a body shape and paint shadow, gradient, gloss and rim in that order, as far as the
// piece has them. Bar serves several sprites with different sizes and colours. No text is drawn.
const Color kClear{1, 1, 1, 0};

Image Card(int width, int height) {
    Image img(width, height, kClear);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // The margin is 14 below but 6 above, because the shadow is shifted down by 6 and blurred. A
    // tighter bottom inset would cut it off at the image edge.
    const Sdf body = RoundRect(8, 6, w - 8, h - 14, 28);
    Shadow(img, body, FullBox(img), 0, 6, 10, {0.1f, 0.08f, 0.2f, 0.35f});
    Fill(img, body, FullBox(img), Paint(LinearGradient(0, 6, Hex("#fffaf0"), 0, h - 14, Hex("#f1e6ff"))));
    Outline(img, body, FullBox(img), 4, Hex("#b89be8"));
    return img;
}

Image IconFrame(int size) {
    Image img(size, size, kClear);
    const float s = static_cast<float>(size);
    const Sdf frame = RoundRect(4, 4, s - 4, s - 4, s * 0.16f);
    // The gradient's centre is above the middle, at (90, 72) for size 180, so the light seems to
    // come from the top.
    Fill(img, frame, FullBox(img), Paint(RadialGradient(s / 2, s * 0.4f, s * 0.7f, Hex("#fff3c4"), Hex("#f3b54a"))));
    Outline(img, frame, FullBox(img), 5, Hex("#c9822a"));
    return img;
}

// The radius h / 2 - 2 is half of the height left by the 2 pixel insets, so the ends are full half
// circles: 18 for a height of 40. The insets and the radius have to change together.
Image Bar(int width, int height, Color top, Color bottom, Color rim) {
    Image img(width, height, kClear);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const Sdf bar = RoundRect(2, 2, w - 2, h - 2, h / 2 - 2);
    Fill(img, bar, FullBox(img), Paint(LinearGradient(0, 0, top, 0, h, bottom)));
    Outline(img, bar, FullBox(img), 3, rim);
    return img;
}

// All tones come from `base` through Shade, so one colour restyles the whole button. The gloss
// goes on before the outline, which keeps the rim's colour even.
Image Button(int width, int height, Color base) {
    Image img(width, height, kClear);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const Sdf body = RoundRect(4, 4, w - 4, h - 10, h * 0.3f);
    Shadow(img, body, FullBox(img), 0, 5, 4, WithAlpha(Shade(base, 0.5f), 0.6f));
    Fill(img, body, FullBox(img), Paint(LinearGradient(0, 4, Shade(base, 1.2f), 0, h - 10, Shade(base, 0.88f))));
    Fill(img, RoundRect(16, 10, w - 16, h * 0.36f, h * 0.12f), FullBox(img), WithAlpha(Hex("#ffffff"), 0.3f));
    Outline(img, body, FullBox(img), 3, Shade(base, 0.65f));
    return img;
}

// A round button with an arrow pointing left.
Image Back(int size) {
    Image img(size, size, kClear);
    const float s = static_cast<float>(size);
    Fill(img, Circle(s / 2, s / 2, s / 2 - 3), FullBox(img), Hex("#7b5cd6"));
    // The three strokes meet near (0.34 s, 0.5 s), the arrow's tip. They are joined first and
    // filled once as a single white shape.
    Fill(img,
         Union(Capsule(s * 0.34f, s * 0.5f, s * 0.56f, s * 0.3f, s * 0.07f),
               Union(Capsule(s * 0.34f, s * 0.5f, s * 0.56f, s * 0.7f, s * 0.07f),
                     Capsule(s * 0.36f, s * 0.5f, s * 0.7f, s * 0.5f, s * 0.07f))),
         FullBox(img), Hex("#ffffff"));
    return img;
}

// A round button with a question mark's dot and stroke: the rules.
Image Rules(int size) {
    Image img(size, size, kClear);
    const float s = static_cast<float>(size);
    Fill(img, Circle(s / 2, s / 2, s / 2 - 3), FullBox(img), Hex("#f0a030"));
    // The dot's top is at 0.67 s and the stroke's line ends at 0.56 s, so a gap stays between
    // them.
    Fill(img, Circle(s / 2, s * 0.74f, s * 0.07f), FullBox(img), Hex("#ffffff"));
    Fill(img, Capsule(s / 2, s * 0.3f, s / 2, s * 0.56f, s * 0.07f), FullBox(img), Hex("#ffffff"));
    return img;
}

// The radius s / 2 - 3 leaves a 3 pixel margin for the softened edge, as on the other round
// buttons here. The cross runs from 0.32 s to 0.68 s both ways, so it is centred.
Image Close(int size) {
    Image img(size, size, kClear);
    const float s = static_cast<float>(size);
    Fill(img, Circle(s / 2, s / 2, s / 2 - 3), FullBox(img), Hex("#e05570"));
    Fill(img,
         Union(Capsule(s * 0.32f, s * 0.32f, s * 0.68f, s * 0.68f, s * 0.07f),
               Capsule(s * 0.68f, s * 0.32f, s * 0.32f, s * 0.68f, s * 0.07f)),
         FullBox(img), Hex("#ffffff"));
    return img;
}

// Built like Card but with a larger shadow, shifted by 10 and blurred more, hence the wider bottom
// margin of 24.
Image Popup(int width, int height) {
    Image img(width, height, kClear);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const Sdf body = RoundRect(12, 10, w - 12, h - 24, 44);
    Shadow(img, body, FullBox(img), 0, 10, 16, {0.08f, 0.06f, 0.18f, 0.4f});
    Fill(img, body, FullBox(img), Paint(LinearGradient(0, 10, Hex("#6b4fd0"), 0, h - 24, Hex("#3a2a86"))));
    Outline(img, body, FullBox(img), 5, Hex("#c8b4ff"));
    return img;
}

// A white star burst that fades outwards; the template tints it per grade.
Image Glow(int size) {
    Image img(size, size, kClear);
    const float s = static_cast<float>(size), c = s / 2;
    // The colour is computed per pixel. The image stays pure white and only alpha varies, so
    // multiplying by a tint gives exactly the tint's hue.
    Fill(img, Circle(c, c, c - 2), FullBox(img), [c](float x, float y) {
        const float dx = x - c, dy = y - c;
        const float r = std::sqrt(dx * dx + dy * dy) / c;
        // Makes 12 rays, from 0 between them to 1 on them. The factor must be a whole number, or a
        // seam would show on the left where atan2 jumps from pi to -pi.
        const float rays = 0.5f + 0.5f * std::cos(std::atan2(dy, dx) * 12.0f);
        // Fades to 0 at the rim, and the clamp keeps alpha from going negative beyond it. Halfway
        // out (r = 0.5) a ray has 0.5 * (0.35 + 0.65 * 0.75), about 0.42, and the space between
        // rays 0.175.
        const float a = std::max(0.0f, 1.0f - r) * (0.35f + 0.65f * rays * (1.0f - r * 0.5f));
        return Color{1, 1, 1, a};
    });
    return img;
}

}  // namespace

// The glyphs are not used, since none of these sprites contains text.
std::vector<Picture> DrawSkinPictures(const Glyphs& /*glyphs*/) {
    std::vector<Picture> out;
    const std::string p = "UIRes/WZRes/skinPage/";
    out.push_back({p + "top", Bar(852, 140, Hex("#8a6ae8"), Hex("#5b40c0"), Hex("#4a3399"))});
    out.push_back({p + "back", Back(96)});
    out.push_back({p + "rules", Rules(84)});
    out.push_back({p + "card", Card(800, 220)});
    out.push_back({p + "icon_frame", IconFrame(180)});
    out.push_back({p + "bar_bg", Bar(400, 40, Hex("#d9cdea"), Hex("#c4b5de"), Hex("#9b87c4"))});
    // Has the same size and shape as bar_bg, so the two cover each other exactly when placed at
    // one position.
    out.push_back({p + "bar_fill", Bar(400, 40, Hex("#ffd54a"), Hex("#f29a1f"), Hex("#c8761a"))});
    out.push_back({p + "btn_ad", Button(300, 96, Hex("#35c26b"))});
    out.push_back({p + "popup", Popup(620, 820)});
    out.push_back({p + "close", Close(72)});
    out.push_back({p + "count", Bar(260, 64, Hex("#2a1f66"), Hex("#1c1448"), Hex("#8f7ae0"))});
    out.push_back({p + "glow", Glow(420)});
    return out;
}

}  // namespace assetgen
