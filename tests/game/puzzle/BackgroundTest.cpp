// The scrolling background and the ground: the level's theme (pictures, clear colour, ground
// and decoration textures), the sideways scroll that follows the box's yaw, and the height
// that follows a reference point of the scene on screen.

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/GameData.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/Texture.h"
#include "engine/World.h"
#include "puzzle/GameManager.h"
#include "puzzle/MapManage55.h"
#include "puzzle/UIBG55.h"

namespace {

namespace fs = std::filesystem;

// An asset root of its own with tiny theme pictures for themes 0 and 2, removed afterwards.
class ThemeAssets {
public:
    ThemeAssets() {
        static std::atomic<int> counter{0};
        // The process id separates test processes running at the same time and the counter
        // separates fixtures within one process, so no two of them write to or delete the same
        // directory.
        m_root =
            fs::temp_directory_path() / ("boxpaint-bg-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(m_root / "Resources" / "uiBgImg");
        engine::Texture texture(2, 2);
        // Nothing is written here for theme 1. AMissingThemePictureIsLoggedAndTheOldPictureStays
        // depends on that gap, so adding such a picture would break it.
        for (const char* name : {"0", "2", "0-plan", "2-plan", "0-tree", "2-tree"})
            texture.SavePng((m_root / "Resources" / "uiBgImg" / (std::string(name) + ".png")).string());
    }
    ~ThemeAssets() {
        std::error_code ec;
        // The error_code overload reports a failed removal through ec instead of throwing
        // filesystem_error; an exception leaving a destructor would end the whole test run.
        fs::remove_all(m_root, ec);
    }
    const fs::path& Root() const { return m_root; }

private:
    fs::path m_root;
};

// A null resource becomes "(none)", so a texture that was never set shows up as a readable
// mismatch and the engine is not asked for the path of a null pointer.
std::string PathOf(const void* resource) { return resource ? engine::Resources::PathOf(resource) : "(none)"; }

class BackgroundTest : public ::testing::Test {
protected:
    BackgroundTest() {
        // One test provokes errors on purpose, so the echo is off while the fixture lives. The
        // reset lets ErrorCount speak for the current test alone.
        engine::Log::SetEchoToStderr(false);
        engine::Log::Reset();
        // Half of the height 1386 is 693, the orthographicSize given to the background camera
        // below, so one world unit on its canvas spans one screen pixel.
        engine::Screen::SetSize(852, 1386);
        engine::RuntimeConfig config;
        config.assetRoots = {assets.Root(), fs::path(BOXPAINT_SOURCE_ASSETS)};
        runtime = std::make_unique<engine::Runtime>(config);
        // The record and the manager are in place before any scene object is built, because the
        // background registers itself with the manager when it wakes.
        App::gameData = &record;
        gm = std::make_unique<GameManager>();
        App::GameManager = gm.get();

        engine::World& world = runtime->GetWorld();
        world.BeginBuild();
        auto* box = engine::GameObject::Create("Box");
        map = box->AddComponent<MapManage55>();
        auto* ground = engine::GameObject::Create("Plan");
        ground->AddComponent<engine::MeshRenderer>();
        map->plan = &ground->GetTransform();
        // Both decorations start on this one material. If dressing them wrote to it instead of to
        // a material per decoration, its mainTexture would no longer be null at the end of the
        // theme test.
        shared = std::make_shared<engine::Material>();
        for (const char* name : {"Tree", "Rock"}) {
            auto* deco = engine::GameObject::Create(name, &ground->GetTransform());
            decorations.push_back(deco->AddComponent<engine::MeshRenderer>());
            decorations.back()->material = shared;
        }
        engine::GameObject::Create("Marker", &ground->GetTransform());  // no renderer: left alone

        mainCamera = engine::GameObject::Create("MainCamera")->AddComponent<engine::Camera>();
        mainCamera->GetTransform().SetPosition({0, 5, -20});
        uiCamera = engine::GameObject::Create("UiBgCamera")->AddComponent<engine::Camera>();
        uiCamera->orthographic = true;
        uiCamera->orthographicSize = 693;
        // The background camera stands 1000 units to the side of the box scene, so world positions
        // differ between the two and only screen positions can be compared.
        uiCamera->GetTransform().SetPosition({1000, 0, 0});
        auto* canvasObject = engine::GameObject::Create("BgCanvas", nullptr, true);
        canvas = canvasObject->AddComponent<engine::Canvas>();
        canvas->renderMode = engine::CanvasRenderMode::ScreenSpaceCamera;
        canvas->worldCamera = uiCamera;
        auto* node = engine::GameObject::Create("bgNode", &canvasObject->GetTransform(), true);
        engine::Transform* copies[2];
        for (int i = 0; i < 2; ++i) {
            auto* copy = engine::GameObject::Create(i == 0 ? "bg1" : "bg2", &node->GetTransform(), true);
            images[i] = copy->AddComponent<engine::Image>();
            copies[i] = &copy->GetTransform();
        }
        reference = &engine::GameObject::Create("KaoPiont")->GetTransform();

        // The component gets its references before EndBuild, so the scene is fully wired by the
        // time a test steps the first frame.
        bg = engine::GameObject::Create("UIBG")->AddComponent<UIBG55>();
        bg->canCom = static_cast<engine::RectTransform*>(&canvasObject->GetTransform());
        bg->bgNode = &node->GetTransform();
        bg->bg1 = copies[0];
        bg->bg2 = copies[1];
        bg->canKaoPiont = reference;
        bg->uiBgCamera = uiCamera;
        bg->sceneNode = &box->GetTransform();
        bg->mainCamera = mainCamera;
        world.EndBuild();
    }
    ~BackgroundTest() override {
        // The runtime goes first, so the scene's components are destroyed while the manager and
        // the record are still reachable through App. Clearing those pointers earlier would leave
        // the components without them during teardown.
        runtime.reset();
        App::GameManager = nullptr;
        App::gameData = nullptr;
        gm.reset();
        // Screen size and log echo are global, so they are set again here for the tests that
        // follow in the same process.
        engine::Screen::SetSize(426, 693);
        engine::Log::SetEchoToStderr(true);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime->Step(1.0 / 60.0);
    }
    // The offset is local to bgNode, which keeps the sideways scroll apart from the movement of
    // the node itself.
    float X(int copy) const { return images[copy]->GetTransform().LocalPosition().x; }

