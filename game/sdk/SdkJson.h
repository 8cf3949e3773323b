#pragma once
// Conversions of JSON member values to the types the SDK layer reads: a member converts
// from its own type or from its text ("1" to 1, "true" to true); anything else fails.
// Remote values are read leniently like this on purpose; the members themselves are found
// with engine::FindMember, so a missing or null member is absent as everywhere else.

#include <cctype>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/JsonRead.h"

namespace sdk {

// The member's text: strings as they are, other values as JSON.
inline std::string JsonText(const nlohmann::json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

template <class T>
std::optional<T> ConvertJson(const nlohmann::json& v) {
    if constexpr (std::is_same_v<T, std::string>) {
        return JsonText(v);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (v.is_boolean()) return v.get<bool>();
        if (v.is_number()) return v.get<double>() != 0.0;
        if (v.is_string()) {
            std::string s = v.get<std::string>();
            for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (s == "true") return true;
            if (s == "false") return false;
        }
        return std::nullopt;
    } else if constexpr (std::is_integral_v<T>) {
        long double value = 0;
        if (v.is_number_integer()) {
            value = v.is_number_unsigned() ? static_cast<long double>(v.get<std::uint64_t>())
                                           : static_cast<long double>(v.get<std::int64_t>());
        } else if (v.is_number_float()) {
            value = std::nearbyint(static_cast<long double>(v.get<double>()));
        } else if (v.is_boolean()) {
            value = v.get<bool>() ? 1 : 0;
        } else if (v.is_string()) {
            const std::string s = v.get<std::string>();
            T parsed{};
            auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), parsed);
            if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
            return parsed;
        } else {
            return std::nullopt;
        }
        if (value < static_cast<long double>(std::numeric_limits<T>::min()) ||
            value > static_cast<long double>(std::numeric_limits<T>::max()))
            return std::nullopt;
        return static_cast<T>(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (v.is_number()) return static_cast<T>(v.get<double>());
        if (v.is_string()) {
            const std::string s = v.get<std::string>();
            if (s.empty()) return std::nullopt;
            char* end = nullptr;
            const double d = std::strtod(s.c_str(), &end);
            if (end != s.c_str() + s.size()) return std::nullopt;
            return static_cast<T>(d);
        }
        return std::nullopt;
    } else {
        try {
            return v.get<T>();
        } catch (const nlohmann::json::exception&) {
            return std::nullopt;
        }
    }
}

}  // namespace sdk
