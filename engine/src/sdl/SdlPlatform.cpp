#include "sdl/SdlPlatform.h"

#include <SDL.h>

#include <algorithm>

#include "engine/Application.h"
#include "engine/Browser.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/StartupTimes.h"
#include "engine/Texture.h"

namespace engine {

std::unique_ptr<Platform> CreateSdlPlatform() { return std::make_unique<SdlPlatform>(); }

namespace {

// Asks for vsync as `vsync` says and returns the interval the driver accepted. Adaptive vsync
// comes first: a frame that misses a refresh is shown at once (torn) instead of being held
// a whole refresh longer.
int SetSwapInterval(bool vsync) {
    if (vsync) {
        for (int interval : {-1, 1}) {
            if (SDL_GL_SetSwapInterval(interval) == 0) return interval;
        }
    }
    SDL_GL_SetSwapInterval(0);
    return 0;
}

}  // namespace

SdlPlatform::~SdlPlatform() {
    if (m_window) Browser::SetOpener(nullptr);
    if (m_context) {
        SDL_GL_MakeCurrent(m_window, static_cast<SDL_GLContext>(m_context));
        m_renderer.Shutdown();
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
    }
    if (m_window) SDL_DestroyWindow(m_window);
    // SDL's video stays up until the process ends: quitting it closes the display and unloads
    // the GL driver, which a later window would load again (tests open many windows), and
    // the leak checker could no longer tell the driver's process-wide allocations apart.
}

bool SdlPlatform::Start(const ApplicationConfig& config) {
    // Touches arrive as touches only: no mouse events made up from them, and no touches
    // made up from the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return StartFailed(Log::Join("cannot start SDL video: ", SDL_GetError()));
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    m_window =
        SDL_CreateWindow("boxpaint", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.windowWidth,
                         config.windowHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window) {
        return StartFailed(
            Log::Join("cannot open a ", config.windowWidth, "x", config.windowHeight, " window: ", SDL_GetError()));
    }
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context) {
        const std::string reason = Log::Join("cannot create an OpenGL 3.3 core context for a ", config.windowWidth, "x",
                                             config.windowHeight, " window: ", SDL_GetError());
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
        return StartFailed(reason);
    }
    SDL_GL_MakeCurrent(m_window, static_cast<SDL_GLContext>(m_context));
    m_swapInterval = SetSwapInterval(config.vsync);
    if (!m_renderer.Init()) {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
        m_context = nullptr;
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
        return StartFailed("the OpenGL renderer did not start (its error line above says why)");
    }
    // Desktop SDL starts with text input on; it follows the input fields instead.
    SDL_StopTextInput();
    UpdateSize();
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(m_window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) m_refreshRate = std::max(0, mode.refresh_rate);
    Log::Info("window: ", m_width, "x", m_height, " pixels, ",
              reinterpret_cast<const char*>(SDL_GetCurrentVideoDriver()), " video");
    // Links open in the system's browser or mail program while the window is up.
    Browser::SetOpener([](const std::string& url, std::string& reason) {
        if (SDL_OpenURL(url.c_str()) == 0) return true;
        reason = SDL_GetError();
        return false;
    });
    StartupTimes::MarkWindowReady();
    return true;
}

bool SdlPlatform::StartFailed(std::string reason) {
    Log::Error("window: ", reason);
    m_startError = std::move(reason);
    return false;
}

void SdlPlatform::UpdateSize() {
    SDL_GL_GetDrawableSize(m_window, &m_width, &m_height);
    SDL_GetWindowSize(m_window, &m_windowWidth, &m_windowHeight);
    Screen::SetSize(m_width, m_height);
}

glm::vec2 SdlPlatform::WindowToPixels(int x, int y) const {
    const float sx = m_windowWidth > 0 ? static_cast<float>(m_width) / static_cast<float>(m_windowWidth) : 1.0f;
    const float sy = m_windowHeight > 0 ? static_cast<float>(m_height) / static_cast<float>(m_windowHeight) : 1.0f;
    // Window rows run downwards; screen points have y up.
    return {static_cast<float>(x) * sx, static_cast<float>(m_height) - static_cast<float>(y) * sy};
}

