#pragma once
// Fixtures for tests that draw real frames: a window of the SDL backend (under Xvfb in CI)
// around a fresh runtime, frames stepped and drawn by hand, pixels read back, and helpers
// that build small scenes in code.

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/Texture.h"
#include "engine/Transform.h"
#include "sdl/SdlPlatform.h"

namespace rendertest {

inline std::filesystem::path ArtefactDir() {
    const std::filesystem::path dir = BOXPAINT_ARTEFACTS;
    std::filesystem::create_directories(dir);
    return dir;
}

// The colour at a screen point (pixels from the lower left, y up) of a frame read back.
inline engine::Color PixelAt(const engine::Texture& frame, int x, int y) {
    return frame.GetPixel(x, frame.Height() - 1 - y);
}

inline ::testing::AssertionResult ColorNear(const engine::Color& actual, const engine::Color& expected,
                                            float tolerance = 3.0f / 255.0f) {
    for (int i = 0; i < 4; ++i)
        if (std::abs(actual[i] - expected[i]) > tolerance)
            return ::testing::AssertionFailure()
                   << "colour (" << actual.r * 255 << ", " << actual.g * 255 << ", " << actual.b * 255 << ", "
                   << actual.a * 255 << ") is not (" << expected.r * 255 << ", " << expected.g * 255 << ", "
                   << expected.b * 255 << ", " << expected.a * 255 << ")";
    return ::testing::AssertionSuccess();
}

inline std::shared_ptr<engine::Material> SolidMaterial(const engine::Color& c, std::string shader = "") {
    auto m = std::make_shared<engine::Material>();
    m->SetColor(c);
    m->shader = std::move(shader);
    return m;
}

inline engine::Camera* AddCamera(const glm::vec3& position, const engine::Color& background, float depth = 0.0f) {
    engine::GameObject* go = engine::GameObject::Create("Camera");
    go->GetTransform().SetPosition(position);
    auto* camera = go->AddComponent<engine::Camera>();
    camera->backgroundColor = background;
    camera->depth = depth;
    return camera;
}

inline engine::MeshRenderer* AddMesh(const std::string& mesh, const glm::vec3& position,
                                     std::shared_ptr<engine::Material> material,
                                     const glm::vec3& scale = glm::vec3(1.0f)) {
    engine::GameObject* go = engine::GameObject::Create(mesh);
    go->GetTransform().SetPosition(position);
    go->GetTransform().SetLocalScale(scale);
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->mesh = mesh;
    renderer->material = std::move(material);
    return renderer;
}

// The mean relative luminance (Rec. 709 weights) of the pixels of a rectangle of a frame read
// back, in pixels from the lower left (y up), x1 and y1 excluded.
inline float MeanLuminance(const engine::Texture& frame, int x0, int y0, int x1, int y1) {
    float sum = 0.0f;
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++n) {
            const engine::Color c = PixelAt(frame, x, y);
            sum += 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
        }
    return n ? sum / static_cast<float>(n) : 0.0f;
}

// How many pixels of a rectangle (as for MeanLuminance) `wanted` holds for.
inline int CountIf(const engine::Texture& frame, int x0, int y0, int x1, int y1, bool (*wanted)(const engine::Color&)) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += wanted(PixelAt(frame, x, y)) ? 1 : 0;
    return n;
}

// Opens the window of `platform` at `width` x `height` without vsync and gives the screen
// that size; false when there is no display.
inline bool StartWindow(engine::SdlPlatform& platform, int width, int height) {
    engine::ApplicationConfig config;
    config.windowWidth = width;
    config.windowHeight = height;
    config.vsync = false;
    engine::Screen::SetSize(width, height);
    return platform.Start(config);
}

// Steps and draws `frames` frames of `runtime` in the window of `platform`, then reads the
// last one back.
inline std::shared_ptr<engine::Texture> DrawFrames(engine::SdlPlatform& platform, engine::Runtime& runtime,
                                                   int frames = 1) {
    for (int i = 0; i < frames; ++i) {
        platform.PollEvents(runtime);
        runtime.Step(1.0 / 60.0);
        platform.Present(runtime);
    }
    return platform.CaptureFrame();
}

// Keeps a frame as a PNG among the build's artefacts.
inline void KeepFrame(const engine::Texture& frame, const std::string& name) {
    EXPECT_TRUE(frame.SavePng((ArtefactDir() / name).string()));
}

// A window of the SDL backend drawing the world of `runtime`.
class WindowTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 240;

    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        engine::Log::Reset();
        ASSERT_TRUE(StartWindow(platform, kWidth, kHeight))
            << "no window: run the render tests with a display (xvfb-run)";
    }
    void TearDown() override {
        // Drawing logs no error (the renderer reports GL errors, loaders bad content).
        EXPECT_EQ(engine::Log::ErrorCount(), 0) << ::testing::PrintToString(engine::Log::LastLines());
        engine::Log::SetEchoToStderr(true);
    }

    // Steps and draws `frames` frames, then reads the last one back.
    std::shared_ptr<engine::Texture> Draw(int frames = 1) { return DrawFrames(platform, runtime, frames); }
    static void Keep(const engine::Texture& frame, const std::string& name) { KeepFrame(frame, name); }

    engine::Runtime runtime;
    engine::SdlPlatform platform;
};

}  // namespace rendertest
