#pragma once
// Each layer registers its components (by type name, with their wake order) and its
// automation providers in one function of its own; RegisterGame calls them all.

#include "core/CoreRegistration.h"
#include "puzzle/PuzzleRegistration.h"
#include "ui/UiRegistration.h"

namespace game {

// Registers the scene root behaviour BaseScene (wake order -100), which builds the hub.
void RegisterScene();

}  // namespace game
