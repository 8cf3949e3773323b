#pragma once
// FullAd: an interstitial position, shown only when its filters allow.

#include "sdk/AdPosition.h"

namespace sdk {

class FullAd : public AdPosition {
public:
    using AdPosition::AdPosition;

    std::string LogTag() const override { return Tag("[FullAd,name:"); }
    bool CheckFilter4Load() override { return VipAllows(); }
    FullAd& AddAdFilter(std::initializer_list<std::shared_ptr<IAdFilter>> filters) {
        AdPosition::AddAdFilter(filters);
        return *this;
    }

    bool PreShow();
    // Filters, then the native show; true (and the show counted) when the native side showed it.
    bool CheckShow(SdkCallback sdkCallback, const AdEvent* adEvent);
    static std::int32_t GetFullAdTimes();
};

}  // namespace sdk
