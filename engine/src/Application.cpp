#include "engine/Application.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <thread>

#include "engine/Log.h"
#include "engine/Screen.h"

namespace engine {

namespace {

std::atomic<bool> g_terminate{false};

extern "C" void OnTerminateSignal(int) { g_terminate = true; }

}  // namespace

Application::Application(ApplicationConfig config) : m_config(std::move(config)), m_runtime(m_config.runtime) {
    Screen::SetSize(m_config.windowWidth, m_config.windowHeight);
}

bool Application::QuitRequested() const { return m_quit || g_terminate; }

void Application::Run(const std::function<void(std::int64_t frame)>& beforeFrame) {
    std::signal(SIGINT, OnTerminateSignal);
    std::signal(SIGTERM, OnTerminateSignal);
    using Clock = std::chrono::steady_clock;
    const double fixedStep = 1.0 / m_config.fixedFps;
    // A long stall (a debugger, a slow disk) must not turn into one giant step.
    constexpr double kMaxStep = 1.0 / 3.0;
    Clock::time_point last = Clock::now();

    while (!QuitRequested() && (m_config.frameLimit == 0 || m_framesRun < m_config.frameLimit)) {
        if (beforeFrame) beforeFrame(m_runtime.GetTime().frameCount);
        if (QuitRequested()) break;  // a quit action ends the run before this frame's update
        double dt = fixedStep;
        if (!m_config.headless) {
            const int fps = std::max(1, m_runtime.TargetFrameRate());
            const Clock::time_point due = last + std::chrono::duration_cast<Clock::duration>(
                                                     std::chrono::duration<double>(1.0 / fps));
            std::this_thread::sleep_until(due);
            const Clock::time_point now = Clock::now();
            dt = std::min(kMaxStep, std::chrono::duration<double>(now - last).count());
            last = now;
        }
        m_runtime.Step(dt);
        ++m_framesRun;
    }
    if (g_terminate) Log::Info("terminated by a signal; quitting");
    m_runtime.Quit();
}

}  // namespace engine
