// The main scene names the pictures its first frame shows, so that they can be decoded ahead
// on worker threads (engine/PicturePreload.h): a new player's start loads the scene and steps
// its first frame in process, and the scene's list must be exactly what that frame loaded,
// apart from the pieces of the level being played (they change with the player's level).

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "GameSetup.h"
#include "core/LocalStorage.h"
#include "core/Util.h"
#include "engine/Log.h"
#include "engine/PicturePreload.h"
#include "engine/Prefab.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "sdk/SdkState.h"

namespace {

namespace fs = std::filesystem;

void ResetSdkLayer() {
    sdk::SdkState::ResetAll();
    GF::Util::Reset();
    GF::Util::LocalStorage::ClearCache();
}

// "Sprite uiBgImg/2" for each picture of the two types in `paths`.
std::set<std::string> Named(const char* type, const std::vector<std::string>& paths) {
    std::set<std::string> named;
    for (const std::string& path : paths)
        if (path.rfind("Prefab/MapPrefab/", 0) != 0) named.insert(std::string(type) + " " + path);
    return named;
}

TEST(StartupPicturesTest, TheMainSceneListsThePicturesOfANewPlayersFirstFrame) {
    const fs::path dir = fs::temp_directory_path() / ("boxpaint-startup-pictures-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::Log::SetEchoToStderr(false);
    ResetSdkLayer();
    engine::Screen::SetSize(852, 1386);
    std::set<std::string> listed, loaded;
    {
        engine::RuntimeConfig config;
        config.assetRoots = {BOXPAINT_SOURCE_ASSETS, BOXPAINT_GENERATED_ASSETS};
        config.dataDir = dir;
        engine::Runtime runtime(config);

        std::ifstream file(std::string(BOXPAINT_SOURCE_ASSETS) + "/Scenes/Main.json");
        for (const auto& picture : engine::PicturePreload::ListedIn(nlohmann::json::parse(file), "Scenes/Main"))
            listed.insert(std::string(picture.type == typeid(engine::Sprite) ? "Sprite " : "Texture ") + picture.path);

        game::RegisterGame({});
        ASSERT_TRUE(engine::LoadScene("Scenes/Main"));
        runtime.Step(1.0 / 60.0);
        const engine::Resources& resources = runtime.GetResources();
        loaded = Named("Sprite", resources.CachedPaths(typeid(engine::Sprite)));
        loaded.merge(Named("Texture", resources.CachedPaths(typeid(engine::Texture))));
    }
    ResetSdkLayer();
    fs::remove_all(dir);
    engine::Log::SetEchoToStderr(true);

    std::vector<std::string> unlisted, stale;
    std::set_difference(loaded.begin(), loaded.end(), listed.begin(), listed.end(), std::back_inserter(unlisted));
    std::set_difference(listed.begin(), listed.end(), loaded.begin(), loaded.end(), std::back_inserter(stale));
    EXPECT_TRUE(unlisted.empty()) << "loaded by the first frame, missing from the scene's \"preload\": "
                                  << ::testing::PrintToString(unlisted);
    EXPECT_TRUE(stale.empty()) << "in the scene's \"preload\", not loaded by the first frame: "
                               << ::testing::PrintToString(stale);
    EXPECT_FALSE(listed.empty());
}

}  // namespace
