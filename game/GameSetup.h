#pragma once
// The game's start-up hook: registers the game's components with the engine (so templates and
// scenes can name them) and the game's automation providers. main() calls it once, after the
// application exists and before the first scene is loaded.

#include <string>

namespace game {

// What the command line tells the game.
struct LaunchOptions {
    // "on", "off" or "remote": force the economy switch, or follow the remote value.
    std::string economy = "remote";
    // The system language the desktop bridge reports; empty: the desktop's own locale.
    std::string language;
    // The desktop's ads: "player" (shown, they wait for the player), "watch", "close" or "none".
    std::string ads = "watch";
    // Base URL of the online-time service; empty: the preference decides (empty: no reporting).
    std::string reportUrl = "";
    // The SDK over the Android bridge (a Java virtual machine the caller started), not the desktop's.
    bool javaBridge = false;
};

void RegisterGame(const LaunchOptions& options);
const LaunchOptions& Launch();

}  // namespace game
