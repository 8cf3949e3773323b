// Pictures decoded ahead on worker threads: what reaches the resource cache is what loading
// each picture by itself gives, a picture that cannot be read still logs its error once (when
// the scene loads it), and a scene's list is read or refused as a whole.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/PicturePreload.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace {

namespace fs = std::filesystem;
using engine::PicturePreload;
using engine::Resources;
using engine::Sprite;
using engine::Texture;
using enginetest::RuntimeTest;

// A few pictures of different sizes and content, one with import settings, one broken.
class PicturePreloadTest : public RuntimeTest {
protected:
    // Writes the picture files anew for each test and puts their directory in front of the
    // resource roots, so that "P/..." paths are found here first.
    PicturePreloadTest() {
        // The directory carries the test's name, so different tests of this fixture running at the
        // same time do not share files. Clearing it first removes what an aborted run may have
        // left.
        root = fs::temp_directory_path() /
               ("boxpaint-preload-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        for (int i = 0; i < kPictures; ++i) {
            // No two pictures have the same size: p0 is 7x5, p3 is 46x14, p11 is 150x38. Pixels
            // stored under the wrong name would show in the width alone.
            Texture picture(7 + i * 13, 5 + i * 3);
            for (int y = 0; y < picture.Height(); ++y)
                for (int x = 0; x < picture.Width(); ++x)
                    picture.SetPixel(x, y, {float(x % 7) / 7.0f, float(y % 5) / 5.0f, float(i) / kPictures, 0.5f});
            fs::create_directories(root / "Resources" / "P");
            EXPECT_TRUE(picture.SavePng((root / "Resources" / "P" / (Name(i) + ".png")).string()));
        }
        // Import settings lie beside the picture under its name. Only p1 has them, so the other
        // pictures cover the defaults. The temporary stream closes at the end of the statement, so
        // the file is complete before anything reads it.
        std::ofstream(root / "Resources" / "P" / "p1.import.json") << R"({"filter": "point", "border": [1, 2, 3, 4]})";
        // The file exists but cannot be decoded, which is a different case from P/missing, for
        // which there is no file.
        std::ofstream(root / "Resources" / "P" / "broken.png") << "not a png";
        runtime.GetResources().AddRootFirst(root);
    }
    ~PicturePreloadTest() override { fs::remove_all(root); }

    static std::string Name(int i) { return "p" + std::to_string(i); }
    // Asks for each picture both as a Texture and as a Sprite, then for one broken and one missing
    // picture: 12 * 2 + 2 = 26 entries, of which 24 can load.
    static std::vector<PicturePreload::Picture> Listed() {
        std::vector<PicturePreload::Picture> pictures;
        for (int i = 0; i < kPictures; ++i) {
            pictures.push_back({typeid(Texture), "P/" + Name(i)});
            pictures.push_back({typeid(Sprite), "P/" + Name(i)});
        }
        pictures.push_back({typeid(Sprite), "P/broken"});
        pictures.push_back({typeid(Texture), "P/missing"});
        return pictures;
    }
    Resources& resources() { return runtime.GetResources(); }

    // Also the divisor of the blue channel, which keeps i / kPictures below 1 for every picture.
    static constexpr int kPictures = 12;
    fs::path root;
};

