// The settings popup: the three switches with their on and off children, the music switch
// that keeps the game music set while silent, the links, the test panel toggle and closing.

#include <gtest/gtest.h>

#include <string>

#include "ScreenTestWorld.h"
#include "core/MusicEnum.h"
#include "engine/Preferences.h"
#include "engine/Transform.h"
#include "ui/screens/UISet55.h"

namespace screentest {
namespace {

class ScreenSettingsTest : public ScreenWorld {
protected:
    ScreenSettingsTest() { Build(); }

    UISet55* Open() {
        Ui()->OpenUI(EUITYPE::UISet);
        return Screen<UISet55>(EUITYPE::UISet);
    }
    // (child 0 shown, child 1 shown) of a switch.
    static std::pair<bool, bool> Children(const engine::Ref<engine::Transform>& button) {
        return {button->GetChild(0)->GetGameObject().ActiveSelf(), button->GetChild(1)->GetGameObject().ActiveSelf()};
    }
};

TEST_F(ScreenSettingsTest, EachSwitchFlipsItsSettingAndShowsItsOnOrOffChild) {
    UISet55* set = Open();
    ASSERT_NE(set, nullptr);
    struct Case {
        const char* tag;
        engine::Ref<engine::Transform> UISet55::*button;
        bool GameData::*setting;
    };
    const Case cases[] = {
        {"btnSound", &UISet55::soundBtn, &GameData::SoundEnabled},
        {"btnMusick", &UISet55::musicBtn, &GameData::MusicEnabled},
        {"btnZD", &UISet55::zdBtn, &GameData::TapEnabled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        const engine::Ref<engine::Transform>& button = set->*c.button;
        ASSERT_TRUE(button);
        EXPECT_EQ(button->GetGameObject().Name(), c.tag) << "the switch is the button of its tag";
        EXPECT_EQ(Children(button), std::make_pair(true, false));
        Click(set, c.tag);
        EXPECT_FALSE(Record().*c.setting);
        EXPECT_EQ(Children(button), std::make_pair(false, true));
        // The other two are untouched.
        for (const Case& other : cases)
            if (other.tag != c.tag) {
                EXPECT_TRUE(Record().*other.setting) << other.tag;
            }
        Click(set, c.tag);
        EXPECT_TRUE(Record().*c.setting);
        EXPECT_EQ(Children(button), std::make_pair(true, false));
    }
}

TEST_F(ScreenSettingsTest, EachSwitchSavesTheRecordAtOnce) {
    UISet55* set = Open();
    ASSERT_NE(set, nullptr);
    const auto stored = [](const char* member) {
        const std::string text = engine::Prefs::GetString("LocalData");
        return text.empty() ? nlohmann::json() : nlohmann::json::parse(text)[member];
    };
    for (const auto& [tag, member] : {std::pair{"btnSound", "SoundEnabled"}, std::pair{"btnMusick", "MusicEnabled"},
                                      std::pair{"btnZD", "TapEnabled"}}) {
        SCOPED_TRACE(tag);
        Click(set, tag);
        EXPECT_EQ(stored(member), false);
        Click(set, tag);
        EXPECT_EQ(stored(member), true);
    }
}

TEST_F(ScreenSettingsTest, OpeningShowsTheSettingsOfTheRecord) {
    Record().SoundEnabled = false;
    Record().TapEnabled = false;
    UISet55* set = Open();
    EXPECT_EQ(Children(set->soundBtn), std::make_pair(false, true));
    EXPECT_EQ(Children(set->musicBtn), std::make_pair(true, false));
    EXPECT_EQ(Children(set->zdBtn), std::make_pair(false, true));
}

TEST_F(ScreenSettingsTest, MusicOffKeepsTheGameMusicSetButSilentAndOnPlaysItAgain) {
    App::AudioManage->PlayBGM(MusicEnum::bgmGame);
    ASSERT_TRUE(Music().IsPlaying());
    UISet55* set = Open();
    Click(set, "btnMusick");
    EXPECT_EQ(MusicClip(), MusicEnum::bgmGame);
    EXPECT_FALSE(Music().IsPlaying());
    App::AudioManage->PlayBGM(MusicEnum::bgmGame);  // the next level start while music is off
    EXPECT_FALSE(Music().IsPlaying());
    Click(set, "btnMusick");
    EXPECT_EQ(MusicClip(), MusicEnum::bgmGame);
    EXPECT_TRUE(Music().IsPlaying());
}

TEST_F(ScreenSettingsTest, TheLinksOpenTheirPagesAndSayWhichWasPressed) {
    struct Case {
        const char* tag;
        const char* jump;
    };
    const Case cases[] = {
        {"btnPrivacy", "Jump:PrivacyCenter:"}, {"btnTerm", "Jump:TermsUseCenter:"}, {"btnContact", "Jump:Email:"}};
    UISet55* set = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        bridge->calls.clear();
        engine::Log::Reset();
        Click(set, c.tag);
        EXPECT_EQ(Calls("Jump:"), 1);
        EXPECT_EQ(Calls(c.jump), 1);
        EXPECT_EQ(sdktest::CountLog(std::string("[error] ") + c.tag), 1);
    }
}

TEST_F(ScreenSettingsTest, TheTestButtonSwitchesTheTestPanelAndCloseClosesThePopup) {
    engine::GameObject* panel = App::BaseScene->test.Get();
    ASSERT_NE(panel, nullptr);
    UISet55* set = Open();
    EXPECT_FALSE(panel->ActiveSelf());
    Click(set, "btnOpenTest");
    EXPECT_TRUE(panel->ActiveSelf());
    Click(set, "btnOpenTest");
    EXPECT_FALSE(panel->ActiveSelf());

    Step(70);
    Click(set, "btnClose");
    Step(20);
    EXPECT_TRUE(Shown(EUITYPE::UISet)) << "closing animates for 0.45 s";
    Step(20);
    EXPECT_EQ(Ui()->Registered(EUITYPE::UISet), nullptr);
}

}  // namespace
}  // namespace screentest
