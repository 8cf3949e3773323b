// The hub App, built by the composition root: it creates the managers in their fixed order
// and wires the lower layers to the screens through the interfaces those layers declare.

#include "core/App.h"

#include "core/AudioManage.h"
#include "core/BaseScene.h"
#include "core/GameData.h"
#include "core/LocalManage.h"
#include "core/PoolManage.h"
#include "economy/WZManage.h"
#include "puzzle/GameManager.h"
#include "puzzle/NiaoGift55.h"
#include "sdk/DefaultProxy.h"
#include "ui/screens/AdStandInPresenter.h"
#include "ui/screens/GameScreenLinks.h"

::BaseScene* App::BaseScene = nullptr;
::LocalManage* App::LocalManage = nullptr;
::GameData* App::gameData = nullptr;
::GameManager* App::GameManager = nullptr;
::AudioManage* App::AudioManage = nullptr;
::PoolManage* App::PoolManage = nullptr;

namespace {
// What Init built; Shutdown destroys these (and only these) in the reverse order.
struct Built {
    std::unique_ptr<::LocalManage> localManage;
    std::unique_ptr<::GameManager> gameManager;
    std::unique_ptr<::AudioManage> audioManage;
    std::unique_ptr<::PoolManage> poolManage;
};
Built g_built;
// The screen layer's side of the level flow's and the economy's notices; it holds no state.
GameScreenLinks g_screenLinks;
// Draws the desktop bridge's ads; it holds no state.
AdStandInPresenter g_adStandIn;
}  // namespace

void App::Init(::BaseScene* scene) {
    Shutdown();  // a second scene (or test) builds a fresh hub
    g_built.localManage = std::make_unique<::LocalManage>();
    App::LocalManage = g_built.localManage.get();
    App::BaseScene = scene;
    App::gameData = &App::LocalManage->gameData;
    // The level controller reads the record (and runs the new-day reset on it), so it
    // comes after it; the audio source goes on the scene component's object.
    g_built.gameManager = std::make_unique<::GameManager>();
    App::GameManager = g_built.gameManager.get();
    // The lower layers reach the screens only through the interfaces they declare.
    App::GameManager->rewards = &g_screenLinks;
    WZManage::screens = &g_screenLinks;
    sdk::DefaultProxy::presenter = &g_adStandIn;
    NiaoGift55::screens = &g_screenLinks;
    g_built.audioManage = std::make_unique<::AudioManage>();
    App::AudioManage = g_built.audioManage.get();
    g_built.poolManage = std::make_unique<::PoolManage>();
    App::PoolManage = g_built.poolManage.get();
}

void App::Shutdown() {
    sdk::DefaultProxy::presenter = nullptr;
    WZManage::screens = nullptr;
    NiaoGift55::screens = nullptr;
    App::PoolManage = nullptr;
    App::AudioManage = nullptr;
    App::GameManager = nullptr;
    App::gameData = nullptr;
    App::LocalManage = nullptr;
    App::BaseScene = nullptr;
    g_built.poolManage.reset();
    g_built.audioManage.reset();
    g_built.gameManager.reset();
    g_built.localManage.reset();
}
