#pragma once
// The headless backend: no window, no GL, no input device; the frame loop runs on a fixed
// step and nothing is drawn.

#include "Platform.h"

namespace engine {

class HeadlessPlatform final : public Platform {
public:
    bool Start(const ApplicationConfig&) override { return true; }
    void PollEvents(Runtime&) override {}
    bool CloseRequested() const override { return false; }
    void Present(Runtime&) override {}
    bool DrawsFrames() const override { return false; }
    std::shared_ptr<Texture> CaptureFrame() override { return nullptr; }
};

}  // namespace engine
