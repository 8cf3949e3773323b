#pragma once
// AdFilterTime: keeps a minimum time between shows (seconds; from the remote configuration
// once it is known). Record: the last show, milliseconds since 1970-01-01 UTC as text. The
// difference is taken absolutely, so a clock moved backwards also counts as time passed.

#include <cstdint>
#include <string>

#include "sdk/IAdFilter.h"

namespace sdk {

class AdFilterTime : public IAdFilter {
public:
    AdFilterTime(const std::string& key, std::string abName, std::string abKey, std::int32_t defaultValue,
                 bool needResetEverDay);
    bool Filter(AdPosition& ad) override;
    void OnShow(AdPosition& ad) override;
    std::string GetRecordKey() const override { return _key; }
    void Reset() override;

private:
    std::string _key, _abName, _abKey;
    std::int32_t _intervalTime;
    bool _needResetEverDay;
};

}  // namespace sdk
