#pragma once
// AdFilterCount: after a show, lets only every N-th offer through. Record: offers refused
// since the last show, -1 before any show.

#include <cstdint>
#include <string>

#include "sdk/IAdFilter.h"

namespace sdk {

class AdFilterCount : public IAdFilter {
public:
    AdFilterCount(const std::string& key, std::string abName, std::string abKey, std::int32_t defaultValue,
                  bool needResetEverDay);
    bool Filter(AdPosition& ad) override;
    void OnShow(AdPosition& ad) override;
    std::string GetRecordKey() const override { return _key; }
    void Reset() override;

private:
    std::string _key;
    std::int32_t _intervalCount;
    std::string _abName, _abKey;
    bool _needResetEverDay;
};

}  // namespace sdk
