// The frame pacer on a fake clock: the sleeping schedule does not drift, a frame that nearly
// fills its period is not held to the next deadline, a late frame restarts the schedule,
// display pacing never sleeps, and a swap that does not wait hands over to sleeping.

#include <algorithm>
#include <chrono>
#include <vector>

#include <gtest/gtest.h>

#include "FramePacer.h"

namespace {

using engine::FramePacer;
using Duration = FramePacer::Duration;
using TimePoint = FramePacer::TimePoint;

Duration Ms(double ms) { return std::chrono::duration_cast<Duration>(std::chrono::duration<double, std::milli>(ms)); }
double MsOf(Duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Time moves only when a frame works or the pacer sleeps; every sleep ends `oversleep` late.
struct FakeTime {
    TimePoint now{};
    Duration oversleep{};
    int sleeps = 0;

    FramePacer::Timer Timer() {
        return {[this] { return now; },
                [this](TimePoint until) {
                    ++sleeps;
                    now = std::max(now, until + oversleep);
                }};
    }
};

// The ideal start of frame `n` of a schedule that began at `t0`.
TimePoint Due(TimePoint t0, int n, int fps) { return t0 + Ms(1000.0 * n / fps); }

// Where a sleeping frame should begin: a little before its deadline.
void ExpectWokeFor(TimePoint now, TimePoint due) {
    EXPECT_NEAR(MsOf(now - (due - FramePacer::kWakeEarly)), 0.0, 0.001);
}

TEST(FramePacerTest, SleepingDeadlinesDoNotDriftOverManyFrames) {
    for (const double oversleepMs : {0.0, 0.3, 0.45}) {
        SCOPED_TRACE(oversleepMs);
        FakeTime time;
        time.oversleep = Ms(oversleepMs);
        FramePacer pacer(false, 60, time.Timer());
        const TimePoint t0 = time.now;
        EXPECT_DOUBLE_EQ(pacer.BeginFrame(60), 1.0 / 60) << "the first frame begins at once";
        EXPECT_EQ(time.sleeps, 0);
        for (int n = 1; n <= 6000; ++n) {
            time.now += Ms(5.0);
            pacer.BeginFrame(60);
            // Each frame begins a little before its own deadline, however many came before it.
            const double offsetMs = MsOf(time.now - Due(t0, n, 60));
            ASSERT_GE(offsetMs, -MsOf(FramePacer::kWakeEarly) - 0.001) << "frame " << n;
            ASSERT_LE(offsetMs, -MsOf(FramePacer::kWakeEarly) + oversleepMs + 0.001) << "frame " << n;
        }
        EXPECT_EQ(time.sleeps, 6000);
    }
}

TEST(FramePacerTest, AFrameThatNearlyFillsItsPeriodIsNotHeldToTheNextDeadline) {
    for (const double workMs : {16.0, 16.4, 16.6}) {
        SCOPED_TRACE(workMs);
        FakeTime time;
        time.oversleep = Ms(0.3);
        FramePacer pacer(false, 60, time.Timer());
        const TimePoint t0 = time.now;
        pacer.BeginFrame(60);
        double longest = 0.0;
        for (int n = 1; n <= 600; ++n) {
            time.now += Ms(workMs);
            longest = std::max(longest, pacer.BeginFrame(60));
        }
        // 600 frames in 10 s: none was lost.
        EXPECT_LE(MsOf(time.now - t0), 10000.0 + 0.5);
        EXPECT_LT(longest, 1.0 / 60 + 0.001);
    }
}

TEST(FramePacerTest, ALateFrameRestartsTheScheduleInsteadOfCatchingUp) {
    FakeTime time;
    FramePacer pacer(false, 60, time.Timer());
    pacer.BeginFrame(60);
    for (int n = 1; n <= 10; ++n) {
        time.now += Ms(4.0);
        pacer.BeginFrame(60);
    }
    time.now += Ms(50.0);  // three deadlines pass during this frame
    const TimePoint lateEnd = time.now;
    const int sleepsBefore = time.sleeps;
    EXPECT_NEAR(pacer.BeginFrame(60), 0.050, 0.001);
    EXPECT_EQ(time.now, lateEnd) << "the frame after a late one begins at once";
    EXPECT_EQ(time.sleeps, sleepsBefore);
    // The frames after it keep a whole period apart, counted from the late frame's end.
    for (int n = 1; n <= 5; ++n) {
        time.now += Ms(4.0);
        pacer.BeginFrame(60);
        SCOPED_TRACE(n);
        ExpectWokeFor(time.now, Due(lateEnd, n, 60));
    }
}

TEST(FramePacerTest, ANewFrameRateCountsFromTheFrameThatBeganLast) {
    FakeTime time;
    FramePacer pacer(false, 60, time.Timer());
    pacer.BeginFrame(60);
    time.now += Ms(2.0);
    pacer.BeginFrame(60);
    const TimePoint start = time.now;
    for (int n = 1; n <= 3; ++n) {
        time.now += Ms(2.0);
        pacer.BeginFrame(30);
        ExpectWokeFor(time.now, Due(start, n, 30));
    }
}

// The swap waits for the next refresh of a `refreshHz` display after `workMs` of work.
void SwapOnRefresh(FakeTime& time, double workMs, int refreshHz) {
    const Duration period = Ms(1000.0 / refreshHz);
    const Duration done = time.now.time_since_epoch() + Ms(workMs);
    time.now = TimePoint((done / period + 1) * period);
}

TEST(FramePacerTest, DisplayPacingNeverSleeps) {
    // A 144 Hz display paces a game that asks for 60 fps at 144: its vsync is in effect.
    for (const int refreshHz : {60, 144}) {
        SCOPED_TRACE(refreshHz);
        FakeTime time;
        FramePacer pacer(true, refreshHz, time.Timer());
        pacer.BeginFrame(60);
        for (int n = 1; n <= 300; ++n) {
            SwapOnRefresh(time, 3.0, refreshHz);
            EXPECT_NEAR(pacer.BeginFrame(60), 1.0 / refreshHz, 0.0001);
        }
        EXPECT_EQ(time.sleeps, 0);
        EXPECT_EQ(pacer.GetMode(), FramePacer::Mode::Display);
    }
}

TEST(FramePacerTest, ASwapThatDoesNotWaitHandsOverToTheSleepingPacer) {
    // Refresh rate 0: unknown, the frame rate stands in for it.
    for (const int refreshHz : {60, 0}) {
        SCOPED_TRACE(refreshHz);
        FakeTime time;
        FramePacer pacer(true, refreshHz, time.Timer());
        pacer.BeginFrame(60);
        int frames = 1;
        while (pacer.GetMode() == FramePacer::Mode::Display && frames < 1000) {
            time.now += Ms(1.0);
            pacer.BeginFrame(60);
            ++frames;
        }
        EXPECT_EQ(frames, FramePacer::kCheckFrames + 1) << "judged over one round of frames";
        EXPECT_EQ(time.sleeps, 0);
        const TimePoint handover = time.now;
        for (int n = 1; n <= 10; ++n) {
            time.now += Ms(1.0);
            pacer.BeginFrame(60);
            ExpectWokeFor(time.now, Due(handover, n, 60));
        }
    }
}

}  // namespace