int SdlPlatform::FingerFor(std::int64_t sdlFinger, bool allocate) {
    if (auto it = m_fingers.find(sdlFinger); it != m_fingers.end()) return it->second;
    if (!allocate) return -1;
    // The lowest free id from 1 up (0 is the mouse).
    int id = 1;
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (const auto& [sdl, ours] : m_fingers) taken = taken || ours == id;
        if (!taken) break;
    }
    m_fingers[sdlFinger] = id;
    return id;
}

void SdlPlatform::PollEvents(Runtime& runtime) {
    if (!m_window) return;
    Input& input = runtime.GetInput();
    if (input.TextInputWanted() != m_textInput) {
        m_textInput = input.TextInputWanted();
        if (m_textInput)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event, runtime);
}

void SdlPlatform::Handle(const SDL_Event& event, Runtime& runtime) {
    Input& input = runtime.GetInput();
    auto pause = [&](bool paused) {
        if (paused == m_paused) return;
        m_paused = paused;
        runtime.Pause(paused);
    };
    switch (event.type) {
        case SDL_QUIT:
            m_closeRequested = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            pause(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            pause(false);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                UpdateSize();
            else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED)
                pause(true);
            else if (event.window.event == SDL_WINDOWEVENT_RESTORED)
                pause(false);
            else if (event.window.event == SDL_WINDOWEVENT_CLOSE)
                m_closeRequested = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) break;
            if ((event.type == SDL_MOUSEBUTTONDOWN) == m_mouseDown) break;
            m_mouseDown = event.type == SDL_MOUSEBUTTONDOWN;
            input.QueueTouch(0, WindowToPixels(event.button.x, event.button.y),
                             m_mouseDown ? TouchEvent::Down : TouchEvent::Up);
            break;
        case SDL_MOUSEMOTION:
            if (m_mouseDown && event.motion.which != SDL_TOUCH_MOUSEID)
                input.QueueTouch(0, WindowToPixels(event.motion.x, event.motion.y), TouchEvent::Move);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const int finger = FingerFor(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            if (finger < 0) break;
            const glm::vec2 at{event.tfinger.x * static_cast<float>(m_width),
                               (1.0f - event.tfinger.y) * static_cast<float>(m_height)};
            const TouchEvent kind = event.type == SDL_FINGERDOWN ? TouchEvent::Down
                                    : event.type == SDL_FINGERUP ? TouchEvent::Up
                                                                 : TouchEvent::Move;
            input.QueueTouch(finger, at, kind);
            if (kind == TouchEvent::Up) m_fingers.erase(event.tfinger.fingerId);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (event.key.repeat) break;
            const char* name = SDL_GetKeyName(event.key.keysym.sym);
            if (name && *name) input.QueueKey(name, event.type == SDL_KEYDOWN);
            break;
        }
        case SDL_TEXTINPUT:
            if (m_textInput) input.QueueText(event.text.text);
            break;
        default:
            break;
    }
}

void SdlPlatform::Present(Runtime& runtime) {
    if (!m_window) return;
    StartupTimes::MarkFirstDrawBegun();
    m_renderer.RenderFrame(runtime.GetWorld(), m_width, m_height);
    SDL_GL_SwapWindow(m_window);
    StartupTimes::MarkFirstPresented();
    m_presented = &runtime;
    m_presentedWidth = m_width;
    m_presentedHeight = m_height;
}

// The window's back buffer is undefined after the swap, so the world as it was presented is
// drawn once more, offscreen, at the size it was presented at.
std::shared_ptr<Texture> SdlPlatform::CaptureFrame() {
    if (!m_window || !m_presented) return nullptr;
    return m_renderer.CaptureFrame(m_presented->GetWorld(), m_presentedWidth, m_presentedHeight);
}

}  // namespace engine
