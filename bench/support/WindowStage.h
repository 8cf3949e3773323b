// A window, a runtime on a fresh data folder and the main scene past its loading screen, for
// the benchmarks that time whole frames in a window (run them under Xvfb).
#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "GameSetup.h"
#include "engine/Runtime.h"
#include "sdl/SdlPlatform.h"

namespace bench {

struct WindowStage {
    // Opens a `width` x `height` window without vsync and passes the loading screen; `ok` once
    // the game is in play and `settleFrames` frames have been drawn.
    WindowStage(const std::string& name, const game::LaunchOptions& launch, int width, int height, int settleFrames);
    ~WindowStage();
    WindowStage(const WindowStage&) = delete;
    WindowStage& operator=(const WindowStage&) = delete;

    // The step, the drawing into the window and the swap.
    void Frame();

    std::filesystem::path dir;
    engine::Runtime runtime;
    engine::SdlPlatform platform;  // goes before the runtime: its GL objects first
    bool ok = false;
};

// True when `stage` is there and ok; else skips the benchmark of `state` with the reason.
bool StageReady(const WindowStage* stage, benchmark::State& state);

}  // namespace bench
