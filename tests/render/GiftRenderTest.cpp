// The flying gift in the real game scene, in a window of the default size (426 x 693): the
// bird circling the level's box, drawn where the game camera sees it and gone once it has
// flown off, and the gift popup that a tap on the bird opens. The frames are kept among the
// build's artefacts as gift-<name>.png.
//
// The game runs in this process (the flight is started the way the level start starts it), on
// a record whose consent is given, with the economy off so that no other economy screen opens.

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "GameSetup.h"
#include "RenderTestSupport.h"
#include "core/App.h"
#include "core/GameData.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Prefab.h"
#include "engine/Preferences.h"
#include "puzzle/CameraControl55.h"
#include "puzzle/GameManager.h"
#include "puzzle/MapManage55.h"
#include "puzzle/NiaoGift55.h"
#include "ui/EUITYPE.h"
#include "ui/UIManager.h"
#include "ui/screens/UIGift255.h"

namespace rendertest {
namespace {

namespace fs = std::filesystem;
using engine::Color;

constexpr int kWidth = 426, kHeight = 693;

// The bird's body blue (#3fa9f5, lighter on its back, darker below): neither the purple of
// painted tiles nor the pale sky.
bool IsBirdBlue(const Color& c) { return c.r < 0.4f && c.g > 0.45f && c.g < 0.8f && c.b > 0.75f; }

// The share of bird-blue pixels in a square of `half` pixels around a screen point (y up).
float BlueShare(const engine::Texture& frame, glm::vec2 at, int half) {
    int blue = 0, all = 0;
    for (int y = static_cast<int>(at.y) - half; y <= static_cast<int>(at.y) + half; ++y)
        for (int x = static_cast<int>(at.x) - half; x <= static_cast<int>(at.x) + half; ++x) {
            if (x < 0 || y < 0 || x >= frame.Width() || y >= frame.Height()) continue;
            ++all;
            if (IsBirdBlue(PixelAt(frame, x, y))) ++blue;
        }
    return all ? static_cast<float>(blue) / static_cast<float>(all) : 0.0f;
}

class GiftRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        engine::Log::Reset();
        fs::create_directories(dataDir);
        ASSERT_TRUE(StartWindow(platform, kWidth, kHeight))
            << "no window: run the render tests with a display (xvfb-run)";
        engine::RuntimeConfig rc;
        rc.assetRoots = {BOXPAINT_SOURCE_ASSETS, BOXPAINT_GENERATED_ASSETS};
        rc.dataDir = dataDir;
        runtime = std::make_unique<engine::Runtime>(rc);
        engine::Prefs::SetString("LocalData", nlohmann::json{{"level", 1}, {"hasAgree", true}}.dump());
        game::RegisterGame({"off", "en"});
        ASSERT_TRUE(engine::LoadScene("Scenes/Main"));
        // The loading bar runs to its end and the level starts in the game view.
        for (int i = 0; i < 60 * 20 && !(UIManager::Instance && UIManager::Instance->Registered(EUITYPE::UIGame)); ++i)
            Draw();
        ASSERT_NE(UIManager::Instance->Registered(EUITYPE::UIGame), nullptr);
        Draw(120);
        gift = App::GameManager->MapManage->niaoCom.Get();
        ASSERT_NE(gift, nullptr);
    }
    void TearDown() override {
        runtime.reset();
        fs::remove_all(dataDir);
        engine::Screen::SetSize(426, 693);
        engine::Log::SetEchoToStderr(true);
    }

    std::shared_ptr<engine::Texture> Draw(int frames = 1) { return DrawFrames(platform, *runtime, frames); }
    static void Keep(const engine::Texture& frame, const std::string& name) { KeepFrame(frame, name); }
    glm::vec2 BirdOnScreen() const {
        const auto* camera =
            App::GameManager->CameraControl->cameraNode->GetGameObject().GetComponent<engine::Camera>();
        return glm::vec2(camera->WorldToScreenPoint(gift->niao->Position()));
    }
    // Turns the flight on until the pivot stands at `angle` (within a degree).
    void TurnTo(float angle) {
        for (int i = 0; i < 60 * 12 && std::abs(gift->PivotAngle() - angle) > 1.0f; ++i) Draw();
    }

