// The whole game, headless (logic only, no window, GL or sound), each figure against a
// baseline measured in the same run:
// - a frame of the real scene Scenes/Main while levels are played one after another (a solve
//   of the whole level through the "solve_level" automation action, then a tap on the menu
//   button for the next level), against a frame of an empty scene; prints the ratio and both
//   frame rates (from the CPU time of the calling thread);
// - recycleAll + LoadGame of the largest level of the pack (by cells over its four faces)
//   against the same for the smallest, in the real scene past its loading screen; the new
//   pooled instances made by the first and the second rebuild of the same level are reported
//   as counters (the second should make none).
// Each session runs on a fresh temporary data folder, with the economy switched off.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/App.h"
#include "core/GameData.h"
#include "core/PoolManage.h"
#include "engine/Automation.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "puzzle/GameManager.h"
#include "puzzle/HouseOne55.h"
#include "puzzle/MapManage55.h"
#include "puzzle/PuzzleAutomation.h"
#include "support/BenchSupport.h"

namespace {

namespace fs = std::filesystem;

// Frames of play measured: a few levels' worth (a first level takes about 2,000 frames).
constexpr int kPlayFrames = 12000;
constexpr int kRebuilds = 100;

// A headless session with the economy off. With a scene name it loads that scene; without
// one it builds an empty scene.
class Session : public bench::HeadlessSession {
public:
    explicit Session(const char* scene) : HeadlessSession("bench", EconomyOff()) {
        ok = scene ? engine::LoadScene(scene)
                   : (engine::BuildScene(nlohmann::json{{"objects", nlohmann::json::array()}}, "empty"), true);
    }

private:
    static game::LaunchOptions EconomyOff() {
        game::LaunchOptions launch;
        launch.economy = "off";
        return launch;
    }
};

// Keeps the game playing as a player through the automation interface: a solve of the whole
// level whenever a level is in play and no solve runs, and a tap on the menu button once a
// won level's button has had time to appear.
class Player {
public:
    void BeforeFrame() {
        GameManager* gm = App::GameManager;
        if (!gm) return;
        if (gm->isWin) {
            if (!m_won) ++levelsWon;
            m_won = true;
            // The button grows in over 0.5 s after the victory; tap again if nothing happened.
            if (++m_wonFrames % 90 == 0) engine::automation::RunAction("click", {{"click", "UIGame/btnMenu"}});
            return;
        }
        m_won = false;
        m_wonFrames = 0;
        if (m_wait > 0) {
            --m_wait;
            return;
        }
        if (!gm->HuaKuai || puzzle::Solver()->Busy()) return;
        if (!engine::automation::RunAction("solve_level", {{"solve_level", true}})) {
            ++solveRefusals;
            m_wait = 60;  // a face that cannot be planned now: try again in a second
        }
    }

