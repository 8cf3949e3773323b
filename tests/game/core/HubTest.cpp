// The scene root: the hub and engine settings it makes when it wakes (first start, second
// start), its delayed callbacks (never inside the call, once, also for 0) and the two moments
// the record is written (going to the background and quitting, not resuming).

#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "core/App.h"
#include "core/AudioManage.h"
#include "core/BaseScene.h"
#include "core/GameData.h"
#include "core/LocalManage.h"
#include "core/PoolManage.h"
#include "core/Util.h"
#include "economy/MyUIJson.h"
#include "engine/AudioSource.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Preferences.h"
#include "engine/Time.h"
#include "engine/TweenManager.h"
#include "engine/World.h"
#include "puzzle/GameManager.h"
#include "puzzle/MyJson.h"
#include "sdk/Sdk.h"
#include "sdk/SdkState.h"
#include "ui/Localization.h"

namespace coretest {
namespace {

// The scene root without its start-up work, so that its services can be tried alone; the
// record loader is the test's.
class BareScene : public BaseScene {
public:
    void Awake() override {}
    void Start() override {}
    void Update() override {}
};

class SceneServicesTest : public CoreTest {
protected:
    SceneServicesTest() {
        App::LocalManage = &manage;
        App::gameData = &manage.gameData;
        scene = engine::GameObject::Create("Root")->AddComponent<BareScene>();
    }
    ~SceneServicesTest() override {
        App::LocalManage = nullptr;
        App::gameData = nullptr;
    }
    static bool Stored() { return engine::Prefs::HasKey("LocalData"); }

