/*
 * Brings the game up in a window step by step, each failure returning early with `ok` still false.
 * StageReady turns that flag into a skipped benchmark, so callers check it before they time Frame.
 */
#include "WindowStage.h"

#include <system_error>

#include "BenchSupport.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Screen.h"

namespace bench {

WindowStage::WindowStage(const std::string& name, const game::LaunchOptions& launch, int width, int height,
                         int settleFrames)
    : dir(FreshFolder(name)), runtime(RuntimeConfigFor(dir)) {
    engine::ApplicationConfig config;
    config.windowWidth = width;
    config.windowHeight = height;
    config.vsync = false;
    engine::Screen::SetSize(width, height);
    // A plain return still completes construction, so the destructor runs and removes the folder.
    if (!platform.Start(config)) return;
    RegisterGameOnce(launch);
    if (!engine::LoadScene("Scenes/Main")) return;
    // The loading screen's frames are stepped without drawing; the settling ones are drawn,
    // so that every mesh and texture of the view is uploaded before measuring.
    for (int i = 0; i < kMaxLoadingFrames && !InPlay(); ++i) runtime.Step(kStep);
    // The loop also ends at its limit, 3000 steps or 50 seconds of game time, so the state is
    // checked again.
    if (!InPlay()) return;
    for (int i = 0; i < settleFrames; ++i) Frame();
    ok = true;
}

WindowStage::~WindowStage() {
    ResetSdkLayer();
    std::error_code ec;
    // With `ec`, a folder that cannot be removed does not throw out of the destructor.
    std::filesystem::remove_all(dir, ec);
    engine::Log::SetEchoToStderr(true);
}

void WindowStage::Frame() {
    platform.PollEvents(runtime);
    runtime.Step(kStep);
    platform.Present(runtime);
}

bool StageReady(const WindowStage* stage, benchmark::State& state) {
    if (stage && stage->ok) return true;
    state.SkipWithError("no window (run under xvfb-run), or the scene did not reach the game");
    return false;
}

}  // namespace bench
