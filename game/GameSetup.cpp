#include "GameSetup.h"

#include "Registration.h"

#include "engine/ComponentRegistry.h"
#include "sdk/DefaultProxy.h"
#include "sdk/Loom.h"
#include "sdk/SdkState.h"
#include "ui/LocalizationText.h"

namespace game {

namespace {
LaunchOptions g_launch;
}

// Each subsystem adds its registrations here as it lands.
void RegisterGame(const LaunchOptions& options) {
    g_launch = options;
    // SDK layer: the main-thread queue, the language the desktop bridge reports, the state
    // dump's "ads" and "events".
    engine::ComponentRegistry::Register<sdk::Loom>("Loom");
    sdk::DefaultProxy::SetSystemLanguage(options.language);
    sdk::SdkState::RegisterDumpProviders();
    // Localization: labels that show the translation of their key.
    engine::ComponentRegistry::Register<LocalizationText>("LocalizationText");
    RegisterCore();
    RegisterPuzzle();
    RegisterUi();
    RegisterScreens();
}

const LaunchOptions& Launch() { return g_launch; }

}  // namespace game
