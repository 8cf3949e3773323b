/*
 * Grows arrGameBtn and arrPage from their first entries to the number of picked games, hides the
 * slots that have no game row, fills the rest and shows one page. A slot index ties the parts
 * together: tab i, page i and entry i of arrSelectSkinId belong to the same game. MyClick turns a
 * pressed tab into its index, and RefreshBtnSelect moves the pages and records the result in
 * selectIndex and _shown. The balances are drawn apart from the pages by RefreshJinBi, so a page
 * can have them updated alone.
 */
#include "ui/screens/UIWithdraw55.h"

#include <algorithm>

#include "core/App.h"
#include "core/GameData.h"
#include "economy/MyUIJson.h"
#include "economy/UIConfigData.h"
#include "economy/WZManage.h"
#include "engine/CanvasGroup.h"
#include "engine/ComponentRegistry.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Prefab.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"
#include "ui/screens/ScreenServices.h"
#include "ui/screens/UISkinExchange55.h"
#include "ui/screens/UIWithdrawChild55.h"

namespace {

// Null when the config is not loaded or has no such id. The pointer leads into the config's own
// map, so use it at once and don't keep it.
const SkinExchange* GameRow(int id) {
    if (!MyUIJson::config) return nullptr;
    const auto& rows = MyUIJson::config->SkinExchange;
    const auto it = rows.find(id);
    return it == rows.end() ? nullptr : &it->second;
}

void SetImage(engine::Transform* t, const std::string& sprite) {
    if (auto* image = t ? t->GetGameObject().GetComponent<engine::Image>() : nullptr)
        image->SetSprite(engine::Resources::Load<engine::Sprite>(sprite));
}

void PlaceX(engine::Transform& t, float x) {
    glm::vec3 p = t.LocalPosition();
    p.x = x;
    t.SetLocalPosition(p);
}

}  // namespace

void UIWithdraw55::OnEnter() {
    UIBaseAni55::OnEnter();
    dicSkinChild = UISkinExchange55::SkinsByGame();
    // A copy; without game data it is empty, so every slot below ends up hidden.
    const std::vector<int> games = App::gameData ? App::gameData->arrSelectSkinId : std::vector<int>{};
    // One tab and one page per picked game, cloning the first ones where more are needed.
    for (std::size_t i = 0; i < games.size() && !arrGameBtn.empty() && !arrPage.empty(); ++i) {
        // Slot 0 serves as the original for further tabs, and the clone goes under the same
        // parent. Since i rises by one, each pass adds at most one tab and one page, which then
        // sit at index i.
        if (i >= arrGameBtn.size() && arrGameBtn[0]) {
            engine::Transform* parent = arrGameBtn[0]->Parent();
            arrGameBtn.emplace_back(&engine::Instantiate(arrGameBtn[0]->GetGameObject(), parent)->GetTransform());
        }
        if (i >= arrPage.size() && arrPage[0]) {
            engine::Transform* parent = arrPage[0]->GetTransform().Parent();
            engine::GameObject* page = engine::Instantiate(arrPage[0]->GetGameObject(), parent);
            arrPage.emplace_back(page->GetComponent<UIWithdrawChild55>());
        }
    }
    for (std::size_t i = 0; i < arrGameBtn.size(); ++i) {
        engine::Transform* tab = arrGameBtn[i].Get();
        UIWithdrawChild55* page = i < arrPage.size() ? arrPage[i].Get() : nullptr;
        // Slots beyond the picked games, and games the config doesn't know, get no row; their tab
        // and page are switched off, which also clears leftovers of an earlier opening with more
        // games.
        const SkinExchange* row = i < games.size() ? GameRow(games[i]) : nullptr;
        if (tab) tab->GetGameObject().SetActive(row != nullptr);
        if (page) page->GetGameObject().SetActive(row != nullptr);
        if (!row || !tab || !page) continue;
        if (tab->ChildCount() > 0) SetImage(tab->GetChild(0), gameUrl + row->btnImgS);
        if (tab->ChildCount() > 1) SetImage(tab->GetChild(1), gameUrl + row->btnImgB);
        // The selected page stands at 0 and the others one page width to the right, out of view
        // until RefreshBtnSelect brings them in.
        PlaceX(page->GetTransform(), static_cast<int>(i) == selectIndex ? 0.0f : pageOneWidth);
        // RefreshBtnSelect fades pages through this component and skips the fade where it is
        // absent.
        if (!page->GetGameObject().GetComponent<engine::CanvasGroup>())
            page->GetGameObject().AddComponent<engine::CanvasGroup>();
        // SetData must come before RefreshAll, which reads the stored row for its texts, pictures
        // and orders.
        page->SetData(*row);
        page->RefreshAll();
    }
    // selectIndex starts at 1, so with a single picked game the min brings it down to 0.
    if (!games.empty()) RefreshBtnSelect(std::min(selectIndex, static_cast<int>(games.size()) - 1), true);
    RefreshJinBi();
    WZManage::SendEvent("s_redeem");
    if (topNode) ShiPeiNotchScreen(topNode.Get());
}

