// Touch input: the polling that republishes the engine's touches, swipe recognition, the
// guards (input lock, victory, finger over the interface), the drag spin after a victory and
// the desktop keys that do what swipes do.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/App.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "puzzle/GameManager.h"
#include "puzzle/HouseOne55.h"
#include "puzzle/HuaKuai55.h"
#include "puzzle/LevelScreen.h"
#include "puzzle/MapManage55.h"
#include "puzzle/PlanOne55.h"
#include "puzzle/TouchControl55.h"
#include "puzzle/TouchTool55.h"

namespace {

using engine::TouchEvent;

constexpr glm::vec2 kStart{1, 4};  // the slider's cell on the front face

// A front face with a cross of free tiles around the slider: the row y = 4 from x = 0 to 3
// and the column x = 1 from y = 3 to 5. A move that way ends at the cell given here.
struct Cells {
    static glm::vec2 Right() { return {3, 4}; }
    static glm::vec2 Left() { return {0, 4}; }
    static glm::vec2 Up() { return {1, 5}; }
    static glm::vec2 Down() { return {1, 3}; }
};

class TouchTest : public ::testing::Test {
protected:
    TouchTest() {
        engine::Log::SetEchoToStderr(false);
        engine::Screen::SetSize(852, 1386);
        runtime = std::make_unique<engine::Runtime>();
        gm = std::make_unique<GameManager>();
        App::GameManager = gm.get();
        gm->mapMian[0] = MianData{100, kStart};  // the face goes on whatever is painted

        engine::World& world = runtime->GetWorld();
        world.BeginBuild();
        auto* box = engine::GameObject::Create("Box");
        map = box->AddComponent<MapManage55>();
        house = engine::GameObject::Create("House", &box->GetTransform())->AddComponent<HouseOne55>();
        for (int x = 0; x <= 3; ++x) AddTile(x, 4);
        AddTile(1, 3);
        AddTile(1, 5);
        auto* input = engine::GameObject::Create("Input");
        input->AddComponent<TouchTool55>();
        control = input->AddComponent<TouchControl55>();
        world.EndBuild();

        slider = engine::GameObject::Create("Slider", &house->GetTransform())->AddComponent<HuaKuai55>();
        slider->P = kStart;
        slider->dir = dirEunm::font;
        slider->mapManage = map;
        gm->HuaKuai = slider;
        Step();  // the touch control subscribes on its first frame
    }
    ~TouchTest() override {
        runtime.reset();
        App::GameManager = nullptr;
        gm.reset();
        engine::Screen::SetSize(426, 693);
        engine::Log::SetEchoToStderr(true);
    }

    void AddTile(int x, int y) {
        auto* tile = engine::GameObject::Create("Plan", &house->GetTransform())->AddComponent<PlanOne55>();
        tile->dir = dirEunm::font;
        house->dicPlan[x][y] = tile;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime->Step(1.0 / 60.0);
    }
    engine::Input& input() { return runtime->GetInput(); }

    // A finger down at `from`, `moves` moves (one a frame) evenly to `from + d`, then up;
    // then time for any slide to end.
    void Swipe(glm::vec2 from, glm::vec2 d, int moves = 2) {
        input().QueueTouch(0, from, TouchEvent::Down);
        Step();
        for (int i = 1; i <= moves; ++i) {
            input().QueueTouch(0, from + d * (static_cast<float>(i) / static_cast<float>(moves)), TouchEvent::Move);
            Step();
        }
        input().QueueTouch(0, from + d, TouchEvent::Up);
        Step(30);
    }
    void Swipe(glm::vec2 d) { Swipe(Centre(), d); }
    void PressKey(const std::string& name) {
        input().QueueKey(name, true);
        input().QueueKey(name, false);
        Step(30);
    }
    static glm::vec2 Centre() { return {426, 693}; }

