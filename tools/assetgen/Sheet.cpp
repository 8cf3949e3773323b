// The list of all pictures and the contact sheet that shows them.

#include <algorithm>

#include "Art.h"

namespace assetgen {

namespace {

// Collects the map, slider, background and digit pictures into one list, and lays out a list of
// pictures on a single sheet for viewing. DrawAllPictures fixes the paths and sizes;
// DrawContactSheet takes any such list and splits it by width into a grid of small pictures and
// full-width rows for the wide ones. The background size below is shared by both: one draws with
// it, the other takes the row's proportions from it.
constexpr int kBackgroundWidth = 1638;  // one picture width of the scrolling background
constexpr int kBackgroundHeight = 1024;
const std::string kTexture = "Prefab/MapPrefab/texture/";

// Paints 12 pixel squares counted from the cell's own corner, so every cell shows the same
// pattern. Offset (13, 5) gives 1 + 0, the darker grey; (13, 13) gives 1 + 1, the lighter one.
void Checker(Image& img, int x0, int y0, int w, int h) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            img.Blend(x, y, ((x - x0) / 12 + (y - y0) / 12) % 2 ? Hex("#d9dde3") : Hex("#eef0f3"), 1);
}

}  // namespace

std::vector<Picture> DrawAllPictures(const std::vector<std::string>& obstacleImgs, const Glyphs& glyphs) {
    std::vector<Picture> out;
    out.push_back({kTexture + "plan", DrawTile(128), false});
    out.push_back({kTexture + "wuDing", DrawRoof(256), false});
    out.push_back({kTexture + "di", DrawGround(256), false});
    // The name both selects the drawing and ends the path, so a name listed twice yields two
    // entries with the same path.
    for (const std::string& img : obstacleImgs) out.push_back({kTexture + img, DrawObstacle(img, 256), false});
    // The file name is the colour's position in WallColors(), so reordering that list changes
    // which slider has which number.
    for (std::size_t i = 0; i < WallColors().size(); ++i)
        out.push_back({"huaKuaiImg/" + std::to_string(i), DrawSlider(Hex(WallColors()[i]), 256), false});
    for (const Theme& theme : Themes()) {
        const std::string t = std::to_string(theme.index);
        out.push_back({"uiBgImg/" + t, DrawBackground(theme, kBackgroundWidth, kBackgroundHeight), true});
        Picture ground{"uiBgImg/" + t + "-plan", DrawGroundPlan(theme, 512), true, true};
        ground.mipmapped = true;
        out.push_back(std::move(ground));
        out.push_back({"uiBgImg/" + t + "-tree", DrawDecoration(theme, 0, 256), false});
        // Kind 0 is the tree stored above under its own name, so the numbered decorations start at
        // 1.
        for (int kind = 1; kind < kDecorationKinds; ++kind)
            out.push_back({"uiBgImg/" + t + "-deco-" + std::to_string(kind), DrawDecoration(theme, kind, 256), false});
    }
    // C++ guarantees that the digit characters are consecutive, which makes this loop valid.
    for (char d = '0'; d <= '9'; ++d) out.push_back({"number/" + std::string(1, d), DrawDigit(glyphs, d, 128), false});
    return out;
}

Image DrawContactSheet(const std::vector<Picture>& pictures, const Glyphs& glyphs) {
    const int cell = 176, label = 34, pad = 14, columns = 9;
    std::vector<const Picture*> small, wide;
    // The lists hold pointers into `pictures`, which must stay unchanged while the sheet is drawn.
    for (const Picture& p : pictures) (p.image.Width() > 1000 ? wide : small).push_back(&p);
    // Rounds up: 9 pictures need 1 row, 10 need 2, and none need 0.
    const int rows = (static_cast<int>(small.size()) + columns - 1) / columns;
    const int width = pad + columns * (cell + pad);
    const int wideW = (width - 3 * pad) / 2;  // two copies side by side fill the sheet width
    // Multiplies before dividing, as 1024 / 1638 alone would be 0 in integers. With 9 columns the
    // sheet is 1724 wide, so a copy is 841 x 525. Every wide picture is stretched to these
    // proportions.
    const int wideH = wideW * kBackgroundHeight / kBackgroundWidth;
    const int height = pad + rows * (cell + label + pad) + static_cast<int>(wide.size()) * (wideH + label + pad);
    Image sheet(width, height, Hex("#ffffff"));
    auto caption = [&](const std::string& text, int x, int y) { glyphs.Draw(sheet, text, 14, x, y, Hex("#3b3f4a")); };
    for (std::size_t i = 0; i < small.size(); ++i) {
        const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        const int x = pad + col * (cell + pad), y = pad + row * (cell + label + pad);
        const Image& src = small[i]->image;
        // Fits the picture into the cell without ever enlarging it: 256 x 256 shrinks by 0.6875 to
        // 176, while 96 x 96 keeps its size and is centred 40 pixels in.
        const float k =
            std::min(1.0f, std::min(static_cast<float>(cell) / src.Width(), static_cast<float>(cell) / src.Height()));
        // A long, thin picture could round down to 0 pixels, so each side is at least 1.
        const int w = std::max(1, static_cast<int>(src.Width() * k)),
                  h = std::max(1, static_cast<int>(src.Height() * k));
        Checker(sheet, x, y, cell, cell);
        sheet.Draw(w == src.Width() ? src : src.Resized(w, h), x + (cell - w) / 2, y + (cell - h) / 2);
        const std::string& path = small[i]->path;
        const std::size_t slash = path.rfind('/');
        // For a path without a slash, npos + 1 wraps to 0, so the folder is empty and the name is
        // the whole path.
        const std::string folder = path.substr(0, slash + 1), name = path.substr(slash + 1);
        // The map texture folder has 25 characters, too many for the cell, so its last part stands
        // for it.
        caption(folder.size() > 22 ? "texture/" : folder, x, y + cell + 14);
        caption(name + "  " + std::to_string(src.Width()) + "x" + std::to_string(src.Height()), x, y + cell + 30);
    }
    int y = pad + rows * (cell + label + pad);
    for (const Picture* p : wide) {
        const Image scaled = p->image.Resized(wideW, wideH);
        sheet.Draw(scaled, pad, y);
        sheet.Draw(scaled, pad + wideW, y);  // the copies touch: any seam would show here
        caption(p->path + "  " + std::to_string(p->image.Width()) + "x" + std::to_string(p->image.Height()) +
                    "  (two copies edge to edge)",
                pad, y + wideH + 18);
        y += wideH + label + pad;
    }
    return sheet;
}

}  // namespace assetgen
