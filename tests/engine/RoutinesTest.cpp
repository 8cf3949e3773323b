// Delayed routines: next-frame rule for a delay of 0, scaled and unscaled time, and silent
// ends when the owner is destroyed or switched off.

#include "EngineTestSupport.h"
#include "engine/Routines.h"

namespace enginetest {
namespace {

using engine::GameObject;

class RoutinesTest : public RuntimeTest {
protected:
    engine::Behaviour& Owner(const char* name = "owner") {
        return *GameObject::Create(name)->AddComponent<engine::Behaviour>();
    }
};

TEST_F(RoutinesTest, ZeroDelayRunsOnTheNextFrameExactlyOnce) {
    int calls = 0;
    Owner().StartDelay(0, [&] { ++calls; });
    EXPECT_EQ(calls, 0);  // never inside the call
    Step();
    EXPECT_EQ(calls, 1);
    Step(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutinesTest, ZeroDelayStartedInsideARoutineWaitsAnotherFrame) {
    engine::Behaviour& owner = Owner();
    std::vector<std::int64_t> frames;
    owner.StartDelay(0, [&] {
        frames.push_back(engine::Time::FrameCount());
        owner.StartDelay(0, [&] { frames.push_back(engine::Time::FrameCount()); });
    });
    Step(3);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{0, 1}));
}

TEST_F(RoutinesTest, DelaysCountScaledOrUnscaledTime) {
    engine::Behaviour& owner = Owner();
    std::int64_t scaledFrame = -1, unscaledFrame = -1;
    owner.StartDelay(0.8, [&] { scaledFrame = engine::Time::FrameCount(); });
    owner.StartDelay(
        0.5, [&] { unscaledFrame = engine::Time::FrameCount(); }, engine::TimeKind::Unscaled);
    Step(20);
    engine::Time::SetTimeScale(0.0f);  // scaled time stops; unscaled goes on
    Step(20);
    EXPECT_EQ(scaledFrame, -1);
    EXPECT_EQ(unscaledFrame, 29);  // 30 frames of 1/60 s
    engine::Time::SetTimeScale(1.0f);
    Step(40);
    EXPECT_EQ(scaledFrame, 67);  // 48 scaled frames: 20 before the pause, 28 after it
}

TEST_F(RoutinesTest, EndSilentlyWhenTheOwnerIsDestroyedOrSwitchedOff) {
    int calls = 0;
    engine::Behaviour& destroyed = Owner("destroyed");
    destroyed.StartDelay(0.1, [&] { ++calls; });
    world.Destroy(&destroyed.GetGameObject());

    engine::Behaviour& switchedOff = Owner("off");
    switchedOff.StartDelay(0.1, [&] { ++calls; });
    switchedOff.GetGameObject().SetActive(false);
    switchedOff.GetGameObject().SetActive(true);  // back on: the routine stays ended

    engine::Behaviour& stopped = Owner("stopped");
    const auto handle = stopped.StartDelay(0.1, [&] { ++calls; });
    stopped.StopRoutine(handle);

    engine::Behaviour& disabledOnly = Owner("disabled");
    disabledOnly.StartDelay(0.1, [&] { calls += 100; });
    disabledOnly.SetEnabled(false);  // disabling the behaviour alone does not end routines

    Step(12);
    EXPECT_EQ(calls, 100);
    EXPECT_EQ(runtime.GetRoutines().Count(), 0u);
}

TEST_F(RoutinesTest, InactiveOwnerCannotStartARoutine) {
    engine::Behaviour& owner = Owner();
    owner.GetGameObject().SetActive(false);
    int calls = 0;
    EXPECT_EQ(owner.StartDelay(0, [&] { ++calls; }), 0u);
    owner.GetGameObject().SetActive(true);
    Step(2);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(engine::Log::WarningCount(), 1);
}

}  // namespace
}  // namespace enginetest
