// Frame cost of the real game in a window at 852 x 1386 with the top bar open and a diamond
// flight in progress, against a frame of the plain game (economy off: no top bar, no flight),
// both measured in the same run (run it under Xvfb, e.g.
// xvfb-run -a -s '-screen 0 1024x1536x24' taskset -c 0,1 env LP_NUM_THREADS=2 bench_topbar).
// One stage loads Scenes/Main on a fresh data folder with the economy on, passes the loading
// screen and lets the camera settle on the first face of level 1. A plain frame is that view
// after the economy has been switched off (the game screen closes the top bar); a flight
// frame has the economy on again, the top bar open, and a diamond flight from the middle of
// the screen into the bar, a new one starting whenever the last has ended, so that every
// measured frame draws icons on their way. A frame is the step, the drawing, the copy to the
// window and the swap, timed by the wall clock (llvmpipe draws on its own threads). Runs of
// the two kinds alternate on the same stage; the ratio of their medians is printed.

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "GameSetup.h"
#include "core/App.h"
#include "core/LocalStorage.h"
#include "core/Util.h"
#include "economy/WZManage.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "puzzle/GameManager.h"
#include "sdk/SdkState.h"
#include "sdl/SdlPlatform.h"
#include "ui/UIManager.h"
#include "ui/screens/UIEffect55.h"
#include "ui/screens/UIGame55.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 852;
constexpr int kHeight = 1386;
constexpr int kFrames = 120;  // two seconds: a flight and a half (1 s scatter, 0.5 s flying in, 0.3 s pulse)
constexpr int kRounds = 8;    // runs of each kind, alternating; the medians are compared
constexpr int kMaxLoadingFrames = 3000;
constexpr int kSettleFrames = 120;  // the camera's move into the game view, and a margin

void ResetSdkLayer() {
    sdk::SdkState::ResetAll();
    GF::Util::Reset();
    GF::Util::LocalStorage::ClearCache();
}

fs::path FreshFolder() {
    static int counter = 0;
    const fs::path dir =
        fs::temp_directory_path() / ("boxpaint-topbar-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::Log::SetEchoToStderr(false);
    ResetSdkLayer();
    return dir;
}

engine::RuntimeConfig RuntimeConfigFor(const fs::path& dir) {
    engine::RuntimeConfig config;
    config.assetRoots = {BOXPAINT_SOURCE_ASSETS, BOXPAINT_GENERATED_ASSETS};
    config.dataDir = dir;
    return config;
}

// A window, a runtime on a fresh data folder and the main scene, past its loading screen.
struct Stage {
    Stage() : dir(FreshFolder()), runtime(RuntimeConfigFor(dir)) {
        engine::ApplicationConfig config;
        config.windowWidth = kWidth;
        config.windowHeight = kHeight;
        config.vsync = false;
        engine::Screen::SetSize(kWidth, kHeight);
        if (!platform.Start(config)) return;
        static bool registered = false;
        if (!registered) {
            game::LaunchOptions launch;
            launch.economy = "on";
            game::RegisterGame(launch);
            registered = true;
        }
        if (!engine::LoadScene("Scenes/Main")) return;
        // The loading screen's frames are stepped without drawing; the settling ones are drawn,
        // so that every mesh and texture of the view is uploaded before measuring.
        for (int i = 0; i < kMaxLoadingFrames && !InPlay(); ++i) runtime.Step(1.0 / 60.0);
        if (!InPlay()) return;
        for (int i = 0; i < kSettleFrames; ++i) Frame();
        ok = UIEffect55::Find() != nullptr;
    }
    ~Stage() {
        ResetSdkLayer();
        std::error_code ec;
        fs::remove_all(dir, ec);
        engine::Log::SetEchoToStderr(true);
    }
    static bool InPlay() {
        const GameManager* gm = App::GameManager;
        return gm && gm->UIGame && gm->HuaKuai;
    }
    void Frame() {
        platform.PollEvents(runtime);
        runtime.Step(1.0 / 60.0);
        platform.Present(runtime);
    }
    fs::path dir;
    engine::Runtime runtime;
    engine::SdlPlatform platform;  // goes before the runtime: its GL objects first
    bool ok = false;
};

// The stage both kinds of frame share; null until main builds it.
Stage* g_stage = nullptr;

bool Ready(benchmark::State& state) {
    if (g_stage && g_stage->ok) return true;
    state.SkipWithError("no window (run under xvfb-run), or the scene did not reach the game");
    return false;
}

// Switches the economy and lets the game screen open or close the top bar.
void SetEconomy(bool on) {
    WZManage::isForecOpen = on;
    if (auto* game = UIManager::Instance->GetCom<UIGame55>(EUITYPE::UIGame)) game->RefreshWz();
    g_stage->Frame();
}

void PlainFrame(benchmark::State& state) {
    if (!Ready(state)) return;
    SetEconomy(false);
    for (auto _ : state) g_stage->Frame();
    state.counters["draws"] = g_stage->platform.GetRenderer().GetStats().drawCalls;
}

void FlightFrame(benchmark::State& state) {
    if (!Ready(state)) return;
    SetEconomy(true);
    UIEffect55& effect = *UIEffect55::Find();
    const glm::vec3 middle = UIManager::Instance->Registered(EUITYPE::UIGame)->GetTransform().Position();
    bool flying = false;
    int flights = 0;
    for (auto _ : state) {
        if (!flying) {
            flying = true;
            ++flights;
            effect.AddZuanShiEffect(middle, 1.0f, [&flying] { flying = false; });
        }
        g_stage->Frame();
    }
    state.counters["flights"] = flights;
    state.counters["draws"] = g_stage->platform.GetRenderer().GetStats().drawCalls;
    // The last flight lands after the timed loop, so that the plain frames show no icons.
    for (int i = 0; i < kMaxLoadingFrames && flying; ++i) g_stage->Frame();
}

// Keeps the time of every run (not the aggregates) so that main can compare the medians.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
        ConsoleReporter::ReportRuns(runs);
    }
    double Median(const std::string& name) {
        std::vector<double>& t = times[name];
        if (t.empty()) return 0.0;
        std::sort(t.begin(), t.end());
        return t[t.size() / 2];
    }
    std::map<std::string, std::vector<double>> times;  // us per frame
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Plain and flight runs alternate on one stage, so that a change in the machine's load
    // during the run weighs on both kinds alike.
    for (int round = 0; round < kRounds; ++round) {
        benchmark::RegisterBenchmark("BM_PlainGameFrame", PlainFrame)
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime()
            ->Iterations(kFrames);
        benchmark::RegisterBenchmark("BM_TopBarFlightFrame", FlightFrame)
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime()
            ->Iterations(kFrames);
    }
    RatioReporter reporter;
    {
        Stage stage;
        g_stage = &stage;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        g_stage = nullptr;
    }
    const double plain = reporter.Median("BM_PlainGameFrame");
    const double flight = reporter.Median("BM_TopBarFlightFrame");
    if (plain > 0 && flight > 0)
        std::printf(
            "top bar + flight frame / plain game frame (medians of %d alternating runs): %.2f (%.0f us / %.0f us)\n",
            kRounds, flight / plain, flight, plain);
    benchmark::Shutdown();
    return 0;
}
