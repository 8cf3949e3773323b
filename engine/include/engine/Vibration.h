#pragma once
// Vibration: the device's vibrator. A desktop has none: its backend logs each request and
// keeps the last ones, so that tests and the automation interface can see what was asked.

#include <cstdint>
#include <vector>

namespace engine {

struct VibrationRequest {
    enum class Kind { Default, Duration, Pattern, Cancel };
    Kind kind = Kind::Default;
    std::int64_t milliseconds = 0;      // Duration
    std::vector<std::int64_t> pattern;  // Pattern: off / on durations in milliseconds
    int repeat = -1;                    // Pattern: index to repeat from, -1 plays it once
};

class Vibration {
public:
    // The device's default short vibration.
    static void Vibrate();
    static void Vibrate(std::int64_t milliseconds);
    static void Vibrate(const std::vector<std::int64_t>& pattern, int repeat);
    static void Cancel();

    // The requests received so far, oldest first (the desktop keeps the last kKept).
    static constexpr std::size_t kKept = 100;
    static std::vector<VibrationRequest> Requests();
    static void ClearRequests();
};

}  // namespace engine
