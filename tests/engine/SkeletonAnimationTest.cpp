// Frame-based skeletal animation: the description file, frames chosen by track time, once and
// looping completions, time scale freezing and resuming, queued animations, unknown names,
// drawing the current frame's sprite, and graphics built from templates.

#include <unistd.h>
#include <fstream>

#include "EngineTestSupport.h"
#include "engine/Prefab.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/Time.h"

namespace enginetest {
namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::SkeletonAnimation;
using engine::SkeletonData;
using engine::TrackEntry;

// Drives a skeletal animation component through its tracks and checks which frame it shows, when
// entries complete and what it draws. The base fixture loads the "box" description; SetAnimation
// and AddAnimation return shared entries whose track time and completions the tests watch. Time
// moves in two ways: Advance steps the component directly by seconds, while Step runs whole engine
// frames of 1/60 s, so that the time scales take part. The derived fixture writes its own pictures
// and description to disk, because drawing needs frames that really load.
class SkeletonTest : public RuntimeTest {
protected:
    SkeletonTest() {
        engine::Resources::Current().AddRootFirst(fs::path(BOXPAINT_TEST_DATA) / "assets");
        GameObject* go = GameObject::Create("box", nullptr, true);
        anim = go->AddComponent<SkeletonAnimation>();
        anim->skeletonData = engine::Resources::Load<SkeletonData>("Anim/box");
    }
    // The engine's time scale is global, so a test that leaves it at 0 or 2 would otherwise affect
    // the tests that run after it.
    ~SkeletonTest() override { engine::Time::SetTimeScale(1.0f); }

    // Counts the completions of an entry.
    static std::shared_ptr<int> Count(const std::shared_ptr<TrackEntry>& entry) {
        // The callback holds its own share of the counter, so the count can still be read after
        // the entry has been replaced. It must be attached before time advances, or early
        // completions are missed.
        auto count = std::make_shared<int>(0);
        entry->OnComplete = [count](TrackEntry&) { ++*count; };
        return count;
    }

    SkeletonAnimation* anim = nullptr;
};

TEST_F(SkeletonTest, DescriptionGivesDurationsFramesAndDefaults) {
    const std::shared_ptr<SkeletonData>& data = anim->skeletonData;
    ASSERT_TRUE(data);
    EXPECT_EQ(data->size, glm::vec2(200, 160));
    EXPECT_EQ(data->setupFrame, "Anim/box/rest");
    struct Case {
        const char* name;
        float duration;
        std::size_t frames;
        bool loop;
    };
    // "flash" shows that a duration of 0 is accepted, unlike the negative one among the refused
    // descriptions.
    for (const Case& c : {Case{"jump", 1.2f, 4, false}, Case{"open", 0.8f, 2, false}, Case{"idle", 2.0f, 2, true},
                          Case{"flash", 0.0f, 1, false}}) {
        SCOPED_TRACE(c.name);
        const engine::SkeletonClip* clip = data->Find(c.name);
        ASSERT_TRUE(clip);
        EXPECT_FLOAT_EQ(clip->duration, c.duration);
        EXPECT_EQ(clip->frames.size(), c.frames);
        EXPECT_EQ(clip->loop, c.loop);
    }
    EXPECT_EQ(data->Find("nope"), nullptr);
    // While nothing plays, the setup frame shows; without "setup", the file's first frame.
    EXPECT_EQ(anim->CurrentFramePath(), "Anim/box/rest");
    // "b" stands before "a" on purpose: the first frame is taken in file order, so a parser that
    // sorted the names would give "a0".
    auto noSetup = SkeletonData::Parse(R"({"animations": {"b": {"duration": 1, "frames": ["b0"]},
                                                          "a": {"duration": 1, "frames": ["a0"]}}})",
                                       "test");
    ASSERT_TRUE(noSetup);
    EXPECT_EQ(noSetup->setupFrame, "b0");
}

