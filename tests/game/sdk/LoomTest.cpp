// The main-thread queue: work queued from other threads runs on the main thread in the next
// frame, delayed work in game time, and background work within the thread cap.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "SdkTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "sdk/Loom.h"

namespace {

using sdk::Loom;

// Exercises the queue that carries work from other threads into the frames of the main thread.
// Tests queue callbacks through Loom and then move the game with Step or Seconds, which is when
// the callbacks run; RunAsync goes the other way and is waited for through RunningThreads. The
// queue object must exist and have had its first frame before a test counts frames, which the
// constructor sees to.
class LoomTest : public sdktest::SdkTest {
protected:
    LoomTest() {
        Loom::Initialize();
        Step();  // the queue object's first frame
    }
};

TEST_F(LoomTest, IsOneSceneObjectNamedLoom) {
    ASSERT_NE(Loom::Current(), nullptr);
    EXPECT_EQ(Loom::Current()->GetGameObject().Name(), "Loom");
    // A second Initialize must keep the existing object; the count over the scene's roots would
    // otherwise be 2.
    Loom::Initialize();
    int count = 0;
    for (engine::Transform* root : engine::World::Current().Roots())
        if (root->GetGameObject().Name() == "Loom") ++count;
    EXPECT_EQ(count, 1);
}

TEST_F(LoomTest, WorkFromAnotherThreadRunsOnTheMainThreadInTheNextFrameInOrder) {
    std::vector<int> order;
    std::thread::id ranOn;
    // The join guarantees that both callbacks are queued before the frame runs, so an empty list
    // afterwards proves that queueing alone runs nothing.
    std::thread([&] {
        Loom::QueueOnMainThread([&] {
            order.push_back(1);
            ranOn = std::this_thread::get_id();
        });
        Loom::QueueOnMainThread([&] { order.push_back(2); });
    }).join();
    EXPECT_TRUE(order.empty());
    Step();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    Step(3);
    EXPECT_EQ(order.size(), 2u);  // each at most once
}

TEST_F(LoomTest, WorkQueuedByQueuedWorkRunsInTheFollowingFrame) {
    int inner = 0;
    // The inner callback is added while a frame is already working through the queue, so it must
    // wait for the next one.
    Loom::QueueOnMainThread([&] { Loom::QueueOnMainThread([&] { ++inner; }); });
    Step();
    EXPECT_EQ(inner, 0);
    Step();
    EXPECT_EQ(inner, 1);
}

TEST_F(LoomTest, DelayedWorkWaitsForGameTimeFromAnyThread) {
    int fromMain = 0, fromOther = 0;
    Loom::QueueOnMainThread([&] { ++fromMain; }, 0.5);
    std::thread([&] { Loom::QueueOnMainThread([&] { ++fromOther; }, 0.5); }).join();
    // 0.45 s is short of the 0.5 s delay; another 0.1 s makes 0.55 s, which leaves room for the
    // length of a frame.
    Seconds(0.45);
    EXPECT_EQ(fromMain + fromOther, 0);
    Seconds(0.1);
    EXPECT_EQ(fromMain, 1);
    EXPECT_EQ(fromOther, 1);

    // Game time, not real time: with time stopped nothing comes due.
    engine::Time::SetTimeScale(0.0f);
    int frozen = 0;
    Loom::QueueOnMainThread([&] { ++frozen; }, 0.1);
    Seconds(1.0);
    EXPECT_EQ(frozen, 0);
    engine::Time::SetTimeScale(1.0f);
    Seconds(0.2);
    EXPECT_EQ(frozen, 1);
}

TEST_F(LoomTest, BackgroundWorkStaysWithinTheThreadCapAndErrorsAreSwallowed) {
    std::atomic<int> running{0}, peak{0}, done{0};
    constexpr int kJobs = 20;
    std::thread starter([&] {
        for (int i = 0; i < kJobs; ++i) {
            Loom::RunAsync([&, i] {
                const int now = ++running;
                // Raises peak to now unless another thread has stored more. A failed exchange
                // reloads seen, so the loop ends as soon as the stored peak is no longer below
                // now.
                int seen = peak.load();
                while (now > seen && !peak.compare_exchange_weak(seen, now)) {
                }
                // Keeps jobs alive long enough to overlap; the check for a peak of at least 2
                // relies on it.
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                --running;
                ++done;
                // Jobs 0, 5, 10 and 15 throw after they have counted themselves, so done still
                // reaches 20. Their threads must leave RunningThreads too, or the wait below would
                // never end.
                if (i % 5 == 0) throw std::runtime_error("background failure");
            });
        }
    });
    starter.join();
    while (Loom::RunningThreads() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(done.load(), kJobs);
    EXPECT_LE(peak.load(), Loom::MaxThreads);
    EXPECT_GE(peak.load(), 2);
}

}  // namespace

namespace {

// The failing callback is queued first, so the second one runs only if the exception is caught per
// callback and not per frame.
TEST_F(LoomTest, AFailingCallbackIsLoggedAndTheOthersOfTheFrameStillRun) {
    int after = 0;
    sdk::Loom::QueueOnMainThread([] { throw std::runtime_error("bad answer"); });
    sdk::Loom::QueueOnMainThread([&] { ++after; });
    Step();
    EXPECT_EQ(after, 1);
    EXPECT_EQ(sdktest::CountLog("[error] Loom: a queued callback failed: bad answer"), 1);
}

}  // namespace
