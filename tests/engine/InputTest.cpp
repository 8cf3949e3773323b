// Touch phases from queued events, one change per finger per frame, single-finger mode.

#include "engine/Input.h"

#include <gtest/gtest.h>

namespace {

using engine::Input;
using engine::TouchEvent;
using engine::TouchPhase;

// Queues touches, drags and keys on an Input, calls BeginFrame, and reads back what that one frame
// reports. Queued events show nothing until BeginFrame takes them in, and an event that would hide
// a phase change of the same finger or key waits for a later frame. Phases strips the touch list
// down to its phases, so most checks compare a whole frame at once, including how many touches it
// holds.
std::vector<TouchPhase> Phases(const Input& input) {
    std::vector<TouchPhase> out;
    for (const auto& t : input.Touches()) out.push_back(t.phase);
    return out;
}

TEST(InputTest, TouchGoesThroughItsPhases) {
    Input input;
    input.QueueTouch(0, {100, 100}, TouchEvent::Down);
    input.BeginFrame();
    EXPECT_EQ(Phases(input), std::vector{TouchPhase::Began});
    input.BeginFrame();
    EXPECT_EQ(Phases(input), std::vector{TouchPhase::Stationary});
    input.QueueTouch(0, {110, 100}, TouchEvent::Move);
    input.QueueTouch(0, {130, 100}, TouchEvent::Move);  // merged into one Moved
    input.BeginFrame();
    EXPECT_EQ(Phases(input), std::vector{TouchPhase::Moved});
    // The delta spans the whole frame: from 100 to 110 to 130 gives 30, not the 20 of the last
    // move.
    EXPECT_EQ(input.Touches()[0].deltaPosition, glm::vec2(30, 0));
    input.QueueTouch(0, {140, 100}, TouchEvent::Up);
    input.BeginFrame();
    EXPECT_EQ(Phases(input), std::vector{TouchPhase::Ended});
    EXPECT_EQ(input.Touches()[0].position, glm::vec2(140, 100));
    // An ended touch is listed for one frame, then dropped.
    input.BeginFrame();
    EXPECT_TRUE(input.Touches().empty());
}

TEST(InputTest, ADragPlaysOneEventAFrameAndASecondOneFollowsIt) {
    Input input;
    // Three steps over 60 units move y by 20 each: 100, 120, 140, 160. The release repeats the
    // last position, so this drag takes five frames.
    input.QueueDrag(0, {100, 100}, {100, 160}, 3);
    input.QueueDrag(0, {10, 10}, {40, 10}, 1);  // waits for the first to end
    std::vector<glm::vec2> positions;
    std::vector<TouchPhase> phases;
    // DragPending has to turn false with the frame that reports the last Ended; one frame more
    // would have no touch and fail the size check.
    while (input.DragPending()) {
        input.BeginFrame();
        ASSERT_EQ(input.Touches().size(), 1u);
        positions.push_back(input.Touches()[0].position);
        phases.push_back(input.Touches()[0].phase);
    }
    using P = TouchPhase;
    EXPECT_EQ(phases, (std::vector{P::Began, P::Moved, P::Moved, P::Moved, P::Ended, P::Began, P::Moved, P::Ended}));
    EXPECT_EQ(positions,
              (std::vector<glm::vec2>{
                  {100, 100}, {100, 120}, {100, 140}, {100, 160}, {100, 160}, {10, 10}, {40, 10}, {40, 10}}));
    input.BeginFrame();
    EXPECT_TRUE(input.Touches().empty());
}

TEST(InputTest, PressAndReleaseInOneFrameAreBothSeen) {
    Input input;
    input.QueueTouch(0, {5, 5}, TouchEvent::Down);
    input.QueueTouch(0, {5, 5}, TouchEvent::Up);
    input.QueueTouch(0, {9, 9}, TouchEvent::Down);
    input.BeginFrame();
    EXPECT_EQ(Phases(input), std::vector{TouchPhase::Began});
    input.BeginFrame();
    EXPECT_EQ(Phases(input), std::vector{TouchPhase::Ended});
    input.BeginFrame();
    EXPECT_EQ(Phases(input), std::vector{TouchPhase::Began});
    EXPECT_EQ(input.Touches()[0].position, glm::vec2(9, 9));
}

TEST(InputTest, SingleFingerModeReportsOnlyTheFirstFinger) {
    Input input;
    input.SetMultiTouchEnabled(false);
    input.QueueTouch(3, {1, 1}, TouchEvent::Down);
    input.QueueTouch(4, {2, 2}, TouchEvent::Down);
    input.BeginFrame();
    ASSERT_EQ(input.Touches().size(), 1u);
    EXPECT_EQ(input.Touches()[0].fingerId, 3);
    // Finger 3 is still down, so finger 5 makes two. If the ignored finger 4 came back, there
    // would be three.
    input.SetMultiTouchEnabled(true);
    input.QueueTouch(5, {2, 2}, TouchEvent::Down);
    input.BeginFrame();
    EXPECT_EQ(input.Touches().size(), 2u);
}

TEST(InputTest, KeysArePressedHeldAndReleased) {
    Input input;
    input.QueueKey("Left", true);
    input.QueueKey("Left", false);
    input.BeginFrame();
    EXPECT_TRUE(input.KeyPressedThisFrame("Left"));
    // The release is already queued but held back a frame, so the key counts as held here.
    EXPECT_TRUE(input.KeyHeld("Left"));
    input.BeginFrame();
    EXPECT_FALSE(input.KeyPressedThisFrame("Left"));
    EXPECT_TRUE(input.KeyReleasedThisFrame("Left"));
    EXPECT_FALSE(input.KeyHeld("Left"));
}

}  // namespace
