#pragma once
// The ads configuration file (Config/AdsConfig.json in the packaged data): the game's ad
// positions with their native ids, server ids and, for interstitials, their show filters.
// Members absent from the file keep these defaults; unknown members are ignored.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/JsonRead.h"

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

// Read with the engine's member rule (engine/JsonRead.h): a missing or null member keeps its
// default, a member of the wrong type throws.
inline void from_json(const nlohmann::json& j, AdsFilter& d) {
    engine::ReadMember(j, "type", d.type);
    engine::ReadMember(j, "abKey", d.abKey);
    engine::ReadMember(j, "defaultValue", d.defaultValue);
}
inline void from_json(const nlohmann::json& j, AdsInfo& d) {
    engine::ReadMember(j, "adsName", d.adsName);
    engine::ReadMember(j, "adsId", d.adsId);
    engine::ReadMember(j, "adsServerId", d.adsServerId);
    engine::ReadMember(j, "adsFiletr", d.adsFiletr);
}
inline void from_json(const nlohmann::json& j, Ads& d) {
    engine::ReadMember(j, "serverIdKey", d.serverIdKey);
    engine::ReadMember(j, "adsIntervalKey", d.adsIntervalKey);
    engine::ReadMember(j, "bannerAds", d.bannerAds);
    engine::ReadMember(j, "openAds", d.openAds);
    engine::ReadMember(j, "fullAds", d.fullAds);
    engine::ReadMember(j, "rewardAds", d.rewardAds);
}

}  // namespace sdk
