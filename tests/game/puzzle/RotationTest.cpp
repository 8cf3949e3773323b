// Turning the box: the quarter turn between faces and its continuation, the reset to the face
// being shown, the endless victory spin that slows by 10 % a quarter turn, and the drag spin.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/App.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "puzzle/GameManager.h"
#include "puzzle/HouseOne55.h"
#include "puzzle/MapManage55.h"
#include "puzzle/NiaoGift55.h"
#include "puzzle/ToolOne55.h"

namespace {

class RotationTest : public ::testing::Test {
protected:
    RotationTest() {
        engine::Log::SetEchoToStderr(false);
        runtime = std::make_unique<engine::Runtime>();
        gm = std::make_unique<GameManager>();
        App::GameManager = gm.get();
        engine::World& world = runtime->GetWorld();
        world.BeginBuild();
        auto* box = engine::GameObject::Create("Box");
        map = box->AddComponent<MapManage55>();
        house = engine::GameObject::Create("House", &box->GetTransform())->AddComponent<HouseOne55>();
        gift = engine::GameObject::Create("Gift");
        map->niaoCom = gift->AddComponent<NiaoGift55>();
        world.EndBuild();

        // An obstacle of the right face, in its hidden look (x scale 10).
        auto* toolObject = engine::GameObject::Create("Tool", &house->GetTransform());
        tool = toolObject->AddComponent<ToolOne55>();
        tool->dir = dirEunm::right;
        body = &engine::GameObject::Create("Body", &toolObject->GetTransform())->GetTransform();
        body->SetLocalScale({10, 1, 1});
        house->dicMianTool[static_cast<int>(dirEunm::right)].push_back(tool);
    }
    ~RotationTest() override {
        runtime.reset();
        App::GameManager = nullptr;
        gm.reset();
        engine::Log::SetEchoToStderr(true);
    }
    void Step(int frames = 1, double dt = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i) runtime->Step(dt);
    }
    float Yaw() const { return map->GetTransform().LocalEulerAngles().y; }

    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<GameManager> gm;
    MapManage55* map = nullptr;
    HouseOne55* house = nullptr;
    ToolOne55* tool = nullptr;
    engine::Transform* body = nullptr;
    engine::GameObject* gift = nullptr;
};

TEST_F(RotationTest, WakingRegistersFindsTheBoxAndHidesTheGift) {
    EXPECT_EQ(gm->MapManage, map);
    EXPECT_EQ(map->house, house);
    EXPECT_FALSE(gift->ActiveSelf());
}

TEST_F(RotationTest, QuarterTurnTakesPointFourSecondsThenRunsTheContinuationOnce) {
    gm->showingDir = dirEunm::right;  // the controller advances the face before the turn
    int done = 0, dropped = 0;
    map->runRotate([&] { ++done; });
    EXPECT_TRUE(map->isRotate);
    Step(12);  // 0.2 s
    EXPECT_GT(Yaw(), 1.0f);
    EXPECT_LT(Yaw(), 89.0f);
    // The obstacles of the new face take their shown look during the turn.
    EXPECT_LT(body->LocalScale().x, 10.0f);
    EXPECT_GT(body->LocalScale().x, 1.0f);

    map->runRotate([&] { ++dropped; });  // during the turn: ignored, callback and all
    Step(11);                            // 0.383 s
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(map->isRotate);
    Step(2);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(map->isRotate);
    EXPECT_NEAR(Yaw(), 90.0f, 1e-3f);
    EXPECT_FLOAT_EQ(body->LocalScale().x, 1.0f);
    Step(60);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(dropped, 0);
    EXPECT_NEAR(Yaw(), 90.0f, 1e-3f);  // the dropped request did not turn on to 180
}

TEST_F(RotationTest, TheQuarterTurnIsRelativeToWhereTheBoxStands) {
    gm->showingDir = dirEunm::left;
    map->restRotation();  // 270
    gm->showingDir = static_cast<dirEunm>(4);
    map->runRotate({});  // no continuation is fine too
    Step(30);
    EXPECT_NEAR(Yaw(), 0.0f, 1e-3f);  // 360
}

TEST_F(RotationTest, RestRotationShowsTheFaceAtOnceAndEndsTurnsAndDrags) {
    const float yaws[] = {0, 90, 180, 270};
    for (int face = 0; face < 4; ++face) {
        SCOPED_TRACE(face);
        int done = 0;
        map->runRotate([&] { ++done; });
        Step(6);
        map->victoryTouchRound(30);
        gm->showingDir = static_cast<dirEunm>(face);
        map->restRotation();
        EXPECT_FALSE(map->isRotate);
        EXPECT_FALSE(map->roundTo);
        EXPECT_NEAR(Yaw(), yaws[face], 1e-3f);
        Step(40);
        EXPECT_EQ(done, 0);                     // the stopped turn never completes
        EXPECT_NEAR(Yaw(), yaws[face], 1e-3f);  // nothing moves it any more
    }
    // A turn after the reset runs again.
    int done = 0;
    map->runRotate([&] { ++done; });
    Step(30);
    EXPECT_EQ(done, 1);
}

TEST_F(RotationTest, VictorySpinSlowsByATenthEachQuarterTurnWithoutEnd) {
    gm->showingDir = dirEunm::right;
    map->restRotation();  // 90
    std::vector<int> counts;
    std::vector<double> times;
    const double start = engine::Time::Now();
    map->victoryRun(0.3f, 0, [&](int count) {
        counts.push_back(count);
        times.push_back(engine::Time::Now() - start);
    });
    const double dt = 0.001;
    Step(150, dt);
    EXPECT_NEAR(Yaw(), 135.0f, 0.5f);  // linear: half the time, half the turn
    Step(1000, dt);                    // to 1.15 s
    ASSERT_EQ(counts, (std::vector<int>{0, 1, 2}));
    // Quarter turns of 0.3, 0.33 and 0.363 s.
    const double ends[] = {0.3, 0.63, 0.993};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(times[static_cast<std::size_t>(i)], ends[i], 2.5 * dt);
    // The fourth (0.3993 s) is under way from 90 + 270 = 360.
    const double into = 1.15 - 0.993;
    EXPECT_NEAR(Yaw(), into / 0.3993 * 90.0, 1.0);

    map->restRotation();
    Step(500, dt);
    EXPECT_EQ(counts.size(), 3u);
    EXPECT_NEAR(Yaw(), 90.0f, 1e-3f);
}

TEST_F(RotationTest, DragStopsTheSpinAndTheBoxFollowsTheTargetByATenthAFrame) {
    int turns = 0;
    map->victoryRun(0.3f, 0, [&](int) { ++turns; });
    Step(9);  // 0.15 s into the first quarter turn
    const float from = Yaw();
    EXPECT_GT(from, 1.0f);

    map->victoryTouchRound(30);  // 30 pixels to the left
    ASSERT_TRUE(map->roundTo);
    EXPECT_NEAR(*map->roundTo, from + 20.0f, 1e-3f);
    EXPECT_FLOAT_EQ(map->roundToNow, from);
    Step();
    EXPECT_NEAR(Yaw(), from + 2.0f, 1e-3f);  // 10 % of the way
    Step();
    EXPECT_NEAR(Yaw(), from + 3.8f, 1e-3f);
    map->victoryTouchRound(-15);  // adds to the target; it is not taken from the box again
    EXPECT_NEAR(*map->roundTo, from + 10.0f, 1e-3f);
    Step(200);
    EXPECT_NEAR(Yaw(), from + 10.0f, 1e-2f);
    EXPECT_EQ(turns, 0);  // the spin ended at the first drag
}

}  // namespace
