#pragma once
// Platform: what the Application's frame loop needs from its surroundings. A headless
// backend has no window, no GL and no frames; the SDL backend opens a window with a GL
// context, turns window and input events into engine::Input and draws every frame.

#include <memory>
#include <string>

namespace engine {

struct ApplicationConfig;
class Runtime;
class Texture;

class Platform {
public:
    virtual ~Platform() = default;

    // Opens what the backend needs (window, context); false with an error line on failure.
    virtual bool Start(const ApplicationConfig& config) = 0;
    // Why Start failed, as its error line says; empty after a successful start.
    virtual std::string StartError() const { return {}; }
    // Moves pending window and input events into the runtime (input queue, screen size,
    // pause notifications). Called before each frame's update.
    virtual void PollEvents(Runtime& runtime) = 0;
    // The user asked to close the window: the application quits.
    virtual bool CloseRequested() const = 0;
    // Draws the world as it is after the frame's step and shows it.
    virtual void Present(Runtime& runtime) = 0;
    // True when frames are drawn (there can be a last frame to capture).
    virtual bool DrawsFrames() const = 0;
    // A copy of the frame drawn last (rows top to bottom), nullptr when none exists.
    virtual std::shared_ptr<Texture> CaptureFrame() = 0;
    // The swap interval in effect since Start: 1 when each swap waits for the display's
    // refresh, -1 when it waits unless the frame is late for it (adaptive), 0 when it never
    // waits (also without a window). Drivers may accept an interval and still not wait.
    virtual int SwapInterval() const { return 0; }
    // The display's refresh rate in Hz; 0 when unknown or without a window.
    virtual int RefreshRate() const { return 0; }
};

std::unique_ptr<Platform> CreateHeadlessPlatform();
std::unique_ptr<Platform> CreateSdlPlatform();

}  // namespace engine
