#pragma once
// OpenAd: the opening ad; its filters are asked when it is prepared at start-up.

#include "sdk/AdPosition.h"

namespace sdk {

class OpenAd : public AdPosition {
public:
    using AdPosition::AdPosition;

    std::string LogTag() const override { return Tag("[OpenAd,name:"); }
    bool CheckFilter4Load() override { return CheckFilter4Show(); }
    OpenAd& AddAdFilter(std::initializer_list<std::shared_ptr<IAdFilter>> filters) {
        AdPosition::AddAdFilter(filters);
        return *this;
    }

    bool PreShow();
    // Only after a successful PreShow; the filters are not asked again.
    bool CheckShow(SdkCallback sdkCallback, const AdEvent* adEvent);

private:
    bool _hasLoadOpen = false;
};

}  // namespace sdk
