#pragma once
// Application: the frame loop around a Runtime. Headless runs use a fixed time step and
// run as fast as they can; windowed runs measure real time and pace to the target frame
// rate. Either way a run ends as the application quits on a phone: the quit notification
// reaches every behaviour and the preferences are saved.

#include <atomic>
#include <cstdint>
#include <functional>

#include "engine/Runtime.h"

namespace engine {

struct ApplicationConfig {
    bool headless = false;
    double fixedFps = 60.0;      // the fixed step of headless runs
    int windowWidth = 426;
    int windowHeight = 693;
    std::int64_t frameLimit = 0;  // 0: no limit
    RuntimeConfig runtime;
};

class Application {
public:
    explicit Application(ApplicationConfig config);

    Runtime& GetRuntime() { return m_runtime; }
    const ApplicationConfig& Config() const { return m_config; }

    // Runs frames until the frame limit, RequestQuit or a termination signal (SIGINT,
    // SIGTERM). `beforeFrame` runs before each frame's update with the frame's index.
    // Returns after the quit notification and the preferences save.
    void Run(const std::function<void(std::int64_t frame)>& beforeFrame = {});
    void RequestQuit() { m_quit = true; }
    bool QuitRequested() const;
    std::int64_t FramesRun() const { return m_framesRun; }

private:
    ApplicationConfig m_config;
    Runtime m_runtime;
    bool m_quit = false;
    std::int64_t m_framesRun = 0;
};

}  // namespace engine