void UIWithdraw55::FitToWidth() {
    auto* root = dynamic_cast<engine::RectTransform*>(&GetTransform());
    auto* parent = root ? dynamic_cast<engine::RectTransform*>(root->Parent()) : nullptr;
    if (!parent) return;
    const glm::vec2 room = parent->GetRect().Size();
    // Without this check a width of 0 would give a scale of 0 and a division by it below.
    if (room.x <= 0 || room.y <= 0) return;
    // A room of 639 x 1400 gives 639 / 852 = 0.75. The root then becomes 852 x 1866.7 before
    // scaling, a size delta of 213 x 466.7, and fills 639 x 1400 on screen. Wider rooms stay at
    // scale 1.
    const float scale = std::min(1.0f, room.x / pageOneWidth);
    if (root->LocalScale().x == scale) return;
    root->SetLocalScale({scale, scale, 1.0f});
    root->SetSizeDelta(room / scale - room);  // stretched over its parent: as large as room / scale
}

// Shows the page of slot toIndex, at once when isInit is set or no page was shown before,
// otherwise with a slide. An index without a page is ignored.
void UIWithdraw55::RefreshBtnSelect(int toIndex, bool isInit) {
    if (toIndex < 0 || toIndex >= static_cast<int>(arrPage.size()) || !arrPage[toIndex]) return;
    const int fromIndex = _shown;
    // Background and tab marks are set before the same-slot return, so opening the screen again on
    // the same slot still brings them up to date.
    if (gameBg) gameBg->SetSprite(engine::Resources::Load<engine::Sprite>(gameUrl + arrPage[toIndex]->data.img));
    for (std::size_t i = 0; i < arrGameBtn.size(); ++i)
        if (engine::Transform* tab = arrGameBtn[i].Get(); tab && tab->ChildCount() > 1)
            tab->GetChild(1)->GetGameObject().SetActive(static_cast<int>(i) == toIndex);
    if (fromIndex == toIndex) return;
    selectIndex = toIndex;
    _shown = toIndex;
    // w is where the old page ends and -w where the new one starts. From slot 0 to 1, w is -852:
    // the new page starts at 852 and both move left. From 1 to 0 both move right.
    const float w = toIndex > fromIndex ? -pageOneWidth : pageOneWidth;
    engine::Transform& next = arrPage[toIndex]->GetTransform();
    UIWithdrawChild55* old =
        fromIndex >= 0 && fromIndex < static_cast<int>(arrPage.size()) ? arrPage[fromIndex].Get() : nullptr;
    if (isInit || !old) {
        PlaceX(next, 0);
        if (old) PlaceX(old->GetTransform(), w);
        return;
    }
    PlaceX(next, -w);
    if (auto* group = next.GetGameObject().GetComponent<engine::CanvasGroup>()) {
        // The page may still be fading out from an earlier switch, or have been left at alpha 0 by
        // one. The running fade has to be stopped before alpha is set, or it would go on lowering
        // it.
        engine::Tweens::Kill(*group);
        group->alpha = 1;
    }
    // Both pages drop any unfinished slide first, then move with the same duration and linear
    // ease, which keeps their edges together on the way.
    engine::Tweens::Kill(next);
    engine::Tweens::LocalMoveX(next, 0, 0.3f).SetEase(engine::Ease::Linear);
    engine::Tweens::Kill(old->GetTransform());
    engine::Tweens::LocalMoveX(old->GetTransform(), w, 0.3f).SetEase(engine::Ease::Linear);
    if (auto* group = old->GetGameObject().GetComponent<engine::CanvasGroup>())
        engine::Tweens::Fade(*group, 0, 0.3f).SetEase(engine::Ease::OutSine);
}

void UIWithdraw55::RefreshAll() {
    // Slots without a game were switched off in OnEnter and have no row to draw, so they are
    // skipped.
    for (auto& page : arrPage)
        if (page && page->GetGameObject().ActiveSelf()) page->RefreshAll();
    RefreshJinBi();
}

void UIWithdraw55::RefreshJinBi() {
    if (jinBi) jinBi->SetText(WZManage::GetJinBiStr(App::gameData ? App::gameData->jinBi : 0.0f));
    if (zuanShi) zuanShi->SetText(WZManage::GetDiamondStr());
}

void UIWithdraw55::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    if (btnTag == "btnGameOne") {
        // The tab is found by comparing transforms, since all tabs share one tag; its position in
        // arrGameBtn is the slot.
        for (std::size_t i = 0; i < arrGameBtn.size(); ++i)
            if (obj && arrGameBtn[i].Get() == &obj->GetTransform()) RefreshBtnSelect(static_cast<int>(i), false);
        return;
    }
    if (btnTag == "btnShuoMing") {
        screens::OpenUI(EUITYPE::UIInstructions);
        return;
    }
    if (btnTag == "btnBack") {
        CloseAni(nullptr);
        return;
    }
    UIBaseAni55::MyClick(btnTag, obj);
}

void UIWithdraw55::Fields(engine::FieldVisitor& v) {
    UIBaseAni55::Fields(v);
    v("arrGameBtn", arrGameBtn);
    v("arrPage", arrPage);
    v("gameBg", gameBg);
    v("topNode", topNode);
    v("jinBi", jinBi);
    v("zuanShi", zuanShi);
    v("zuanShiNode", zuanShiNode);
    v("guidTarget1", guidTarget1);
    v("guidTarget2", guidTarget2);
    v("guidTarget3", guidTarget3);
    v("guidTarget4", guidTarget4);
    v("guidTarget5", guidTarget5);
}

void UIWithdraw55::Register() { engine::ComponentRegistry::Register<UIWithdraw55>("UIWithdraw55"); }