    ThemeAssets assets;
    GameData record;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<GameManager> gm;
    // This and the other raw pointers below refer to objects of the runtime's world and dangle
    // once the runtime is reset.
    MapManage55* map = nullptr;
    std::shared_ptr<engine::Material> shared;
    std::vector<engine::MeshRenderer*> decorations;
    engine::Camera* mainCamera = nullptr;
    engine::Camera* uiCamera = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::Image* images[2] = {};
    engine::Transform* reference = nullptr;
    UIBG55* bg = nullptr;
};

TEST_F(BackgroundTest, WakingRegisters) { EXPECT_EQ(gm->UIBG, bg); }

struct ThemeCase {
    int level;
    const char* theme;
    const char* colour;
};

TEST_F(BackgroundTest, EachLevelLoadDressesBackgroundGroundAndDecorationsInItsTheme) {
    // The cases sit on both sides of a change of theme: levels 0 and 9 share theme 2, levels 10
    // and 19 share theme 0, and level 25 is back at theme 2.
    const ThemeCase cases[] = {
        {0, "2", "#61eafb"}, {9, "2", "#61eafb"}, {10, "0", "#ffd243"}, {19, "0", "#ffd243"}, {25, "2", "#61eafb"},
    };
    for (const ThemeCase& c : cases) {
        SCOPED_TRACE(c.level);
        record.level = c.level;
        // Emptied for each case, so that entries left from the previous load cannot influence the
        // next one.
        record.smallLevel.clear();
        gm->LoadGame();
        EXPECT_EQ(uiCamera->backgroundColor, *engine::ParseHtmlColor(c.colour));
        const std::string picture = std::string("uiBgImg/") + c.theme;
        for (engine::Image* image : images) {
            ASSERT_TRUE(image->sprite);
            EXPECT_EQ(PathOf(image->sprite.get()), picture);
        }
        auto* ground = map->plan->GetGameObject().GetComponent<engine::MeshRenderer>();
        EXPECT_EQ(PathOf(ground->material->mainTexture.get()), picture + "-plan");
        for (engine::MeshRenderer* deco : decorations)
            EXPECT_EQ(PathOf(deco->material->mainTexture.get()), picture + "-tree");
    }
    // Each decoration got a material of its own; the one they shared is unchanged.
    EXPECT_EQ(shared->mainTexture, nullptr);
    // With no error logged, every picture the five loads asked for was found.
    EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

TEST_F(BackgroundTest, AMissingThemePictureIsLoggedAndTheOldPictureStays) {
    // Theme 2 is shown first so that there is an old picture to keep; with empty images the
    // comparison below would prove little.
    gm->themeColor = 2;
    bg->onChangBG();
    const auto before = images[0]->sprite;
    gm->themeColor = 1;  // no pictures for this theme
    bg->onChangBG();
    map->changPlanShow();
    // The clear colour belongs to the new theme although its picture is missing: the colour does
    // not wait for the picture.
    EXPECT_EQ(uiCamera->backgroundColor, *engine::ParseHtmlColor("#6ce54d"));
    EXPECT_EQ(images[0]->sprite, before);
    EXPECT_EQ(images[1]->sprite, before);
    // Only a lower bound, since the background and the ground are both asked for a theme that has
    // no pictures.
    EXPECT_GE(engine::Log::ErrorCount(), 1);
    bool named = false;
    for (const std::string& line : engine::Log::LastLines()) named |= line.find("uiBgImg/1") != std::string::npos;
    EXPECT_TRUE(named);
}

struct ScrollCase {
    float yaw;
    float bg1, bg2;
};

TEST_F(BackgroundTest, ScrollFollowsTheYawSoAFullTurnIsOnePictureWidth) {
    // A picture is 1638 wide and bg1 sits at yaw / 360 * 1638, so 90 degrees gives 409.5. The
    // expected bg2 is one width further, and two widths (3276) are taken off once it passes 1638:
    // 409.5 + 1638 = 2047.5, which becomes -1228.5.
    const ScrollCase cases[] = {
        {0, 0, 1638},  // bg2 at +w is not wrapped
        {90, 409.5f, -1228.5f}, {180, 819, -819}, {270, 1228.5f, -409.5f}, {359, 1633.45f, -4.55f},
    };
    for (const ScrollCase& c : cases) {
        SCOPED_TRACE(c.yaw);
        map->GetTransform().SetLocalEulerAngles({0, c.yaw, 0});
        // The scroll is worked out during a frame, so the new yaw shows in the positions only
        // after a step.
        Step();
        EXPECT_NEAR(X(0), c.bg1, 0.05f);
        EXPECT_NEAR(X(1), c.bg2, 0.05f);
        EXPECT_NEAR(std::abs(X(0) - X(1)), 1638.0f, 0.05f);  // edge to edge
        // The copies move sideways only; the height is carried by bgNode, which the next test
        // checks.
        EXPECT_EQ(images[0]->GetTransform().LocalPosition().y, 0.0f);
    }
}

TEST_F(BackgroundTest, PictureHoldsToTheReferencePointOnScreen) {
    for (const glm::vec3 at : {glm::vec3(0, 0, 0), glm::vec3(2, 3, 0), glm::vec3(-1, 12, 4)}) {
        SCOPED_TRACE(at.y);
        reference->SetPosition(at);
        Step();
        // The node and the reference point lie in different parts of the world, so each is
        // projected by its own camera and the two must land on the same pixel.
        const glm::vec3 onPlane = bg->bgNode->Position();
        const glm::vec3 wanted = mainCamera->WorldToScreenPoint(at);
        const glm::vec3 seen = uiCamera->WorldToScreenPoint(onPlane);
        EXPECT_NEAR(seen.x, wanted.x, 0.05f);
        EXPECT_NEAR(seen.y, wanted.y, 0.05f);
        // On the canvas plane.
        EXPECT_NEAR(glm::dot(onPlane - canvas->GetTransform().Position(), canvas->GetTransform().Forward()), 0.0f,
                    1e-3f);
    }
}

TEST_F(BackgroundTest, APointThatCannotBePlacedOnThePlaneGivesZero) {
    // A plane behind the background camera: its rays never reach it.
    auto* behind = engine::GameObject::Create("Behind", nullptr, true);
    // The camera is at z = 0 and looks along +z, while this plane is at z = -50.
    behind->GetTransform().SetPosition({1000, 0, -50});
    bg->canCom = static_cast<engine::RectTransform*>(&behind->GetTransform());
    EXPECT_EQ(bg->GetWordToUIP({2, 3, 0}), glm::vec3(0.0f));
}

}  // namespace
