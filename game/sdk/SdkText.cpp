/*
 * Converts the engine clock's local calendar time to Unix milliseconds.
 */
#include "sdk/SdkText.h"

#include <ctime>

#include "engine/Clock.h"

namespace sdk {

std::int64_t NowUnixMilliseconds() {
    const engine::DateTime now = engine::Clock::Now();
    std::tm local{};
    // std::tm counts years from 1900 and months from 0: March 2024 becomes 124 and 2.
    local.tm_year = now.year - 1900;
    local.tm_mon = now.month - 1;
    local.tm_mday = now.day;
    local.tm_hour = now.hour;
    local.tm_min = now.minute;
    local.tm_sec = now.second;
    // -1 lets mktime decide whether daylight saving applies.
    local.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&local);
    return static_cast<std::int64_t>(seconds) * 1000 + now.millisecond;
}

}  // namespace sdk
