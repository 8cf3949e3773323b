#pragma once
// The ads configuration file (Config/AdsConfig.json in the packaged data): the game's ad
// positions with their native ids, server ids and, for interstitials, their show filters.
// Members absent from the file keep these defaults; unknown members are ignored.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sdk {

struct AdsFilter {
    // 1: first-no-show filter, 2: count filter; others are ignored.
    std::int32_t type = 0;
    // Remote-configuration member holding the threshold.
    std::string abKey;
    // The threshold until the remote value is known.
    std::int32_t defaultValue = 0;
};

struct AdsInfo {
    // The moment: a member name of FullAdsType or RewardAdsType (any text for banner and opening ad).
    std::string adsName;
    std::int32_t adsId = 0;
    // The position's name, also the key of its filters' records.
    std::string adsServerId;
    std::vector<AdsFilter> adsFiletr;
};

struct Ads {
    // Remote-configuration name of the thresholds and the interval.
    std::string serverIdKey;
    // Remote-configuration member with the minimum seconds between two interstitials.
    std::string adsIntervalKey;
    AdsInfo bannerAds;
    AdsInfo openAds;
    std::vector<AdsInfo> fullAds;
    std::vector<AdsInfo> rewardAds;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AdsFilter, type, abKey, defaultValue)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AdsInfo, adsName, adsId, adsServerId, adsFiletr)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Ads, serverIdKey, adsIntervalKey, bannerAds, openAds, fullAds,
                                                rewardAds)

}  // namespace sdk
