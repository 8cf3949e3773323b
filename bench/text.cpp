// Text that changes every frame: 50 labels of an overlay canvas (counters, timers and
// scores in Latin, Arabic, Thai, Devanagari, Japanese and mixed directions) get a new text
// each frame and are meshed again, with the shaping cache on and with it off. A frame is the
// runtime's step and the 50 meshes, headless. Runs of the two kinds alternate on the same
// screen; the ratio of their medians is printed.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Font.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Text.h"
#include "support/BenchSupport.h"
#include "text/Shaper.h"

namespace {

constexpr int kLabels = 50;
constexpr int kFrames = 400;  // frames a run
constexpr int kRounds = 8;    // runs of each kind, alternating; the medians are compared

// The label of `index` showing the number `n`: words that stay and numbers that move.
std::string LabelText(int index, int n) {
    const std::string number = std::to_string(n);
    switch (index % 10) {
        case 0:
            return "Level " + number;
        case 1:
            return "Coins: " + number + " / 99999";
        case 2:
            return "<color=#ffcc00>Score</color> " + number;
        case 3:
            return "Time left " + std::to_string(n / 60 % 60) + ":" + std::to_string(n % 60 + 10);
        case 4:
            return "المستوى " + number;
        case 5:
            return "ระดับ " + number;
        case 6:
            return "स्तर " + number + " पूरा";
        case 7:
            return "レベル " + number;
        case 8:
            return "<b>Bonus</b> x" + number + " مكافأة";
        default:
            return "Player " + number + " has " + number + " gems";
    }
}

struct Screen {
    Screen() {
        engine::Log::SetEchoToStderr(false);
        // The faces of the game's own text font.
        std::vector<engine::FontFaceEntry> faces;
        for (const char* family : {"Noto Sans", "Noto Sans Thai", "Noto Sans Devanagari", "Noto Sans Arabic"})
            faces.push_back({family, "", -1});
        faces.push_back({"Noto Sans CJK JP", "", 0});
        font = std::make_shared<engine::Font>("Normal", faces);
        engine::GameObject* root = engine::GameObject::Create("Canvas", nullptr, true);
        root->AddComponent<engine::Canvas>();
        for (int i = 0; i < kLabels; ++i) {
            engine::GameObject* go =
                engine::GameObject::Create("Label" + std::to_string(i), &root->GetTransform(), true);
            auto& rect = static_cast<engine::RectTransform&>(go->GetTransform());
            rect.SetAnchoredPosition(
                {-300.0f + static_cast<float>(i % 5) * 150.0f, -600.0f + static_cast<float>(i / 5) * 60.0f});
            rect.SetSizeDelta({240, 50});
            auto* label = go->AddComponent<engine::Text>();
            label->SetFont(font);
            label->SetFontSize(22);
            labels.push_back(label);
        }
    }
    ~Screen() { engine::Log::SetEchoToStderr(true); }

    // Every label shows a number it has not shown before.
    void Frame() {
        ++frame;
        for (int i = 0; i < kLabels; ++i) labels[static_cast<std::size_t>(i)]->SetText(LabelText(i, frame * 7 + i));
        runtime.Step(1.0 / 60.0);
        for (engine::Text* label : labels) benchmark::DoNotOptimize(label->Mesh().data());
    }

    engine::Runtime runtime;
    std::shared_ptr<engine::Font> font;
    std::vector<engine::Text*> labels;
    int frame = 0;
};

// The screen both kinds of frame share; null until main builds it.
Screen* g_screen = nullptr;
engine::text::CacheLimits g_limits;  // the cache's own bounds

void Run(benchmark::State& state, bool cached) {
    // Off drops every entry; on starts empty and fills in the run's first frames.
    engine::text::SetShapeCacheLimits(cached ? g_limits : engine::text::CacheLimits{});
    engine::text::ShapePieceCounters() = {};
    for (auto _ : state) g_screen->Frame();
    const engine::text::CacheCounters pieces = engine::text::ShapePieceCounters();
    const double all = static_cast<double>(pieces.hits + pieces.misses);
    if (cached) state.counters["piece_hit_ratio"] = all > 0 ? static_cast<double>(pieces.hits) / all : 0.0;
}

void Uncached(benchmark::State& state) { Run(state, false); }
void Cached(benchmark::State& state) { Run(state, true); }

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RegisterAlternating("BM_ChangingLabelsUncached", Uncached, "BM_ChangingLabelsCached", Cached, kRounds,
                               kFrames);
    bench::MedianReporter reporter;
    g_limits = engine::text::ShapeCacheLimits();
    {
        Screen screen;
        screen.Frame();  // faces opened, glyphs rasterized
        g_screen = &screen;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        g_screen = nullptr;
    }
    engine::text::SetShapeCacheLimits(g_limits);
    const double uncached = reporter.Median("BM_ChangingLabelsUncached");
    const double cached = reporter.Median("BM_ChangingLabelsCached");
    if (uncached > 0 && cached > 0)
        std::printf(
            "50 changing labels, uncached / cached frame (medians of %d alternating runs): %.2f (%.0f us / %.0f us)\n",
            kRounds, uncached / cached, uncached, cached);
    benchmark::Shutdown();
    return 0;
}
