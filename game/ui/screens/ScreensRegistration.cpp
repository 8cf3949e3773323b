#include "Registration.h"

namespace game {

void RegisterScreens() {}

}  // namespace game
