/*
 * Draws one skin's card from its table row and from the pieces recorded under that row's title,
 * then keeps the claim button current. Refresh has to run first: it stores the row and sets
 * _filled, and until then Update leaves the button alone. From then on each Update calls
 * RefreshBtn, which rereads the skin's record and picks between caption, countdown and no button.
 * A press opens the extra-pieces popup, whose callback runs Refresh again with the row the card
 * already holds.
 */
#include "ui/screens/UISkinExchangeChild55.h"

#include <any>
#include <cmath>
#include <functional>
#include <vector>

#include "core/App.h"
#include "core/GameData.h"
#include "economy/WZManage.h"
#include "engine/Clock.h"
#include "engine/ComponentRegistry.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "ui/EUITYPE.h"
#include "ui/LocalizationText.h"
#include "ui/UIManager.h"

namespace {

std::string NumberText(double value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

// The small addend makes up for floats just below their decimal value: 0.7f times 10 is 6.9999999,
// which floor alone would turn into 0.6.
std::string UISkinExchangeChild55::ProgressText(float count, float need) {
    // Cut, not rounded: a skin never reads as further along than it is.
    const double shown = std::floor(static_cast<double>(count) * 10.0 + 1e-6) / 10.0;
    return NumberText(shown) + "/" + NumberText(need);
}

void UISkinExchangeChild55::Refresh(const SkinExchangeChild& row) {
    // When the popup's callback refreshes the card, row is data itself, so this assignment must
    // stay harmless on self-assignment.
    data = row;
    const float count = App::gameData ? App::gameData->dicSkinCount[row.title].count : 0.0f;
    if (engine::Image* picture = icon.Get()) {
        const std::string path = skinUrl + row.img;
        picture->SetSprite(engine::Resources::Load<engine::Sprite>(path));
        if (!picture->sprite) engine::Log::Error("资源错误 ", path);
        picture->SetNativeSize();
    }
    const bool described = !row.content.empty();
    if (hasDirectNode) hasDirectNode->SetActive(described);
    if (noDirectNode) noDirectNode->SetActive(!described);
    if (title) title->SetKey(row.title);
    if (noDirectorTitle) noDirectorTitle->SetKey(row.title);
    if (content) content->SetKey(row.content);
    const float need = WZManage::GetSkinNeedCount(row);
    // A need of 0 leaves the bar empty instead of dividing by zero.
    if (progress) progress->SetFillAmount(need > 0 ? count / need : 0.0f);
    if (progressText) progressText->SetText(ProgressText(count, need));
    _filled = true;
    // An empty _gray differs from both true and false, so the next RefreshBtn that gets as far as
    // the look applies it again even if the new skin's state equals the last one.
    _gray.reset();
    RefreshBtn();
}

void UISkinExchangeChild55::Update() {
    if (_filled) RefreshBtn();
}

void UISkinExchangeChild55::RefreshBtn() {
    if (!App::gameData || !btnClain) return;
    const SkinChildData& local = App::gameData->dicSkinCount[data.title];
    const bool complete = WZManage::GetSkinIsMax(data.title);
    btnClain->GetGameObject().SetActive(!complete);
    if (complete) return;
    // Times are OLE dates, counted in days, so the difference times 86400 is in seconds: 0.0025
    // days are 216 s.
    const double since = (engine::Clock::NowOADate() - local.startTime) * 86400.0;
    const bool ready = since > WZManage::skinAdCd;
    const bool allowed = static_cast<float>(local.hasAdCount) < WZManage::skinAdCountOneDay;
    const bool gray = !(ready && allowed);
    // Runs every frame, so SetState is called only when the look changes.
    if (_gray != gray) SetState(btnClain.Get(), gray, false);
    _gray = gray;
    // This condition is the exact opposite of counting below, so caption and countdown never show
    // together. With the day's ads used up the caption stays, even during a cool-down.
    if (clainTextNode) clainTextNode->SetActive(!allowed || ready);
    if (cdTime) {
        const bool counting = allowed && !ready;
        cdTime->GetGameObject().SetActive(counting);
        if (counting) cdTime->SetText(WZManage::GetLeftTimeStr2(local.startTime, WZManage::skinAdCd));
    }
}

void UISkinExchangeChild55::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    if (btnTag != "btnClaim") {
        BaseUI::MyClick(btnTag, obj);
        return;
    }
    UIManager* ui = UIManager::Instance;
    if (!ui) return;
    // The card may be gone by the time the popup calls back, so the callback holds a Ref and tests
    // it rather than capturing this.
    const engine::Ref<UISkinExchangeChild55> self(this);
    ui->OpenUI(EUITYPE::UIMorePieces, std::vector<std::any>{data.title, std::function<void()>([self] {
                                                                if (UISkinExchangeChild55* card = self.Get())
                                                                    card->Refresh(card->data);
                                                            })});
}

void UISkinExchangeChild55::Fields(engine::FieldVisitor& v) {
    BaseUI::Fields(v);
    v("icon", icon);
    v("hasDirectNode", hasDirectNode);
    v("noDirectNode", noDirectNode);
    v("title", title);
    v("noDirectorTitle", noDirectorTitle);
    v("content", content);
    v("progress", progress);
    v("progressText", progressText);
    v("btnClain", btnClain);
    v("cdTime", cdTime);
    v("clainTextNode", clainTextNode);
}

void UISkinExchangeChild55::Register() {
    engine::ComponentRegistry::Register<UISkinExchangeChild55>("UISkinExchangeChild55");
}
