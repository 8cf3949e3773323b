// Frame cost of the real game in a window at 852 x 1386 while the box makes its quarter turn
// from one face to the next, against a resting frame of the same scene, both measured in the
// same run (run it under Xvfb, e.g.
// xvfb-run -a -s '-screen 0 1024x1536x24' taskset -c 0,1 env LP_NUM_THREADS=2 bench_turn).
// One stage loads Scenes/Main on a fresh data folder (economy off), passes the loading screen
// and lets the camera settle on the first face of level 1. A resting frame is that view with
// nothing but the scene's own idle motion; a turning frame is a frame of a quarter turn
// (MapManage55::runRotate, 0.4 s of game time), a new one starting whenever the last has
// ended, so that every measured frame draws the box on its way between faces. A frame is the
// step, the drawing into the window and the swap, timed by the wall clock (llvmpipe
// draws on its own threads). Runs of the two kinds alternate on the same stage; the ratio of
// their medians is printed.

#include <benchmark/benchmark.h>

#include <cstdio>

#include "core/App.h"
#include "puzzle/GameManager.h"
#include "puzzle/MapManage55.h"
#include "support/BenchSupport.h"
#include "support/WindowStage.h"

namespace {

constexpr int kWidth = 852;
constexpr int kHeight = 1386;
constexpr int kFrames = 96;         // four quarter turns (0.4 s each at 60 frames a second): a whole round
constexpr int kRounds = 8;          // runs of each kind, alternating; the medians are compared
constexpr int kSettleFrames = 120;  // the camera's move into the game view, and a margin

// The stage both kinds of frame share; null until main builds it.
bench::WindowStage* g_stage = nullptr;

bool Ready(benchmark::State& state) { return bench::StageReady(g_stage, state); }

void RestingFrame(benchmark::State& state) {
    if (!Ready(state)) return;
    for (auto _ : state) g_stage->Frame();
    state.counters["draws"] = g_stage->platform.GetRenderer().GetStats().drawCalls;
}

void TurningFrame(benchmark::State& state) {
    if (!Ready(state)) return;
    MapManage55& turn = *App::GameManager->MapManage;
    int turns = 0;
    for (auto _ : state) {
        if (!turn.isRotate) {
            turn.runRotate(nullptr);
            ++turns;
        }
        g_stage->Frame();
    }
    state.counters["turns"] = turns;
    state.counters["draws"] = g_stage->platform.GetRenderer().GetStats().drawCalls;
    // The last turn ends after the timed loop, so that the resting frames that follow show a
    // face at rest.
    for (int i = 0; i < bench::kMaxLoadingFrames && turn.isRotate; ++i) g_stage->Frame();
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RegisterAlternating("BM_RestingFrame", RestingFrame, "BM_TurningFrame", TurningFrame, kRounds, kFrames);
    bench::MedianReporter reporter;
    {
        game::LaunchOptions launch;
        launch.economy = "off";
        bench::WindowStage stage("turn", launch, kWidth, kHeight, kSettleFrames);
        stage.ok = stage.ok && App::GameManager->MapManage != nullptr;  // the box that turns
        g_stage = &stage;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        g_stage = nullptr;
    }
    const double resting = reporter.Median("BM_RestingFrame");
    const double turning = reporter.Median("BM_TurningFrame");
    if (resting > 0 && turning > 0)
        std::printf("turning frame / resting frame (medians of %d alternating runs): %.2f (%.0f us / %.0f us)\n",
                    kRounds, turning / resting, turning, resting);
    benchmark::Shutdown();
    return 0;
}
