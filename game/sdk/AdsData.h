#pragma once
// AdsData: the ads configuration, read once from the packaged data.

#include <memory>

#include "sdk/AdsConfig.h"

namespace sdk {

class AdsData {
public:
    static constexpr const char* kFile = "Config/AdsConfig.json";

    static AdsData& Instance();
    // Reads the file again on the next Instance (a new run in the same process, e.g. a test).
    static void Reset();

    // nullptr when the file is empty or missing.
    std::shared_ptr<Ads> ads;
};

}  // namespace sdk
