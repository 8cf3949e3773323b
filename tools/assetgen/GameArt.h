// GameArt: the six games of the configuration as drawn everywhere (their palettes, emblems
// and characters), shared by the game choice, the skin pieces and the redeem and skin pages.
#pragma once

#include <vector>

#include "Raster.h"

namespace assetgen {

// One game of the configuration: its picture name, skins and palette.
struct GameArt {
    const char* key;  // the part after "choose_" / "piece_"
    std::vector<const char*> skins;
    Color sky, ground, accent;
    int hat;  // the headgear of its characters
};

// The games in the configuration's order.
const std::vector<GameArt>& Games();

// A shape with a top-lit gradient between two colours.
void Lit(Image& img, const Sdf& shape, Color top, Color bottom, float y0, float y1);
// A five-pointed star centred at (cx, cy) with outer radius r.
Sdf Star(float cx, float cy, float r, float inner = 0.45f, float turn = 0.0f);
// A four-pointed sparkle.
Sdf Sparkle(float cx, float cy, float r);

// A character's head and shoulders, `s` wide, centred at cx with its chin at chinY; `variant`
// is the skin's index within its game.
void Character(Image& img, float cx, float chinY, float s, const GameArt& game, int variant);
// A skin-piece picture: the character on its game's colours, cut like a puzzle piece.
Image SkinPiece(const GameArt& game, int variant, int width, int height);
// The game's emblem scene on a clear ground, filling a square of `size` pixels.
Image GameEmblem(const GameArt& game, int size);
// The picture of a game on its choice button: the emblem on a plate of the game's sky.
Image GamePicture(const GameArt& game, int size);

}  // namespace assetgen
