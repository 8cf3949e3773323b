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

#include <cstdio>

#include "economy/WZManage.h"
#include "engine/Transform.h"
#include "support/BenchSupport.h"
#include "support/WindowStage.h"
#include "ui/UIManager.h"
#include "ui/screens/UIEffect55.h"
#include "ui/screens/UIGame55.h"

namespace {

constexpr int kWidth = 852;
constexpr int kHeight = 1386;
constexpr int kFrames = 120;        // two seconds: a flight and a half (1 s scatter, 0.5 s flying in, 0.3 s pulse)
constexpr int kRounds = 8;          // runs of each kind, alternating; the medians are compared
constexpr int kSettleFrames = 120;  // the camera's move into the game view, and a margin

// The stage both kinds of frame share; null until main builds it.
bench::WindowStage* g_stage = nullptr;

bool Ready(benchmark::State& state) { return bench::StageReady(g_stage, state); }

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
    for (int i = 0; i < bench::kMaxLoadingFrames && flying; ++i) g_stage->Frame();
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RegisterAlternating("BM_PlainGameFrame", PlainFrame, "BM_TopBarFlightFrame", FlightFrame, kRounds, kFrames);
    bench::MedianReporter reporter;
    {
        game::LaunchOptions launch;
        launch.economy = "on";
        bench::WindowStage stage("topbar", launch, kWidth, kHeight, kSettleFrames);
        stage.ok = stage.ok && UIEffect55::Find() != nullptr;  // the flights' screen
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
