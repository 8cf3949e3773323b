#pragma once
// The ad moments the game names: interstitial moments and reward-video offers. A moment's
// member name is the adsName of its configured position.

#include <cstdint>

namespace sdk {

enum class FullAdsType : std::int32_t { noDouble = 0, noGetBox = 1 };

enum class RewardAdsType : std::int32_t {
    doubleDollar = 0,
    getExtraBox = 1,
    getExtraSkin = 2,
    reduceTime = 3,
    useTool = 4,
    giftAD = 5,
};

const char* ToString(FullAdsType type);
const char* ToString(RewardAdsType type);

}  // namespace sdk
