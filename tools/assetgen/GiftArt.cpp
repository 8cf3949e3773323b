// GiftArt: the pictures of the flying gift, its bird and its popup.

#include "Art.h"

namespace assetgen {

std::vector<Picture> DrawGiftPictures(const Glyphs& /*glyphs*/) { return {}; }

}  // namespace assetgen
