// The game's real frames in a window at 852 x 1386 against a clear-and-present frame of raw GL
// in the same window and the same run (run it under Xvfb, e.g.
// xvfb-run -a -s '-screen 0 1024x1536x24' taskset -c 0,1 env LP_NUM_THREADS=2 bench_render_frames).
// One stage loads Scenes/Main on a fresh data folder (economy off), passes the loading screen
// and lets the camera settle on the first level. Three kinds of frame alternate round by
// round: raw GL clearing the window's framebuffer and swapping (no engine at all), the game at
// rest on its first level, and the same view with the settings popup open (its opening
// animation over before timing). A frame is timed by the wall clock (llvmpipe draws on its
// own threads). Each game frame reports its draws and cameras; the ratios of the medians to
// the raw frame are printed.

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>

#include "support/BenchSupport.h"
#include "support/WindowStage.h"
#include "ui/EUITYPE.h"
#include "ui/UIManager.h"

namespace {

constexpr int kWidth = 852;
constexpr int kHeight = 1386;
constexpr int kFrames = 120;
constexpr int kRounds = 6;
constexpr int kSettleFrames = 120;       // the camera's move into the game view, and a margin
constexpr int kPopupSettleFrames = 90;   // the popup's opening animation (1 s) and a margin

bench::WindowStage* g_stage = nullptr;

bool Ready(benchmark::State& state) { return bench::StageReady(g_stage, state); }

void Report(benchmark::State& state) {
    const auto& stats = g_stage->platform.GetRenderer().GetStats();
    state.counters["draws"] = stats.drawCalls;
    state.counters["cameras"] = stats.cameras;
}

// What any program must do for a frame: clear the window and swap.
void RawClearFrame(benchmark::State& state) {
    if (!Ready(state)) return;
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    if (!window) {
        state.SkipWithError("no current GL window");
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, kWidth, kHeight);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    for (auto _ : state) {
        glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
    }
}

void RestingFrame(benchmark::State& state) {
    if (!Ready(state)) return;
    for (auto _ : state) g_stage->Frame();
    Report(state);
}

void PopupFrame(benchmark::State& state) {
    if (!Ready(state)) return;
    UIManager* ui = UIManager::Instance;
    if (!ui) {
        state.SkipWithError("no screen manager");
        return;
    }
    ui->OpenUI(EUITYPE::UISet);
    for (int i = 0; i < kPopupSettleFrames; ++i) g_stage->Frame();
    if (!ui->Registered(EUITYPE::UISet)) {
        state.SkipWithError("the settings popup did not open");
        return;
    }
    for (auto _ : state) g_stage->Frame();
    Report(state);
    // Closed again (and its closing animation drawn), so that the resting frames that follow
    // show the game alone.
    ui->CloseUI(EUITYPE::UISet);
    for (int i = 0; i < kPopupSettleFrames; ++i) g_stage->Frame();
}

void Register(const char* name, void (*fn)(benchmark::State&)) {
    benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(kFrames);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (int round = 0; round < kRounds; ++round) {
        Register("BM_RawClearFrame", RawClearFrame);
        Register("BM_RestingFrame", RestingFrame);
        Register("BM_PopupFrame", PopupFrame);
    }
    bench::MedianReporter reporter;
    {
        game::LaunchOptions launch;
        launch.economy = "off";
        bench::WindowStage stage("render_frames", launch, kWidth, kHeight, kSettleFrames);
        g_stage = &stage;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        g_stage = nullptr;
    }
    const double raw = reporter.Median("BM_RawClearFrame");
    for (const char* name : {"BM_RestingFrame", "BM_PopupFrame"}) {
        const double frame = reporter.Median(name);
        if (raw > 0 && frame > 0)
            std::printf("%s / raw clear-and-present frame (medians of %d alternating runs): %.2f (%.0f us / %.0f us)\n",
                        name, kRounds, frame / raw, frame, raw);
    }
    benchmark::Shutdown();
    return 0;
}
