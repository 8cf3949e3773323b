#include "Registration.h"

namespace game {

void RegisterPuzzle() {}

}  // namespace game
