// Frame cost of the GL renderer in a real window at 852 x 1386 (run it under Xvfb, e.g.
// xvfb-run -a -s '-screen 0 1024x1536x24' taskset -c 0,1 env LP_NUM_THREADS=2 bench_render):
// 500 textured quads as mesh renderers; a screen of 200 images and 50 texts on an overlay
// canvas; a scene like the game's (an open box of 4 x 10 x 10 tiles in their own colours seen
// in perspective, 200 images and 50 labels whose text changes every frame), each against a
// clear-only frame of the engine, which is itself compared with raw GL clearing and swapping
// in the same window. A frame is the step, the drawing into the window and the swap, timed
// by the wall clock (llvmpipe draws on its own threads, so the calling thread's CPU time says
// little). Prints the ratios.

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#include <SDL.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/RawImage.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "engine/Texture.h"
#include "engine/Transform.h"
#include "sdl/SdlPlatform.h"
#include "support/RatioReporter.h"

namespace {

constexpr int kWidth = 852;
constexpr int kHeight = 1386;
constexpr int kQuads = 500;
constexpr int kImages = 200;
constexpr int kTexts = 50;

// A window and a runtime with one orthographic camera that clears to a solid colour.
struct Stage {
    Stage() {
        engine::Log::SetEchoToStderr(false);
        engine::ApplicationConfig config;
        config.windowWidth = kWidth;
        config.windowHeight = kHeight;
        config.vsync = false;
        engine::Screen::SetSize(kWidth, kHeight);
        ok = platform.Start(config);
        engine::GameObject* go = engine::GameObject::Create("Camera");
        go->GetTransform().SetPosition({0, 0, -10});
        camera = go->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 10.0f;
    }
    ~Stage() { engine::Log::SetEchoToStderr(true); }
    void Frame() {
        platform.PollEvents(runtime);
        runtime.Step(1.0 / 60.0);
        platform.Present(runtime);
    }
    engine::Runtime runtime;
    engine::SdlPlatform platform;
    engine::Camera* camera = nullptr;
    bool ok = false;
};

std::shared_ptr<engine::Texture> Checker() {
    auto texture = std::make_shared<engine::Texture>(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            texture->SetPixel(
                x, y, ((x / 8 + y / 8) % 2) ? engine::Color(1, 0.8f, 0.2f, 1) : engine::Color(0.2f, 0.4f, 1, 1));
    return texture;
}

// An overlay canvas for a screen of interface elements.
engine::GameObject* OverlayCanvas() {
    engine::GameObject* root = engine::GameObject::Create("Canvas", nullptr, true);
    root->AddComponent<engine::Canvas>();
    return root;
}

// An element of `size` in cell `i` of a grid ten cells wide over the canvas.
engine::GameObject* PlaceInGrid(engine::GameObject& root, const std::string& name, int i, glm::vec2 size) {
    engine::GameObject* go = engine::GameObject::Create(name, &root.GetTransform(), true);
    auto& rect = static_cast<engine::RectTransform&>(go->GetTransform());
    rect.SetAnchoredPosition(
        {-380.0f + static_cast<float>(i % 10) * 80.0f, -600.0f + static_cast<float>(i / 10) * 50.0f});
    rect.SetSizeDelta(size);
    return go;
}

void Measure(benchmark::State& state, Stage& stage) {
    if (!stage.ok) {
        state.SkipWithError("no window (run under xvfb-run)");
        return;
    }
    for (int i = 0; i < 3; ++i) stage.Frame();  // uploads and caches
    for (auto _ : state) stage.Frame();
    state.counters["draws"] = stage.platform.GetRenderer().GetStats().drawCalls;
}

void BM_ClearOnlyFrame(benchmark::State& state) {
    Stage stage;
    Measure(state, stage);
}
BENCHMARK(BM_ClearOnlyFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

// What any program must do for a frame, in the same kind of window: clear and swap.
void BM_RawClearFrame(benchmark::State& state) {
    Stage stage;
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    if (!stage.ok || !window) {
        state.SkipWithError("no window (run under xvfb-run)");
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, kWidth, kHeight);
    glDisable(GL_SCISSOR_TEST);
    for (auto _ : state) {
        glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
    }
}
BENCHMARK(BM_RawClearFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_TexturedQuadsFrame(benchmark::State& state) {
    Stage stage;
    auto material = std::make_shared<engine::Material>();
    material->mainTexture = Checker();
    // A 25 x 20 grid over the camera's view, each quad rotated a little so that none is
    // axis-aligned.
    for (int i = 0; i < kQuads; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Quad" + std::to_string(i));
        const float x = -5.5f + static_cast<float>(i % 20) * 0.58f, y = -9.0f + static_cast<float>(i / 20) * 0.75f;
        go->GetTransform().SetPosition({x, y, static_cast<float>(i % 7)});
        go->GetTransform().SetLocalEulerAngles({0, 0, static_cast<float>(i % 45)});
        go->GetTransform().SetLocalScale(glm::vec3(0.9f));
        auto* renderer = go->AddComponent<engine::MeshRenderer>();
        renderer->mesh = "Quad";
        renderer->material = material;
    }
    Measure(state, stage);
}
BENCHMARK(BM_TexturedQuadsFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A screen of 200 images and 50 texts. After the first frame the texts are unchanged, so
// their shaping and layout come from the caches; the hit ratio is reported.
void BM_InterfaceScreenFrame(benchmark::State& state) {
    Stage stage;
    auto texture = Checker();
    engine::GameObject* root = OverlayCanvas();
    auto place = [root](const std::string& name, int i, glm::vec2 size) { return PlaceInGrid(*root, name, i, size); };
    for (int i = 0; i < kImages; ++i)
        place("Image" + std::to_string(i), i, {76, 46})->AddComponent<engine::RawImage>()->SetTexture(texture);
    for (int i = 0; i < kTexts; ++i) {
        auto* text = place("Text" + std::to_string(i), i * 4, {76, 46})->AddComponent<engine::Text>();
        text->SetText("Level " + std::to_string(i + 1));
        text->SetFontSize(18);
    }
    stage.Frame();  // builds every mesh once
    engine::Text::ResetCacheStats();
    Measure(state, stage);
    const engine::TextCacheStats stats = engine::Text::CacheStats();
    const double hits = static_cast<double>(stats.shapeHits + stats.layoutHits);
    const double all = hits + static_cast<double>(stats.shapeMisses + stats.layoutMisses);
    // No lookups at all means unchanged texts did not even ask the caches: a full hit.
    state.counters["text_cache_hit_ratio"] = all > 0 ? hits / all : 1.0;
}
BENCHMARK(BM_InterfaceScreenFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The open box of the game in miniature: four walls of 10 x 10 tiles, each tile with a material
// of its own colour (as painting leaves them), seen from above in front; 200 images and 50
// labels counting frames on an overlay canvas.
void BM_BoxSceneFrame(benchmark::State& state) {
    Stage stage;
    stage.camera->orthographic = false;
    stage.camera->GetTransform().SetPosition({0, 9, -16});
    stage.camera->GetTransform().SetLocalEulerAngles({29.4f, 0, 0});  // looking at the box's foot
    const glm::vec3 walls[4][3] = {
        // centre of the wall's first tile, step along its row, its rotation (degrees about y)
        {{-4.5f, 0.5f, 5.0f}, {1, 0, 0}, {0, 0, 0}},
        {{5.0f, 0.5f, 4.5f}, {0, 0, -1}, {0, 90, 0}},
        {{4.5f, 0.5f, -5.0f}, {-1, 0, 0}, {0, 180, 0}},
        {{-5.0f, 0.5f, -4.5f}, {0, 0, 1}, {0, 270, 0}},
    };
    for (int wall = 0; wall < 4; ++wall)
        for (int i = 0; i < 100; ++i) {
            engine::GameObject* go = engine::GameObject::Create("Tile");
            go->GetTransform().SetPosition(walls[wall][0] + walls[wall][1] * static_cast<float>(i % 10) +
                                           glm::vec3(0, static_cast<float>(i / 10), 0));
            go->GetTransform().SetLocalEulerAngles(walls[wall][2]);
            go->GetTransform().SetLocalScale(glm::vec3(0.95f));
            auto* renderer = go->AddComponent<engine::MeshRenderer>();
            renderer->mesh = "Quad";
            renderer->material = std::make_shared<engine::Material>();
            renderer->material->SetColor(i % 3 ? engine::Color(0.9f, 0.9f, 0.9f, 1)
                                               : engine::Color(0.1f * static_cast<float>(wall), 0.7f, 0.3f, 1));
        }
    auto texture = Checker();
    engine::GameObject* root = OverlayCanvas();
    auto place = [root](const std::string& name, int i, glm::vec2 size) { return PlaceInGrid(*root, name, i, size); };
    for (int i = 0; i < kImages; ++i)
        place("Image" + std::to_string(i), i, {30, 20})->AddComponent<engine::RawImage>()->SetTexture(texture);
    std::vector<engine::Text*> labels;
    for (int i = 0; i < kTexts; ++i) {
        labels.push_back(place("Label" + std::to_string(i), i * 4, {76, 46})->AddComponent<engine::Text>());
        labels.back()->SetFontSize(18);
    }
    int frame = 0;
    if (!stage.ok) {
        state.SkipWithError("no window (run under xvfb-run)");
        return;
    }
    for (auto _ : state) {
        ++frame;
        for (std::size_t i = 0; i < labels.size(); ++i) labels[i]->SetText(std::to_string(frame * 7 + static_cast<int>(i)));
        stage.Frame();
    }
    // One more frame counts its pixels: the box must fill much of the view.
    engine::GlRenderer& renderer = stage.platform.GetRenderer();
    renderer.CountPixels(true);
    stage.Frame();
    renderer.CountPixels(false);
    state.counters["draws"] = renderer.GetStats().drawCalls;
    state.counters["screens"] = static_cast<double>(renderer.GetStats().pixels) / (double{kWidth} * kHeight);
}
BENCHMARK(BM_BoxSceneFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double clear = reporter.Time("BM_ClearOnlyFrame");
    const double raw = reporter.Time("BM_RawClearFrame");
    if (clear > 0 && raw > 0) std::printf("BM_ClearOnlyFrame / raw GL clear-and-swap frame: %.2f\n", clear / raw);
    for (const char* name : {"BM_TexturedQuadsFrame", "BM_InterfaceScreenFrame", "BM_BoxSceneFrame"}) {
        const double loaded = reporter.Time(name);
        if (clear > 0 && loaded > 0)
            std::printf("%s / clear-only frame: %.2f (%.0f fps)\n", name, loaded / clear, 1e6 / loaded);
    }
    benchmark::Shutdown();
    return 0;
}
