// Utility services: paths, packaged reads and the configuration cache, removal, reachability,
// vibration and the timed callback.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "core/Util.h"
#include "engine/GameObject.h"
#include "engine/Network.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Vibration.h"
#include "engine/WebRequest.h"
#include "engine/World.h"
#include "game/sdk/SdkTestSupport.h"

namespace {

using GF::Util;

// Drives the Util singleton on a runtime whose packaged and persistent folders are temporary
// directories, and judges it by returned values, log lines, a request counter and recorded
// vibration requests. The fixture prepares the packaged folder and restarts the runtime before a
// test body runs; tests then write files with Package and read them back through Util. The
// Delay2Do tests move time with Step and Seconds and count callback runs in captured variables.
// Sample is the record parsed from those files, and its non-empty, non-zero initial values make a
// kept default visible.
struct Sample {
    std::string title = "untitled";
    int count = 3;
};
// A member absent from the JSON is taken from a default-constructed Sample instead of causing an
// exception, so {"title": "box"} gives count 3.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Sample, title, count)

class UtilTest : public sdktest::SdkTest {
protected:
    UtilTest() {
        std::filesystem::create_directories(packaged.Path() / "StreamingAssets");
        // The extra root has to be set before Restart, so that the runtime started there uses this
        // folder as its packaged data.
        extraRoots = {packaged.Path()};
        Restart();
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before a test reads it. Packaging the same name again replaces the file.
    void Package(const std::string& name, const std::string& text) const {
        std::ofstream(packaged.Path() / "StreamingAssets" / name) << text;
    }
    engine::Behaviour& Owner(const std::string& name) {
        return *engine::GameObject::Create(name)->AddComponent<engine::Behaviour>();
    }
    sdktest::TempDir packaged;
};

TEST_F(UtilTest, PathsInfoNamesTheThreeRootsAndEndsWithOneBlank) {
    const std::string info = Util::Instance().GetPathsInfo();
    EXPECT_EQ(info, "streamingAssetsPath: " + (packaged.Path() / "StreamingAssets").string() + " persistentDataPath: " +
                        data.Path().string() + " dataPath: " + packaged.Path().string() + " ");
    // No a/b.json is created here: the path is put together as text and does not depend on the
    // file existing.
    EXPECT_EQ(Util::Instance().GetFilePathOfPersistentDataPath("a/b.json"), data.Path().string() + "/a/b.json");
}

TEST_F(UtilTest, ReadsARecordKeepingDefaultsForMissingMembersAndIgnoringUnknownOnes) {
    Package("sample.json", R"({"title": "box", "extra": 1})");
    auto record = Util::Instance().ReadFromStreamAssets<Sample>("sample.json");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->title, "box");
    EXPECT_EQ(record->count, 3);

    // An empty file gives a null pointer rather than a Sample full of defaults, so callers can
    // tell "no document" from "a document without these members".
    Package("empty.json", "");
    EXPECT_EQ(Util::Instance().ReadFromStreamAssets<Sample>("empty.json"), nullptr);
}

TEST_F(UtilTest, AMissingOrOutsideFileGivesNothingAndTheErrorLine) {
    EXPECT_EQ(Util::Instance().ReadStreamAssetsText("missing.json"), "");
    EXPECT_EQ(sdktest::CountLog("error : " + Util::Instance().GetFilePathOfStreamingAssetsPath("missing.json")), 1);
    // This path goes back into the folder and then climbs above the packaged root. The caller sees
    // the same as for a missing file: empty text and one more error line, which makes two in all.
    EXPECT_EQ(Util::Instance().ReadStreamAssetsText("../StreamingAssets/../../etc/passwd"), "");
    EXPECT_EQ(sdktest::CountLog("error : "), 2);
}

TEST_F(UtilTest, ConfigOfAMissingFileIsCachedAsAbsenceAndNotReadAgain) {
    EXPECT_EQ(Util::Instance().GetConfig<Sample>("nothing.json", "k"), nullptr);
    // The count is taken after the first miss. The file then appears on disk, so a null result
    // with an unchanged count shows that the remembered absence answered the second call.
    const long reads = engine::WebRequest::StartedCount();
    Package("nothing.json", R"({"title": "late"})");
    EXPECT_EQ(Util::Instance().GetConfig<Sample>("nothing.json", "k"), nullptr);
    EXPECT_EQ(engine::WebRequest::StartedCount(), reads);

    Package("sample.json", R"({"count": 9})");
    auto first = Util::Instance().GetConfig<Sample>("sample.json", "s");
    ASSERT_TRUE(first);
    // The pointers themselves are compared: a second call under the same key hands out the same
    // object, not an equal copy from a second parse.
    EXPECT_EQ(Util::Instance().GetConfig<Sample>("sample.json", "s"), first);
    // The key "s" already holds a Sample, so asking for it as another type throws. A key must be
    // used with one type throughout.
    EXPECT_THROW(Util::Instance().GetConfig<int>("sample.json", "s"), std::bad_any_cast);
}

TEST_F(UtilTest, RemovingAMissingFileOnlyLogs) {
    Util::Instance().RemoveFile("ghost.json");
    EXPECT_EQ(sdktest::CountLog("File ghost.json is not Exist in " + data.Path().string() + "!"), 1);
    std::ofstream(data.Path() / "real.json") << "x";
    Util::Instance().RemoveFile("real.json");
    EXPECT_FALSE(Util::Instance().IsFileExistInPersistentDataPath("real.json"));
}

TEST_F(UtilTest, ReachabilityFollowsTheDeviceStateOnly) {
    using engine::NetworkReachability;
    const std::pair<NetworkReachability, bool> cases[] = {
        {NetworkReachability::NotReachable, false},
        {NetworkReachability::ReachableViaCarrierDataNetwork, true},
        {NetworkReachability::ReachableViaLocalAreaNetwork, true},
    };
    for (const auto& [state, reachable] : cases) {
        engine::Network::SetOverride(state);
        EXPECT_EQ(Util::Instance().IsNetworkReachability(), reachable);
    }
    // The override is set through a static call, so it is cleared here to keep the last case from
    // outliving the loop.
    engine::Network::SetOverride(std::nullopt);
}

TEST_F(UtilTest, VibrationRequestsReachTheEngineService) {
    // Requests are collected behind static calls; clearing them first makes indexes 0 to 3 below
    // match the four calls in order.
    engine::Vibration::ClearRequests();
    Util::Instance().Vibrate();
    Util::Instance().Vibrate(40);
    Util::Instance().Vibrate({0, 100, 50, 100}, -1);
    Util::Instance().Cancel();
    const auto requests = engine::Vibration::Requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].kind, engine::VibrationRequest::Kind::Default);
    EXPECT_EQ(requests[1].milliseconds, 40);
    EXPECT_EQ(requests[2].pattern, (std::vector<std::int64_t>{0, 100, 50, 100}));
    EXPECT_EQ(requests[2].repeat, -1);
    EXPECT_EQ(requests[3].kind, engine::VibrationRequest::Kind::Cancel);
}

