// PanelArt: the pictures of the developer panel (its row buttons, tool buttons and number
// fields) and of the two information popups, the redeem instructions and the skin rules.

#include "Art.h"

namespace assetgen {

namespace {

const Color kClear{1, 1, 1, 0};

// A flat rounded bar with a lighter top half and a darker rim: the panel is a tool, not a
// screen of the game, so its buttons stay plain.
Image FlatButton(int width, int height, Color base) {
    Image img(width, height, kClear);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const Sdf bar = RoundRect(2, 2, w - 2, h - 2, h * 0.22f);
    Fill(img, bar, FullBox(img), Paint(LinearGradient(0, 0, Shade(base, 1.15f), 0, h, Shade(base, 0.9f))));
    Outline(img, bar, FullBox(img), 2, Shade(base, 0.7f));
    return img;
}

// A white number field with a grey frame.
Image Field(int width, int height) {
    Image img(width, height, kClear);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const Sdf box = RoundRect(2, 2, w - 2, h - 2, 10);
    Fill(img, box, FullBox(img), Hex("#ffffff"));
    Outline(img, box, FullBox(img), 3, Hex("#9aa6b4"));
    return img;
}

// An information popup: a white card with a coloured header band and, below it, a sunken
// area the long text scrolls in.
Image InfoPanel(int width, int height, Color header) {
    Image img(width, height, kClear);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const Sdf body = RoundRect(14, 10, w - 14, h - 26, 40);
    Shadow(img, body, FullBox(img), 0, 10, 16, {0.08f, 0.1f, 0.18f, 0.35f});
    Fill(img, body, FullBox(img), Paint(LinearGradient(0, 10, Hex("#ffffff"), 0, h - 26, Hex("#eef1f7"))));
    const float band = 120;
    Fill(img, Intersect(body, RoundRect(0, 0, w, 10 + band, 0)), RectBox(14, 10, w - 14, 10 + band),
         Paint(LinearGradient(0, 10, Shade(header, 1.12f), 0, 10 + band, Shade(header, 0.92f))));
    Fill(img, RoundRect(44, 26, w - 44, 40, 7), RectBox(44, 26, w - 44, 40), WithAlpha(Hex("#ffffff"), 0.3f), 1.5f);
    // The text area: a pale inset between the header and the buttons.
    const Sdf inset = RoundRect(44, 10 + band + 30, w - 44, h - 190, 22);
    Fill(img, inset, FullBox(img), Hex("#f6f8fc"));
    Outline(img, inset, FullBox(img), 3, Hex("#dde2ec"));
    return img;
}

}  // namespace

std::vector<Picture> DrawPanelPictures(const Glyphs& /*glyphs*/) {
    std::vector<Picture> out;
    out.push_back({"UIRes/test/btn_row", FlatButton(384, 60, Hex("#3a6fd8")), false});
    out.push_back({"UIRes/test/btn_tool", FlatButton(280, 60, Hex("#e0a020")), false});
    out.push_back({"UIRes/test/btn_close", FlatButton(280, 64, Hex("#d8435a")), false});
    out.push_back({"UIRes/test/field", Field(200, 60), false});
    out.push_back({"UIRes/info/panel_instructions", InfoPanel(620, 1000, Hex("#12bbff")), false});
    out.push_back({"UIRes/info/panel_rules", InfoPanel(620, 1000, Hex("#9965fd")), false});
    return out;
}

}  // namespace assetgen