    LocalManage manage;
    BareScene* scene = nullptr;
};

TEST_F(SceneServicesTest, SetDelayCallsBackOnceOnALaterFrame) {
    struct Case {
        float delay;
        int framesBefore;  // frames that pass without a call
    };
    for (const Case c : {Case{0.0f, 0}, Case{0.5f, 20}}) {
        int calls = 0;
        scene->SetDelay([&] { ++calls; }, c.delay);
        EXPECT_EQ(calls, 0) << c.delay;  // never inside the call
        Step(c.framesBefore);
        EXPECT_EQ(calls, 0) << c.delay;
        Step(60);
        EXPECT_EQ(calls, 1) << c.delay;
    }
}

TEST_F(SceneServicesTest, SetDelayWaitsGameTime) {
    int calls = 0;
    scene->SetDelay([&] { ++calls; }, 0.2f);
    engine::Time::SetTimeScale(0.0f);
    Step(30);
    EXPECT_EQ(calls, 0);
    engine::Time::SetTimeScale(1.0f);
    Step(30);
    EXPECT_EQ(calls, 1);
}

TEST_F(SceneServicesTest, PausingWritesTheRecordAndResumingDoesNot) {
    manage.gameData.level = 4;
    runtime->Pause(false);
    EXPECT_FALSE(Stored());
    runtime->Pause(true);
    ASSERT_TRUE(Stored());
    EXPECT_EQ(LocalManage::FromText(engine::Prefs::GetString("LocalData")).level, 4);

    manage.gameData.level = 5;
    runtime->Pause(false);
    EXPECT_EQ(LocalManage::FromText(engine::Prefs::GetString("LocalData")).level, 4);
    Relaunch();  // the pause wrote the file itself
    EXPECT_EQ(LocalManage::FromText(engine::Prefs::GetString("LocalData")).level, 4);
}

TEST_F(SceneServicesTest, QuittingWritesTheRecord) {
    manage.gameData.hasGuide = 1;
    runtime->Quit();
    Relaunch();
    EXPECT_EQ(LocalManage::FromText(engine::Prefs::GetString("LocalData")).hasGuide, 1);
}

// The real scene root waking in a scene of its own (no screen manager, no box): the hub it
// builds and the engine settings it makes, on the packaged configuration.
class StartUpTest : public CoreTest {
protected:
    StartUpTest() {
        engine::Clock::Inject(engine::DateTime{2026, 12, 23, 10, 0, 0, 0});
        Fresh();
        Relaunch();  // with the packaged assets behind the test's own
    }
    ~StartUpTest() override {
        App::Shutdown();
        runtime.reset();
        Fresh();
        engine::Clock::UseSystemTime();
    }
    engine::RuntimeConfig Config() const {
        engine::RuntimeConfig c = CoreTest::Config();
        c.assetRoots.push_back(BOXPAINT_SOURCE_ASSETS);
        return c;
    }
    void Relaunch() {
        runtime.reset();
        runtime = std::make_unique<engine::Runtime>(Config());
    }
    static void Fresh() {
        sdk::SdkState::ResetAll();
        GF::Util::Reset();
        MyJson::config = nullptr;
        MyUIJson::config = nullptr;
        Localization::curFont = nullptr;
        Localization::curLanguage = "en";
    }
    // The scene's root object with the scene component; it wakes at once, after the SDK
    // manager's start (another scene behaviour), which answers the device language.
    BaseScene* Wake() {
        sdk::Sdk::OnGameInit();
        engine::GameObject* root = engine::GameObject::Create("Root");
        return root->AddComponent<BaseScene>();
    }
};

TEST_F(StartUpTest, FirstStartBuildsTheHubOnAFreshRecordAndRunsTheNewDayResetOnce) {
    runtime->SetTargetFrameRate(30);
    BaseScene* scene = Wake();
    ASSERT_EQ(App::BaseScene, scene);
    ASSERT_NE(App::LocalManage, nullptr);
    EXPECT_EQ(App::gameData, &App::LocalManage->gameData);
    ASSERT_NE(App::GameManager, nullptr);
    EXPECT_EQ(App::GameManager->gameData, App::gameData);  // the record existed before it
    ASSERT_NE(App::AudioManage, nullptr);
    EXPECT_EQ(App::AudioManage->audiosource.Get(), scene->GetGameObject().GetComponent<engine::AudioSource>());
    EXPECT_NE(App::PoolManage, nullptr);
    // The stamp of a fresh record is 0 (1899): the reset ran and the stamp is now.
    EXPECT_EQ(App::gameData->isNextStr, (engine::DateTime{2026, 12, 23, 10, 0, 0, 0}).ToOADate());
    EXPECT_EQ(App::gameData->level, 0);

    EXPECT_EQ(runtime->GetTweens().TweenCapacity(), 500);
    EXPECT_EQ(runtime->GetTweens().SequenceCapacity(), 50);
    EXPECT_EQ(runtime->TargetFrameRate(), 60);
    EXPECT_FALSE(runtime->GetInput().MultiTouchEnabled());
    EXPECT_FALSE(engine::Prefs::HasKey("LocalData"));  // nothing saved by starting

    runtime->GetWorld().DestroyImmediate(&scene->GetGameObject());
    EXPECT_EQ(App::BaseScene, nullptr);
    EXPECT_EQ(App::LocalManage, nullptr);
    EXPECT_EQ(App::gameData, nullptr);
    EXPECT_EQ(App::GameManager, nullptr);
    EXPECT_EQ(App::AudioManage, nullptr);
    EXPECT_EQ(App::PoolManage, nullptr);
}

TEST_F(StartUpTest, ASecondStartLoadsTheSavedRecordIntoAFreshHub) {
    BaseScene* first = Wake();
    App::gameData->level = 12;
    App::gameData->isNextStr = (engine::DateTime{2026, 12, 23, 8, 0, 0, 0}).ToOADate();  // today already
    runtime->Pause(true);
    runtime->GetWorld().DestroyImmediate(&first->GetGameObject());
    Relaunch();
    Fresh();
    Wake();
    ASSERT_NE(App::gameData, nullptr);
    EXPECT_EQ(App::gameData->level, 12);
    // Same day: the stamp stays.
    EXPECT_EQ(App::gameData->isNextStr, (engine::DateTime{2026, 12, 23, 8, 0, 0, 0}).ToOADate());
}

}  // namespace
}  // namespace coretest
