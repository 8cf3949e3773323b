#pragma once
// SdkShare: the referral facade; every request first tells the native side whether sharing
// is allowed (economy switch on and not in review mode).

#include <cstdint>
#include <vector>

#include "sdk/SdkTypes.h"

namespace sdk {

class SdkShare {
public:
    static void CheckShare();
    static void EnterShare(std::int32_t from);
    static void setMainGameAndBaseWithdrawThreshold(std::int32_t mainGameID, double thresholdMoney, double money2Coin);
    static void setFissionGameWithIDs(const std::vector<std::int32_t>& gameIDs);
    static void AddListener(ShareAction action);
    static void RemoveListener(const ShareAction& action);
};

}  // namespace sdk
