#pragma once
// AdFilterVip: refuses every ad while the VIP answer is true.

#include <string>

#include "sdk/IAdFilter.h"
#include "sdk/SdkTypes.h"

namespace sdk {

class AdFilterVip : public IAdFilter {
public:
    explicit AdFilterVip(VipAction isVip) : _isVip(std::move(isVip)) {}
    bool Filter(AdPosition& ad) override;
    void OnShow(AdPosition&) override {}
    std::string GetRecordKey() const override { return "vip"; }
    void Reset() override {}

private:
    VipAction _isVip;
};

}  // namespace sdk
