// Headless frame cost: a frame of a world with 10,000 behaviours and 500 running tweens,
// against an empty frame measured in the same run. Prints the ratio and the cost per object.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"
#include "support/RatioReporter.h"

namespace {

constexpr int kBehaviours = 10000;
constexpr int kTweens = 500;

// A behaviour with a little per-frame work, as a game behaviour has.
class Spinner : public engine::Behaviour {
public:
    void Update() override { angle += engine::Time::DeltaTime() * 90.0f; }
    float angle = 0.0f;
};

void BM_EmptyFrame(benchmark::State& state) {
    engine::Runtime runtime;
    for (auto _ : state) runtime.Step(1.0 / 60.0);
}
BENCHMARK(BM_EmptyFrame);

void BM_LoadedFrame(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    engine::Runtime runtime;
    engine::Tweens::SetCapacity(kTweens, 50);
    engine::GameObject* root = engine::GameObject::Create("root");
    for (int i = 0; i < kBehaviours; ++i) {
        engine::GameObject* go = engine::GameObject::Create(std::to_string(i), &root->GetTransform());
        go->AddComponent<Spinner>();
        if (i < kTweens)
            engine::Tweens::LocalMove(go->GetTransform(), glm::vec3(1, 2, 3), 1.0f)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetEase(engine::Ease::OutQuad);
    }
    runtime.Step(1.0 / 60.0);  // starts
    for (auto _ : state) runtime.Step(1.0 / 60.0);
    state.counters["objects"] = kBehaviours;
    engine::Log::SetEchoToStderr(true);
}
BENCHMARK(BM_LoadedFrame);

// Keeps the mean time of each run so that main can print the ratio.
}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double empty = reporter.Time("BM_EmptyFrame");
    const double loaded = reporter.Time("BM_LoadedFrame");
    if (empty > 0 && loaded > 0) {
        std::printf("loaded frame / empty frame: %.1f\n", loaded / empty);
        std::printf("per object (loaded - empty) / %d: %.2f ns\n", kBehaviours, (loaded - empty) / kBehaviours);
    }
    benchmark::Shutdown();
    return 0;
}