TEST_F(SkeletonTest, InvalidDescriptionsAreRefusedWithAnError) {
    for (const char* text : {
             "{",
             "[]",
             R"({"size": [1, 2]})",
             R"({"animations": {"a": {"frames": []}}})",
             R"({"animations": {"a": {"duration": -1, "frames": []}}})",
             R"({"animations": {"a": {"duration": 1, "frames": [3]}}})",
             R"({"animations": {"a": {"duration": 1}}})",
             R"({"animations": {"a": {"duration": 1, "frames": [], "loop": "yes"}}})",
             R"({"size": [1], "animations": {}})",
             R"({"setup": 5, "animations": {}})",
         }) {
        SCOPED_TRACE(text);
        // The log is cleared for each text, so the count below is exactly one error per refused
        // description and not a running total.
        engine::Log::Reset();
        EXPECT_EQ(SkeletonData::Parse(text, "bad.json"), nullptr);
        EXPECT_EQ(engine::Log::ErrorCount(), 1);
    }
}

TEST_F(SkeletonTest, OnceShowsFramesByTimeCompletesOnceAndHoldsTheLastFrame) {
    // Four frames over 1.2 s give each 0.3 s: frame 0 until 0.3, frame 1 until 0.6, frame 2 until
    // 0.9, then frame 3.
    auto entry = anim->SetAnimation(0, "jump", false);
    ASSERT_TRUE(entry);
    auto completions = Count(entry);
    EXPECT_EQ(anim->CurrentFramePath(), "Anim/box/jump_0");
    anim->Advance(0.5f);  // 0.5 of 1.2 s over four frames: the second
    EXPECT_EQ(anim->CurrentFramePath(), "Anim/box/jump_1");
    // Now at 1.15 s: the last frame is already showing, but the end at 1.2 s has not been reached,
    // so nothing completes yet.
    anim->Advance(0.65f);
    EXPECT_EQ(anim->CurrentFramePath(), "Anim/box/jump_3");
    EXPECT_EQ(*completions, 0);
    anim->Advance(0.1f);
    EXPECT_EQ(*completions, 1);
    EXPECT_TRUE(entry->IsComplete());
    // Far past the end, a once entry neither completes again nor leaves the track; it stays
    // current and keeps its last frame.
    anim->Advance(5.0f);
    EXPECT_EQ(*completions, 1);
    EXPECT_EQ(anim->CurrentFramePath(), "Anim/box/jump_3");
    EXPECT_EQ(anim->CurrentAnimationName(0), "jump");

    // A zero-length animation completes on its first step.
    auto flash = anim->SetAnimation(0, "flash", false);
    auto flashes = Count(flash);
    // Completion comes from the step and not from SetAnimation, which is why a counter attached
    // after the start still sees it.
    anim->Advance(0.01f);
    EXPECT_EQ(*flashes, 1);
}

TEST_F(SkeletonTest, LoopingCompletesAtEveryPassEndThroughFrameUpdates) {
    // The pass lasts 2 s with two frames, so each shows for 1 s.
    auto entry = anim->SetAnimation(0, "idle", true);
    auto completions = Count(entry);
    Step(150);  // 2.5 s of frames at 60 fps
    EXPECT_EQ(*completions, 1);
    EXPECT_EQ(anim->CurrentFramePath(), "Anim/box/idle_0");  // 0.5 s into the second pass
    Step(60);                                                // 3.5 s
    EXPECT_EQ(anim->CurrentFramePath(), "Anim/box/idle_1");
    anim->Advance(3.0f);  // one long step across two pass ends (4 s and 6 s)
    EXPECT_EQ(*completions, 3);
    // A looping entry calls OnComplete at each pass end yet never counts as complete itself.
    EXPECT_FALSE(entry->IsComplete());
}

