#pragma once
// The small world the screen tests run in: the real packaged and generated assets, the SDK
// layer on a scripted bridge, and a scene with the screen root (camera and five layer roots,
// drawn in the game scene's order: hidden, main, middle, pop, tip),
// the screen manager, a test panel object and the scene root behaviour, which builds the hub,
// starts localization and opens the loading screen and the effect layer when it wakes. The
// level controller is added to the hub when the hub does not build one itself. The economy
// switch is forced off unless a test says otherwise.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Registration.h"
#include "core/App.h"
#include "core/AudioManage.h"
#include "core/BaseScene.h"
#include "core/GameData.h"
#include "economy/WZManage.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Preferences.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/sdk/SdkTestSupport.h"
#include "puzzle/GameManager.h"
#include "sdk/SDKManager.h"
#include "ui/Localization.h"
#include "ui/LocalizationText.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"
#include "ui/screens/UIAgree55.h"
#include "ui/screens/UIEffect55.h"

namespace screentest {

// The texts of the tips shown now, oldest first.
inline std::vector<std::string> ShownTips() {
    std::vector<std::string> tips;
    for (const engine::Transform* tip : UIEffect55::Find()->strTipContent->Children())
        if (tip->GetGameObject().ActiveSelf())
            tips.push_back(tip->GetGameObject().GetComponentInChildren<engine::Text>()->GetText());
    return tips;
}

// A screen's protected click handler, reached the way a template's button reaches it.
inline void Click(UIBase* screen, const std::string& tag) {
    ASSERT_NE(screen, nullptr) << tag;
    screen->ClickByName(tag);
}

class ScreenWorld : public sdktest::SdkTest {
protected:
    ScreenWorld() {
        extraRoots.emplace_back(BOXPAINT_GENERATED_ASSETS);  // the drawn sprites and clips
        Restart();
        bridge = UseScriptedBridge();
        game::RegisterCore();
        game::RegisterScene();
        game::RegisterUi();
        game::RegisterScreens();
        engine::ComponentRegistry::Register<LocalizationText>("LocalizationText");
        WZManage::isForecOpen = false;
        defaultQuit = UIAgree55::quitApplication;
        UIAgree55::quitApplication = [this] { ++quits; };
    }
    ~ScreenWorld() override {
        DropWorld();
        WZManage::isForecOpen.reset();
        UIAgree55::quitApplication = defaultQuit;
        Localization::curLanguage = "en";
        Localization::curFont = nullptr;
    }

    // A new run on an empty data folder: no stored record, a new scripted bridge.
    void Fresh() {
        ResetLayer();
        DropWorld();
        runtime = std::make_unique<engine::Runtime>(Config());
        engine::Prefs::DeleteAll();
        bridge = UseScriptedBridge();
    }
    // The desktop bridge instead of the scripted one, as the game runs on a computer (before
    // Build).
    void UseDesktopBridge() {
        sdk::Mgr::SetPlatformBridgeFactory(nullptr);
        bridge = nullptr;
    }
    // A stored record for the next start (before Build).
    static void StoreRecord(const nlohmann::json& record) { engine::Prefs::SetString("LocalData", record.dump()); }

    // Starts the SDK and builds the scene; the loading screen and the effect layer open.
    void Build() {
        sdk::SDKManager::OnGameInit();
        const nlohmann::json scene = {
            {"objects",
             {{{"name", "UIRoot"},
               {"layer", 5},
               {"rect", nlohmann::json::object()},
               {"components", {{{"type", "UIRoot"}}, {{"type", "UIManager"}, {"UIRoot", "."}}}},
               {"children",
                {{{"name", "UICamera"}, {"components", {{{"type", "Camera"}, {"orthographic", true}}}}},
                 Layer("HideRoot"),
                 Layer("MainRoot"),
                 Layer("MiddleRoot"),
                 Layer("PopRoot"),
                 Layer("TipRoot")}}},
              {{"name", "TestPanel"}, {"active", false}},
              {{"name", "BaseScene"}, {"components", {{{"type", "BaseScene"}, {"test", "/TestPanel"}}}}}}}};
        engine::BuildScene(scene, "screen test scene");
        if (!App::GameManager) {
            ownGame = std::make_unique<GameManager>();
            App::GameManager = ownGame.get();
        }
    }
    // The size of the screen layers' canvas (the scene's UIRoot; unsized it is 100 x 100): the
    // game's canvas is the design's 852 x 1386 on a 426 x 693 window, 640 x 1386 on a tall phone.
    static void SetCanvasSize(glm::vec2 size) {
        auto* root = dynamic_cast<engine::RectTransform*>(&Ui()->GetTransform());  // UIRoot
        ASSERT_NE(root, nullptr);
        root->SetSizeDelta(size);
    }
    // Builds the scene and runs the loading bar to its end with the tick left on.
    void BuildAndLoad() {
        Build();
        StepUntil([] { return Ui()->Registered(EUITYPE::UIGame) != nullptr; }, 20.0);
    }

    template <class Done>
    void StepUntil(Done done, double limitSeconds) {
        const double start = engine::Time::Now();
        while (!done() && engine::Time::Now() - start < limitSeconds) Step();
    }

    static UIManager* Ui() { return UIManager::Instance; }
    template <class T>
    static T* Screen(EUITYPE type) {
        return Ui() ? Ui()->GetCom<T>(type) : nullptr;
    }
    static bool Shown(EUITYPE type) {
        UIBase* screen = Ui() ? Ui()->Registered(type) : nullptr;
        if (!screen) return false;
        for (UIBase* visible : Ui()->VisibleList(screen->UILevelType))
            if (visible == screen) return true;
        return false;
    }
    static GameData& Record() { return *App::gameData; }
    static engine::AudioSource& Music() { return *App::AudioManage->audiosource; }
    static std::string MusicClip() { return Music().clip ? Music().clip->name : std::string(); }
    // Bridge calls that start with `prefix`.
    int Calls(const std::string& prefix) const {
        int n = 0;
        for (const std::string& call : bridge->calls)
            if (call.rfind(prefix, 0) == 0) ++n;
        return n;
    }

    sdktest::ScriptedBridge* bridge = nullptr;
    int quits = 0;
    std::function<void()> defaultQuit;  // what "btnNo" does outside the tests

private:
    // Screens and the scene root go first (the scene root drops the hub), then the level
    // controller this fixture added.
    void DropWorld() {
        runtime.reset();
        if (App::GameManager == ownGame.get()) App::GameManager = nullptr;
        ownGame.reset();
    }
    static nlohmann::json Layer(const char* name) {
        return {{"name", name},
                {"layer", 5},
                {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}}};
    }    std::unique_ptr<GameManager> ownGame;
};

}  // namespace screentest
