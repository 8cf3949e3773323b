// ChestArt: the pictures of the chests, the reward cards, the welcome pack and the game choice.

#include "Art.h"

namespace assetgen {

std::vector<Picture> DrawChestPictures(const Glyphs& /*glyphs*/) { return {}; }

}  // namespace assetgen