TEST_F(PicturePreloadTest, PreloadedPicturesAreInTheCacheWithThePixelsAndSettingsOfOneByOneLoads) {
    // One by one first, then dropped from the cache and preloaded on several threads.
    std::vector<std::shared_ptr<Texture>> textures;
    // These pointers keep the first loads alive after the cache is cleared. Otherwise a new object
    // could get the address of an old one, and the checks that they differ would mean nothing.
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (int i = 0; i < kPictures; ++i) {
        textures.push_back(Resources::Load<Texture>("P/" + Name(i)));
        sprites.push_back(Resources::Load<Sprite>("P/" + Name(i)));
        ASSERT_TRUE(textures.back() && sprites.back());
    }
    // Without this the loads further down would return the earlier objects, and the preload would
    // not be tested at all.
    resources().ClearCache();

    PicturePreload preload(resources().Roots(), Listed(), 4);
    // Finish is the step that puts the decoded pictures into the cache; the loads below then find
    // them there.
    preload.Finish(resources());
    // Twelve of each type: the broken and the missing picture leave no entry behind.
    EXPECT_EQ(resources().CachedPaths(typeid(Texture)).size(), std::size_t(kPictures));
    EXPECT_EQ(resources().CachedPaths(typeid(Sprite)).size(), std::size_t(kPictures));
    for (int i = 0; i < kPictures; ++i) {
        SCOPED_TRACE(Name(i));
        const auto texture = Resources::Load<Texture>("P/" + Name(i));
        const auto sprite = Resources::Load<Sprite>("P/" + Name(i));
        ASSERT_TRUE(texture && sprite && sprite->texture);
        EXPECT_NE(texture, textures[i]) << "a new load, not the earlier one";
        EXPECT_NE(sprite->texture, texture) << "a sprite keeps a texture of its own, as loaded alone";
        for (const Texture* t : {texture.get(), sprite->texture.get()}) {
            EXPECT_EQ(t->Width(), textures[i]->Width());
            EXPECT_EQ(t->Height(), textures[i]->Height());
            EXPECT_EQ(t->Pixels(), textures[i]->Pixels());
            EXPECT_EQ(t->filter, textures[i]->filter);
            EXPECT_EQ(t->name, textures[i]->name);
        }
        EXPECT_EQ(sprite->border, sprites[i]->border);
        EXPECT_EQ(Resources::PathOf(texture.get()), "P/" + Name(i));
    }
    // Checked against the numbers in the file too, since two loads that both ignored the settings
    // would still agree with each other.
    EXPECT_EQ(sprites[1]->border, glm::vec4(1, 2, 3, 4));
    EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

TEST_F(PicturePreloadTest, ABrokenPictureLogsItsErrorOnceWhenTheSceneLoadsIt) {
    PicturePreload preload(resources().Roots(), Listed(), 3);
    preload.Finish(resources());
    EXPECT_EQ(engine::Log::ErrorCount(), 0) << "nothing is said before anything asks for it";
    // The failed preload is not remembered as an answer: the load tries the picture itself and
    // reports the error then.
    EXPECT_EQ(Resources::Load<Sprite>("P/broken"), nullptr);
    EXPECT_EQ(engine::Log::ErrorCount(), 1);
    ASSERT_FALSE(engine::Log::LastLines().empty());
    // Read right after the failing load, so the last line is its error.
    const std::string line = engine::Log::LastLines().back();
    EXPECT_NE(line.find("Texture: cannot read "), std::string::npos) << line;
    EXPECT_NE(line.find("broken.png"), std::string::npos) << line;
    EXPECT_EQ(Resources::Load<Texture>("P/missing"), nullptr);
    EXPECT_EQ(engine::Log::ErrorCount(), 1) << "a missing picture is the caller's to report, as ever";
}

TEST_F(PicturePreloadTest, APreloadThatIsNeverFinishedStopsItsThreadsAndLoadsNothing) {
    { PicturePreload preload(resources().Roots(), Listed(), 4); }
    // The braces above destroy the preload without Finish, so whatever its threads had decoded by
    // then is dropped.
    EXPECT_TRUE(resources().CachedPaths(typeid(Texture)).empty());
    // The picture then loads from its file, as without a preload.
    const auto texture = Resources::Load<Texture>("P/p3");
    ASSERT_TRUE(texture);
    // 7 + 3 * 13 = 46, the width the fixture gave p3.
    EXPECT_EQ(texture->Width(), 7 + 3 * 13);
}

TEST_F(PicturePreloadTest, ASceneFileNamesItsPicturesByType) {
    // Scenes lies directly under the root, beside Resources, and the scene is named below without
    // its .json ending.
    fs::create_directories(root / "Scenes");
    std::ofstream(root / "Scenes" / "Listed.json")
        << R"({"preload": {"Sprite": ["P/p0"], "Texture": ["P/p1", "P/p2"]}, "objects": []})";
    PicturePreload preload(resources().Roots(), "Scenes/Listed");
    preload.Finish(resources());
    EXPECT_EQ(resources().CachedPaths(typeid(Sprite)), std::vector<std::string>{"P/p0"});
    // Exactly the two listed textures: the texture that belongs to sprite p0 does not appear as a
    // cached Texture of its own.
    EXPECT_EQ(resources().CachedPaths(typeid(Texture)), (std::vector<std::string>{"P/p1", "P/p2"}));
    EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

// Needs no runtime or files, since ListedIn works on parsed JSON alone. The echo is switched off
// because errors are expected, and back on at the end because the setting is shared by the whole
// process.
TEST(PicturePreloadListTest, AListThatIsNotPathsByTypeIsRefusedWholeWithOneErrorLine) {
    engine::Log::SetEchoToStderr(false);
    // No list and a null list are both empty without an error. One wrong entry discards the good
    // ones too: ["a/b", 3] gives 0 pictures, not 1. An unknown type and a path that climbs out
    // with ".." are refused in the same way.
    const struct {
        const char* scene;
        std::size_t pictures;
        int errors;
    } cases[] = {
        {R"({"objects": []})", 0, 0},
        {R"({"preload": null})", 0, 0},
        {R"({"preload": {"Sprite": ["a/b", "c"], "Texture": []}})", 2, 0},
        {R"({"preload": ["a/b"]})", 0, 1},
        {R"({"preload": {"Material": ["a/b"]}})", 0, 1},
        {R"({"preload": {"Sprite": "a/b"}})", 0, 1},
        {R"({"preload": {"Sprite": ["a/b", 3]}})", 0, 1},
        {R"({"preload": {"Texture": ["../outside"]}})", 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        // Starts the error count at zero for each case; otherwise the error of one refused list
        // would be counted again in the next.
        engine::Log::Reset();
        EXPECT_EQ(PicturePreload::ListedIn(nlohmann::json::parse(c.scene), "scene").size(), c.pictures);
        EXPECT_EQ(engine::Log::ErrorCount(), c.errors);
    }
    engine::Log::SetEchoToStderr(true);
}

}  // namespace
