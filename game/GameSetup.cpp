#include "GameSetup.h"

#include "Registration.h"

#include "core/BaseScene.h"
#include "engine/ComponentRegistry.h"
#include "economy/WZManage.h"
#include "sdk/AndroidProxy.h"
#include "sdk/DefaultProxy.h"
#include "sdk/Loom.h"
#include "sdk/Mgr.h"
#include "sdk/SdkState.h"
#include "ui/Client.h"
#include "ui/LocalizationText.h"

namespace game {

namespace {
LaunchOptions g_launch;
}

// Each subsystem adds its registrations here as it lands.
void RegisterGame(const LaunchOptions& options) {
    g_launch = options;
    // --economy on|off forces the economy switch for this run, as the test panel does;
    // "remote" leaves it to the remote setting.
    if (options.economy == "on") WZManage::isForecOpen = true;
    else if (options.economy == "off") WZManage::isForecOpen = false;
    else WZManage::isForecOpen.reset();
    // SDK layer: the main-thread queue, the language and the ads of the desktop bridge, the
    // state dump's "ads" and "events".
    engine::ComponentRegistry::Register<sdk::Loom>("Loom");
    sdk::DefaultProxy::SetSystemLanguage(options.language);
    sdk::DefaultProxy::SetAdsMode(options.ads == "player"  ? sdk::AdsMode::Player
                                  : options.ads == "close" ? sdk::AdsMode::Close
                                  : options.ads == "none"  ? sdk::AdsMode::None
                                                           : sdk::AdsMode::Watch);
    sdk::SdkState::RegisterDumpProviders();
    if (options.javaBridge) sdk::Mgr::SetPlatformBridgeFactory([] { return sdk::AndroidProxy::Create(); });
    // Localization: labels that show the translation of their key.
    engine::ComponentRegistry::Register<LocalizationText>("LocalizationText");
    // The SDK starts before the scene root (wake order -100), whose localization asks it for
    // the system language; the screen manager (-200) wakes before both.
    engine::ComponentRegistry::Register<Client>("Client", -150);
    RegisterCore();
    RegisterScene();
    RegisterPuzzle();
    RegisterUi();
    RegisterScreens();
}

void RegisterScene() {
    // The scene root wakes right after the screen manager (-200) and before everything else.
    engine::ComponentRegistry::Register<BaseScene>("BaseScene", -100);
}

const LaunchOptions& Launch() { return g_launch; }

}  // namespace game
