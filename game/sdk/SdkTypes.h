#pragma once
// The SDK layer's event kinds and listener types.

#include <cstdint>

#include "sdk/Action.h"

namespace sdk {

// Ad events reported by the native side for a position.
enum class AdType : std::int32_t { AdShow = 0, AdReward = 1, AdClose = 2, AdFail = 3, AdClick = 4 };

// Kinds of referral ("fission") notifications.
enum class ShareType : std::int32_t { RewardAnim = 0, IconAnim = 1, StateChage = 2 };

// A remote configuration arrived; isCache: it came from the native side's cache.
using AbAction = Action<void(bool isCache)>;
using AdAction = Action<void(AdType type)>;
using ShareAction = Action<void(ShareType shareType, std::int32_t rewardType, double rewardVal, std::int32_t animType,
                                bool shareSwitchOpen, bool crossSwitchOpen, double withdrawBalance)>;
// Answers whether the player is a VIP (who sees no ads).
using VipAction = Action<bool()>;

const char* ToString(AdType type);

}  // namespace sdk
