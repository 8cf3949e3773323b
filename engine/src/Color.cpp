/*
 * Turns an HTML-style colour text into a Color with channels from 0 to 1. A leading '#' selects
 * hex digits, and other text is looked up in a fixed list of names regardless of case. Input that
 * fits neither form gives nullopt.
 */
#include "engine/Color.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Color> ParseHtmlColor(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (text.front() == '#') {
        const std::string_view hex = text.substr(1);
        const std::size_t n = hex.size();
        if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
        // Alpha starts at 255, so the forms with 3 or 6 digits come out opaque.
        std::array<int, 4> channel{0, 0, 0, 255};
        const bool shortForm = n <= 4;
        const std::size_t count = shortForm ? n : n / 2;
        for (std::size_t i = 0; i < count; ++i) {
            const int hi = HexDigit(hex[shortForm ? i : i * 2]);
            const int lo = HexDigit(hex[shortForm ? i : i * 2 + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            // A short digit stands for the same digit twice, which is a multiplication by 17: 'f'
            // gives 255 and '8' gives 136, the same as "88".
            channel[i] = shortForm ? hi * 17 : hi * 16 + lo;
        }
        return Color(channel[0] / 255.0f, channel[1] / 255.0f, channel[2] / 255.0f, channel[3] / 255.0f);
    }
    static const std::array<std::pair<std::string_view, Color>, 12> named{{
        {"red", {1, 0, 0, 1}},
        {"cyan", {0, 1, 1, 1}},
        {"blue", {0, 0, 1, 1}},
        {"darkblue", {0, 0, 0.545f, 1}},
        {"lightblue", {0.678f, 0.847f, 0.902f, 1}},
        {"purple", {0.502f, 0, 0.502f, 1}},
        {"yellow", {1, 1, 0, 1}},
        {"lime", {0, 1, 0, 1}},
        {"white", {1, 1, 1, 1}},
        {"black", {0, 0, 0, 1}},
        {"grey", {0.502f, 0.502f, 0.502f, 1}},
        {"orange", {1, 0.647f, 0, 1}},
    }};
    std::string lower(text);
    // std::tolower is undefined for negative values other than EOF, hence the cast to unsigned
    // char.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& [name, color] : named)
        if (name == lower) return color;
    return std::nullopt;
}

}  // namespace engine
