#include "Registration.h"

namespace game {

void RegisterUi() {}

}  // namespace game