TEST_F(SkeletonTest, TimeScaleZeroFreezesAndOneResumes) {
    auto entry = anim->SetAnimation(0, "jump", false);
    auto completions = Count(entry);
    anim->Advance(0.4f);
    anim->timeScale = 0.0f;
    // Four seconds of frames would finish the jump more than three times over if the zero scale
    // were ignored.
    Step(240);
    EXPECT_FLOAT_EQ(entry->TrackTime(), 0.4f);
    EXPECT_EQ(anim->CurrentFramePath(), "Anim/box/jump_1");
    EXPECT_EQ(*completions, 0);

    anim->timeScale = 1.0f;
    Step(42);  // 0.7 s more: 1.1 of 1.2 s
    EXPECT_EQ(*completions, 0);
    // 0.2 s more takes the track to 1.3 s, past the end at 1.2 s.
    Step(12);
    EXPECT_EQ(*completions, 1);

    // The game's time scale reaches it too (the graphic runs on scaled time).
    auto idle = anim->SetAnimation(0, "idle", true);
    engine::Time::SetTimeScale(0.0f);
    Step(60);
    EXPECT_FLOAT_EQ(idle->TrackTime(), 0.0f);
    engine::Time::SetTimeScale(2.0f);
    // 30 frames are 0.5 s of real time, doubled to 1 s on the track by the scale of 2.
    Step(30);
    EXPECT_NEAR(idle->TrackTime(), 1.0f, 1e-3);
}

TEST_F(SkeletonTest, QueuedAnimationTakesOverWhenTheOnceEnds) {
    auto jump = anim->SetAnimation(0, "jump", false);
    auto jumps = Count(jump);
    // With a delay of 0 the queued entry starts where the jump ends, at 1.2 s.
    auto idle = anim->AddAnimation(0, "idle", true, 0.0f);
    ASSERT_TRUE(idle);
    auto idles = Count(idle);
    anim->Advance(1.0f);
    EXPECT_EQ(anim->CurrentAnimationName(0), "jump");
    anim->Advance(0.5f);  // 0.3 s past the end of the jump
    EXPECT_EQ(*jumps, 1);
    EXPECT_EQ(anim->CurrentAnimationName(0), "idle");
    // Time left over from the step is carried into the next entry: 1.0 + 0.5 - 1.2 = 0.3 s.
    EXPECT_NEAR(idle->TrackTime(), 0.3f, 1e-4);
    anim->Advance(1.8f);  // the idle's first pass ends at 2.0 s of its own time
    EXPECT_EQ(*idles, 1);

    // A positive delay counts from the start of the entry before: the jump is cut short and
    // never completes; a negative one starts that much before its end.
    auto cut = anim->SetAnimation(0, "jump", false);
    auto cuts = Count(cut);
    anim->AddAnimation(0, "open", false, 0.5f);
    // The switch falls at 0.5 s, well before the jump's own end at 1.2 s, so its completion never
    // fires.
    anim->Advance(0.6f);
    EXPECT_EQ(anim->CurrentAnimationName(0), "open");
    EXPECT_EQ(*cuts, 0);
    anim->SetAnimation(0, "jump", false);
    // Starts at 1.2 - 0.2 = 1.0 s; the steps below stop at 0.95 s, just before it, and at 1.05 s,
    // just after.
    anim->AddAnimation(0, "open", false, -0.2f);
    anim->Advance(0.95f);
    EXPECT_EQ(anim->CurrentAnimationName(0), "jump");
    anim->Advance(0.1f);
    EXPECT_EQ(anim->CurrentAnimationName(0), "open");

    // On an empty track the entry is current at once but waits out its delay, showing nothing
    // of itself meanwhile; SetAnimation drops what was queued.
    anim->ClearTracks();
    auto late = anim->AddAnimation(1, "open", false, 0.5f);
    EXPECT_EQ(anim->CurrentAnimationName(1), "open");
    EXPECT_EQ(anim->CurrentFramePath(), "Anim/box/rest");
    // The first 0.5 s is used up by the delay, leaving 0.1 s of track time. Each frame of "open"
    // lasts 0.4 s, so its first one shows.
    anim->Advance(0.6f);
    EXPECT_NEAR(late->TrackTime(), 0.1f, 1e-4);
    EXPECT_EQ(anim->CurrentFramePath(), "Anim/box/open_0");
    anim->AddAnimation(1, "idle", true);
    anim->SetAnimation(1, "jump", false);
    // Long enough for the jump to end, so an idle left in the queue would have taken over by now.
    anim->Advance(3.0f);
    EXPECT_EQ(anim->CurrentAnimationName(1), "jump");
}

