#pragma once
// BtnAniRow: the row of buttons that the top bar and the main menu show one at a time. Each
// turn grows the button at `aniIndex` (0.3 s, sine ease-in, after 0.3 s) and shrinks the
// others (0.3 s, sine ease-out); the screen moves to the next index 3 s later.

#include <cstdint>
#include <vector>

#include "engine/Object.h"

namespace engine {
class Transform;
}

namespace screens {

inline constexpr float kBtnAniTime = 0.3f;    // grow or shrink, seconds
inline constexpr float kBtnAniPeriod = 3.0f;  // each button's turn, seconds

// Starts the grow and shrink tweens of one turn.
void ScaleBtnAniRow(const std::vector<engine::Ref<engine::Transform>>& arrBtnAni, std::int32_t aniIndex);
// The index of the next turn: round the row, or one up when the row is empty.
std::int32_t NextBtnAniIndex(std::int32_t aniIndex, std::size_t count);

}  // namespace screens
