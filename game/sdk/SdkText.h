#pragma once
// Text forms the SDK layer sends and logs: booleans as "True"/"False", numbers as their
// shortest decimal text.

#include <charconv>
#include <cstdint>
#include <string>
#include <type_traits>

namespace sdk {

inline std::string BoolText(bool value) { return value ? "True" : "False"; }

template <class T>
std::string ValueText(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return BoolText(value);
    } else if constexpr (std::is_arithmetic_v<T>) {
        char buffer[64];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        return std::string(buffer, result.ptr);
    } else {
        return std::string(value);
    }
}

// Milliseconds since 1970-01-01 UTC of the engine's local clock (injectable in tests).
std::int64_t NowUnixMilliseconds();

}  // namespace sdk