TEST_F(SkeletonTest, CompletionCallbackMayStartTheNextAnimation) {
    auto jump = anim->SetAnimation(0, "jump", false);
    std::shared_ptr<TrackEntry> opened;
    // The callback replaces the very entry that is completing while Advance is still running, so
    // Advance must cope with the track changing under it.
    jump->OnComplete = [&](TrackEntry&) { opened = anim->SetAnimation(0, "open", false); };
    anim->Advance(1.3f);
    ASSERT_TRUE(opened);
    EXPECT_EQ(anim->CurrentAnimationName(0), "open");
    // Unlike a queued animation, one started from the callback does not receive the 0.1 s left of
    // the step; it begins at 0.
    EXPECT_FLOAT_EQ(opened->TrackTime(), 0.0f);
}

TEST_F(SkeletonTest, UnknownNameLogsAnErrorAndChangesNothing) {
    auto jump = anim->SetAnimation(0, "jump", false);
    anim->Advance(0.5f);
    EXPECT_EQ(anim->SetAnimation(0, "nope", true), nullptr);
    EXPECT_EQ(anim->AddAnimation(0, "nope", true, 0.0f), nullptr);
    EXPECT_EQ(engine::Log::ErrorCount(), 2);
    // The same entry must still be there, not a restarted copy, and its time must not have moved.
    EXPECT_EQ(anim->GetCurrent(0), jump);
    EXPECT_FLOAT_EQ(jump->TrackTime(), 0.5f);
    // Takes the jump past its end, the moment when a wrongly queued entry would show itself.
    anim->Advance(2.0f);
    EXPECT_EQ(anim->CurrentAnimationName(0), "jump");  // nothing was queued

    // Without a description no name can be found, so this too returns null and logs an error
    // rather than failing on the null pointer.
    anim->skeletonData = nullptr;
    EXPECT_EQ(anim->SetAnimation(1, "jump", false), nullptr);
    EXPECT_EQ(engine::Log::ErrorCount(), 3);
}

TEST_F(SkeletonTest, HighestPlayingTrackIsDrawnAndClearingShowsTheSetupFrame) {
    anim->SetAnimation(0, "idle", true);
    // Track 1 stays empty, so the choice of the highest track has to skip gaps.
    anim->SetAnimation(2, "open", false);
    EXPECT_EQ(anim->CurrentFramePath(), "Anim/box/open_0");
    anim->ClearTrack(2);
    EXPECT_EQ(anim->CurrentFramePath(), "Anim/box/idle_0");
    anim->ClearTracks();
    EXPECT_EQ(anim->CurrentAnimationName(0), "");
    EXPECT_EQ(anim->GetCurrent(0), nullptr);
    EXPECT_EQ(anim->CurrentFramePath(), "Anim/box/rest");
}

// Frames that exist as PNG files, in a temporary root.
class SkeletonDrawTest : public SkeletonTest {
protected:
    SkeletonDrawTest() {
        // The process id keeps test processes that run at the same time from writing to, or
        // deleting, each other's folder.
        root = fs::temp_directory_path() / ("boxpaint-skeleton-" + std::to_string(::getpid()));
        fs::create_directories(root / "Resources" / "Anim");
        // Each frame has one solid colour, so a single pixel tells which frame is drawn: red for
        // "a0", green for "a1".
        const std::vector<std::pair<std::string, engine::Color>> frames = {{"a0", {1, 0, 0, 1}}, {"a1", {0, 1, 0, 1}}};
        for (const auto& [name, colour] : frames) {
            engine::Texture texture(4, 2);
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 4; ++x) texture.SetPixel(x, y, colour);
            texture.SavePng((root / "Resources" / "Anim" / (name + ".png")).string());
        }
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before a test loads it.
        std::ofstream(root / "Resources" / "Anim" / "blink.json") << R"({"size": [40, 20], "animations": {
                  "blink": {"duration": 1, "frames": ["Anim/a0", "Anim/a1"], "loop": true},
                  "broken": {"duration": 1, "frames": ["Anim/none"]}}})";
        engine::Resources::Current().AddRootFirst(root);
    }
    ~SkeletonDrawTest() override {
        // The overload with an error code is used so that a failed removal does not throw out of
        // the destructor.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path root;
};

