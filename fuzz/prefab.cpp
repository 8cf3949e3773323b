// Screen templates as the engine builds them, headless: a JSON object tree with the engine's
// components, references by relative path and resources from the game's content. A document
// that is not JSON is refused by the parser; any other builds (with an error line for what
// it cannot use) or is refused with one, and what is built serializes and is destroyed.

#include <string>

#include <nlohmann/json.hpp>

#include "FuzzDriver.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Runtime.h"
#include "engine/World.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::Runtime* const runtime = [] {
        engine::Log::SetEchoToStderr(false);
        return new engine::Runtime(engine::RuntimeConfig{{BOXPAINT_SOURCE_ASSETS}, {}});
    }();
    const nlohmann::json tree = nlohmann::json::parse(fuzz::AsText(data, size), nullptr, false);
    if (tree.is_discarded()) return 0;

    engine::Log::Reset();
    engine::World& world = runtime->GetWorld();
    engine::GameObject* built = engine::BuildObject(tree, nullptr, "fuzz");
    if (!built) {
        fuzz::Require(engine::Log::ErrorCount() > 0, "a refused template says why");
    } else {
        (void)engine::SerializeObject(*built);
        runtime->Step(1.0 / 60.0);  // a frame of the built behaviours: starts, updates, tweens
    }
    while (!world.Roots().empty()) world.DestroyImmediate(&world.Roots().back()->GetGameObject());
    runtime->Step(1.0 / 60.0);
    fuzz::Require(world.ObjectCount() == 0, "a destroyed template leaves no objects");
    return 0;
}