TEST_F(UtilTest, Delay2DoUpdatesEveryStepCompletesOnceAndCanBeCancelled) {
    engine::Behaviour& owner = Owner("owner");
    int updates = 0, completes = 0;
    std::int64_t completedInFrame = -1;
    // The first callback is the completion and the second runs on each step until then. The
    // completion also notes the frame number, which pins down the exact step.
    Util::Instance().Delay2Do(
        owner, 0.5f,
        [&] {
            ++completes;
            completedInFrame = engine::Time::FrameCount();
        },
        [&] { ++updates; });
    Seconds(0.4);
    EXPECT_EQ(completes, 0);
    // 0.4 s is about 24 steps of 1/60 s, so the bound of 20 leaves room for rounding.
    EXPECT_GT(updates, 20);
    Seconds(0.2);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(completedInFrame, 29);  // 30 steps of 1/60 s
    // The completing step also counts as an update, and the steps left over in the 0.2 s add none.
    EXPECT_EQ(updates, 30);
    Seconds(1.0);
    EXPECT_EQ(completes, 1);

    int cancelled = 0;
    engine::TweenRef handle = Util::Instance().Delay2Do(owner, 0.5f, [&] { ++cancelled; });
    Step();
    // One step has run by now, so this cancels a timer already under way, not one still waiting to
    // start.
    handle.Kill();
    Seconds(1.0);
    EXPECT_EQ(cancelled, 0);
}

TEST_F(UtilTest, Delay2DoEndsSilentlyWithItsOwner) {
    struct Case {
        const char* what;
        std::function<void(engine::GameObject&)> end;
    };
    const Case cases[] = {
        {"destroyed", [](engine::GameObject& go) { engine::Runtime::Current().GetWorld().Destroy(&go); }},
        {"switched off", [](engine::GameObject& go) { go.SetActive(false); }},
        {"switched off and on again",
         [](engine::GameObject& go) {
             go.SetActive(false);
             go.SetActive(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Behaviour& owner = Owner(c.what);
        int calls = 0;
        // One counter serves both callbacks: an update adds 1 and the completion adds 100. The
        // full 0.5 s would give about 30 updates, so a value below 100 proves that the completion
        // did not run.
        engine::TweenRef handle = Util::Instance().Delay2Do(
            owner, 0.5f, [&] { calls += 100; }, [&] { ++calls; });
        Seconds(0.2);
        EXPECT_GT(calls, 0);
        c.end(owner.GetGameObject());
        Step();  // a destruction takes effect at the end of this frame
        const int updatesBefore = calls;
        Seconds(1.0);
        EXPECT_EQ(calls, updatesBefore);  // neither another update nor the completion
        EXPECT_LT(calls, 100);
        EXPECT_FALSE(handle.IsActive());
    }
    // Owned by an object already switched off, it never runs.
    engine::Behaviour& off = Owner("off");
    // The owner is off when the timer is requested and on again before any time passes, so a count
    // of 0 shows that the timer is dropped rather than postponed.
    off.GetGameObject().SetActive(false);
    int calls = 0;
    Util::Instance().Delay2Do(
        off, 0.1f, [&] { ++calls; }, [&] { ++calls; });
    off.GetGameObject().SetActive(true);
    Seconds(0.5);
    EXPECT_EQ(calls, 0);
}

}  // namespace
