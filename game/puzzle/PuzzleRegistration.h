#pragma once

namespace game {

// Registers the box, slider, rotation, camera, input and background components and the
// puzzle's automation actions.
void RegisterPuzzle();

}  // namespace game
