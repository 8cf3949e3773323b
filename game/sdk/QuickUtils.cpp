/*
 * Throttles taps by keeping the time of the last accepted one; refused taps do not extend the
 * wait.
 */
#include "sdk/QuickUtils.h"

#include "engine/Time.h"

namespace sdk {

std::optional<double> QuickUtils::_lastTime;

bool QuickUtils::IsValid() {
    const double now = engine::Time::UnscaledNow();
    if (_lastTime && now - *_lastTime < IntervalTime) return false;
    _lastTime = now;
    return true;
}

}  // namespace sdk