    // An interface panel (overlay canvas) of 300 x 300 pixels at the screen centre.
    void AddPanelAtCentre() {
        auto* canvasObject = engine::GameObject::Create("Canvas", nullptr, true);
        canvasObject->AddComponent<engine::Canvas>();
        auto* panel = engine::GameObject::Create("Panel", &canvasObject->GetTransform(), true);
        panel->SetLayer(5);
        static_cast<engine::RectTransform&>(panel->GetTransform()).SetSizeDelta({300, 300});
        panel->AddComponent<engine::Image>();
        Step();
    }

    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<GameManager> gm;
    MapManage55* map = nullptr;
    HouseOne55* house = nullptr;
    HuaKuai55* slider = nullptr;
    TouchControl55* control = nullptr;
};

// ---- polling

// Records what the three static events carry while it lives.
class EventLog {
public:
    EventLog() {
        m_handles = {TouchTool55::onDown.Add(Recorder("down")), TouchTool55::onMove.Add(Recorder("move")),
                     TouchTool55::onUp.Add(Recorder("up"))};
    }
    ~EventLog() {
        TouchTool55::onDown.Remove(m_handles[0]);
        TouchTool55::onMove.Remove(m_handles[1]);
        TouchTool55::onUp.Remove(m_handles[2]);
    }
    struct Entry {
        std::string event;
        glm::vec3 pos;
        int id;
        bool operator==(const Entry&) const = default;
    };
    std::vector<Entry> entries;

private:
    TouchTool55::Handler Recorder(std::string name) {
        return [this, name](const glm::vec3& pos, int id) { entries.push_back({name, pos, id}); };
    }
    std::vector<TouchTool55::TouchEvent::Handle> m_handles;
};

TEST_F(TouchTest, PollingRaisesDownMoveAndUpAndAStillFingerCountsAsAMove) {
    EventLog log;
    input().QueueTouch(0, {100, 200}, TouchEvent::Down);
    Step();
    input().QueueTouch(0, {130, 210}, TouchEvent::Move);
    Step();
    Step();  // held still
    input().QueueTouch(0, {140, 220}, TouchEvent::Up);
    Step(2);
    const std::vector<EventLog::Entry> expected = {
        {"down", {100, 200, 0}, 0}, {"move", {130, 210, 0}, 0}, {"move", {130, 210, 0}, 0}, {"up", {140, 220, 0}, 0}};
    EXPECT_EQ(log.entries, expected);
}

TEST_F(TouchTest, AHandlerRemovedDuringARaiseStillFinishesThatRaiseSafely) {
    std::vector<int> calls;
    TouchTool55::TouchEvent event;
    TouchTool55::TouchEvent::Handle second;
    auto first = event.Add([&](const glm::vec3&, int) {
        calls.push_back(1);
        event.Remove(second);
    });
    second = event.Add([&](const glm::vec3&, int) { calls.push_back(2); });
    event.Raise({}, 0);  // runs over the list as it was
    event.Raise({}, 0);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 1}));
    event.Remove(first);
    EXPECT_FALSE(event.HasHandlers());
}

TEST_F(TouchTest, OverTheInterfaceOnlyWhileTheFirstTouchIsOnAnElement) {
    AddPanelAtCentre();
    EXPECT_FALSE(TouchTool55::IsTouchUI());  // no touch at all
    input().QueueTouch(0, Centre() + glm::vec2(100, 0), TouchEvent::Down);
    Step();
    EXPECT_TRUE(TouchTool55::IsTouchUI());
    input().QueueTouch(0, Centre() + glm::vec2(200, 0), TouchEvent::Move);
    Step();
    EXPECT_FALSE(TouchTool55::IsTouchUI());
    input().QueueTouch(0, Centre() + glm::vec2(200, 0), TouchEvent::Up);
    Step(2);
}

// ---- swipes

struct SwipeCase {
    const char* name;
    glm::vec2 d;
    glm::vec2 end;  // where the slider ends
};