    fs::path dataDir = fs::temp_directory_path() / ("boxpaint-gift-render-" + std::to_string(::getpid()));
    std::unique_ptr<engine::Runtime> runtime;
    engine::SdlPlatform platform;
    NiaoGift55* gift = nullptr;
};

TEST_F(GiftRenderTest, TheBirdCirclesTheBoxWhereTheCameraSeesItAndIsGoneWhenItFliesOff) {
    const glm::vec3 size = App::GameManager->size;
    gift->RefreshSet(size.x, size.y, size.z);
    TurnTo(140.0f);  // coming round the box's left side
    auto side = Draw();
    Keep(*side, "gift-bird-side.png");
    const glm::vec2 left = BirdOnScreen();
    EXPECT_LT(left.x, kWidth * 0.3f);
    EXPECT_GT(BlueShare(*side, left, 8), 0.1f) << "the bird is drawn at " << left.x << ", " << left.y;

    TurnTo(90.0f);  // in front of the box
    auto front = Draw();
    Keep(*front, "gift-bird-front.png");
    const glm::vec2 bird = BirdOnScreen();
    EXPECT_NEAR(bird.x, kWidth * 0.5f, kWidth * 0.05f);
    EXPECT_GT(BlueShare(*front, bird, 8), 0.1f) << "the bird is drawn at " << bird.x << ", " << bird.y;

    gift->CloseGift();
    auto gone = Draw();
    Keep(*gone, "gift-bird-gone.png");
    EXPECT_LT(BlueShare(*gone, bird, 8), 0.02f);
    EXPECT_LT(BlueShare(*gone, left, 8), 0.02f);
}

TEST_F(GiftRenderTest, ATapOnTheBirdOpensTheGiftPopup) {
    const glm::vec3 size = App::GameManager->size;
    gift->RefreshSet(size.x, size.y, size.z);
    TurnTo(90.0f);
    gift->PauseMove();
    const glm::vec2 bird = BirdOnScreen();
    runtime->GetInput().QueueTouch(0, bird, engine::TouchEvent::Down);
    Draw();
    runtime->GetInput().QueueTouch(0, bird, engine::TouchEvent::Up);
    Draw(2);
    ASSERT_NE(UIManager::Instance->GetCom<UIGift255>(EUITYPE::UIGift2), nullptr) << "the tap opened the gift";
    auto popup = Draw(60 * 4);  // opened, the box burst open, the offer grown in
    Keep(*popup, "gift-popup.png");
    // The gift box's red in the upper middle, the claim button's green below it.
    const auto share = [&](float left, float top, float right, float bottom, auto test) {
        int hits = 0, all = 0;
        for (int y = static_cast<int>(top * kHeight); y < static_cast<int>(bottom * kHeight); ++y)
            for (int x = static_cast<int>(left * kWidth); x < static_cast<int>(right * kWidth); ++x, ++all)
                if (test(popup->GetPixel(x, y))) ++hits;
        return static_cast<float>(hits) / static_cast<float>(std::max(all, 1));
    };
    EXPECT_GT(share(0.35f, 0.36f, 0.65f, 0.5f, [](const Color& c) { return c.r > 0.7f && c.g < 0.4f && c.b < 0.5f; }),
              0.2f)
        << "the gift box";
    EXPECT_GT(share(0.4f, 0.68f, 0.6f, 0.72f, [](const Color& c) { return c.g > 0.6f && c.r < 0.4f; }), 0.2f)
        << "the free claim button";
}

}  // namespace
}  // namespace rendertest
