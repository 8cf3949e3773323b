#pragma once
// AdFilterFirstNoShow: refuses the first N offers (N from the remote configuration once it
// is known). Record: offers seen so far.

#include <cstdint>
#include <string>

#include "sdk/IAdFilter.h"

namespace sdk {

class AdFilterFirstNoShow : public IAdFilter {
public:
    AdFilterFirstNoShow(const std::string& key, std::string abName, std::string abKey, std::int32_t defaultValue,
                        bool needResetEverDay);
    bool Filter(AdPosition& ad) override;
    void OnShow(AdPosition&) override {}
    std::string GetRecordKey() const override { return _key; }
    void Reset() override;

private:
    std::string _key, _abName, _abKey;
    std::int32_t _firstNoShowTimes;
    bool _needResetEverDay;
};

}  // namespace sdk