class TouchSwipeTest : public TouchTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(TouchSwipeTest, SwipeOfTwentyPixelsOrMoreMovesAlongItsLongerAxis) {
    Swipe(GetParam().d);
    EXPECT_EQ(slider->P, GetParam().end);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TouchSwipeTest,
    ::testing::Values(SwipeCase{"Right19", {19, 0}, kStart}, SwipeCase{"Short19Point2", {12, 15}, kStart},
                      SwipeCase{"Right20", {20, 0}, Cells::Right()}, SwipeCase{"Left20", {-20, 0}, Cells::Left()},
                      SwipeCase{"Up20", {0, 20}, Cells::Up()}, SwipeCase{"Down20", {0, -20}, Cells::Down()},
                      SwipeCase{"DiagonalDownRightIsDown", {30, -30}, Cells::Down()},
                      SwipeCase{"DiagonalUpLeftIsUp", {-30, 30}, Cells::Up()},
                      SwipeCase{"SlightlyMoreAcrossIsRight", {31, -30}, Cells::Right()},
                      SwipeCase{"TwelveSixteenIsTwentyUp", {12, 16}, Cells::Up()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchTest, TheSwipeIsMeasuredOnlyOnEverySecondMoveEvent) {
    // One move of 40 pixels, then the finger lifts: no second move event, no swipe.
    Swipe(Centre(), {40, 0}, 1);
    EXPECT_EQ(slider->P, kStart);
    EXPECT_FALSE(control->startP);
    // A short first leg renews nothing: the start point stays until the finger has gone 20.
    input().QueueTouch(0, Centre(), TouchEvent::Down);
    Step();
    for (float x : {5.0f, 10.0f, 15.0f, 19.0f}) {
        input().QueueTouch(0, Centre() + glm::vec2(x, 0), TouchEvent::Move);
        Step();
    }
    EXPECT_EQ(slider->P, kStart);
    ASSERT_TRUE(control->startP);
    EXPECT_EQ(*control->startP, glm::vec3(Centre(), 0));
    input().QueueTouch(0, Centre() + glm::vec2(21, 0), TouchEvent::Move);
    Step(30);
    EXPECT_EQ(slider->P, Cells::Right());
}

TEST_F(TouchTest, OneTouchMakesAMoveEachTimeTheFingerHasGoneTwentyFromTheLastStart) {
    input().QueueTouch(0, Centre(), TouchEvent::Down);
    Step();
    for (float x : {10.0f, 20.0f}) {
        input().QueueTouch(0, Centre() + glm::vec2(x, 0), TouchEvent::Move);
        Step();
    }
    Step(30);  // held still while the slide runs; the start point moved with the finger
    EXPECT_EQ(slider->P, Cells::Right());
    for (float x : {10.0f, 0.0f}) {
        input().QueueTouch(0, Centre() + glm::vec2(x, 0), TouchEvent::Move);
        Step();
    }
    Step(30);
    EXPECT_EQ(slider->P, Cells::Left());
    input().QueueTouch(0, Centre(), TouchEvent::Up);
    Step();
}

TEST_F(TouchTest, SwipesDuringTheInputLockAreRefused) {
    gm->SetInterval(1.0f);
    Swipe({40, 0});
    EXPECT_EQ(slider->P, kStart);
    EXPECT_FALSE(control->startP);
    gm->Update(1.5f);  // the lock runs out
    Swipe({40, 0});
    EXPECT_EQ(slider->P, Cells::Right());
}

TEST_F(TouchTest, ASwipeDuringASlideIsDropped) {
    input().QueueTouch(0, Centre(), TouchEvent::Down);
    Step();
    input().QueueTouch(0, Centre() + glm::vec2(20, 0), TouchEvent::Move);
    Step();
    input().QueueTouch(0, Centre() + glm::vec2(40, 0), TouchEvent::Move);
    Step();
    ASSERT_TRUE(slider->isMove);  // sliding right, past (2, 4)
    // A second finger's swipe to the left through the handlers, while the slide runs.
    control->mouseDown({600, 600, 0}, 0);
    control->mouseMove({570, 600, 0}, 0);
    control->mouseMove({540, 600, 0}, 0);
    Step(30);
    EXPECT_EQ(slider->P, Cells::Right());
}

TEST_F(TouchTest, TouchesOverTheInterfaceAreIgnored) {
    AddPanelAtCentre();
    Swipe(Centre(), {60, 0});  // begins and ends on the panel
    EXPECT_EQ(slider->P, kStart);
    Swipe(Centre() + glm::vec2(0, 300), {60, 0});  // beside it
    EXPECT_EQ(slider->P, Cells::Right());
}

TEST_F(TouchTest, AfterAVictoryDragsSpinTheBoxInsteadOfMovingTheSlider) {
    gm->showingDir = dirEunm::right;
    map->restRotation();  // yaw 90
    gm->isWin = true;
    // 30 pixels to the left in two moves of 15.
    Swipe(Centre(), {-30, 0});
    EXPECT_EQ(slider->P, kStart);
    ASSERT_TRUE(map->roundTo);
    EXPECT_NEAR(*map->roundTo, 110.0f, 1e-3f);
    // 15 back to the right lowers it by 10.
    Swipe(Centre(), {15, 0}, 1);
    EXPECT_NEAR(*map->roundTo, 100.0f, 1e-3f);
}

// ---- keys

struct KeyCase {
    const char* key;
    glm::vec2 end;
};

class TouchKeyTest : public TouchTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(TouchKeyTest, ArrowsAndWasdMoveLikeASwipeThatWay) {
    PressKey(GetParam().key);
    EXPECT_EQ(slider->P, GetParam().end);
}

INSTANTIATE_TEST_SUITE_P(Cases, TouchKeyTest,
                         ::testing::Values(KeyCase{"Left", Cells::Left()}, KeyCase{"A", Cells::Left()},
                                           KeyCase{"Right", Cells::Right()}, KeyCase{"D", Cells::Right()},
                                           KeyCase{"Up", Cells::Up()}, KeyCase{"W", Cells::Up()},
                                           KeyCase{"Down", Cells::Down()}, KeyCase{"S", Cells::Down()},
                                           KeyCase{"Q", kStart}, KeyCase{"Space", kStart}),
                         [](const auto& info) { return std::string(info.param.key); });

TEST_F(TouchTest, KeysAreRefusedUnderTheSameGuardsAsSwipes) {
    gm->SetInterval(1.0f);
    PressKey("Right");
    EXPECT_EQ(slider->P, kStart) << "input lock";
    gm->Update(1.5f);

    // A finger held on the interface.
    AddPanelAtCentre();
    input().QueueTouch(0, Centre(), TouchEvent::Down);
    Step();
    PressKey("Right");
    EXPECT_EQ(slider->P, kStart) << "over the interface";
    input().QueueTouch(0, Centre(), TouchEvent::Up);
    Step(2);

    PressKey("Right");  // free again
    EXPECT_EQ(slider->P, Cells::Right());
    PressKey("Left");
    EXPECT_EQ(slider->P, Cells::Left());

    gm->isWin = true;
    PressKey("Right");
    EXPECT_EQ(slider->P, Cells::Left()) << "after a victory";

    gm->isWin = false;
    gm->HuaKuai = nullptr;
    PressKey("Right");  // no slider: nothing to move, and nothing breaks
    EXPECT_EQ(slider->P, Cells::Left());
}

// A game screen that answers whether a popup lies over it.
class Screen : public LevelScreen {
public:
    bool popup = false;
    void OnStartGame() override {}
    void RefreshLevel() override {}
    void OnHuaKuaiMove() override {}
    void ShowSkip() override {}
    void OnOneMianOver() override {}
    void OnVictory() override {}
    bool PopupOpen() const override { return popup; }
};

TEST_F(TouchTest, KeysAreRefusedUnderAPopupAndWhileAScreenAnimates) {
    Screen screen;
    gm->UIGame = &screen;
    screen.popup = true;
    PressKey("Right");
    PressKey("D");
    EXPECT_EQ(slider->P, kStart) << "popup open";
    screen.popup = false;

    gm->SetPlayAnction(true);
    PressKey("Right");
    EXPECT_EQ(slider->P, kStart) << "screen animation";
    gm->SetPlayAnction(false);

    PressKey("Right");
    EXPECT_EQ(slider->P, Cells::Right());
    gm->UIGame = nullptr;
}

}  // namespace
