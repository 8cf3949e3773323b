// LotteryArt: the pictures of the diamond lottery and the rating popup.

#include "Art.h"

namespace assetgen {

std::vector<Picture> DrawLotteryPictures(const Glyphs& /*glyphs*/) { return {}; }

}  // namespace assetgen
