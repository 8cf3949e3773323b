#pragma once
// The four swipe directions, in face terms: "right" is grid +x, "up" is grid +y.

#include <cstdint>
#include <optional>
#include <string_view>

#include "levels/Cell.h"

namespace levels {

enum class Swipe : std::uint8_t { up, down, left, right };

inline constexpr Swipe kSwipes[4] = {Swipe::up, Swipe::down, Swipe::left, Swipe::right};

std::string_view SwipeName(Swipe swipe);
std::optional<Swipe> SwipeFromName(std::string_view name);
Cell SwipeStep(Swipe swipe);

}  // namespace levels
