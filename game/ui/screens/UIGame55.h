#pragma once
// UIGame55: the game screen. It shows the current and the next level number, a swipe hint
// until the first move, the skip button that slides in when the player is stuck (it skips
// the face through a rewarded advertisement), the effects at the end of a face and of the
// level, the settings button and, with the economy off, the button that starts the next
// level after a win. With the economy on it keeps the top bar (UIGameTop) open.
//
// The level controller calls OnStartGame, RefreshLevel, OnOneMianOver and OnVictory; the
// slider calls OnHuaKuaiMove and ShowSkip. Per face the skip button is: hidden at level
// start, shown off-screen at the first move, slid in by ShowSkip (once per face), moved
// off-screen again when the face is done, hidden on victory.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Object.h"
#include "puzzle/LevelScreen.h"
#include "ui/UIBase.h"

namespace engine {
class GameObject;
class Image;
class ParticleSystem;
class RectTransform;
class Transform;
}  // namespace engine
class LocalizationText;

class UIGame55 : public UIBase, public LevelScreen {
public:
    // How far right of its shown place the skip button waits, canvas units.
    static constexpr float kSkipOffset = 300.0f;

    // ---- set on the template
    engine::Ref<LocalizationText> level;      // "LEVEL n"
    engine::Ref<LocalizationText> levelNext;  // "LEVEL n+1"
    engine::Ref<engine::GameObject> menuBtn;  // "btnMenu": the next level after a win
    engine::Ref<engine::GameObject> liHua;    // particle systems played when a face is done
    engine::Ref<engine::ParticleSystem> firework;
    engine::Ref<engine::RectTransform> skipBtn;         // "btnNext"
    engine::Ref<engine::GameObject> guide;              // the swipe hint
    engine::Ref<engine::Transform> topNode;             // moved down for a display notch
    std::vector<engine::Ref<engine::Image>> arrImages;  // images following the level's theme
    // ---- state and settings
    bool hasPaintStar = false;     // the slider moved since the labels were refreshed
    glm::vec2 skipBtnInitX{0.0f};  // the skip button's shown anchored position
    bool hasShowSkip = false;      // the skip button slid in during this face
    std::string url = "UIRes/gameTop/";
    std::vector<std::string> arrImgUrl{"shezhi"};  // sprite names for arrImages, by index

    // Registers as the level controller's game screen (if it has none), opens or closes the
    // top bar, notes the skip button's shown place and moves the top group below a notch.
    void OnEnter() override;
    // With the economy on, closes the top bar too.
    void OnExit() override;
    // Unregisters from the level controller.
    void OnDestroy() override;

    // ---- LevelScreen
    void OnStartGame() override;
    // hasPaintStar cleared, both labels re-texted, the event "game_start" sent.
    void RefreshLevel() override;
    void OnHuaKuaiMove() override;
    void ShowSkip() override;
    void OnOneMianOver() override;
    void OnVictory() override;
    // A screen is shown on the popup layer, or the desktop's ad stand-in is up.
    bool PopupOpen() const override;
    // A popup, or a screen on the guide layer.
    bool OverlayOpen() const override;
    // Grows the next-level button from 0 (0.5 s, back ease-out).
    void ShowMenuBtn();
    // Economy on: opens the top bar; off: closes it.
    void RefreshWz();

    // The sprite path of arrImgUrl[index] for a theme: url + theme + "/" + name.
    std::string ThemedPath(int theme, std::size_t index) const;

    void Fields(engine::FieldVisitor& v) override;
    static void Register();

protected:
    // "btnMenu" next level, "btnNext" skip through an advertisement, "btnSet" settings.
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;

private:
    void LoadThemedImages();
    void ParkSkipButton();
};
