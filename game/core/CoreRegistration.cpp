#include "Registration.h"

namespace game {

void RegisterCore() {}

}  // namespace game
