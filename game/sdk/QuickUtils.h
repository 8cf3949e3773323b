#pragma once
// QuickUtils: a tap throttle: IsValid answers true at most once per IntervalTime seconds of
// unscaled time.

#include <optional>

namespace sdk {

class QuickUtils {
public:
    static constexpr double IntervalTime = 1.0;

    static bool IsValid();
    static void Reset() { _lastTime.reset(); }

private:
    static std::optional<double> _lastTime;
};

}  // namespace sdk
