// The flying gift in the scene: the levels that carry a flight, the flight round the box (its
// turn, the slow front sector, the rise and the flying out), pausing, and the tap through the
// scene's touch input, which an interface element over the bird keeps from opening the gift.
// The bird, the camera, the box's turning object and the touch input are the game scene's own
// objects, taken from Scenes/Main.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "core/App.h"
#include "core/GameData.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "puzzle/CameraControl55.h"
#include "puzzle/GameManager.h"
#include "puzzle/GiftScreens.h"
#include "puzzle/MapManage55.h"
#include "puzzle/NiaoGift55.h"
#include "puzzle/PuzzleRegistration.h"

namespace {

using engine::TouchEvent;

// The screens side, counted.
struct CountingScreens : GiftScreens {
    // Each test gets a new fixture and so fresh counts, which lets the tests compare them with
    // absolute numbers.
    int gifts = 0;
    int guides = 0;
    void OpenGift() override { ++gifts; }
    void OpenGiftGuide(engine::Transform&) override { ++guides; }
};

class NiaoGiftTest : public ::testing::Test {
protected:
    // The order matters: the game manager and the App pointers are in place before the scene is
    // built, because the turning object registers itself in gm->MapManage as it wakes. The map is
    // therefore read only after BuildScene.
    NiaoGiftTest() {
        engine::Log::SetEchoToStderr(false);
        engine::Screen::SetSize(852, 1386);
        engine::RuntimeConfig config;
        config.assetRoots = {BOXPAINT_SOURCE_ASSETS, BOXPAINT_GENERATED_ASSETS};
        runtime = std::make_unique<engine::Runtime>(config);
        game::RegisterPuzzle();
        gm = std::make_unique<GameManager>();
        App::GameManager = gm.get();
        App::gameData = &record;
        NiaoGift55::screens = &screens;
        gm->size = {5, 6, 5};

        // The scene's own camera, turning object, bird and touch input.
        std::ifstream file(std::string(BOXPAINT_SOURCE_ASSETS) + "/Scenes/Main.json");
        const nlohmann::json main = nlohmann::json::parse(file);
        nlohmann::json scene = {{"objects", nlohmann::json::array()}};
        for (const auto& object : main["objects"])
            for (const char* name : {"Main Camera", "MapManage", "niao", "Touch"})
                if (object["name"] == name) scene["objects"].push_back(object);
        // A renamed, missing or duplicated scene object shows up here, before the tests that rely
        // on it.
        EXPECT_EQ(scene["objects"].size(), 4u);
        engine::BuildScene(scene, "gift test scene");
        map = gm->MapManage;
        gift = map ? map->niaoCom.Get() : nullptr;
        EXPECT_NE(gift, nullptr) << "the turning object holds the scene's bird";
        gm->CameraControl->reSetCameta();
        Step(240);  // the camera glides into the game view
    }
    // The runtime goes first, so its scene objects are destroyed while the manager and the global
    // pointers are still valid. The pointers are cleared next, since they refer to members of this
    // fixture, and the screen size and log echo are process-wide, so they are put back for other
    // tests.
    ~NiaoGiftTest() override {
        runtime.reset();
        NiaoGift55::screens = nullptr;
        App::gameData = nullptr;
        App::GameManager = nullptr;
        gm.reset();
        engine::Screen::SetSize(426, 693);
        engine::Log::SetEchoToStderr(true);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime->Step(1.0 / 60.0);
    }
    // Rounds to the nearest frame, so 0.5 s is 30 frames and a tiny error in a computed duration
    // does not lose one.
    void Seconds(double s) { Step(static_cast<int>(std::lround(s * 60.0))); }
    bool Shown() const { return gift->GetGameObject().ActiveSelf(); }
    // Turns until the bird is in the middle of the front sector.
    void ToFront() {
        // The limit of 720 frames is 12 s, longer than one whole turn, so a bird that never
        // arrives fails the check below instead of looping for ever. Even at 50 degrees a second a
        // frame turns only 0.83 degrees, so the window of 2 degrees cannot be jumped over.
        for (int i = 0; i < 60 * 12 && std::abs(gift->PivotAngle() - 90.0f) > 1.0f; ++i) Step();
        ASSERT_NEAR(gift->PivotAngle(), 90.0f, 1.0f);
    }
    // Computed anew on each call, because the point goes stale as soon as an unpaused bird moves
    // on.
    glm::vec2 BirdOnScreen() const {
        const engine::Camera* camera = gm->CameraControl->cameraNode->GetGameObject().GetComponent<engine::Camera>();
        return glm::vec2(camera->WorldToScreenPoint(gift->niao->Position()));
    }
    // Down and up fall in separate frames, so a flying bird moves between them while the finger
    // stays put.
    void Tap(glm::vec2 at) {
        runtime->GetInput().QueueTouch(0, at, TouchEvent::Down);
        Step();
        runtime->GetInput().QueueTouch(0, at, TouchEvent::Up);
        Step(2);
    }
    // An interface panel (overlay canvas) of 300 x 300 pixels centred on a screen point.
    void AddPanelAt(glm::vec2 at) {
        auto* canvasObject = engine::GameObject::Create("Canvas", nullptr, true);
        canvasObject->AddComponent<engine::Canvas>();
        auto* panel = engine::GameObject::Create("Panel", &canvasObject->GetTransform(), true);
        panel->SetLayer(5);
        auto& rect = static_cast<engine::RectTransform&>(panel->GetTransform());
        rect.SetSizeDelta({300, 300});
        // The anchored position counts from the screen centre, half of 852 x 1386, so a point at
        // (426, 693) gives an offset of zero.
        rect.SetAnchoredPosition(at - glm::vec2(426, 693));
        panel->AddComponent<engine::Image>();
        Step();
    }

    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<GameManager> gm;
    GameData record;
    CountingScreens screens;
    // Borrowed from the runtime's scene; both pointers are dead once the runtime is reset.
    MapManage55* map = nullptr;
    NiaoGift55* gift = nullptr;
};

TEST_F(NiaoGiftTest, FlightsStartOnTheSecondFourthAndSixthLevelsOnly) {
    EXPECT_FALSE(Shown()) << "hidden when the turning object wakes";
    for (int level = 0; level <= 5; ++level) {
        SCOPED_TRACE(level);
        record.level = level;
        // Levels count from zero, so the odd indices 1, 3 and 5 are the second, fourth and sixth
        // levels.
        const bool carries = level % 2 == 1;
        EXPECT_EQ(gift->ShowGiftOfLevel(), carries);
        EXPECT_EQ(gift->isRun, carries);
        EXPECT_EQ(Shown(), carries);
        // Ends the flight, so that the next level is judged from a hidden bird.
        gift->CloseGift();
    }
    EXPECT_TRUE(NiaoGift55::IsGiftLevel(361)) << "the last level file";
}

TEST_F(NiaoGiftTest, AFlightCirclesInTenSecondsSlowsInFrontRisesForAMinuteAndFliesOff) {
    gift->RefreshSet(5, 6, 5);
    const double started = engine::Time::Now();
    EXPECT_TRUE(Shown());
    EXPECT_NEAR(gift->PivotAngle(), 270.0f, 0.01f);
    // The footprint's diagonal is sqrt(25 + 25) = 7.07; half of it plus a margin of 0.5 puts the
    // bird about 4.04 from the axis, clear of the box's corners.
    const float maxX = std::sqrt(50.0f) * 0.5f + 0.5f;
    EXPECT_NEAR(gift->niao->LocalPosition().x, maxX, 1e-4f);
    EXPECT_NEAR(gift->niao->LocalPosition().y, 1.5f, 1e-4f);

    Seconds(1);  // 50 degrees a second outside the front sector
    EXPECT_NEAR(gift->PivotAngle(), 220.0f, 1.0f);
    ToFront();
    EXPECT_FLOAT_EQ(gift->speed, 15.0f);
    const float before = gift->PivotAngle();
    Seconds(1);
    // The angle falls as the bird flies, hence before minus after. From about 91 it reaches 76,
    // still inside the slow sector of 60 to 120.
    EXPECT_NEAR(before - gift->PivotAngle(), 15.0f, 0.5f);

    // One whole turn takes 10 s: 300 degrees at 50 and 60 at 15.
    const float start = gift->PivotAngle();
    Seconds(10);
    EXPECT_NEAR(gift->PivotAngle(), start, 1.0f);

    // The wait is taken from the clock because ToFront runs for a varying number of frames; about
    // 16 s have passed here, leaving some 43.
    Seconds(59 - (engine::Time::Now() - started));  // the rise has a second to go
    EXPECT_TRUE(gift->isRun);
    EXPECT_LT(gift->niao->LocalPosition().y, 5.0f);
    Seconds(2);
    EXPECT_NEAR(gift->niao->LocalPosition().y, 5.0f, 1e-3f) << "risen to the box's depth";
    Seconds(5);
    EXPECT_FALSE(gift->isRun);
    EXPECT_FALSE(Shown()) << "flown off after 65 s";
    // The hidden bird keeps its last position, which shows that it left outwards, beyond about
    // 7.7, and was not just switched off.
    EXPECT_GT(gift->niao->LocalPosition().x, 1.9f * maxX);
}

TEST_F(NiaoGiftTest, PausingHoldsTheTurnAndTheRiseUntilResumed) {
    gift->RefreshSet(5, 6, 5);
    Seconds(1);
    gift->PauseMove();
    const float angle = gift->PivotAngle();
    const float height = gift->niao->LocalPosition().y;
    Seconds(3);
    EXPECT_FLOAT_EQ(gift->PivotAngle(), angle);
    EXPECT_FLOAT_EQ(gift->niao->LocalPosition().y, height);
    gift->RestoreMove();
    Seconds(1);
    // A plain comparison works because the angle goes from about 220 to 170 and does not wrap past
    // zero.
    EXPECT_LT(gift->PivotAngle(), angle);
    EXPECT_GT(gift->niao->LocalPosition().y, height);
}

TEST_F(NiaoGiftTest, TheTutorialFlightOpensTheHintAndGrowsTheBirdToThree) {
    gift->RefreshSet2(5, 6, 5);
    EXPECT_EQ(screens.guides, 1);
    // Starts 10 degrees before the front sector, which the falling angle enters at 120.
    EXPECT_NEAR(gift->PivotAngle(), 130.0f, 0.01f);
    Seconds(0.5);
    EXPECT_NEAR(gift->niao->LocalScale().x, 3.0f, 1e-4f);
    gift->CloseGift();
    // The same bird flies again, so this also shows that the tutorial's larger scale does not
    // carry over.
    gift->RefreshSet(5, 6, 5);
    EXPECT_NEAR(gift->niao->LocalScale().x, 2.5f, 1e-4f) << "a plain flight keeps the scene's size";
}

TEST_F(NiaoGiftTest, ATapOnTheBirdOpensTheGiftOnceAndHidesTheBird) {
    gift->RefreshSet(5, 6, 5);
    ToFront();
    const glm::vec2 bird = BirdOnScreen();
    ASSERT_TRUE(gift->IsOnBird(bird));
    EXPECT_FALSE(gift->IsOnBird(bird + glm::vec2(0, 260))) << "above the bird is the sky";

    Tap(bird + glm::vec2(0, 260));
    EXPECT_EQ(screens.gifts, 0);
    EXPECT_TRUE(Shown());

    gift->PauseMove();  // so the finger lands where the bird is
    // A swipe that begins and ends on the bird moves the slider; it is not a tap.
    runtime->GetInput().QueueTouch(0, BirdOnScreen() - glm::vec2(12, 0), TouchEvent::Down);
    Step();
    runtime->GetInput().QueueTouch(0, BirdOnScreen() + glm::vec2(12, 0), TouchEvent::Up);
    Step(2);
    EXPECT_EQ(screens.gifts, 0);

    // Both ends of the swipe lie on the bird, so it was refused for the 24 pixels travelled and
    // not for missing.
    ASSERT_TRUE(gift->IsOnBird(BirdOnScreen() - glm::vec2(12, 0)));
    ASSERT_TRUE(gift->IsOnBird(BirdOnScreen() + glm::vec2(12, 0)));
    Tap(BirdOnScreen());
    EXPECT_EQ(screens.gifts, 1);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(gift->isRun);
    Tap(bird);
    EXPECT_EQ(screens.gifts, 1) << "a hidden bird hears no taps";
}

TEST_F(NiaoGiftTest, ATapOnInterfaceOverTheBirdOpensNothing) {
    gift->RefreshSet(5, 6, 5);
    ToFront();
    // Paused before measuring, so the bird stays under the panel and the finger during the frames
    // that follow.
    gift->PauseMove();
    const glm::vec2 bird = BirdOnScreen();
    AddPanelAt(bird);
    Tap(bird);
    EXPECT_EQ(screens.gifts, 0);
    EXPECT_TRUE(Shown());
}

TEST_F(NiaoGiftTest, TheBirdFacesTheCamera) {
    gift->RefreshSet(5, 6, 5);
    // The waits add up to 0.5, 3 and 7 s of flight, at angles of about 245, 120 and 60, so the
    // sides are checked as well as the front.
    for (const double s : {0.5, 2.5, 4.0}) {
        SCOPED_TRACE(s);
        Seconds(s);
        const glm::vec3 facing = gift->niao->TransformDirection({0, 0, -1});
        const glm::vec3 toCamera = glm::normalize(gm->CameraControl->cameraNode->Position() - gift->niao->Position());
        // A dot product of 0.9 allows about 26 degrees between the bird's local -z and the
        // direction to the camera.
        EXPECT_GT(glm::dot(glm::normalize(facing), toCamera), 0.9f);
    }
}

}  // namespace
