#pragma once
// The SDL backend: a resizable window with an OpenGL 3.3 core context, drawn by the GL
// renderer every frame. The left mouse button is finger 0 and touch-screen fingers are 1, 2, ...
// (positions in pixels from the lower left, y up); keys are queued by their SDL key names;
// text input is switched on while an input field asks for it. Closing the window quits;
// minimizing it (or the system sending the app to the background) pauses.

#include <cstdint>
#include <map>
#include <string>

#include "Platform.h"
#include "gl/GlRenderer.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class SdlPlatform final : public Platform {
public:
    SdlPlatform() = default;
    ~SdlPlatform() override;

    bool Start(const ApplicationConfig& config) override;
    std::string StartError() const override { return m_startError; }
    void PollEvents(Runtime& runtime) override;
    bool CloseRequested() const override { return m_closeRequested; }
    void Present(Runtime& runtime) override;
    bool DrawsFrames() const override { return m_window != nullptr; }
    std::shared_ptr<Texture> CaptureFrame() override;
    int SwapInterval() const override { return m_swapInterval; }
    int RefreshRate() const override { return m_refreshRate; }

    GlRenderer& GetRenderer() { return m_renderer; }

private:
    // Logs `reason` as an error line, keeps it for StartError and returns false.
    bool StartFailed(std::string reason);
    void Handle(const SDL_Event& event, Runtime& runtime);
    void UpdateSize();
    glm::vec2 WindowToPixels(int x, int y) const;
    int FingerFor(std::int64_t sdlFinger, bool allocate);

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    GlRenderer m_renderer;
    int m_width = 0, m_height = 0;              // drawable pixels
    // The runtime presented last (it outlives its frames) and the size it was drawn at.
    Runtime* m_presented = nullptr;
    int m_presentedWidth = 0, m_presentedHeight = 0;
    int m_windowWidth = 0, m_windowHeight = 0;  // window coordinates of mouse events
    bool m_closeRequested = false;
    bool m_paused = false;
    bool m_mouseDown = false;
    bool m_textInput = false;
    std::map<std::int64_t, int> m_fingers;  // SDL finger id -> our finger id
    std::string m_startError;
    int m_swapInterval = 0;
    int m_refreshRate = 0;
};

}  // namespace engine
