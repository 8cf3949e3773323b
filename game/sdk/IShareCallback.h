#pragma once
// IShareCallback: referral ("fission") notifications of the native SDK.

#include <cstdint>

namespace sdk {

class IShareCallback {
public:
    virtual ~IShareCallback() = default;
    virtual void ShowFissionRewardAnimation(std::int32_t rewardType, double rewardVal) = 0;
    virtual void ShowIconAnimation(std::int32_t animType) = 0;
    virtual void OnFissionSwitchStateChange(bool fissionSwitchOpen, bool crossSwitchOpen, double withdrawBalance) = 0;
};

}  // namespace sdk
