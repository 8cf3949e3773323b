#pragma once
// IAdCallback: the ad events the native SDK reports for a position, on its own threads.

#include <cstdint>

namespace sdk {

class IAdCallback {
public:
    virtual ~IAdCallback() = default;
    virtual void OnRewarded(std::int32_t position) = 0;
    virtual void OnAdClosed(std::int32_t position) = 0;
    virtual void OnAdFail(std::int32_t position) = 0;
    virtual void OnAdClick(std::int32_t position) = 0;
    virtual void OnAdShow(std::int32_t position) = 0;
};

}  // namespace sdk
