#pragma once
// Application: the frame loop around a Runtime. Headless runs use a fixed time step and
// run as fast as they can; windowed runs measure real time and are paced by the display's
// vsync where it is in effect, else by sleeping to the target frame rate (or, asked to, step
// by the fixed step as headless runs do, without waiting). Either way a run ends as
// the application quits on a phone: the quit notification reaches every behaviour and the
// preferences are saved. Windowed runs open a window with a GL context and draw every frame;
// closing the window quits. The automation action "screenshot" writes the frame drawn last
// as a PNG (headless runs have no frame: they say so).

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Runtime.h"

namespace engine {

class FramePacer;
class Platform;

struct ApplicationConfig {
    bool headless = false;
    double fixedFps = 60.0;  // the fixed step of headless runs
    // Windowed runs step by the fixed step too instead of real time (deterministic frames
    // for tests that look at the window).
    bool fixedStepWithWindow = false;
    int windowWidth = 426;
    int windowHeight = 693;
    // Windowed runs: the swap waits for the display's refresh where the display offers it;
    // without it the frame loop sleeps to the target frame rate.
    bool vsync = true;
    std::int64_t frameLimit = 0;  // 0: no limit
    RuntimeConfig runtime;
};

class Application {
public:
    explicit Application(ApplicationConfig config);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    Runtime& GetRuntime() { return m_runtime; }
    const ApplicationConfig& Config() const { return m_config; }

    // Runs frames until the frame limit, RequestQuit or a termination signal (SIGINT,
    // SIGTERM, caught from the application's construction on; a second one is not caught).
    // `beforeFrame` runs before each frame's update with the frame's index.
    // Returns after the quit notification and the preferences save.
    void Run(const std::function<void(std::int64_t frame)>& beforeFrame = {});
    void RequestQuit() { m_quit = true; }
    bool QuitRequested() const;
    std::int64_t FramesRun() const { return m_framesRun; }
    // The signal (SIGINT, SIGTERM) that ended the run; 0 when none came.
    int TerminationSignal() const;
    // Why the window asked for did not open; empty when it opened or the run is headless.
    // Such an application draws nothing and its frames follow real time: a caller that
    // needs the window stops before Run.
    const std::string& WindowError() const { return m_windowError; }
    // True when frames are drawn into a window (false headless, or when no window opened).
    bool HasWindow() const;
    // Writes the frame drawn last as a PNG; false (with a warning) when no frame exists.
    bool SaveScreenshot(const std::string& file);

private:
    // The one line that says how the frames of Run are paced.
    void LogPacing(bool realTime, const FramePacer& pacer) const;

    ApplicationConfig m_config;
    Runtime m_runtime;
    std::unique_ptr<Platform> m_platform;
    std::string m_windowError;
    bool m_quit = false;
    std::int64_t m_framesRun = 0;
};

}  // namespace engine