    int levelsWon = 0;
    int solveRefusals = 0;

private:
    bool m_won = false;
    int m_wonFrames = 0;
    int m_wait = 0;
};

void BM_EmptySceneFrame(benchmark::State& state) {
    Session session(nullptr);
    session.Step();
    for (auto _ : state) session.Step();
}
BENCHMARK(BM_EmptySceneFrame)->Unit(benchmark::kMicrosecond);

void BM_GamePlayFrame(benchmark::State& state) {
    Session session("Scenes/Main");
    if (!session.ok || !session.PassLoading()) {
        state.SkipWithError("the main scene did not reach the game screen");
        return;
    }
    Player player;
    for (auto _ : state) {
        player.BeforeFrame();
        session.Step();
    }
    state.counters["levels_won"] = player.levelsWon;
    state.counters["solve_refusals"] = player.solveRefusals;
    state.counters["level_reached"] = App::gameData ? App::gameData->level : -1;
}
BENCHMARK(BM_GamePlayFrame)->Unit(benchmark::kMicrosecond)->Iterations(kPlayFrames);

// Cells over the four side faces of a level file; 0 when it cannot be read.
int CellsOf(const fs::path& file) {
    std::ifstream in(file);
    const nlohmann::json level = nlohmann::json::parse(in, nullptr, false);
    if (!level.is_object()) return 0;
    const int x = level.value("setX", 0), y = level.value("setY", 0), z = level.value("setZ", 0);
    return 2 * (x + z) * y;
}

struct PackLevel {
    int number = -1;
    int cells = 0;
};

// The largest and the smallest level of the pack by cells (the lowest number among equals).
std::pair<PackLevel, PackLevel> LargestAndSmallest() {
    PackLevel largest, smallest;
    const fs::path pack = fs::path(BOXPAINT_SOURCE_ASSETS) / "Resources" / "Map";
    for (int n = 0; n < GameManager::kLevelCount; ++n) {
        const int cells = CellsOf(pack / ("Level_" + std::to_string(n) + ".json"));
        if (cells <= 0) continue;
        if (largest.number < 0 || cells > largest.cells) largest = {n, cells};
        if (smallest.number < 0 || cells < smallest.cells) smallest = {n, cells};
    }
    return {largest, smallest};
}

// Every object of the world named like a pool: the instances the pools have made, parked
// or in use.
std::size_t PooledInstances(engine::World& world) {
    const PoolManage* pools = App::PoolManage;
    if (!pools) return 0;
    std::size_t count = 0;
    for (engine::Transform* root : world.Roots())
        root->GetGameObject().VisitTree(true, [&](const engine::GameObject& go) {
            if (pools->pool.count(go.Name())) ++count;
            return true;
        });
    return count;
}

// Returns the box to the pools and builds `level` from its file, as the next-level button does
// before it starts play.
void Rebuild(GameManager& gm, int level) {
    gm.MapManage->house->recycleAll();
    gm.gameData->level = level;
    gm.gameData->smallLevel.clear();
    gm.LoadGame();
}

void RebuildBenchmark(benchmark::State& state, bool largest) {
    const auto [big, small] = LargestAndSmallest();
    const PackLevel level = largest ? big : small;
    Session session("Scenes/Main");
    if (level.number < 0 || !session.ok || !session.PassLoading()) {
        state.SkipWithError("no level file, or the main scene did not reach the game screen");
        return;
    }
    GameManager& gm = *App::GameManager;
    if (!gm.MapManage || !gm.MapManage->house || !gm.gameData) {
        state.SkipWithError("the scene has no box");
        return;
    }
    // The first rebuild may fill the pools; the second must find everything parked.
    const std::size_t pooledAtStart = PooledInstances(session.World());
    Rebuild(gm, level.number);
    session.Step();
    const std::size_t pooledBefore = PooledInstances(session.World());
    const std::size_t objectsBefore = session.World().ObjectCount();
    Rebuild(gm, level.number);
    const std::size_t pooledAfter = PooledInstances(session.World());
    const std::size_t objectsAfter = session.World().ObjectCount();
    session.Step();
    for (auto _ : state) {
        Rebuild(gm, level.number);
        // A frame between rebuilds, as in play (the tweens the load starts run and end);
        // it is not timed.
        state.PauseTiming();
        session.Step();
        state.ResumeTiming();
    }
    state.counters["level"] = level.number;
    state.counters["cells"] = level.cells;
    state.counters["new_pooled_instances_1st_rebuild"] =
        static_cast<double>(pooledBefore) - static_cast<double>(pooledAtStart);
    state.counters["new_pooled_instances_2nd_rebuild"] =
        static_cast<double>(pooledAfter) - static_cast<double>(pooledBefore);
    state.counters["new_objects_2nd_rebuild"] = static_cast<double>(objectsAfter) - static_cast<double>(objectsBefore);
    state.counters["pooled_instances"] = static_cast<double>(pooledAfter);
}

void BM_RebuildSmallestLevel(benchmark::State& state) { RebuildBenchmark(state, false); }
BENCHMARK(BM_RebuildSmallestLevel)->Unit(benchmark::kMicrosecond)->Iterations(kRebuilds);

void BM_RebuildLargestLevel(benchmark::State& state) { RebuildBenchmark(state, true); }
BENCHMARK(BM_RebuildLargestLevel)->Unit(benchmark::kMicrosecond)->Iterations(kRebuilds);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Everything measured here runs on the calling thread, so its CPU time is the cost, and it
    // stays meaningful when the machine is busy and the thread waits for a core.
    bench::MeanCpuReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double empty = reporter.times["BM_EmptySceneFrame"];
    const double play = reporter.times["BM_GamePlayFrame"];
    if (empty > 0 && play > 0) {
        std::printf("game frame / empty-scene frame: %.1f\n", play / empty);
        std::printf("frames per second: game %.0f, empty scene %.0f\n", 1e6 / play, 1e6 / empty);
    }
    const double small = reporter.times["BM_RebuildSmallestLevel"];
    const double large = reporter.times["BM_RebuildLargestLevel"];
    if (small > 0 && large > 0)
        std::printf("rebuild of the largest level / of the smallest: %.1f (%.0f us / %.0f us)\n", large / small, large,
                    small);
    benchmark::Shutdown();
    return 0;
}
