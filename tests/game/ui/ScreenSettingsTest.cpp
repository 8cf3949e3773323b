// The settings popup: the three switches with their on and off children, the music switch
// that keeps the game music set while silent, the links, the test panel toggle and closing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ScreenTestWorld.h"
#include "core/MusicEnum.h"
#include "engine/Browser.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Preferences.h"
#include "engine/Transform.h"
#include "ui/screens/UISet55.h"

namespace screentest {
namespace {

// Drives the settings popup through tagged clicks and checks each effect where it lands: the
// popup's child objects, the live record, the stored preferences, the music source, the native
// bridge or the browser requests. A test prepares the world first, then opens the popup, clicks
// and compares. Settings count as on in a fresh record, and tests that flip a switch flip it back
// before moving to the next. The popup tests share one fixture, while a second one puts the
// desktop bridge behind the same link buttons.
class ScreenSettingsTest : public ScreenWorld {
protected:
    ScreenSettingsTest() { Build(); }

    // Steps no frame after opening, so whatever a test checks straight away was set during the
    // opening call itself.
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
    // Member pointers let one loop serve the three switches: the button is looked up on the popup,
    // the setting on the record.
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
        // Ties the popup's field to the object that carries the click tag, so a field wired to
        // another switch is caught here.
        EXPECT_EQ(button->GetGameObject().Name(), c.tag) << "the switch is the button of its tag";
        EXPECT_EQ(Children(button), std::make_pair(true, false));
        Click(set, c.tag);
        EXPECT_FALSE(Record().*c.setting);
        EXPECT_EQ(Children(button), std::make_pair(false, true));
        // The other two are untouched.
        for (const Case& other : cases)
            if (other.tag != c.tag) {
                // Holds because every pass ends with its second click, which leaves all settings
                // on for the next pass. The tags are compared by address, which is enough as both
                // come from the same array.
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
    // Reads the saved text afresh on each call, not the record in memory. With nothing saved it
    // yields a JSON null, which equals neither true nor false, so the comparison fails instead of
    // the parser throwing.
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
    // Changed before opening, and music is left on, so the popup must show a mix: off, on, off.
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
    // No PlayBGM call follows this click, so the switch alone has to resume the clip that stayed
    // set.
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
        // Calls and log are emptied before each click, so the counts of one below belong to this
        // link alone.
        bridge->calls.clear();
        engine::Log::Reset();
        Click(set, c.tag);
        // The two counts together mean one jump was sent and it was the right one.
        EXPECT_EQ(Calls("Jump:"), 1);
        EXPECT_EQ(Calls(c.jump), 1);
        EXPECT_EQ(sdktest::CountLog(std::string("[error] ") + c.tag), 1);
    }
}

// On a computer the desktop bridge is the native side: it opens the game's own pages and the
// contact address with the system's programs (a run without a window only logs them).
class ScreenSettingsDesktopTest : public ScreenWorld {
protected:
    ScreenSettingsDesktopTest() {
        UseDesktopBridge();
        Build();
        engine::Browser::ClearRequests();
    }
};

TEST_F(ScreenSettingsDesktopTest, TheLinksOpenTheGamesOwnPagesAndAMailToTheContactAddress) {
    Ui()->OpenUI(EUITYPE::UISet);
    UISet55* set = Screen<UISet55>(EUITYPE::UISet);
    ASSERT_NE(set, nullptr);
    struct Case {
        const char* tag;
        const char* page;  // the page's file, or nullptr for the mail address
        const char* title;
    };
    const Case cases[] = {{"btnPrivacy", "PrivacyPolicy.html", "<h1>Privacy Policy</h1>"},
                          {"btnTerm", "TermsOfUse.html", "<h1>Terms of Use</h1>"},
                          {"btnContact", nullptr, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        engine::Browser::ClearRequests();
        Click(set, c.tag);
        const std::vector<std::string> opened = engine::Browser::Requests();
        ASSERT_EQ(opened.size(), 1u);
        if (!c.page) {
            EXPECT_EQ(opened[0], "mailto:support@boxpaint.example");
            continue;
        }
        const std::string prefix = "file://";
        ASSERT_EQ(opened[0].rfind(prefix, 0), 0u) << opened[0];
        const std::filesystem::path file(opened[0].substr(prefix.size()));
        EXPECT_TRUE(file.is_absolute()) << file;
        EXPECT_EQ(file.filename(), c.page);
        std::ifstream in(file);
        ASSERT_TRUE(in) << file;
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find(c.title), std::string::npos);
        EXPECT_NE(text.find("mailto:support@boxpaint.example"), std::string::npos) << "the page names the contact";
    }
    // The log is not reset inside the loop, so the count covers all three clicks: two pages, while
    // the mail address does not match.
    EXPECT_EQ(sdktest::CountLog("[info] browser: file://"), 2) << "no window: the pages are only logged";
}

TEST_F(ScreenSettingsTest, TheTestButtonIsAnInvisibleHotSpot) {
    // The render tests tap it for real; here: it keeps its button and tag but draws nothing.
    UISet55* set = Open();
    ASSERT_NE(set, nullptr);
    engine::Transform* button = set->GetTransform().Find("content/btnOpenTest");
    ASSERT_NE(button, nullptr);
    auto* image = button->GetGameObject().GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->sprite, nullptr);
    EXPECT_EQ(image->color.a, 0.0f);
    // Still a touch target, so the button can be hit although it has no sprite and zero alpha.
    EXPECT_TRUE(image->raycastTarget);
    EXPECT_NE(button->GetGameObject().GetComponent<engine::Button>(), nullptr);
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

    // Lets the opening animation finish before the close click.
    Step(70);
    Click(set, "btnClose");
    // At 60 frames a second, 20 frames are about 0.33 s, short of the 0.45 s; the next 20 bring it
    // to about 0.67 s, when the popup must be gone from the registry.
    Step(20);
    EXPECT_TRUE(Shown(EUITYPE::UISet)) << "closing animates for 0.45 s";
    Step(20);
    EXPECT_EQ(Ui()->Registered(EUITYPE::UISet), nullptr);
}

}  // namespace
}  // namespace screentest
