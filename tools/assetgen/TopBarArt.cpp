// TopBarArt: the pictures of the top bar, the coin and diamond icons of the flights and the tip bubble.

#include "Art.h"

namespace assetgen {

std::vector<Picture> DrawTopBarPictures(const Glyphs& /*glyphs*/) { return {}; }

}  // namespace assetgen
