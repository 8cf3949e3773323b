// Tweens, sequences and the manager, driven by hand on a standalone TweenManager with plain
// Object targets.

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/TweenManager.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::SequenceRef;
using engine::TweenRef;
using Events = std::vector<std::string>;

// Runs tweens and sequences on a manager that each test owns and steps by hand, with no frame
// loop. The fixture's To binds a linear tween to one field of a target, Step advances game time
// and real time together, and Note records callbacks in a shared list whose order is then
// compared. Setters write through raw pointers, so a target that dies must end its tweens through
// the target link. Steps such as 0.25 s add up exactly in floats, which lets tests land precisely
// on delays, ends and loop borders.
struct Dummy : engine::Object {
    float x = 0, y = 0, z = 0;
    glm::quat q{1, 0, 0, 0};
    int sets = 0;  // setter calls, so that tests can tell "not touched" from "set to the same value"
};

glm::quat AboutY(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

class TweenTest : public ::testing::Test {
protected:
    // The log is shared by the whole process: its counts are cleared so that a test can expect an
    // exact number of warnings, and the echo is silenced for warnings raised on purpose. The
    // destructor turns the echo back on.
    TweenTest() {
        engine::Log::SetEchoToStderr(false);
        engine::Log::Reset();
    }
    ~TweenTest() override { engine::Log::SetEchoToStderr(true); }

    // A linear tween of one field of `target`, targeting it.
    TweenRef To(Dummy& target, float Dummy::*field, float end, float duration) {
        // The lambdas run long after this call has returned, so they copy a pointer and the member
        // pointer and don't refer to local variables.
        Dummy* p = &target;
        return tweens
            .To<float>([p, field] { return p->*field; },
                       [p, field](const float& v) {
                           ++p->sets;
                           p->*field = v;
                       },
                       end, duration)
            .SetTarget(target)
            .SetEase(Ease::Linear);
    }
    void Step(float dt, int times = 1) {
        // The first argument is game time and the second real time. Tests that need them to differ
        // call Update themselves.
        for (int i = 0; i < times; ++i) tweens.Update(dt, dt);
    }
    std::function<void()> Note(std::string event) {
        // Copies the event's name into the closure, because the callback runs after the argument
        // is gone.
        return [this, event] { events.push_back(event); };
    }

    // The target and the event list are declared before the manager, so they are destroyed after
    // it and outlive the tweens that point to them.
    Dummy d;
    Events events;
    engine::TweenManager tweens;
};

// [SECTION] single tweens

TEST_F(TweenTest, ReadsItsStartWhenTheDelayEndsAndEasesOutQuadByDefault) {
    // Half a second of delay, then one second from the value found at that moment up to 10.
    TweenRef t = To(d, &Dummy::x, 10, 1).SetEase(Ease::OutQuad).SetDelay(0.5f);
    t.OnStart(Note("start")).OnComplete(Note("complete"));
    // A fresh tween eases like an explicit OutQuad one.
    TweenRef plain = tweens.To<float>([] { return 0.0f; }, [this](const float& v) { d.y = v; }, 1, 1);

    d.x = 4;
    Step(0.25f);
    EXPECT_EQ(d.sets, 0);  // still in its delay
    d.x = 6;               // set after creation, before the start: the tween starts from here
    Step(0.25f);
    EXPECT_EQ(events, (Events{"start"}));
    // The delay ends exactly with this update, so the tween has started with no time elapsed and
    // writes back the 6 it has just read.
    EXPECT_FLOAT_EQ(d.x, 6);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75.
    EXPECT_FLOAT_EQ(d.y, 0.75f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(d.x, 6 + 4 * 0.75f);
    // The delay isn't part of the elapsed time: one second has passed since creation, but only
    // half of it counts.
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
    Step(0.5f);
    EXPECT_EQ(d.x, 10.0f);  // exactly
    EXPECT_EQ(events, (Events{"start", "complete"}));
    EXPECT_FALSE(t.IsActive());
    // Further updates must not repeat a callback or touch a tween that has ended.
    Step(1, 3);
    EXPECT_EQ(events, (Events{"start", "complete"}));
    EXPECT_EQ(tweens.ActiveTweens(), 0);
}

TEST_F(TweenTest, ZeroDurationCompletesOnItsFirstUpdate) {
    To(d, &Dummy::x, 7, 0).OnComplete(Note("complete"));
    EXPECT_EQ(d.x, 0.0f);  // nothing happens at creation
    // An update that passes no time is still an update, and enough for a tween without length.
    Step(0.0f);
    EXPECT_EQ(d.x, 7.0f);
    EXPECT_EQ(events, (Events{"complete"}));
    EXPECT_EQ(tweens.ActiveTweens(), 0);
}

TEST_F(TweenTest, OvershootingEasesPassTheEndValueMidTweenAndStillEndOnIt) {
    float highest = 0;
    To(d, &Dummy::x, 1, 1).SetEase(Ease::OutBack).OnUpdate([&] { highest = std::max(highest, d.x); });
    Step(0.25f, 3);
    EXPECT_FLOAT_EQ(d.x, engine::Evaluate(Ease::OutBack, 0.75f));
    EXPECT_GT(d.x, 1.0f);
    // The overshoot isn't clamped on the way, but the last update must write the end value itself.
    Step(0.25f);
    EXPECT_GT(highest, 1.05f);
    EXPECT_EQ(d.x, 1.0f);
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
    struct Case {
        const char* name;
        LoopType type;
        int loops;
        std::vector<std::pair<float, float>> samples;  // time, value
        float final;
    };
    // Each loop takes one second from 0 to 10. In a yoyo the second loop runs back, so 1.25 s
    // gives 7.5; an incremental second loop starts from 10, so 1.5 s gives 15. An even number of
    // yoyo loops ends at the start value, an odd number at 10.
    const std::vector<Case> cases = {
        {"restart x3", LoopType::Restart, 3, {{0.5f, 5}, {1.5f, 5}, {2.75f, 7.5f}}, 10},
        {"yoyo x2", LoopType::Yoyo, 2, {{0.5f, 5}, {1.25f, 7.5f}, {1.75f, 2.5f}}, 0},
        {"yoyo x3", LoopType::Yoyo, 3, {{1.75f, 2.5f}, {2.5f, 5}}, 10},
        {"incremental x2", LoopType::Incremental, 2, {{0.5f, 5}, {1.5f, 15}}, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dummy target;
        int completes = 0;
        TweenRef t = To(target, &Dummy::x, 10, 1).SetLoops(c.loops, c.type).OnComplete([&] { ++completes; });
        float now = 0;
        for (const auto& [time, value] : c.samples) {
            // now mirrors the tween's own clock. Sample times are multiples of 0.25, so the
            // comparison is exact and the loop stops right on the sample.
            while (now < time) {
                Step(0.25f);
                now += 0.25f;
            }
            EXPECT_NEAR(target.x, value, 1e-4) << "at " << time;
        }
        // Plays on to the total length, which in seconds is the number of loops. OnComplete must
        // then have run once, not once per loop.
        while (now < c.loops) {
            Step(0.25f);
            now += 0.25f;
        }
        EXPECT_EQ(target.x, c.final);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTest, EndlessLoopsRunUntilCompletedAtTheEndOfTheCurrentLoop) {
    TweenRef t = To(d, &Dummy::x, 10, 1).SetLoops(-1).OnComplete(Note("complete"));
    // 41 steps are 10.25 s: ten full loops and a quarter of the eleventh.
    Step(0.25f, 41);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FLOAT_EQ(d.x, 2.5f);
    t.Complete();
    EXPECT_EQ(d.x, 10.0f);
    EXPECT_EQ(events, (Events{"complete"}));
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, TimeScaleAndUnscaledUpdate) {
    Dummy fast, unscaled, normal;
    To(fast, &Dummy::x, 10, 1).SetTimeScale(2);
    To(unscaled, &Dummy::x, 10, 1).SetUpdate(engine::TimeKind::Unscaled);
    To(normal, &Dummy::x, 10, 1);
    tweens.Update(0.0f, 0.25f);  // the game is paused: only real time passes
    EXPECT_FLOAT_EQ(fast.x, 0);
    EXPECT_FLOAT_EQ(unscaled.x, 2.5f);
    EXPECT_FLOAT_EQ(normal.x, 0);
    // The double-speed tween advances 0.125 * 2 = 0.25 s and reaches 2.5. The unscaled one adds
    // 0.25 s of real time to its earlier 0.25 s, and the normal one takes 0.125 s as it is.
    tweens.Update(0.125f, 0.25f);
    EXPECT_FLOAT_EQ(fast.x, 2.5f);
    EXPECT_FLOAT_EQ(unscaled.x, 5);
    EXPECT_FLOAT_EQ(normal.x, 1.25f);
}

TEST_F(TweenTest, PauseHoldsATweenAndPlayResumesIt) {
    TweenRef t = To(d, &Dummy::x, 10, 1);
    Step(0.25f);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    // A whole second passes while paused. It isn't caught up later: after resuming, the next
    // quarter leads from 2.5 to 5.
    Step(0.25f, 4);
    EXPECT_FLOAT_EQ(d.x, 2.5f);
    t.TogglePause();
    EXPECT_TRUE(t.IsPlaying());
    Step(0.25f);
    EXPECT_FLOAT_EQ(d.x, 5);
}

TEST_F(TweenTest, RelativeTweensAddToTheirStart) {
    d.x = 3;
    // The 4 is now a distance: from 3 the tween goes to 7 and passes 5 halfway.
    To(d, &Dummy::x, 4, 1).SetRelative();
    Step(0.5f);
    EXPECT_FLOAT_EQ(d.x, 5);
    Step(0.5f);
    EXPECT_FLOAT_EQ(d.x, 7);
}

TEST_F(TweenTest, QuaternionsSlerpComposeWhenRelativeAndStackWhenIncremental) {
    Dummy relative, incremental;
    relative.q = AboutY(90);
    auto rotate = [this](Dummy& target, glm::quat end) {
        Dummy* p = &target;
        return tweens.To<glm::quat>([p] { return p->q; }, [p](const glm::quat& v) { p->q = v; }, end, 1)
            .SetEase(Ease::Linear)
            .SetTarget(target);
    };
    rotate(d, AboutY(90));
    // The given rotation is put on top of the starting one: 90 and 90 make 180, and halfway there
    // it is 135.
    rotate(relative, AboutY(90)).SetRelative();
    // The second loop starts from the 60 degrees the first one reached, so 1.5 s gives 90 and the
    // end is 120.
    rotate(incremental, AboutY(60)).SetLoops(2, LoopType::Incremental);
    Step(0.5f);
    EXPECT_NEAR(std::abs(glm::dot(d.q, AboutY(45))), 1.0f, 1e-5);
    EXPECT_NEAR(std::abs(glm::dot(relative.q, AboutY(135))), 1.0f, 1e-5);
    Step(1.0f);
    EXPECT_NEAR(std::abs(glm::dot(incremental.q, AboutY(90))), 1.0f, 1e-5);
    Step(0.5f);
    EXPECT_NEAR(std::abs(glm::dot(relative.q, AboutY(180))), 1.0f, 1e-5);
    EXPECT_NEAR(std::abs(glm::dot(incremental.q, AboutY(120))), 1.0f, 1e-5);
}

// A chain in which each OnComplete starts the next short tween: a tween made during an update
// waits for the next one, so at 60 fps the chain advances one tween per two frames.
TEST_F(TweenTest, TweensMadeDuringAnUpdateStartOnTheNextOne) {
    std::vector<int> completedAt;
    int frame = 0;
    // The function refers to itself and to the counters by reference, so they must all stay alive
    // until the last update.
    std::function<void()> next = [&] {
        // The duration of 0.02 s is a little more than a frame of 1/60 s, so each link needs a
        // second frame, and the time left over is lost.
        To(d, &Dummy::x, d.x + 1, 0.02f).OnComplete([&] {
            completedAt.push_back(frame);
            next();
        });
    };
    next();
    // Uses the outer variable, because the callbacks record the frame they run in.
    for (frame = 1; frame <= 12; ++frame) Step(1.0f / 60.0f);
    EXPECT_EQ(completedAt, (std::vector<int>{2, 4, 6, 8, 10, 12}));
    EXPECT_FLOAT_EQ(d.x, 6);
}

TEST_F(TweenTest, AChainThatTakesOverTheLeftoverTimeKeepsAnEvenPace) {
    // Each link starts in its predecessor's OnComplete and advances by what that one left
    // over: after t seconds the chain stands at t / 0.02 whatever the update length, and an
    // update longer than a link ends several links at once.
    for (const float dt : {1.0f / 60.0f, 0.05f}) {
        SCOPED_TRACE(dt);
        d.x = 0;
        int links = 0;
        std::function<void(float)> next = [&](float carry) {
            // Ends the chain after ten links, which together last 0.2 s.
            if (links == 10) return;
            ++links;
            TweenRef link = To(d, &Dummy::x, d.x + 1, 0.02f);
            // The link is copied into its own callback, since the local handle is gone by then,
            // and the leftover is read while the tween is completing.
            link.OnComplete([&next, link] { next(link.Leftover()); });
            // Must come after OnComplete is set, because the carried time may be enough to end
            // this link at once. With an update of 0.05 s, the first link leaves 0.03, the second
            // leaves 0.01, and the third stands halfway, at 2.5 in all.
            link.Advance(carry);
        };
        next(0.0f);
        // Checks the pace only before the end. The small margin keeps rounding from letting the
        // final update in, which the two steps below take care of.
        for (int frame = 1; frame * dt < 0.2f - 1e-4f; ++frame) {
            Step(dt);
            EXPECT_NEAR(d.x, frame * dt / 0.02f, 1e-3f) << "update " << frame;
        }
        Step(dt, 2);
        EXPECT_FLOAT_EQ(d.x, 10);
    }
}

TEST_F(TweenTest, LeftoverIsInUpdateTimeAndAdvanceSkipsPausedAndSequencedTweens) {
    TweenRef fast = To(d, &Dummy::x, 1, 1).SetTimeScale(2);
    float left = -1;
    fast.OnComplete([&] { left = fast.Leftover(); });
    Step(0.75f);  // 1.5 s of the tween's time: 0.5 s of it, 0.25 s of the update, past the end
    EXPECT_FLOAT_EQ(left, 0.25f);

    TweenRef paused = To(d, &Dummy::y, 1, 1).Pause();
    paused.Advance(0.5f);
    EXPECT_EQ(paused.Elapsed(), 0.0f);
    TweenRef inner = To(d, &Dummy::z, 1, 1);
    // Once appended, the tween gets its time from the sequence alone, so the Advance below must
    // not move it.
    tweens.CreateSequence().Append(inner);
    inner.Advance(0.5f);
    EXPECT_EQ(inner.Elapsed(), 0.0f) << "a sequence's item follows its sequence only";
}

// [SECTION] complete and kill

TEST_F(TweenTest, CompleteJumpsToTheEndKillStopsWhereItIs) {
    Dummy a, b, c, e;
    TweenRef completed = To(a, &Dummy::x, 10, 1).OnComplete(Note("a.complete")).OnKill(Note("a.kill"));
    TweenRef killed = To(b, &Dummy::x, 10, 1).OnComplete(Note("b.complete")).OnKill(Note("b.kill"));
    TweenRef killedComplete = To(e, &Dummy::x, 10, 1).OnComplete(Note("e.complete")).OnKill(Note("e.kill"));
    c.x = 1;
    // With five seconds of delay it hasn't started when it is completed. Being relative, it needs
    // its start value even then: 1 + 10 = 11.
    TweenRef waiting = To(c, &Dummy::x, 10, 1).SetDelay(5).SetRelative().OnStart(Note("c.start"));
    Step(0.5f);

    completed.Complete();
    EXPECT_EQ(a.x, 10.0f);
    // A plain kill leaves the value at 5 and runs only OnKill.
    killed.Kill();
    EXPECT_FLOAT_EQ(b.x, 5);
    // With true, the tween is completed first: the end value is written and OnComplete runs before
    // OnKill.
    killedComplete.Kill(true);
    EXPECT_EQ(e.x, 10.0f);
    // Completing before the start still reads the start value first.
    waiting.Complete();
    EXPECT_EQ(c.x, 11.0f);
    // All of this happened inside the calls, in their order, without an update in between.
    EXPECT_EQ(events, (Events{"a.complete", "a.kill", "b.kill", "e.complete", "e.kill", "c.start"}));

    Step(0.5f, 2);
    EXPECT_FLOAT_EQ(b.x, 5);
    EXPECT_EQ(tweens.ActiveTweens(), 0);
    // The tweens are freed now; their handles do nothing.
    completed.Complete();
    // Every call on a handle whose tween is gone does nothing and can still be chained. "late"
    // must not appear, so the list stays at six events.
    killed.SetEase(Ease::InQuad).SetDelay(1).OnComplete(Note("late")).Kill(true);
    EXPECT_FALSE(killed.IsActive());
    EXPECT_EQ(killed.Elapsed(), 0.0f);
    EXPECT_EQ(events.size(), 6u);
}

TEST_F(TweenTest, KillAndCompleteByTarget) {
    Dummy a, b, untargeted;
    To(a, &Dummy::x, 10, 1);
    To(a, &Dummy::y, 10, 1);
    // A sequence can have a target too, which makes it the third one that Kill(a) counts.
    SequenceRef onA = tweens.CreateSequence().SetTarget(a);
    onA.AppendInterval(1);
    To(b, &Dummy::x, 10, 1).OnComplete(Note("b.x"));
    To(b, &Dummy::y, 10, 1).OnComplete(Note("b.y"));
    // Has no target, so neither call below finds it. It runs on to 7.5 until KillAll ends it.
    tweens.To<float>([] { return 0.0f; }, [&](const float& v) { untargeted.x = v; }, 10, 1).SetEase(Ease::Linear);
    Step(0.5f);

    EXPECT_EQ(tweens.Kill(a), 3);
    EXPECT_FALSE(onA.IsActive());
    EXPECT_EQ(tweens.Complete(b), 2);
    EXPECT_EQ(b.x, 10.0f);
    EXPECT_EQ(b.y, 10.0f);
    EXPECT_EQ(events, (Events{"b.x", "b.y"}));
    Step(0.25f);
    EXPECT_FLOAT_EQ(a.x, 5);
    EXPECT_FLOAT_EQ(untargeted.x, 7.5f);
    EXPECT_EQ(tweens.ActiveTweens(), 1);
    EXPECT_EQ(tweens.KillAll(), 1);
    EXPECT_EQ(tweens.ActiveTweens(), 0);
}

TEST_F(TweenTest, ADestroyedTargetIsNeverTouchedAgain) {
    auto* doomed = new Dummy;
    auto* doomedLater = new Dummy;
    int callbacks = 0;
    auto count = [&] { ++callbacks; };
    // The lambdas need a pointer of their own, and the setter counts outside the object, so that
    // the count can still be read once the object is deleted.
    Dummy* raw = doomed;
    int sets = 0;
    TweenRef t = tweens
                     .To<float>([raw] { return raw->x; },
                                [raw, &sets](const float& v) {
                                    ++sets;
                                    raw->x = v;
                                },
                                1, 1)
                     .SetTarget(*doomed)
                     .OnUpdate(count)
                     .OnComplete(count)
                     .OnKill(count);
    // A tween earlier in the list destroys the second target in the middle of an update.
    To(d, &Dummy::x, 1, 1).OnUpdate([&] {
        // True for the first time in the second update, at 0.5 s. This tween was made before the
        // one on doomedLater, so the target dies just before its own tween would have its turn.
        if (d.x >= 0.5f && doomedLater) {
            delete doomedLater;
            // Cleared so that later updates don't delete it again.
            doomedLater = nullptr;
        }
    });
    TweenRef later = To(*doomedLater, &Dummy::x, 1, 1).OnUpdate(count);

    Step(0.25f);
    EXPECT_EQ(sets, 1);
    // One OnUpdate from each of the two tweens on the doomed targets.
    EXPECT_EQ(callbacks, 2);
    delete doomed;
    Step(0.25f);
    EXPECT_EQ(sets, 1);
    EXPECT_EQ(callbacks, 2);  // neither the setters nor any callback ran
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(later.IsActive());
    // Only the tween on d, whose target is still alive, remains.
    EXPECT_EQ(tweens.ActiveTweens(), 1);
}

// [SECTION] sequences

TEST_F(TweenTest, SequenceTimelinePlacesAppendJoinInsertCallbacksAndIntervals) {
    SequenceRef s = tweens.CreateSequence();
    // Timeline in seconds: cb0 at 0, A from 0 to 1, B beside it from 0 to 0.5, cb1 at 1, a gap
    // until 1.5, then C until 2.5. D is placed from 0.25 to 0.75 by its given time and doesn't
    // move what is appended after it.
    s.InsertCallback(0, Note("cb0"))
        .Append(To(d, &Dummy::x, 10, 1).OnComplete(Note("A.complete")))
        .Join(To(d, &Dummy::y, 5, 0.5f).OnComplete(Note("B.complete")))
        .AppendCallback(Note("cb1"))
        .AppendInterval(0.5f)
        .Append(To(d, &Dummy::x, 20, 1).OnStart(Note("C.start")).OnComplete(Note("C.complete")))
        .Insert(0.25f, To(d, &Dummy::z, 1, 0.5f).OnComplete(Note("D.complete")))
        .OnComplete(Note("sequence.complete"));
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);

    // The callback at time 0 fires on the first update, even if no time passes.
    Step(0);
    EXPECT_EQ(events, (Events{"cb0"}));
    Step(0.5f);
    EXPECT_FLOAT_EQ(d.x, 5);
    EXPECT_FLOAT_EQ(d.y, 5);
    EXPECT_FLOAT_EQ(d.z, 0.5f);
    EXPECT_EQ(events, (Events{"cb0", "B.complete"}));
    Step(0.25f);
    EXPECT_EQ(events.back(), "D.complete");
    // At 1 s the end of A and the callback fall together, and the item that was added first goes
    // first.
    Step(0.25f);
    EXPECT_FLOAT_EQ(d.x, 10);
    EXPECT_EQ(events, (Events{"cb0", "B.complete", "D.complete", "A.complete", "cb1"}));
    Step(0.25f);
    EXPECT_FLOAT_EQ(d.x, 10);  // the interval
    d.x = 12;                  // C reads its start value only when the sequence reaches it
    // Moves from 1.25 to 1.75 s. C began at 1.5 with the 12 set above and has done a quarter of
    // the way to 20: 12 + 2 = 14.
    Step(0.5f);
    EXPECT_EQ(events.back(), "C.start");
    EXPECT_FLOAT_EQ(d.x, 14);
    Step(0.75f);
    EXPECT_EQ(d.x, 20.0f);
    EXPECT_EQ(events, (Events{"cb0", "B.complete", "D.complete", "A.complete", "cb1", "C.start", "C.complete",
                              "sequence.complete"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, PrependShiftsTheTimeline) {
    SequenceRef s = tweens.CreateSequence();
    // Each prepend pushes everything before it back. The result is the callback at 0, a gap until
    // 0.25, y until 0.75 and x until 1.75.
    s.Append(To(d, &Dummy::x, 10, 1))
        .Prepend(To(d, &Dummy::y, 10, 0.5f))
        .PrependInterval(0.25f)
        .PrependCallback(Note("first"));
    EXPECT_FLOAT_EQ(s.Duration(), 1.75f);
    Step(0.25f);
    EXPECT_EQ(events, (Events{"first"}));
    EXPECT_EQ(d.sets, 1);  // only y started, at exactly its start
    EXPECT_FLOAT_EQ(d.y, 0);
    Step(0.25f);
    EXPECT_FLOAT_EQ(d.y, 5);
    // At 1 s y is finished and x is a quarter of a second into its turn.
    Step(0.5f);
    EXPECT_FLOAT_EQ(d.y, 10);
    EXPECT_FLOAT_EQ(d.x, 2.5f);
}

TEST_F(TweenTest, NestedSequencesLoopInsideTheirSlot) {
    SequenceRef inner = tweens.CreateSequence();
    // Two loops of one second make this item two seconds long for the outer sequence.
    inner.Append(To(d, &Dummy::x, 1, 1)).AppendCallback(Note("inner.cb")).SetLoops(2);
    SequenceRef outer = tweens.CreateSequence();
    outer.AppendInterval(0.5f)
        .Append(inner)
        .Append(To(d, &Dummy::y, 1, 0.5f))
        .SetLoops(2)
        .OnComplete(Note("outer.complete"));
    // The length of one loop, 0.5 + 2 + 0.5. The outer sequence's own two loops aren't included,
    // so it plays for 6 s.
    EXPECT_FLOAT_EQ(outer.Duration(), 3.0f);

    Step(0.25f, 3);
    EXPECT_FLOAT_EQ(d.x, 0.25f);
    Step(0.25f, 2);
    EXPECT_FLOAT_EQ(d.x, 0.75f);
    EXPECT_TRUE(events.empty());
    Step(0.25f, 2);  // 1.75: into the inner sequence's second loop
    EXPECT_FLOAT_EQ(d.x, 0.25f);
    EXPECT_EQ(events, (Events{"inner.cb"}));
    Step(0.25f, 3);  // 2.5: the inner sequence is done
    EXPECT_EQ(d.x, 1.0f);
    EXPECT_EQ(events, (Events{"inner.cb", "inner.cb"}));
    Step(0.25f);
    EXPECT_FLOAT_EQ(d.y, 0.5f);
    // The outer sequence's second loop: both go back to their start and play again.
    Step(0.25f, 4);  // 3.75
    // At 3.75 s the second outer loop is 0.75 s old: y is back at its start, and x is a quarter
    // into the inner sequence again.
    EXPECT_FLOAT_EQ(d.y, 0);
    EXPECT_FLOAT_EQ(d.x, 0.25f);
    // Going back to the start fired no callback.
    EXPECT_EQ(events.size(), 2u);
    Step(0.25f, 9);  // 6.0
    EXPECT_EQ(d.x, 1.0f);
    EXPECT_EQ(d.y, 1.0f);
    EXPECT_EQ(events, (Events{"inner.cb", "inner.cb", "inner.cb", "inner.cb", "outer.complete"}));
}

TEST_F(TweenTest, SequenceLoopsRewindOrPlayBackwards) {
    struct Case {
        LoopType type;
        float at1_25, final;
        int callbacks;  // callbacks fire moving forward only
    };
    // At 1.25 s a restarted timeline is at 0.25 and a reversed one at 0.75. The callback sits at
    // the end of the timeline: restarting passes it twice moving forward, while the yoyo passes it
    // forward once and then runs back to 0.
    for (const Case& c : {Case{LoopType::Restart, 2.5f, 10, 2}, Case{LoopType::Yoyo, 7.5f, 0, 1}}) {
        SCOPED_TRACE(c.type == LoopType::Restart ? "restart" : "yoyo");
        Dummy target;
        int callbacks = 0;
        SequenceRef s = tweens.CreateSequence();
        s.Append(To(target, &Dummy::x, 10, 1)).AppendCallback([&] { ++callbacks; }).SetLoops(2, c.type);
        Step(0.25f, 2);
        EXPECT_FLOAT_EQ(target.x, 5);
        Step(0.25f, 3);
        EXPECT_FLOAT_EQ(target.x, c.at1_25);
        EXPECT_EQ(callbacks, 1);
        Step(0.25f, 3);
        EXPECT_EQ(target.x, c.final);
        EXPECT_EQ(callbacks, c.callbacks);
        EXPECT_FALSE(s.IsActive());
    }
}

// Two items on one value: moving forward the later item starts from where the earlier one
// ended; moving back the earlier item's value wins again.
TEST_F(TweenTest, ItemsOnOneValueHandOverInBothDirections) {
    SequenceRef s = tweens.CreateSequence();
    // The timeline is two seconds long and the yoyo plays it there and back in four. The second
    // item reads its start when it is reached, so it runs from 10 to 20.
    s.Append(To(d, &Dummy::x, 10, 1)).Append(To(d, &Dummy::x, 20, 1)).SetLoops(2, LoopType::Yoyo);
    // Steps of a whole second jump from inside one item to inside the other.
    const std::vector<std::pair<float, float>> steps = {{0.5f, 5}, {1, 15}, {1, 15}, {1, 5}, {0.5f, 0}};
    float now = 0;
    for (const auto& [dt, x] : steps) {
        // The clock stands at 0.5, 1.5, 2.5, 3.5 and 4 s. On the way back 2.5 mirrors 1.5 and 3.5
        // mirrors 0.5, hence 15 and then 5. The jump from 0.5 to 1.5 works only if the first item
        // is brought to its end before the second reads its start.
        Step(dt);
        now += dt;
        EXPECT_FLOAT_EQ(d.x, x) << "at " << now << " s";
    }
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SequenceObeysDelayTimeScaleAndEase) {
    SequenceRef s = tweens.CreateSequence();
    // The time scale also speeds up the delay: 0.5 s of it are over after 0.25 s of updates. The
    // ease bends the time of the whole sequence, and the linear item inside shows it directly.
    s.Append(To(d, &Dummy::x, 10, 1)).SetDelay(0.5f).SetTimeScale(2).SetEase(Ease::InQuad);
    Step(0.125f);
    EXPECT_EQ(d.sets, 0);
    Step(0.125f);  // the delay has passed: x starts
    EXPECT_EQ(d.sets, 1);
    // 0.125 s count double, so the sequence is at 0.25 and InQuad turns that into 0.0625, which
    // gives x = 0.625.
    Step(0.125f);
    EXPECT_FLOAT_EQ(d.x, 10 * 0.25f * 0.25f);
    Step(0.125f);
    EXPECT_FLOAT_EQ(d.x, 10 * 0.5f * 0.5f);
    Step(0.25f);
    EXPECT_EQ(d.x, 10.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, ZeroLengthSequencesAndItems) {
    SequenceRef empty = tweens.CreateSequence();
    // Holds nothing but a callback, so its length is zero and the first update both runs the
    // callback and completes it.
    empty.AppendCallback(Note("cb")).OnComplete(Note("done"));
    SequenceRef s = tweens.CreateSequence();
    // The item has no length but keeps its place at 0.5 s: it must not fire earlier, and the gap
    // behind it keeps the sequence active until 1 s.
    s.AppendInterval(0.5f).Append(To(d, &Dummy::x, 7, 0).OnComplete(Note("instant"))).AppendInterval(0.5f);
    Step(0);
    EXPECT_EQ(events, (Events{"cb", "done"}));
    Step(0.25f);
    EXPECT_EQ(d.x, 0.0f);
    Step(0.25f);
    EXPECT_EQ(d.x, 7.0f);
    EXPECT_EQ(events.back(), "instant");
    EXPECT_TRUE(s.IsActive());
}

TEST_F(TweenTest, CompletingASequenceRunsWhatIsLeftInTimeOrder) {
    Dummy other;
    SequenceRef s = tweens.CreateSequence();
    // A runs from 0 to 1, cb is at 1, B runs from 1 to 2, and mid is inserted at 0.5.
    s.Append(To(d, &Dummy::x, 10, 1).OnComplete(Note("A")))
        .AppendCallback(Note("cb"))
        .Append(To(d, &Dummy::y, 10, 1).OnStart(Note("B.start")).OnComplete(Note("B")))
        .InsertCallback(0.5f, Note("mid"))
        .OnComplete(Note("sequence"))
        .OnKill(Note("sequence.kill"));
    SequenceRef killed = tweens.CreateSequence();
    killed.Append(To(other, &Dummy::x, 10, 1).OnComplete(Note("other")).OnKill(Note("other.kill")));
    Step(0.25f);

    s.Complete();
    EXPECT_EQ(d.x, 10.0f);
    EXPECT_EQ(d.y, 10.0f);
    // The remaining items run in the order of their start times: A comes before mid because it
    // starts earlier, although in normal play it would end later.
    EXPECT_EQ(events, (Events{"A", "mid", "cb", "B.start", "B", "sequence", "sequence.kill"}));
    events.clear();
    // Killing a sequence kills its items where they are: the item's OnKill runs, its OnComplete
    // doesn't, and the value stays at 2.5.
    killed.Kill();
    EXPECT_FLOAT_EQ(other.x, 2.5f);
    EXPECT_EQ(events, (Events{"other.kill"}));
    Step(1, 2);
    EXPECT_FLOAT_EQ(other.x, 2.5f);
    EXPECT_EQ(tweens.ActiveTweens(), 0);
    EXPECT_EQ(tweens.ActiveSequences(), 0);
}

TEST_F(TweenTest, ASequenceOwnsItsItemsAndRejectsWhatItCannotTake) {
    SequenceRef s = tweens.CreateSequence();
    TweenRef item = To(d, &Dummy::x, 10, 1);
    // The item's place begins after the gap, at 1 s of the sequence's time.
    s.AppendInterval(1).Append(item);
    // The manager no longer steps the item: it waits for its place in the sequence.
    Step(0.5f);
    EXPECT_EQ(d.sets, 0);

    Dummy other;
    TweenRef running = To(other, &Dummy::x, 10, 1);
    Step(0.25f);
    SequenceRef second = tweens.CreateSequence();
    // Called on the sequence itself and not through its handle, because here the result tells
    // whether the item was taken. Each refusal also logs one warning.
    EXPECT_FALSE(second.GetSequence()->Append(*running.Get()));  // started already
    EXPECT_FALSE(second.GetSequence()->Append(*item.Get()));     // belongs to another sequence
    EXPECT_FALSE(s.GetSequence()->AppendCallback([] {}));        // s has started
    EXPECT_EQ(engine::Log::WarningCount(), 3);
    Step(0.25f);
    EXPECT_FLOAT_EQ(other.x, 5);  // the rejected tween goes on by itself
    // The sequence is now at 1.5 s, so its item is halfway. The failed attempt to append it
    // elsewhere hasn't disturbed it.
    Step(0.5f);
    EXPECT_FLOAT_EQ(d.x, 5);
}

TEST_F(TweenTest, ADeadTargetInsideASequenceIsSkipped) {
    auto* doomed = new Dummy;
    Dummy* raw = doomed;
    int sets = 0;
    TweenRef first = tweens
                         .To<float>([raw] { return raw->x; },
                                    [raw, &sets](const float& v) {
                                        ++sets;
                                        raw->x = v;
                                    },
                                    10, 1)
                         .SetTarget(*doomed)
                         .OnComplete(Note("first"));
    SequenceRef s = tweens.CreateSequence();
    s.Append(first).Append(To(d, &Dummy::y, 10, 1)).OnComplete(Note("sequence"));
    Step(0.5f);
    EXPECT_EQ(sets, 1);
    delete doomed;
    // Goes on to 1.25 s. The dead item still takes up its full second, so y is only a quarter of
    // the way.
    Step(0.75f);
    EXPECT_FLOAT_EQ(d.y, 2.5f);
    // Completing must also pass over the dead item: no setter call and no "first" in the events,
    // while y and the sequence itself finish as usual.
    s.Complete();
    EXPECT_EQ(sets, 1);
    EXPECT_EQ(d.y, 10.0f);
    EXPECT_EQ(events, (Events{"sequence"}));
}

// [SECTION] manager

TEST_F(TweenTest, GoingPastTheCapacityGrowsItWithOneWarning) {
    tweens.SetCapacity(2, 1);
    // The third tween doesn't fit into a capacity of two, so the capacity grows to four with one
    // warning. The fourth then fits without another.
    for (int i = 0; i < 3; ++i) To(d, &Dummy::x, 1, 1);
    EXPECT_EQ(engine::Log::WarningCount(), 1);
    EXPECT_EQ(tweens.TweenCapacity(), 4);
    To(d, &Dummy::x, 1, 1);
    EXPECT_EQ(engine::Log::WarningCount(), 1);
    tweens.CreateSequence();
    // Sequences have a capacity of their own, here one, so it is the second that brings the next
    // warning.
    tweens.CreateSequence();
    EXPECT_EQ(engine::Log::WarningCount(), 2);
    EXPECT_EQ(tweens.ActiveTweens(), 4);
    EXPECT_EQ(tweens.ActiveSequences(), 2);
}

}  // namespace
