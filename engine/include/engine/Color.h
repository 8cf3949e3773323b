#pragma once
// Colours are RGBA floats in 0..1 (a glm::vec4, so that they interpolate like vectors).

#include <optional>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {

using Color = glm::vec4;

namespace colors {
inline constexpr Color White{1, 1, 1, 1};
inline constexpr Color Black{0, 0, 0, 1};
inline constexpr Color Clear{0, 0, 0, 0};
}  // namespace colors

// "#RGB", "#RRGGBB", "#RRGGBBAA" or a basic colour name ("red", "white", ...).
std::optional<Color> ParseHtmlColor(std::string_view text);

}  // namespace engine
