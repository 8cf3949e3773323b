#include "engine/Application.h"

#include <signal.h>
#include <algorithm>

#include "FramePacer.h"
#include "Platform.h"
#include "engine/AudioSource.h"
#include "engine/Automation.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Texture.h"

namespace engine {

namespace {

// The termination signal received (0: none). Lock-free, so the handler may set it.
std::atomic<int> g_signal{0};

extern "C" void OnTerminateSignal(int sig) { g_signal = sig; }

// SIGINT and SIGTERM end the run at the next frame boundary; the handler is one-shot
// (SA_RESETHAND), so a second signal ends the process at once should quitting hang.
void CatchTerminationSignals() {
    g_signal = 0;
    struct sigaction action {};
    action.sa_handler = OnTerminateSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (int sig : {SIGINT, SIGTERM}) sigaction(sig, &action, nullptr);
}

const char* SignalName(int sig) { return sig == SIGINT ? "SIGINT" : sig == SIGTERM ? "SIGTERM" : "a signal"; }

}  // namespace

Application::Application(ApplicationConfig config) : m_config(std::move(config)), m_runtime(m_config.runtime) {
    // From here on a signal saves and quits, even one that comes while the scene loads.
    CatchTerminationSignals();
    Screen::SetSize(m_config.windowWidth, m_config.windowHeight);
    if (!m_config.headless) {
        m_platform = CreateSdlPlatform();
        if (!m_platform->Start(m_config)) {
            m_windowError = m_platform->StartError();
            if (m_windowError.empty()) m_windowError = "the window did not open";
            m_platform.reset();
        }
    }
    if (!m_platform) {
        m_platform = CreateHeadlessPlatform();
        m_platform->Start(m_config);
    }
    // Audio hook: the sound device opens only for runs with a window (the runtime is silent).
    if (m_platform->DrawsFrames()) Audio::Start(false);
    automation::SetActionHandler("screenshot", [this](const nlohmann::json& action) {
        const nlohmann::json* file = action.contains("screenshot") ? &action["screenshot"] : nullptr;
        if (!file || !file->is_string()) {
            Log::Warning("screenshot: the action names no file");
            return false;
        }
        return SaveScreenshot(file->get<std::string>());
    });
}

Application::~Application() {
    automation::ClearActionHandler("screenshot");
    Audio::Stop();  // audio hook: the device closes before the platform shuts SDL down
    // The window and its GL objects go before the runtime's world and resources.
    m_platform.reset();
}

void Application::LogPacing(bool realTime, const FramePacer& pacer) const {
    if (!realTime) {
        Log::Info("frame pacing: none, a fixed step of 1/", m_config.fixedFps, " s",
                  m_platform->SwapInterval() != 0 ? " (only the swap may wait for the display)" : "");
        return;
    }
    const int interval = m_platform->SwapInterval();
    if (pacer.GetMode() == FramePacer::Mode::Display) {
        const int refresh = m_platform->RefreshRate();
        Log::Info("frame pacing: vsync by the display (", interval < 0 ? "adaptive" : "every refresh", ", ",
                  refresh > 0 ? Log::Join(refresh, " Hz") : std::string("refresh rate unknown"), ")");
        return;
    }
    const char* why = !m_platform->DrawsFrames() ? "no window"
                      : m_config.vsync           ? "the display offers no vsync"
                                                 : "vsync off";
    Log::Info("frame pacing: sleeping pacer at ", std::max(1, m_runtime.TargetFrameRate()), " fps (", why, ")");
}

bool Application::QuitRequested() const { return m_quit || g_signal != 0 || m_platform->CloseRequested(); }

int Application::TerminationSignal() const { return g_signal; }

bool Application::HasWindow() const { return m_platform->DrawsFrames(); }

bool Application::SaveScreenshot(const std::string& file) {
    if (!m_platform->DrawsFrames()) {
        Log::Warning("screenshot: no frame exists in a run without a window; ", file, " not written");
        return false;
    }
    const std::shared_ptr<Texture> frame = m_platform->CaptureFrame();
    if (!frame) {
        Log::Warning("screenshot: no frame has been drawn yet; ", file, " not written");
        return false;
    }
    if (!frame->SavePng(file)) return false;
    Log::Info("screenshot: wrote ", file, " (", frame->Width(), "x", frame->Height(), ")");
    return true;
}

void Application::Run(const std::function<void(std::int64_t frame)>& beforeFrame) {
    const double fixedStep = 1.0 / m_config.fixedFps;
    // A long stall (a debugger, a slow disk) must not turn into one giant step.
    constexpr double kMaxStep = 1.0 / 3.0;
    const bool realTime = !m_config.headless && !m_config.fixedStepWithWindow;
    FramePacer pacer(m_platform->SwapInterval() != 0, m_platform->RefreshRate());
    LogPacing(realTime, pacer);

    while (!QuitRequested() && (m_config.frameLimit == 0 || m_framesRun < m_config.frameLimit)) {
        // The wait comes first, so that the frame steps on input polled after it.
        double dt = fixedStep;
        if (realTime) dt = std::min(kMaxStep, pacer.BeginFrame(m_runtime.TargetFrameRate()));
        m_platform->PollEvents(m_runtime);
        if (QuitRequested()) break;  // the window was closed
        if (beforeFrame) beforeFrame(m_runtime.GetTime().frameCount);
        if (QuitRequested()) break;  // a quit action ends the run before this frame's update
        m_runtime.Step(dt);
        m_platform->Present(m_runtime);
        ++m_framesRun;
    }
    if (const int sig = g_signal) Log::Info(SignalName(sig), " received: quitting (saving first)");
    m_runtime.Quit();
}

}  // namespace engine
