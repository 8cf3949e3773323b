// The game screen as the level controller and the slider drive it: the level labels, the
// swipe hint, the skip button's round per face, the victory with and without the economy,
// the next-level and skip buttons, and the images that follow the level's theme.

#include <gtest/gtest.h>

#include <string>

#include "ScreenTestWorld.h"
#include "core/MusicEnum.h"
#include "engine/Image.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "ui/LocalizationText.h"
#include "ui/screens/UIGame55.h"
#include "ui/screens/UISet55.h"

namespace screentest {
namespace {

// Every test gets a freshly loaded level and works on the live game screen. It drives that screen
// either through App::GameManager, where a level is loaded, then started, then won, or by calling
// the methods the slider and the faces call. Frames are stepped by hand, so a tween can be
// inspected before, during and after it runs. Results are read from the screen's own objects, the
// sound log and the calls recorded by the bridge. The player record, the language and the economy
// switch are shared state, set before the level start that should see them.
class ScreenGameTest : public ScreenWorld {
protected:
    // The game as the loading screen leaves it: first level started, economy off.
    ScreenGameTest() { BuildAndLoad(); }

    // Looks the screen up again on each call, so no reference outlives a rebuilt world. The screen
    // has to be registered, because the pointer is dereferenced unchecked.
    UIGame55& Game() { return *Screen<UIGame55>(EUITYPE::UIGame); }
    glm::vec2 SkipPos() { return Game().skipBtn->AnchoredPosition(); }
    // The parked place is derived from the button's own rest position, shifted along x only, so
    // the tests hold if the layout moves the button.
    glm::vec2 Parked() { return Game().skipBtnInitX + glm::vec2(UIGame55::kSkipOffset, 0.0f); }
    bool SkipShown() { return Game().skipBtn->GetGameObject().ActiveSelf(); }
    bool MenuShown() { return Game().menuBtn->ActiveSelf(); }
    bool GuideShown() { return Game().guide->ActiveSelf(); }
};

TEST_F(ScreenGameTest, ALevelStartsWithItsLabelsTheHintAndTheMusicAndWithoutButtons) {
    ASSERT_NE(Screen<UIGame55>(EUITYPE::UIGame), nullptr);
    EXPECT_EQ(App::GameManager->UIGame, &Game());
    EXPECT_EQ(Game().level->GetText(), "LEVEL 1");
    EXPECT_EQ(Game().levelNext->GetText(), "LEVEL 2");
    EXPECT_TRUE(GuideShown());
    EXPECT_FALSE(SkipShown());
    EXPECT_FALSE(MenuShown());
    EXPECT_EQ(SkipPos(), Parked());
    EXPECT_EQ(MusicClip(), MusicEnum::bgmGame);
    EXPECT_TRUE(Music().IsPlaying());

    // The label is the translation of "LEVEL", a blank and the level number shown.
    struct Case {
        int level;
        const char* language;
        const char* word;
    };
    // The record counts levels from 0 and the labels from 1: level 41 reads "LEVEL 42" with "LEVEL
    // 43" as the next one, and level 0 in German reads "STUFE 1" and "STUFE 2".
    const Case cases[] = {{41, "en", "LEVEL"}, {361, "en", "LEVEL"}, {0, "de", "STUFE"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Set before the level is loaded and started, so that the labels written on the way come
        // out in this language.
        Localization::curLanguage = c.language;
        const std::string word = c.word;
        Record().level = c.level;
        App::GameManager->LoadGame();
        App::GameManager->startGame();
        EXPECT_EQ(Game().level->GetText(), word + " " + std::to_string(c.level + 1));
        EXPECT_EQ(Game().levelNext->GetText(), word + " " + std::to_string(c.level + 2));
        // Both flags must be down again at every level start, or the new level would inherit the
        // state of the one before.
        EXPECT_FALSE(Game().hasPaintStar);
        EXPECT_FALSE(Game().hasShowSkip);
    }
}

TEST_F(ScreenGameTest, TheSkipButtonShowsAtTheFirstMoveSlidesInOncePerFaceAndLeavesWithTheFace) {
    Game().OnHuaKuaiMove();
    EXPECT_FALSE(GuideShown());
    EXPECT_TRUE(SkipShown());
    EXPECT_EQ(SkipPos(), Parked()) << "shown, but still off its place";

    Game().ShowSkip();
    // 15 frames are 0.25 s, half of the slide, so the button must be at neither end.
    Step(15);
    EXPECT_NE(SkipPos(), Parked());
    EXPECT_NE(SkipPos(), Game().skipBtnInitX) << "sliding for 0.5 s";
    // 35 frames in all, about 0.58 s, are just past the end of the slide.
    Step(20);
    EXPECT_EQ(SkipPos(), Game().skipBtnInitX);
    EXPECT_EQ(Calls("AdPageShow:"), 1);

    Game().ShowSkip();  // again within the face: no second slide, no second report
    Game().OnHuaKuaiMove();
    // Five frames are enough to catch a restarted slide, which would still be away from the rest
    // position.
    Step(5);
    EXPECT_EQ(SkipPos(), Game().skipBtnInitX);
    EXPECT_EQ(Calls("AdPageShow:"), 1);

    const auto bursts = Game().liHua->GetComponentsInChildren<engine::ParticleSystem>(true);
    ASSERT_FALSE(bursts.empty());
    // Checked as idle first, so that playing afterwards can only come from the end of the face.
    for (engine::ParticleSystem* burst : bursts) EXPECT_FALSE(burst->IsPlaying());
    Game().OnOneMianOver();
    EXPECT_EQ(SkipPos(), Parked());
    EXPECT_EQ(engine::Audio::SoundLog().back(), MusicEnum::adopt);
    for (engine::ParticleSystem* burst : bursts) EXPECT_TRUE(burst->IsPlaying());
    Game().ShowSkip();  // the next face may offer it again
    Step(40);
    EXPECT_EQ(SkipPos(), Game().skipBtnInitX);
    EXPECT_EQ(Calls("AdPageShow:"), 2);

    Game().ShowSkip();
    Game().OnOneMianOver();  // the face ends while the button slides: it stays parked
    Step(40);
    EXPECT_EQ(SkipPos(), Parked());
}

TEST_F(ScreenGameTest, AVictoryShowsTheFireworkAndTheNextLevelButtonOnlyWithTheEconomyOff) {
    for (const bool economy : {false, true}) {
        SCOPED_TRACE(economy ? "economy on" : "economy off");
        WZManage::isForecOpen = economy;
        // The switch is already set here, so the start and the victory both run under the same
        // economy state.
        App::GameManager->startGame();
        Game().OnHuaKuaiMove();
        App::GameManager->onVictory();
        EXPECT_FALSE(SkipShown());
        EXPECT_TRUE(Game().firework->GetGameObject().ActiveSelf());
        EXPECT_TRUE(Game().firework->IsPlaying());
        EXPECT_EQ(MenuShown(), !economy);
        if (!economy) {
            // The button appears at scale 0 and grows, so it is active before it can be seen; 35
            // frames later it has full size.
            EXPECT_EQ(Game().menuBtn->GetTransform().LocalScale(), glm::vec3(0.0f));
            Step(35);
            EXPECT_EQ(Game().menuBtn->GetTransform().LocalScale(), glm::vec3(1.0f));
        }
        // The level has just been won, so it is loaded anew before the next round starts it.
        App::GameManager->LoadGame();
    }
}

TEST_F(ScreenGameTest, TheNextLevelButtonStartsTheNextLevel) {
    App::GameManager->onVictory();
    // Lets the button finish growing before it is clicked.
    Step(35);
    Click(&Game(), "btnMenu");
    EXPECT_FALSE(App::GameManager->isWin);
    EXPECT_FALSE(MenuShown());
    EXPECT_FALSE(Game().firework->GetGameObject().ActiveSelf());
    EXPECT_TRUE(GuideShown());
    EXPECT_EQ(Game().level->GetText(), "LEVEL 2");
    EXPECT_EQ(Game().levelNext->GetText(), "LEVEL 3");
}

TEST_F(ScreenGameTest, TheSkipButtonAsksForARewardedVideoUntilTheLevelIsWon) {
    Click(&Game(), "btnNext");
    EXPECT_EQ(Calls("Load2ShowRewardAd:"), 1);

    App::GameManager->onVictory();
    Click(&Game(), "btnNext");
    // The count runs over the whole test, so a total still at 1 means the click after the victory
    // sent no request.
    EXPECT_EQ(Calls("Load2ShowRewardAd:"), 1);
}

TEST_F(ScreenGameTest, TheSettingsButtonOpensTheSettings) {
    Click(&Game(), "btnSet");
    EXPECT_TRUE(Shown(EUITYPE::UISet));
    EXPECT_NE(Screen<UISet55>(EUITYPE::UISet), nullptr);
}

TEST_F(ScreenGameTest, TheThemedImagesTakeTheSpritesOfTheLevelsTheme) {
    ASSERT_EQ(Game().arrImages.size(), 1u);
    for (const int theme : {0, 2}) {
        SCOPED_TRACE(theme);
        // The theme is forced and the screen's start called directly, which keeps the test
        // independent of which level uses which theme. Theme 2, for example, must give
        // "UIRes/gameTop/2/shezhi".
        App::GameManager->themeColor = theme;
        Game().OnStartGame();
        engine::Image* image = Game().arrImages[0].Get();
        ASSERT_NE(image->sprite, nullptr) << "the sprite of the theme is drawn";
        EXPECT_EQ(engine::Resources::PathOf(image->sprite.get()), "UIRes/gameTop/" + std::to_string(theme) + "/shezhi");
    }
}

TEST_F(ScreenGameTest, WithTheEconomyOnTheGameScreenAsksForTheTopBarAndPlaysNoMusicItself) {
    struct Case {
        bool economy;
        bool topBar;  // the manager was asked to open UIGameTop (its template is not built yet)
    };
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.economy);
        Fresh();
        // Has to come before BuildAndLoad, which already starts the first level and opens the
        // screens by this switch.
        WZManage::isForecOpen = c.economy;
        engine::Log::Reset();
        BuildAndLoad();
        ASSERT_NE(Screen<UIGame55>(EUITYPE::UIGame), nullptr);
        EXPECT_EQ(sdktest::CountLog("UIPrefabs/UIGameTop") > 0, c.topBar);
        EXPECT_EQ(Music().IsPlaying(), !c.economy) << "no games chosen: only the game screen starts the music";
    }
}

}  // namespace
}  // namespace screentest
