#pragma once
// Fixtures of the puzzle-core tests: a runtime whose first asset root is a temporary folder
// for small level files, a hand-built hub (record, pools, level controller) with the reward
// economy switched off, and a scene with the turning object, the box and a game screen whose
// face-end particles show whether the fireworks ran.

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "core/App.h"
#include "core/AudioManage.h"
#include "core/BaseScene.h"
#include "core/GameData.h"
#include "core/LocalStorage.h"
#include "core/PoolManage.h"
#include "core/Util.h"
#include "economy/WZManage.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Runtime.h"
#include "engine/World.h"
#include "puzzle/GameManager.h"
#include "puzzle/HouseOne55.h"
#include "puzzle/HuaKuai55.h"
#include "puzzle/MapManage55.h"
#include "puzzle/PlanOne55.h"
#include "sdk/AdsManager.h"
#include "sdk/SDKManager.h"
#include "sdk/SdkState.h"
#include "ui/screens/UIGame55.h"

namespace puzzletest {

namespace fs = std::filesystem;

// The scene root with only its delayed routines (SetDelay), which the level flow waits on;
// the hub stays the test's.
class DelayScene : public BaseScene {
public:
    void Awake() override {}
    void Start() override {}
    void Update() override {}
};

// One item of a fixture level.
struct Item {
    int id;
    int x;
    int y;
};

// The text of a level file.
inline std::string LevelText(int X, int Y, int Z, const std::vector<Item>& items) {
    nlohmann::json tools = nlohmann::json::array();
    for (const Item& i : items) tools.push_back({{"id", i.id}, {"x", i.x}, {"y", i.y}});
    return nlohmann::json{{"setX", X}, {"setY", Y}, {"setZ", Z}, {"arrToolData", tools}}.dump();
}

struct Options {
    bool realAssets = true;  // the repository's assets (levels, templates, configuration)
    bool scene = true;       // the turning object, the box and the game screen
};

class PuzzleTest : public ::testing::Test {
protected:
    explicit PuzzleTest(Options options = {}) {
        static int counter = 0;
        root = fs::temp_directory_path() /
               ("boxpaint-puzzle-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(root);
        fs::create_directories(root / "Resources" / "Map");
        engine::Log::SetEchoToStderr(false);
        engine::Log::Reset();
        ClearLog();
        engine::RuntimeConfig config;
        config.assetRoots = {root};
        if (options.realAssets) {
            config.assetRoots.emplace_back(BOXPAINT_SOURCE_ASSETS);
            config.assetRoots.emplace_back(BOXPAINT_GENERATED_ASSETS);
        } else {
            // The catalogue is needed by every load.
            fs::create_directories(root / "StreamingAssets");
            fs::copy_file(fs::path(BOXPAINT_SOURCE_ASSETS) / "StreamingAssets" / "myJson.json",
                          root / "StreamingAssets" / "myJson.json");
        }
        ResetSdkLayer();
        runtime = std::make_unique<engine::Runtime>(config);
        // The ad positions as after loading, so that the interstitial of a finished face is
        // requested as in play.
        if (options.realAssets) {
            sdk::SDKManager::OnGameInit();
            sdk::AdsManager::Init();
        }
        engine::Audio::Start(true);
        PutClip("Audio/slide1.wav");
        WZManage::isForecOpen = false;
        App::gameData = &record;
        pools = std::make_unique<PoolManage>();
        App::PoolManage = pools.get();
        gm = std::make_unique<GameManager>();
        App::GameManager = gm.get();
        if (options.scene) BuildScene();
    }
    ~PuzzleTest() override {
        App::AudioManage = nullptr;
        audio.reset();
        App::PoolManage = nullptr;
        pools.reset();
        ResetSdkLayer();
        runtime.reset();
        App::GameManager = nullptr;
        App::BaseScene = nullptr;
        gm.reset();
        App::gameData = nullptr;
        WZManage::isForecOpen.reset();
        engine::Log::CloseFile();
        std::error_code ec;
        fs::remove_all(root, ec);
        engine::Log::SetEchoToStderr(true);
    }

    static void ResetSdkLayer() {
        sdk::SdkState::ResetAll();
        GF::Util::Reset();
        GF::Util::LocalStorage::ClearCache();
    }

    void BuildScene() {
        engine::World& world = runtime->GetWorld();
        world.BeginBuild();
        App::BaseScene = engine::GameObject::Create("BaseScene")->AddComponent<DelayScene>();
        engine::GameObject* turn = engine::GameObject::Create("Rotate");
        house = engine::GameObject::Create("house", &turn->GetTransform())->AddComponent<HouseOne55>();
        mapManage = turn->AddComponent<MapManage55>();
        mapManage->house = house;
        audio = std::make_unique<AudioManage>(*engine::GameObject::Create("Audio"));
        App::AudioManage = audio.get();
        engine::GameObject* screen = engine::GameObject::Create("UIGame");
        ui = screen->AddComponent<UIGame55>();
        engine::GameObject* liHua = engine::GameObject::Create("liHua", &screen->GetTransform());
        faceEnd = liHua->AddComponent<engine::ParticleSystem>();
        faceEnd->playOnAwake = false;
        ui->liHua = liHua;
        world.EndBuild();
        gm->UIGame = ui;
    }

    // A short silent clip under the first asset root.
    void PutClip(const std::string& relative) const {
        const fs::path file = root / "Resources" / relative;
        fs::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        auto put = [&out](std::uint32_t v, int bytes) {
            for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
        };
        const std::uint32_t frames = 400;
        out.write("RIFF", 4);
        put(36 + frames * 2, 4);
        out.write("WAVEfmt ", 8);
        put(16, 4);
        put(1, 2);
        put(1, 2);
        put(8000, 4);
        put(16000, 4);
        put(2, 2);
        put(16, 2);
        out.write("data", 4);
        put(frames * 2, 4);
        for (std::uint32_t i = 0; i < frames; ++i) put(0, 2);
    }
    // How often the clip `name` has been played.
    static int Played(const std::string& name) {
        const auto& log = engine::Audio::SoundLog();
        return static_cast<int>(std::count(log.begin(), log.end(), name));
    }
    // Writes "Map/Level_<n>" into the first asset root.
    void PutLevel(int n, const std::string& text) const {
        std::ofstream(root / "Resources" / "Map" / ("Level_" + std::to_string(n) + ".json"), std::ios::binary) << text;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime->Step(1.0 / 60.0);
    }
    // Steps until `done` holds, at most `frames` frames; returns whether it held.
    template <class Fn>
    bool StepUntil(Fn done, int frames = 600) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    // Loads level `n` of the record and starts it, then lets the slider grow.
    void Play(int level) {
        record.level = level;
        gm->LoadGame();
        gm->startGame();
        Step(30);
    }
    // Sends the slider one way and waits until the slide has ended.
    void Swipe(glm::vec2 d) {
        ASSERT_NE(gm->HuaKuai, nullptr);
        gm->HuaKuai->HuaKuaiMove(d, true);
        StepUntil([this] { return !gm->HuaKuai || !gm->HuaKuai->isMove; });
    }
    // Painted tiles of one face.
    int PaintedOn(dirEunm face) const {
        int n = 0;
        for (const auto& [x, column] : house->dicPlan)
            for (const auto& [y, plan] : column)
                if (plan->dir == face && plan->hasBePaint) ++n;
        return n;
    }
    // Error lines of the log, without the level prefix.
    static std::vector<std::string> Errors() {
        std::vector<std::string> out;
        const std::string prefix = "[error] ";
        for (const std::string& line : engine::Log::LastLines())
            if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
        return out;
    }
    // Every log line goes to a file of the test, so that counts see more than the last lines.
    void ClearLog() const { engine::Log::OpenFile(root / "log.txt"); }
    // Log lines since the last ClearLog that contain `text`.
    int LinesContaining(const std::string& text) const {
        std::ifstream in(root / "log.txt");
        int n = 0;
        for (std::string line; std::getline(in, line);)
            if (line.find(text) != std::string::npos) ++n;
        return n;
    }

    fs::path root;
    std::unique_ptr<engine::Runtime> runtime;
    GameData record;
    std::unique_ptr<PoolManage> pools;
    std::unique_ptr<AudioManage> audio;
    std::unique_ptr<GameManager> gm;
    MapManage55* mapManage = nullptr;
    HouseOne55* house = nullptr;
    UIGame55* ui = nullptr;
    engine::ParticleSystem* faceEnd = nullptr;
};

}  // namespace puzzletest
