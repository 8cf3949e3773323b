// Art: every picture of the box, drawn procedurally. Each picture carries its resource path
// under Resources/ (without the extension), so the writer and the contact sheet share one list.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "Glyphs.h"
#include "Raster.h"

namespace assetgen {

struct Picture {
    std::string path;  // e.g. "Prefab/MapPrefab/texture/tool_crate"
    Image image;
    bool tilesHorizontally = false;  // left and right edge columns continue each other
    // Drawn repeated: written with import settings that make the game sample it repeated
    // ("<path>.import.json").
    bool repeats = false;
    // Seen smaller than drawn (the ground, far away): sampled from mipmaps.
    bool mipmapped = false;
    // A nine-slice sprite: its border in pixels (left, bottom, right, top), written with its
    // import settings; all zero for a plain picture.
    std::array<int, 4> border{};
};

// Wall colours of the four level colour indices; the slider textures use them.
const std::vector<std::string>& WallColors();
// The themes the levels use, with their sky colours.
struct Theme {
    int index;
    const char* sky;
};
const std::vector<Theme>& Themes();

// Shared drawing helper: a shape with a soft drop shadow, a top-lit gradient and a thin rim.
void Piece(Image& img, const Sdf& shape, Box bounds, Color base, float shadow = 1.0f);

// One obstacle texture (square, `size` pixels) for a catalogue img name. Known names get
// their own drawing; any other name gets a neutral crate-like block tinted from the name.
Image DrawObstacle(const std::string& img, int size);
Image DrawSlider(Color wall, int size);
Image DrawTile(int size);
Image DrawRoof(int size);
Image DrawGround(int size);
Image DrawDigit(const Glyphs& glyphs, char digit, int size);
Image DrawBackground(const Theme& theme, int width, int height);
Image DrawGroundPlan(const Theme& theme, int size);
// Decorations standing on the ground of a theme: kind 0 is the tree, 1..3 the others.
Image DrawDecoration(const Theme& theme, int kind, int size);
constexpr int kDecorationKinds = 4;

// All pictures, in a fixed order: tile, roof, ground, obstacle textures (one per img name),
// slider textures, backgrounds, ground plans, decorations, digits.
std::vector<Picture> DrawAllPictures(const std::vector<std::string>& obstacleImgs, const Glyphs& glyphs);

// The interface sprites of the screens (buttons, panels, switches, icons, the loading
// screen's art and the themed top-bar pieces), under "UIRes/", each at its design size.
std::vector<Picture> DrawScreenPictures(const Glyphs& glyphs);

// The economy's interface pictures, one group of screens a file: the top bar, currency
// icons and flights (TopBarArt.cpp), the lottery and rating (LotteryArt.cpp), the chests,
// reward cards, welcome pack and game choice (ChestArt.cpp), the flying gift (GiftArt.cpp).
std::vector<Picture> DrawTopBarPictures(const Glyphs& glyphs);
std::vector<Picture> DrawLotteryPictures(const Glyphs& glyphs);
std::vector<Picture> DrawChestPictures(const Glyphs& glyphs);
std::vector<Picture> DrawGiftPictures(const Glyphs& glyphs);
// The skin page's and the extra-pieces popup's templates (SkinArt.cpp).
std::vector<Picture> DrawSkinPictures(const Glyphs& glyphs);
// The developer panel and the information popups (PanelArt.cpp).
std::vector<Picture> DrawPanelPictures(const Glyphs& glyphs);
// The redeem tutorial's frame and tip bubble (GuideArt.cpp).
std::vector<Picture> DrawGuidePictures(const Glyphs& glyphs);
// The six games' tabs, page backgrounds, currencies, redeem icons and skins (RedeemArt.cpp).
std::vector<Picture> DrawRedeemPictures(const Glyphs& glyphs);

// One sheet with every picture scaled into a labelled cell; the backgrounds are shown as two
// copies side by side so a seam would show.
Image DrawContactSheet(const std::vector<Picture>& pictures, const Glyphs& glyphs);

}  // namespace assetgen
