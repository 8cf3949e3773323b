/*
 * Carries the player from the first screen into play. OnEnter chooses the layout from the stored
 * consent, then hands the bar and a callback to the SDK manager; the callback leads to
 * OnLoadingFinished, which runs GameStart itself or passes it to the consent popup. The tick in
 * isAgree is the one piece of state between a click and that decision. GameStart records the
 * consent, which the next OnEnter reads. Clicks on the consent line take a separate path through
 * OnClickHy and LinkKind.
 */
#include "ui/screens/UILoading55.h"

#include <array>
#include <functional>
#include <utility>

#include "core/GameData.h"
#include "core/MusicEnum.h"
#include "economy/WZManage.h"
#include "engine/ComponentRegistry.h"
#include "engine/Event.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RichText.h"
#include "engine/Text.h"
#include "puzzle/GameManager.h"
#include "sdk/SDKManager.h"
#include "ui/Localization.h"
#include "ui/screens/ScreenServices.h"

namespace {

// The link texts of the consent line in every language that has its own; a click compares
// the displayed text against all of them at once.
struct LinkTexts {
    const char* privacy;
    const char* terms;
};
// The texts must equal the displayed link exactly, so a changed translation needs its row changed
// too. The array size has to match the number of rows: a larger one would leave null pointers,
// which the comparison with a std::string cannot take.
constexpr std::array<LinkTexts, 12> kLinks = {{
    {"Privacy Policy", "Terms of Use"},
    {"Política de Privacidad", "Términos de Uso"},
    {"Política de Privacidade", "Termos de Uso"},
    {"Dasar Privasi", "Syarat Penggunaan"},
    {"Kebijakan Privasi", "Ketentuan Penggunaan"},
    {"นโยบายความเป็นส่วนตัว", "ข้อตกลงผู้ใช้"},
    {"политика конфиденциальности", "Условия использования"},
    {"chính sách bảo mật", "Điều khoản Sử dụng"},
    {"Politique de confidentialité", "Conditions d'utilisation"},
    {"Datenschutzbestimmungen", "Nutzungsbedingungen"},
    {"गोपनीयता नीति", "उपयोग की शर्तें"},
    {"プライバシーポリシー", "利用規約"},  // the settings' and the consent popup's terms
}};

// An unset reference is skipped, so callers need no check of their own.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void UILoading55::OnEnter() {
    UIBase::OnEnter();
    // Without a player record the start counts as a first one, just as with a record whose consent
    // is still open.
    const bool firstStart = !(App::gameData && App::gameData->hasAgree);
    SetShown(firstLogin, firstStart);
    SetShown(agreeNode, firstStart);
    if (xieYiText2) xieYiText2->GetGameObject().SetActive(!firstStart);

    // Later starts hide the tick box, so this value stands and loading goes straight on to
    // GameStart.
    isAgree = true;
    SetShown(agreeGou, true);

    // The bar is emptied before it is handed over below, so it does not begin with an earlier
    // fill.
    if (progress) progress->SetFillAmount(0.0f);
    if (progressText) progressText->SetText("0%");
    // The bar's tween outlives the screen if it is closed early; the step then finds no screen.
    engine::Ref<UILoading55> self(this);
    sdk::SDKManager::OnGameEnter(
        progress.Get(),
        [self] {
            if (UILoading55* screen = self.Get()) screen->OnLoadingFinished();
        },
        progressText.Get());

    RefreshXieYi();
    WZManage::SendEventOnece("gb01_alluser");
}

void UILoading55::RefreshXieYi() {
    const std::string line = Localization::GetValue(kConsentKey);
    for (engine::RichText* label : {xieYiText.Get(), xieYiText2.Get()}) {
        if (!label) continue;
        // Without a current font each label keeps the one it has.
        if (Localization::curFont) label->SetFont(Localization::curFont);
        label->SetText(line);
    }
}

// Compares whole strings, case included, row by row. "Syarat Penggunaan" fails the first three
// rows, then matches the terms of the fourth and gives 2; "privacy policy" in small letters gives
// 0.
int UILoading55::LinkKind(const std::string& text) {
    for (const LinkTexts& link : kLinks) {
        if (text == link.privacy) return 1;
        if (text == link.terms) return 2;
    }
    return 0;
}

void UILoading55::OnClickHy(const engine::RichTextElement& node) {
    // The sound comes before the link check, so a click on the plain part of the line is heard
    // too.
    screens::PlayEffect(MusicEnum::button);
    if (!node.isHyperlink) return;
    engine::Log::Info(node.text);
    switch (LinkKind(node.text)) {
        case 1:
            sdk::SDKManager::Jump2PrivacyCenter("");
            break;
        case 2:
            sdk::SDKManager::Jump2TermsUse("");
            break;
        default:
            break;
    }
}

void UILoading55::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    if (btnTag == "btnAgree") {
        // Flipping the tick starts nothing by itself. OnLoadingFinished reads it once the bar is
        // full, so the state at that moment counts.
        isAgree = !isAgree;
        SetShown(agreeGou, isAgree);
        return;
    }
    UIBase::MyClick(btnTag, obj);
}

void UILoading55::OnLoadingFinished() {
    if (isAgree) {
        GameStart();
        return;
    }
    // The popup gets GameStart as a std::function<void()> inside a std::any. The cast on the other
    // side needs exactly this type; a bare function pointer would not match it.
    if (UIManager* ui = screens::Ui()) ui->OpenUI(EUITYPE::UIAgree, {std::any(std::function<void()>(&GameStart))});
}

// Static and free of screen members, so it can also run from the consent popup and go on after the
// loading screen has been closed.
void UILoading55::GameStart() {
    WZManage::ListenerWzIsOpen();
    screens::CloseUI(EUITYPE::UILoading);
    screens::OpenUI(EUITYPE::UIGame);
    if (App::GameManager) App::GameManager->startGame();
    GameData* data = App::gameData;
    // The screens have changed and the level has started by now; what follows needs the player
    // record.
    if (!data) return;
    data->hasAgree = true;
    // Games were picked in an earlier run: the music starts, the tutorial opens if hasGuide is
    // still 0 and the economy is on, and the choice of games is skipped.
    if (!data->arrSelectSkinId.empty()) {
        screens::PlayBGM(MusicEnum::bgmGame);
        if (data->hasGuide == 0 && WZManage::wzIsOpen()) screens::OpenUI(EUITYPE::UIGuide);
        return;
    }
    // No games picked yet. The economy's state goes into the record, and with the economy off the
    // start ends here.
    data->WZIsOpen = WZManage::wzIsOpen();
    if (!data->WZIsOpen) return;
    WZManage::SendEventOnece2("get_0");
    WZManage::SendEventOnece("gb02_aduser");
    WZManage::SendEventOnece("gb03_gamestart");
    screens::OpenUI(EUITYPE::UIChooseGame);
}

// The strings are the template's field names and must stay equal to them. isAgree is left out
// because OnEnter sets it anew.
void UILoading55::Fields(engine::FieldVisitor& v) {
    UIBase::Fields(v);
    v("progress", progress);
    v("progressText", progressText);
    v("agreeNode", agreeNode);
    v("agreeGou", agreeGou);
    v("xieYiText", xieYiText);
    v("xieYiText2", xieYiText2);
    v("firstLogin", firstLogin);
}

void UILoading55::Register() {
    engine::ComponentRegistry::Register<UILoading55>("UILoading55");
    // The template calls the handler by this name, so renaming the method must leave the string
    // alone.
    engine::RegisterMethod<UILoading55>("OnClickHy", &UILoading55::OnClickHy);
}
