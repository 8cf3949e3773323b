#pragma once
// IAdFilter: one rule that decides whether an ad of a position may show now. Filter state
// lives in the stored preferences (saved at once after each change) and survives restarts.
// A filter object may sit on several positions and then rules them all together.

#include <string>

namespace sdk {

class AdPosition;

class IAdFilter {
public:
    virtual ~IAdFilter() = default;
    // True: may show.
    virtual bool Filter(AdPosition& ad) = 0;
    // An ad of the position was shown.
    virtual void OnShow(AdPosition& ad) = 0;
    virtual std::string GetRecordKey() const = 0;
    virtual void Reset() = 0;
};

}  // namespace sdk
