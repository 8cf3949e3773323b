#include "GameSetup.h"

namespace game {

namespace {
LaunchOptions g_launch;
}

// Each subsystem adds its registrations here as it lands.
void RegisterGame(const LaunchOptions& options) { g_launch = options; }

const LaunchOptions& Launch() { return g_launch; }

}  // namespace game
