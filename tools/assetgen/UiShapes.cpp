/*
 * Paints raised buttons and popup panels in layers from back to front over a transparent image:
 * shadow, darker lip, face, then highlights. RaisedShape draws into an image the caller owns, and
 * Button fits that routine to a whole sprite. The two Panel overloads share one drawing path, the
 * shorter one only deriving a colour set from a single header colour. Later fills cover earlier
 * ones, so the order of the calls is what makes the layers.
 */
#include "UiShapes.h"

#include <algorithm>

namespace assetgen {

void RaisedShape(Image& img, float x0, float y0, float x1, float y1, float radius, Color base, float lip,
                 Color shadow) {
    const Color white = Hex("#ffffff");
    // The fills below share this box, so it has to reach past y1 to take in the lip as well as the
    // face.
    const Box box = RectBox(x0, y0, x1, y1 + lip, 16);
    Shadow(img, RoundRect(x0, y0 + lip, x1, y1 + lip, radius), box, 0, 4, 8, shadow);
    Fill(img, RoundRect(x0, y0 + lip, x1, y1 + lip, radius), box, Shade(base, 0.74f));
    Fill(img, RoundRect(x0, y0, x1, y1, radius), box,
         Paint(LinearGradient(0, y0, Shade(base, 1.16f), 0, y1, Shade(base, 0.94f))));
    // The gloss fades out downwards, so it reads as light on the face rather than a stripe.
    const float inset = std::min(radius * 0.5f, (y1 - y0) * 0.12f);
    const float glossBottom = y0 + (y1 - y0) * 0.5f;
    Fill(img, RoundRect(x0 + inset * 2, y0 + inset, x1 - inset * 2, glossBottom, radius * 0.8f), box,
         Paint(LinearGradient(0, y0 + inset, WithAlpha(white, 0.34f), 0, glossBottom, WithAlpha(white, 0.0f))), 1.5f);
}

Image Button(int width, int height, Color base, Color shadow) {
    Image img(width, height, {1, 1, 1, 0});
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float lip = h * 0.08f;
    // At a height of 100 the lip is 8, the face runs from y 6 to 80 and the radius is 37, half the
    // face's 74, so the ends are half circles.
    RaisedShape(img, 8, 6, w - 8, h - 12 - lip, (h - 18 - lip) * 0.5f, base, lip, shadow);
    return img;
}

Image Panel(int width, int height, const PanelColors& colors) {
    Image img(width, height, {1, 1, 1, 0});
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float r = 44;
    const Sdf body = RoundRect(14, 10, w - 14, h - 26, r);
    Shadow(img, body, FullBox(img), 0, 10, 16, {0.08f, 0.1f, 0.18f, 0.35f});
    Fill(img, RoundRect(14, 16, w - 14, h - 20, r), FullBox(img), colors.lip);
    Fill(img, body, FullBox(img), Paint(LinearGradient(0, 10, colors.bodyTop, 0, h - 26, colors.bodyBottom)));
    // The header: the top of the panel in the header colour, with a gloss line.
    const float band = 118;
    // Intersecting with the body keeps the header's top corners rounded while its lower edge stays
    // straight.
    Fill(img, Intersect(body, RoundRect(0, 0, w, 10 + band, 0)), RectBox(14, 10, w - 14, 10 + band),
         Paint(LinearGradient(0, 10, colors.headerTop, 0, 10 + band, colors.headerBottom)));
    Fill(img, RoundRect(40, 24, w - 40, 40, 8), RectBox(40, 24, w - 40, 40), WithAlpha(Hex("#ffffff"), 0.25f), 1.5f);
    // A soft inner frame keeps the body from looking flat.
    Outline(img, RoundRect(30, 10 + band + 18, w - 30, h - 44, 26), FullBox(img), 3, colors.frame);
    return img;
}

Image Panel(int width, int height, Color header) {
    return Panel(
        width, height,
        {Hex("#d9dde6"), Hex("#ffffff"), Hex("#f1f3f8"), Shade(header, 1.12f), Shade(header, 0.95f), Hex("#e4e8f0")});
}

}  // namespace assetgen