TEST_F(SkeletonDrawTest, MeshShowsTheCurrentFramesSpriteOverTheRectangle) {
    anim->skeletonData = engine::Resources::Load<SkeletonData>("Anim/blink");
    ASSERT_TRUE(anim->skeletonData);
    // Takes the size from the description, 40 by 20, which gives the corners at 20 and 10 units
    // from the centre. The 4 by 2 pictures play no part in it.
    anim->SetNativeSize();
    anim->SetAnimation(0, "blink", true);
    const std::vector<engine::UIVertex>& mesh = anim->Mesh();
    ASSERT_EQ(mesh.size(), 6u);
    EXPECT_EQ(glm::vec2(mesh[0].position), glm::vec2(-20, 10));  // top-left, pivot at the centre
    EXPECT_EQ(glm::vec2(mesh[2].position), glm::vec2(20, -10));  // bottom-right
    ASSERT_TRUE(anim->MainTexture());
    EXPECT_EQ(anim->MainTexture()->GetPixel(0, 0), engine::Color(1, 0, 0, 1));

    const auto revision = anim->MeshRevision();
    // Two frames share 1 s, so 0.6 s is past the change at 0.5 s.
    anim->Advance(0.6f);
    // Called for its effect: the mesh is brought up to date before its revision is read.
    anim->Mesh();
    EXPECT_GT(anim->MeshRevision(), revision);  // a new frame rebuilds the mesh
    EXPECT_EQ(anim->MainTexture()->GetPixel(0, 0), engine::Color(0, 1, 0, 1));

    // A frame that does not load draws nothing and is reported once.
    anim->SetAnimation(0, "broken", false);
    EXPECT_TRUE(anim->Mesh().empty());
    anim->Advance(0.1f);
    anim->Mesh();
    // Mesh() was asked for twice with the missing frame, but the warning must come only once, not
    // on each rebuild.
    EXPECT_EQ(engine::Log::WarningCount(), 1);
}

TEST_F(SkeletonDrawTest, TemplateGraphicStartsItsAnimationOnAwake) {
    // The extra braces around the component matter: they make "components" an array holding one
    // object, where one pair fewer would turn it into the object itself.
    const nlohmann::json tree = {{"name", "blinker"},
                                 {"rect", nlohmann::json::object()},
                                 {"components",
                                  {{{"type", "SkeletonAnimation"},
                                    {"skeletonData", "Anim/blink"},
                                    {"startingAnimation", "blink"},
                                    {"timeScale", 0.5}}}}};
    GameObject* go = engine::BuildObject(tree, nullptr, "test");
    ASSERT_TRUE(go);
    auto* blinker = go->GetComponent<SkeletonAnimation>();
    ASSERT_TRUE(blinker);
    // Checked before any Step, so the animation must already have started while the object was
    // being built.
    EXPECT_EQ(blinker->CurrentAnimationName(0), "blink");
    ASSERT_TRUE(blinker->GetCurrent(0));
    EXPECT_TRUE(blinker->GetCurrent(0)->Loop());  // the description's default
    Step(60);
    // 60 frames are 1 s, halved by the template's timeScale of 0.5.
    EXPECT_NEAR(blinker->GetCurrent(0)->TrackTime(), 0.5f, 1e-3);
}

}  // namespace
}  // namespace enginetest
