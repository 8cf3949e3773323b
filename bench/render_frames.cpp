// The game's real frames in a window at 852 x 1386 against a clear-and-present frame of raw GL
// in the same window and the same run (run it under Xvfb, e.g.
// xvfb-run -a -s '-screen 0 1024x1536x24' taskset -c 0,1 env LP_NUM_THREADS=2 bench_render_frames).
// One stage loads Scenes/Main on a fresh data folder (economy off), passes the loading screen
// and lets the camera settle on the first level. The kinds of frame alternate round by round:
// raw GL clearing the window's framebuffer and swapping (no engine at all); the game at rest
// and turning (a quarter turn of the box, a new one whenever the last has ended) on the first
// level and on the largest level of the pack; the first level with the settings popup open
// (its opening animation over before timing). A frame is timed by the wall clock (llvmpipe
// draws on its own threads). After its timed frames each kind draws one more frame counting
// its pixels, and reports per frame its passes, clears, draws, state changes and pixels drawn
// (samples that passed the depth test, in screens of 852 x 1386); the ratios of the medians to
// the raw frame are printed.

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>

#include "core/App.h"
#include "core/GameData.h"
#include "puzzle/GameManager.h"
#include "puzzle/HouseOne55.h"
#include "puzzle/MapManage55.h"
#include "support/BenchSupport.h"
#include "support/WindowStage.h"
#include "ui/EUITYPE.h"
#include "ui/UIManager.h"

namespace {

constexpr int kWidth = 852;
constexpr int kHeight = 1386;
constexpr int kFrames = 96;              // four quarter turns of 0.4 s at 60 frames a second
constexpr int kRounds = 6;
constexpr int kSettleFrames = 120;       // the camera's move into the game view, and a margin
constexpr int kPopupSettleFrames = 90;   // the popup's opening animation (1 s) and a margin
constexpr int kLargestLevel = 350;       // 0-based: Map/Level_350, the pack's largest box

bench::WindowStage* g_stage = nullptr;

bool Ready(benchmark::State& state) { return bench::StageReady(g_stage, state); }

// Draws one more frame counting its pixels and reports what that frame did.
void Report(benchmark::State& state) {
    engine::GlRenderer& renderer = g_stage->platform.GetRenderer();
    renderer.CountPixels(true);
    g_stage->Frame();
    renderer.CountPixels(false);
    const auto& stats = renderer.GetStats();
    state.counters["passes"] = stats.passes;
    state.counters["clears"] = stats.clears;
    state.counters["draws"] = stats.drawCalls;
    state.counters["states"] = stats.stateChanges;
    state.counters["screens"] = static_cast<double>(stats.pixels) / (static_cast<double>(kWidth) * kHeight);
}

// Puts the record on `level` (0-based) and loads it as the test panel's "load level" does,
// then lets the box settle. False without a box to load it into.
bool LoadLevel(int level) {
    GameManager* game = App::GameManager;
    GameData* data = App::gameData;
    if (!game || !data || !game->MapManage) return false;
    if (data->level == level) return true;
    data->level = level;
    if (game->MapManage->house) game->MapManage->house->recycleAll();
    game->LoadGame();
    game->startGame();
    for (int i = 0; i < kSettleFrames; ++i) g_stage->Frame();
    return data->level == level && game->MapManage->house;
}

// The stage ready with `level` loaded; else the benchmark is skipped with the reason.
bool ReadyOn(benchmark::State& state, int level) {
    if (!Ready(state)) return false;
    if (LoadLevel(level)) return true;
    state.SkipWithError("the level did not load");
    return false;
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

void RestingFrame(benchmark::State& state, int level) {
    if (!ReadyOn(state, level)) return;
    for (auto _ : state) g_stage->Frame();
    Report(state);
}

void TurningFrame(benchmark::State& state, int level) {
    if (!ReadyOn(state, level)) return;
    MapManage55& turn = *App::GameManager->MapManage;
    for (auto _ : state) {
        if (!turn.isRotate) turn.runRotate(nullptr);
        g_stage->Frame();
    }
    Report(state);
    // The last turn ends before the next kind of frame.
    for (int i = 0; i < bench::kMaxLoadingFrames && turn.isRotate; ++i) g_stage->Frame();
}

void PopupFrame(benchmark::State& state) {
    if (!ReadyOn(state, 0)) return;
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
    // Closed again (and its closing animation drawn), so that the frames that follow show the
    // game alone.
    ui->CloseUI(EUITYPE::UISet);
    for (int i = 0; i < kPopupSettleFrames; ++i) g_stage->Frame();
}

void Register(const char* name, void (*fn)(benchmark::State&)) {
    benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(kFrames);
}

void Register(const char* name, void (*fn)(benchmark::State&, int), int level) {
    benchmark::RegisterBenchmark(name, fn, level)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime()
        ->Iterations(kFrames);
}

constexpr const char* kKinds[] = {"BM_RestingFrame/level0", "BM_TurningFrame/level0", "BM_PopupFrame/level0",
                                  "BM_RestingFrame/largest", "BM_TurningFrame/largest"};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (int round = 0; round < kRounds; ++round) {
        Register("BM_RawClearFrame", RawClearFrame);
        Register(kKinds[0], RestingFrame, 0);
        Register(kKinds[1], TurningFrame, 0);
        Register(kKinds[2], PopupFrame);
        Register(kKinds[3], RestingFrame, kLargestLevel);
        Register(kKinds[4], TurningFrame, kLargestLevel);
    }
    bench::MedianReporter reporter;
    {
        game::LaunchOptions launch;
        launch.economy = "off";
        bench::WindowStage stage("render_frames", launch, kWidth, kHeight, kSettleFrames);
        stage.ok = stage.ok && App::GameManager && App::GameManager->MapManage;  // the box that turns
        g_stage = &stage;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        g_stage = nullptr;
    }
    const double raw = reporter.Median("BM_RawClearFrame");
    for (const char* name : kKinds) {
        const double frame = reporter.Median(name);
        if (raw > 0 && frame > 0)
            std::printf("%-24s / raw clear-and-present frame (medians of %d alternating runs): %.2f (%.0f us / %.0f us, %.0f fps)\n",
                        name, kRounds, frame / raw, frame, raw, 1e6 / frame);
    }
    benchmark::Shutdown();
    return 0;
}
