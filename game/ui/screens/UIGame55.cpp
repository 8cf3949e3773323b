/*
 * Runs the display around a puzzle level: labels, swipe hint, skip button, end effects and the
 * button for the next level. The level controller drives it through the LevelScreen calls, and two
 * flags shape a level: hasPaintStar lets only the first move after a label refresh through,
 * hasShowSkip lets the skip button slide in once per face. Clicks go back to the controller, which
 * is looked up through App::GameManager and may be null. The economy switch decides between the
 * top bar and this screen's own menu button and music.
 */
#include "ui/screens/UIGame55.h"

#include <functional>

#include "core/GameData.h"
#include "core/MusicEnum.h"
#include "economy/WZManage.h"
#include "engine/ComponentRegistry.h"
#include "engine/Ease.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/Tweens.h"
#include "puzzle/GameManager.h"
#include "puzzle/HouseOne55.h"
#include "puzzle/MapManage55.h"
#include "sdk/SDKManager.h"
#include "ui/Localization.h"
#include "ui/LocalizationText.h"
#include "ui/screens/AdStandIn55.h"
#include "ui/screens/GameTopBar.h"
#include "ui/screens/UIGift255.h"
#include "ui/screens/ScreenServices.h"
#include "ui/screens/ThemedImages.h"

namespace {

void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// Stops a particle system and plays it again from the start.
void Restart(engine::ParticleSystem& system) {
    system.Stop();
    system.Clear();
    system.Play();
}

}  // namespace

void UIGame55::OnEnter() {
    UIBase::OnEnter();
    // A controller that already has a screen keeps it; OnDestroy clears the pointer only if it
    // still names this screen.
    if (App::GameManager && !App::GameManager->UIGame) App::GameManager->UIGame = this;
    RefreshWz();
    if (skipBtn) skipBtnInitX = skipBtn->AnchoredPosition();
    if (topNode) ShiPeiNotchScreen(topNode.Get());
}

void UIGame55::OnExit() {
    UIBase::OnExit();
    if (WZManage::wzIsOpen()) screens::CloseUI(EUITYPE::UIGameTop);
}

void UIGame55::OnDestroy() {
    UIBase::OnDestroy();
    // The level controller keeps a plain pointer: it must not outlive the screen.
    if (App::GameManager && App::GameManager->UIGame == this) App::GameManager->UIGame = nullptr;
}

void UIGame55::RefreshWz() {
    if (WZManage::wzIsOpen())
        screens::OpenUI(EUITYPE::UIGameTop);
    else
        screens::CloseUI(EUITYPE::UIGameTop);
}

void UIGame55::OnStartGame() {
    SetShown(menuBtn.Get(), false);
    if (skipBtn) skipBtn->GetGameObject().SetActive(false);
    SetShown(guide.Get(), true);
    // Parked while hidden, so that when the first move activates the button it is still out of
    // view, waiting for ShowSkip.
    ParkSkipButton();
    RefreshLevel();
    if (WZManage::wzIsOpen())
        if (UIManager* ui = screens::Ui())
            if (GameTopBar* top = ui->GetCom<GameTopBar>(EUITYPE::UIGameTop)) {
                top->ShowGift();
                top->OnStartGame();
            }
    hasShowSkip = false;
    if (!WZManage::wzIsOpen()) screens::PlayBGM(MusicEnum::bgmGame);
    LoadThemedImages();
}

void UIGame55::RefreshLevel() {
    hasPaintStar = false;
    // The stored level counts from zero: 4 gives the numbers 5 and 6. Without game data the labels
    // show 1 and 2.
    const int shown = App::gameData ? App::gameData->level : 0;
    const std::string text = Localization::GetValue("LEVEL");
    if (level) level->SetKey(text + " " + std::to_string(shown + 1));
    if (levelNext) levelNext->SetKey(text + " " + std::to_string(shown + 2));
    // The event takes its number from the level controller, not from the game data used for the
    // labels, and sends 0 when there is no controller.
    WZManage::SendEvent("game_start", static_cast<float>(App::GameManager ? App::GameManager->getLevel() : 0));
}

void UIGame55::OnHuaKuaiMove() {
    // The slider may report many moves; only the first after RefreshLevel sends the event and
    // swaps the hint for the skip button.
    if (hasPaintStar) return;
    hasPaintStar = true;
    WZManage::SendEvent("connection_cube");
    SetShown(guide.Get(), false);
    if (skipBtn) skipBtn->GetGameObject().SetActive(true);
}

