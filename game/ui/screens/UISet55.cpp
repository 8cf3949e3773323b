/*
 * Lets the player flip settings and reach the legal and contact pages. The switches hold no state
 * of their own: a click goes to the audio service, then RefreshBtn reads the player record again
 * and redraws all three.
 */
#include "ui/screens/UISet55.h"

#include "core/BaseScene.h"
#include "core/GameData.h"
#include "engine/ComponentRegistry.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "sdk/SDKManager.h"
#include "ui/screens/ScreenServices.h"

namespace {

// Child 0 while the setting is on, child 1 while it is off.
void ShowSwitch(engine::Transform* button, bool on) {
    // A button that is not set, or has fewer than two children, is tolerated; whatever part exists
    // is still updated.
    if (!button) return;
    if (engine::Transform* shownOn = button->GetChild(0)) shownOn->GetGameObject().SetActive(on);
    if (engine::Transform* shownOff = button->GetChild(1)) shownOff->GetGameObject().SetActive(!on);
}

}  // namespace

void UISet55::OnEnter() {
    UIBaseAni55::OnEnter();
    RefreshBtn();
}

void UISet55::RefreshBtn() {
    const GameData* data = App::gameData;
    // Without a record the switches keep the look they have.
    if (!data) return;
    ShowSwitch(soundBtn.Get(), data->SoundEnabled);
    ShowSwitch(musicBtn.Get(), data->MusicEnabled);
    ShowSwitch(zdBtn.Get(), data->TapEnabled);
}

void UISet55::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    AudioManage* audio = App::AudioManage;
    if (btnTag == "btnSound") {
        if (audio) audio->SwitchEffect();
        // Redrawn from the record, not from an assumed flip. Without an audio service the switch
        // therefore keeps showing the stored setting.
        RefreshBtn();
    } else if (btnTag == "btnMusick") {
        if (audio) audio->SwitchBgm();
        RefreshBtn();
    } else if (btnTag == "btnZD") {
        if (audio) audio->SwitchTap();
        RefreshBtn();
    } else if (btnTag == "btnPrivacy") {
        engine::Log::Error("btnPrivacy");
        sdk::SDKManager::Jump2PrivacyCenter("");
    } else if (btnTag == "btnTerm") {
        engine::Log::Error("btnTerm");
        sdk::SDKManager::Jump2TermsUse("");
    } else if (btnTag == "btnContact") {
        engine::Log::Error("btnContact");
        sdk::SDKManager::Jump2Email("");
    } else if (btnTag == "btnOpenTest") {
        if (App::BaseScene && App::BaseScene->test) {
            // Flips the panel's own active flag. ActiveSelf ignores the parents, so the toggle
            // works the same when one of them is hidden.
            engine::GameObject& panel = *App::BaseScene->test;
            panel.SetActive(!panel.ActiveSelf());
        }
    } else if (btnTag == "btnClose") {
        // No follow-up action is handed over; each change was already applied at its click.
        CloseAni(nullptr);
    } else {
        UIBaseAni55::MyClick(btnTag, obj);
    }
}

// Only the three switches are bound, as the other buttons are known by their tags alone.
void UISet55::Fields(engine::FieldVisitor& v) {
    UIBaseAni55::Fields(v);
    v("soundBtn", soundBtn);
    v("musicBtn", musicBtn);
    v("zdBtn", zdBtn);
}

void UISet55::Register() { engine::ComponentRegistry::Register<UISet55>("UISet55"); }
