#pragma once
// BannerAd: the banner position; requested once, then only shown and hidden.

#include "sdk/AdPosition.h"

namespace sdk {

class BannerAd : public AdPosition {
public:
    using AdPosition::AdPosition;

    std::string LogTag() const override { return Tag("[BannerAd,name:"); }
    bool CheckFilter4Load() override { return VipAllows(); }
    BannerAd& AddAdFilter(std::initializer_list<std::shared_ptr<IAdFilter>> filters) {
        AdPosition::AddAdFilter(filters);
        return *this;
    }

    bool PreShow();
    void SetVisible(bool isVisible, const AdEvent* adEvent);

private:
    bool _hasLoading = false;
    bool _hasVisible = false;
};

}  // namespace sdk
