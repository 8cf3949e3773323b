#pragma once
// Fixtures of the screen manager and screen base tests: a runtime whose first asset root is
// tests/data/ui (small screen templates on recording screens), a scene with the screen root,
// its camera, its five layer roots, an event system and the manager, and the recording
// screen classes the templates name.

#include <any>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Registration.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "ui/UIBase.h"
#include "ui/UIBaseAni55.h"
#include "ui/UIBaseAniFull55.h"
#include "ui/UIManager.h"
#include "ui/UIRoot.h"
#include "ui/screens/BalanceDisplay.h"

namespace uitest {

// "<object>.<call>" for every lifecycle call and click of the probe screens.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

template <class Base>
class Probe : public Base {
public:
    int state = 0;                 // changed by tests: a parked screen keeps it
    std::vector<std::any> params;  // what Init received

    void OnEnter() override {
        Note("OnEnter");
        Base::OnEnter();
    }
    void OnResume() override {
        Note("OnResume");
        Base::OnResume();
    }
    void OnPause() override {
        Note("OnPause");
        Base::OnPause();
    }
    void OnExit() override {
        Note("OnExit");
        Base::OnExit();
    }
    void Init(const std::vector<std::any>& param) override {
        Note("Init");
        params = param;
    }
    void Note(const std::string& call) { Journal().push_back(this->GetGameObject().Name() + "." + call); }

protected:
    void MyClick(const std::string& btnTag, engine::GameObject* /*obj*/) override { Note("MyClick " + btnTag); }
};

using UiProbeScreen = Probe<UIBase>;
// A probe that shows the balances, as the redeem screen and the top bar do.
class UiBalanceProbe : public Probe<UIBase>, public BalanceDisplay {
public:
    void RefreshJinBi() override { Note("RefreshJinBi"); }
};
using UiProbePopup = Probe<UIBaseAni55>;
// A page that keeps the base's MyClick.
class UiProbePage : public UIBaseAniFull55 {};

inline const char* const kScene = R"({"objects": [
  {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
  {"name": "UIRoot", "layer": 5, "rect": {}, "components": [{"type": "Canvas"}, {"type": "UIRoot"}],
   "children": [
     {"name": "UICamera", "components": [{"type": "Camera", "orthographic": true}]},
     {"name": "HideRoot", "layer": 5, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      "transform": {"position": [0, 0, 0], "scale": [0, 0, 0]}},
     {"name": "MainRoot", "layer": 5, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
     {"name": "MiddleRoot", "layer": 5, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
     {"name": "TipRoot", "layer": 5, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
     {"name": "PopRoot", "layer": 5, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}]},
  {"name": "UIManager", "components": [{"type": "UIManager", "UIRoot": "/UIRoot"}]}
]})";

inline engine::RuntimeConfig TestConfig() {
    engine::RuntimeConfig config;
    const std::filesystem::path data(BOXPAINT_TEST_DATA);
    config.assetRoots = {data / "ui", data / ".." / ".." / "assets"};
    return config;
}

class UiTest : public ::testing::Test {
protected:
    UiTest() : runtime(TestConfig()) {
        engine::Log::SetEchoToStderr(false);
        engine::Log::Reset();
        Journal().clear();
        engine::Screen::SetSize(400, 600);
        game::RegisterUi();
        engine::ComponentRegistry::Register<UiProbeScreen>("UiProbeScreen");
        engine::ComponentRegistry::Register<UiBalanceProbe>("UiBalanceProbe");
        engine::ComponentRegistry::Register<UiProbePopup>("UiProbePopup");
        engine::ComponentRegistry::Register<UiProbePage>("UiProbePage");
        engine::BuildScene(nlohmann::json::parse(kScene), "ui test scene");
        manager = UIManager::Instance;
        root = world.Find("UIRoot")->GetComponent<UIRoot>();
    }
    ~UiTest() override {
        engine::Screen::SetSize(426, 693);
        engine::Log::SetEchoToStderr(true);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime.Step(1.0 / 60.0);
    }
    // Frames until `seconds` of game time have passed since now.
    void Advance(double seconds) { Step(static_cast<int>(std::ceil(seconds * 60.0 - 1e-6))); }

    // Journal entries so far, then forgets them.
    static std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(Journal());
        return out;
    }
    static bool Logged(const std::string& text) {
        for (const std::string& line : engine::Log::LastLines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    engine::Transform* Layer(const char* name) const { return root->GetTransform().Find(name); }
    template <class T = UiProbeScreen>
    T* Screen(EUITYPE type) const {
        return manager->GetCom<T>(type);
    }
    std::vector<std::string> VisibleNames(EUILEVELTYPE layer) const {
        std::vector<std::string> out;
        for (UIBase* ui : manager->VisibleList(layer)) out.push_back(ui->GetGameObject().Name());
        return out;
    }

    engine::Runtime runtime;
    engine::World& world = runtime.GetWorld();
    UIManager* manager = nullptr;
    UIRoot* root = nullptr;
};

}  // namespace uitest
