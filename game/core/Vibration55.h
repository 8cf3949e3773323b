#pragma once
// Vibration55: the game's door to the device's vibrator, through the engine's vibration
// service (on a desktop that service records the requests instead of vibrating).

#include <cstdint>
#include <vector>

class Vibration55 {
public:
    // The device's default short vibration.
    static void Vibrate();
    static void Vibrate(std::int64_t milliseconds);
    // `pattern`: off / on durations in milliseconds; `repeat`: index to repeat from, -1 once.
    static void Vibrate(const std::vector<std::int64_t>& pattern, int repeat);
    static void Cancel();
    // True only in an Android build.
    static bool isAndroid();
};