void UIGame55::ShowSkip() {
    if (hasShowSkip) return;
    hasShowSkip = true;
    if (skipBtn) {
        // A tween still moving the button is ended first, so that two never pull on its position
        // at once.
        engine::Tweens::Kill(*skipBtn);
        engine::Tweens::AnchorPos(*skipBtn, skipBtnInitX, 0.5f).SetEase(engine::Ease::OutBack, 3.0f);
    }
    // Reached only past the hasShowSkip test, so the offer is reported once per slide-in, not on
    // each call.
    sdk::SDKManager::OnUIShow(sdk::RewardAdsType::useTool);
}

void UIGame55::OnOneMianOver() {
    screens::PlayEffect(MusicEnum::yanhua);
    screens::PlayEffect(MusicEnum::adopt);
    if (liHua)
        for (engine::ParticleSystem* system : liHua->GetComponentsInChildren<engine::ParticleSystem>(true))
            Restart(*system);
    // Parking and clearing the flag belong together: the next ShowSkip can then slide the button
    // in again. hasPaintStar stays set, so the button remains active and the swipe hint stays away
    // for the following faces.
    ParkSkipButton();
    hasShowSkip = false;
}

void UIGame55::OnVictory() {
    if (skipBtn) skipBtn->GetGameObject().SetActive(false);
    if (firework) {
        firework->GetGameObject().SetActive(true);
        Restart(*firework);
    }
    if (!WZManage::wzIsOpen()) ShowMenuBtn();
    // This also declines a gift popup that is still open and closes the gift's guide screen.
    UIGift255::CloseFlyingGift();
}

bool UIGame55::PopupOpen() const {
    // The desktop's ad stand-in covers the game as a popup does.
    if (AdStandIn55::Shown()) return true;
    // Without a UI manager no popup can be listed, so the answer is false.
    const UIManager* ui = screens::Ui();
    return ui && !ui->VisibleList(EUILEVELTYPE::Pop).empty();
}

bool UIGame55::OverlayOpen() const {
    const UIManager* ui = screens::Ui();
    return PopupOpen() || (ui && !ui->VisibleList(EUILEVELTYPE::Middle).empty());
}

void UIGame55::ShowMenuBtn() {
    if (!menuBtn) return;
    menuBtn->SetActive(true);
    engine::Transform& t = menuBtn->GetTransform();
    // A growth still running from an earlier call would overwrite the zero scale set next.
    engine::Tweens::Kill(t);
    t.SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::Scale(t, 1.0f, 0.5f).SetEase(engine::Ease::OutBack);
}

void UIGame55::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    GameManager* game = App::GameManager;
    if (btnTag == "btnMenu") {
        if (game) {
            // The order matters: the old level's house is recycled before LoadGame runs, and
            // startGame follows the load.
            if (game->MapManage && game->MapManage->house) game->MapManage->house->recycleAll();
            game->LoadGame();
            game->startGame();
        }
        if (firework) firework->GetGameObject().SetActive(false);
        return;
    }
    if (btnTag == "btnNext") {
        // After a win there is no face left to skip, so no advertisement is started.
        if (!game || game->isWin) return;
        // The callback looks the controller up again instead of capturing it, since it may be gone
        // when the advertisement ends.
        sdk::SDKManager::OnAdClick(sdk::RewardAdsType::useTool, [] {
            if (App::GameManager) App::GameManager->toNextMian();
        });
        return;
    }
    if (btnTag == "btnSet") {
        screens::OpenUI(EUITYPE::UISet);
        return;
    }
    UIBase::MyClick(btnTag, obj);
}

std::string UIGame55::ThemedPath(int theme, std::size_t index) const {
    // at() throws std::out_of_range when index is not below the size of arrImgUrl.
    return screens::ThemedSpritePath(url, theme, arrImgUrl.at(index));
}

void UIGame55::LoadThemedImages() { screens::LoadThemedImages(arrImages, url, arrImgUrl); }

void UIGame55::ParkSkipButton() {
    if (!skipBtn) return;
    engine::Tweens::Kill(*skipBtn);
    // Measured from the stored place, not the current one, so parking twice does not drift: a
    // stored x of -100 gives 200 each time.
    skipBtn->SetAnchoredPosition(skipBtnInitX + glm::vec2(kSkipOffset, 0.0f));
}

void UIGame55::Fields(engine::FieldVisitor& v) {
    UIBase::Fields(v);
    v("level", level);
    v("levelNext", levelNext);
    v("menuBtn", menuBtn);
    v("liHua", liHua);
    v("firework", firework);
    v("hasPaintStar", hasPaintStar);
    v("skipBtn", skipBtn);
    v("guide", guide);
    v("topNode", topNode);
    v("skipBtnInitX", skipBtnInitX);
    v("hasShowSkip", hasShowSkip);
    v("url", url);
    v("arrImages", arrImages);
    v("arrImgUrl", arrImgUrl);
}

void UIGame55::Register() { engine::ComponentRegistry::Register<UIGame55>("UIGame55"); }
