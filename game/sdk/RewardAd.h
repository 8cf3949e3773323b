#pragma once
// RewardAd: a reward-video position. A requested video always goes to the native side; the
// position listens to its events from the request until the reward, close or failure.

#include "sdk/AdPosition.h"

namespace sdk {

class RewardAd : public AdPosition {
public:
    RewardAd(std::string name, std::int32_t positionId);

    std::string LogTag() const override { return Tag("[RewardAd,name:"); }
    RewardAd& AddAdFilter(std::initializer_list<std::shared_ptr<IAdFilter>> filters) {
        AdPosition::AddAdFilter(filters);
        return *this;
    }

    bool IsCanShow() { return CheckFilter4Show(); }
    // The offer became visible.
    void PreShow(const AdEvent* adEvent);
    // The player asked for the video; `action` runs when the reward is earned.
    void Load2ShowRewardAd(SdkCallback action, SdkCallback failAction, const AdEvent* adEvent);
    void OnAdAdAction(AdType type);
    static std::int32_t GetRewardAdTimes();

private:
    bool _hasPerShow = false;
    AdAction _listener;
};

}  // namespace sdk
