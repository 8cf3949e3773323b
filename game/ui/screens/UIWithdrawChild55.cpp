/*
 * Draws one game's redeem page: the diamond and level sections, the coin offers and the list of
 * the game's orders. SetData must give it a row before RefreshAll, which fills the sections, draws
 * the list through RefreshOrede and starts a refresh that repeats every second. RefreshOrede
 * reuses pooled rows by order state and records in dicObjOrderData which list index each row
 * shows. Presses go through MyClick, which asks WZOrder whether the action is possible and then
 * exchanges coins, opens the ID popup or starts an ad.
 */
#include "ui/screens/UIWithdrawChild55.h"

#include <string>

#include "core/App.h"
#include "core/GameData.h"
#include "economy/WZManage.h"
#include "economy/WZOrder.h"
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
#include "sdk/SDKManager.h"
#include "ui/Localization.h"
#include "ui/LocalizationText.h"
#include "ui/screens/ScreenServices.h"
#include "ui/screens/UIEffect55.h"
#include "ui/screens/UIWithdraw55.h"

namespace {

// An empty path means parent itself. The text is searched below the found node too, so a path may
// name a button whose caption is a child. A missing node gives null, which SetText ignores.
engine::Text* TextAt(engine::Transform* parent, std::string_view path) {
    engine::Transform* t = parent ? (path.empty() ? parent : parent->Find(path)) : nullptr;
    return t ? t->GetGameObject().GetComponentInChildren<engine::Text>(true) : nullptr;
}

void SetText(engine::Transform* parent, std::string_view path, const std::string& text) {
    if (engine::Text* t = TextAt(parent, path)) t->SetText(text);
}

// Unlike TextAt, this needs the image on the named node itself. The node takes the sprite's own
// size.
void SetPicture(engine::Transform* parent, std::string_view path, const std::string& sprite) {
    engine::Transform* t = parent ? parent->Find(path) : nullptr;
    auto* image = t ? t->GetGameObject().GetComponent<engine::Image>() : nullptr;
    if (!image) return;
    image->SetSprite(engine::Resources::Load<engine::Sprite>(sprite));
    image->SetNativeSize();
}

void SetFill(engine::Transform* parent, std::string_view path, float fill) {
    engine::Transform* t = parent ? parent->Find(path) : nullptr;
    // Progress may pass its goal: 12000 of 10000 is 1.2 and is held at 1.
    if (auto* image = t ? t->GetGameObject().GetComponent<engine::Image>() : nullptr)
        image->fillAmount = std::clamp(fill, 0.0f, 1.0f);
}

// Replaces the first match only and returns the text unchanged if there is none, so a translation
// lacking the number is shown as it is.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    if (const auto at = text.find(from); at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Null unless the screen is active in the hierarchy, so callers must test it.
UIWithdraw55* RedeemScreen() {
    UIManager* ui = screens::Ui();
    UIWithdraw55* screen = ui ? ui->GetCom<UIWithdraw55>(EUITYPE::UIWithdraw) : nullptr;
    return screen && screen->GetGameObject().ActiveInHierarchy() ? screen : nullptr;
}

void Tip(const std::string& text) {
    if (UIEffect55* effect = UIEffect55::Find()) effect->ShowStrTip(text);
}

}  // namespace

void UIWithdrawChild55::SetData(const SkinExchange& row) {
    data = row;
    WZOrder::Orders(data.id);  // the game's list exists from the first showing on
}

// [SECTION] refresh

void UIWithdrawChild55::FillSection(engine::Transform* section, int amount, const std::string& need, float fill,
                                    const std::string& progress) {
    // A template may lack a section; nothing is drawn for it then.
    if (!section) return;
    if (engine::Transform* name = section->Find("name"))
        if (auto* label = name->GetGameObject().GetComponent<LocalizationText>()) label->SetKey(data.CNName);
    SetPicture(section, "icon", url + data.moneyImgBig);
    SetText(section, "amount", std::to_string(amount));
    SetText(section, "need", need);
    SetFill(section, "progress/fill", fill);
    SetText(section, "progress/Text", progress);
}

void UIWithdrawChild55::RefreshAll() {
    const GameData* record = App::gameData;
    if (!record) return;
    const auto diamonds = static_cast<float>(record->zuanShi);
    // The goal stands here twice, as the text 10000 and as WZManage::diamond_max in the fill; a
    // new goal has to change both.
    FillSection(tiXianNode.Get(), data.duiRat, "10000", diamonds / WZManage::diamond_max,
                WZManage::GetDiamondStr() + "/10000");
    // Progress counts level + 1: with level 41 and a tiXianLevel of 100 the text is "42/100" and
    // the fill 0.42. The amount is twice duiRat, and RefreshOrede doubles it likewise for rows
    // with isLevel set.
    const int reached = record->level + 1;
    const int step = static_cast<int>(record->tiXianLevel);
    FillSection(tiXianNode_LV.Get(), data.duiRat * 2, std::to_string(step),
                static_cast<float>(reached) / record->tiXianLevel,
                std::to_string(reached) + "/" + std::to_string(step));
    if (tiXianNode_LV) tiXianNode_LV->GetGameObject().SetActive(WZOrder::LevelOrderOpen());
    const std::string diamondsWord = Localization::GetValue("DIAMONDS");
    SetText(coinNode1.Get(), "label", "5 " + diamondsWord);
    SetText(coinNode1.Get(), "cost", "1200000");
    SetText(coinNode2.Get(), "label", "10 " + diamondsWord);
    SetText(coinNode2.Get(), "cost", "2000000");
    RefreshOrede();
    ScheduleRefresh();
}

// hasOpenDelay allows one pending timer at a time. RefreshAll runs on opening and after exchanges,
// and without the flag each run would start another endless chain of refreshes.
void UIWithdrawChild55::ScheduleRefresh() {
    if (hasOpenDelay) return;
    hasOpenDelay = true;
    SetDelay(
        [this] {
            // Cleared before ScheduleRefresh is called again, which would otherwise return at once
            // and end the ticking.
            hasOpenDelay = false;
            RefreshOrede();
            ScheduleRefresh();
        },
        1.0f);
}

// Redraws the whole list: hides all rows, gives each order a row from its state's pool, then
// stacks the shown rows. It also passes each drawn order to WZOrder::Advance, so it does more than
// draw.
void UIWithdrawChild55::RefreshOrede() {
    // Indexed by the number of order.state, so the sequence here has to match the values of
    // OrderEnum.
    std::vector<engine::Ref<engine::Transform>>* pools[] = {&arrRed, &arrYellow, &arrGreen, &arrGray};
    for (auto* pool : pools)
        for (auto& row : *pool)
            if (row) row->GetGameObject().SetActive(false);
    // Rows are handed out anew on each refresh, so the old row-to-order entries no longer hold.
    dicObjOrderData.clear();
    if (!App::gameData) return;
    std::vector<OrderData>& orders = WZOrder::Orders(data.id);
    for (std::size_t i = 0; i < orders.size(); ++i) {
        OrderData& order = orders[i];
        auto& pool = *pools[static_cast<int>(order.state)];
        engine::Transform* row = nullptr;
        // An inactive row counts as free, which works because all were hidden above and each one
        // taken is activated below before the next order looks.
        for (auto& r : pool)
            if (r && !r->GetGameObject().ActiveSelf()) {
                row = r.Get();
                break;
            }
        if (!row) {
            if (pool.empty() || !pool[0]) continue;  // a pool without its template row
            engine::GameObject* clone = engine::Instantiate(pool[0]->GetGameObject(), content.Get());
            row = &clone->GetTransform();
            pool.emplace_back(row);
        }
        // Each row goes in front of those before it, so orders 0, 1, 2 stand as 2, 1, 0. The
        // stacking at the end follows this child order.
        row->SetAsFirstSibling();
        row->GetGameObject().SetActive(true);
        SetPicture(row, "gameImg", tiXianUrl + data.tiXianIcon);
        SetText(row, "money", std::to_string(order.isLevel ? data.duiRat * 2 : data.duiRat));
        SetPicture(row, "money/Image (1)", url + data.moneyImgS);
        // Keeps an index, not a pointer, because a growing vector may move its orders in memory.
        dicObjOrderData[&row->GetGameObject()] = static_cast<int>(i);

        // Copied before Advance gets the order, so the ad check below goes by the state the row
        // was drawn in. A state changed by Advance shows at the next refresh, when the order draws
        // its row from another pool.
        const OrderEnum shown = order.state;
        switch (shown) {
            case OrderEnum::red: {
                SetText(row, "time/time", WZManage::GetLeftTimeStr(order.startTime, WZManage::redOrderTime));
                const int n = WZOrder::RedAdCount(order);
                SetFill(row, "progress/Image", static_cast<float>(n) / WZManage::redOredrNeedAd);
                SetText(row, "progress/Image/Text", std::to_string(n) + "/" + std::to_string(WZManage::redOredrNeedAd));
                break;
            }
            case OrderEnum::yellow: {
                SetText(row, "time/time", WZManage::ChangToTimeStr(WZOrder::YellowLeft(order)));
                // Shows the ads left, not those used: with a maximum of 5 and 2 used it would read
                // "3/5".
                SetText(row, "btnAdSub",
                        std::to_string(WZManage::yellowOredrMaxAd - order.hasAdCount) + "/" +
                            std::to_string(WZManage::yellowOredrMaxAd));
                SetState(row->Find("btnAdSub"), !WZOrder::CanSpeedUp(order), false);
                break;
            }
            case OrderEnum::green: {
                // The whole English sentence is the key, sample number included. The real position
                // replaces 9980 after the lookup, so translations have to keep those digits.
                const std::string text =
                    Localization::GetValue("Your current queue position is:  <color=#00AB02>9980</color>");
                SetText(row, "queue",
                        Replaced(text, "9980", std::to_string(WZManage::GetQueue(order.startTime, order.queueRat))));
                break;
            }
            case OrderEnum::gray:
                break;
        }
        WZOrder::Advance(order);
        if (shown == OrderEnum::yellow)
            if (UIWithdraw55* screen = RedeemScreen(); screen && !screen->hasQingQiuAd) {
                // The flag lives on the screen, so its pages share it, and neither further yellow
                // rows nor the refresh each second announce the ad again.
                screen->hasQingQiuAd = true;
                sdk::SDKManager::OnUIShow(sdk::RewardAdsType::reduceTime);
            }
    }
    // The shown rows stand one below the other from the top of the list, newest first.
    if (!content) return;
    // With a rowSpacing of 100, three rows stand at 0, -100 and -200, and y ends at -300, which
    // makes the list 300 tall.
    float y = 0;
    for (engine::Transform* row : content->Children()) {
        if (!row->GetGameObject().ActiveSelf()) continue;
        glm::vec3 p = row->LocalPosition();
        p.y = y;
        row->SetLocalPosition(p);
        y -= rowSpacing;
    }
    // The list is as tall as its rows, so that its view scrolls over all of them.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(content.Get())) rect->SetSizeDelta({rect->SizeDelta().x, -y});
}

// [SECTION] buttons

OrderData* UIWithdrawChild55::OrderOfRow(engine::GameObject* obj) {
    // Climbs from the pressed control through its parents to the first object recorded as a row.
    // Null if there is none or if the list has become shorter than the recorded index. The pointer
    // leads into the order list, so don't hold it while orders may be added.
    if (!App::gameData) return nullptr;
    for (engine::Transform* t = obj ? &obj->GetTransform() : nullptr; t; t = t->Parent()) {
        const auto it = dicObjOrderData.find(&t->GetGameObject());
        if (it == dicObjOrderData.end()) continue;
        std::vector<OrderData>& orders = WZOrder::Orders(data.id);
        return it->second < static_cast<int>(orders.size()) ? &orders[static_cast<std::size_t>(it->second)] : nullptr;
    }
    return nullptr;
}

// index picks the coin offer, 0 or 1. WZOrder::ChangeCoin decides whether the exchange happens; on
// false only the tip is shown.
void UIWithdrawChild55::ChangeCoin(std::size_t index, engine::Transform* button) {
    if (!App::gameData) return;
    if (!WZOrder::ChangeCoin(index)) {
        Tip(std::string(WZOrder::tipNoCoin));
        return;
    }
    // Page and balances are redrawn before the effect is looked up, so they are right even when no
    // effect layer exists.
    RefreshAll();
    if (UIWithdraw55* screen = RedeemScreen()) screen->RefreshJinBi();
    UIEffect55* effect = UIEffect55::Find();
    if (!effect) return;
    // The flight starts 70 above the button, or above the page's own position if no button was
    // passed.
    glm::vec3 from = button ? button->Position() : GetTransform().Position();
    from.y += 70;
    effect->AddZuanShiEffect(from, WZManage::coinChangeDiamondGet.at(index));
}

void UIWithdrawChild55::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    if (btnTag == "btnChange") {
        if (!App::gameData) return;
        if (!WZOrder::CheckDiamondOrder()) {
            Tip(std::string(WZOrder::tipNoDiamond));
            return;
        }
        // The flag after the row tells the two requests apart: false from the diamond section,
        // true from the level section.
        if (UIManager* ui = screens::Ui()) ui->OpenUI(EUITYPE::UIEnterID, {data, false});
        return;
    }
    if (btnTag == "btnChangeLV") {
        if (!App::gameData) return;
        if (!WZOrder::CheckLevelOrder()) {
            // The tip is translated before its number is swapped, since the lookup needs the
            // unchanged key.
            Tip(Replaced(Localization::GetValue(std::string(WZOrder::tipNoLevel)), "300", "100"));
            return;
        }
        if (UIManager* ui = screens::Ui()) ui->OpenUI(EUITYPE::UIEnterID, {data, true});
        return;
    }
    if (btnTag == "btnChangeCoin1" || btnTag == "btnChangeCoin2") {
        ChangeCoin(btnTag == "btnChangeCoin1" ? 0 : 1, obj ? &obj->GetTransform() : nullptr);
        return;
    }
    if (btnTag == "btnAdSub") {
        OrderData* order = OrderOfRow(obj);
        // Checked again on the press, because the row's look can be up to a second old.
        if (!order || !WZOrder::CanSpeedUp(*order)) return;
        const int index = dicObjOrderData[&obj->GetTransform().GetGameObject()];
        // The ad reports back later, when the page may be gone. The page is therefore held as a
        // Ref and tested, and the game's id is copied; only the redraw needs the page.
        sdk::SDKManager::OnAdClick(sdk::RewardAdsType::reduceTime,
                                   [self = engine::Ref<UIWithdrawChild55>(this), id = data.id, index] {
                                       if (!App::gameData) return;
                                       std::vector<OrderData>& orders = WZOrder::Orders(id);
                                       if (index < static_cast<int>(orders.size()))
                                           WZOrder::SpeedUp(orders[static_cast<std::size_t>(index)]);
                                       if (self) self->RefreshOrede();
                                       sdk::SDKManager::OnUIShow(sdk::RewardAdsType::reduceTime);
                                   });
        return;
    }
    // Test controls on the rows.
    if (btnTag == "addRedTime" || btnTag == "addYellowTime" || btnTag == "addGreenTime" || btnTag == "addRedAdCount") {
        OrderData* order = OrderOfRow(obj);
        if (!order) return;
        if (btnTag == "addGreenTime")
            order->startTime -= 10;
        else if (btnTag == "addRedAdCount")
            order->hasAdCount -= 5;
        else
            order->hasTime += 18000;
        RefreshOrede();
        return;
    }
    BaseUI::MyClick(btnTag, obj);
}

void UIWithdrawChild55::Fields(engine::FieldVisitor& v) {
    BaseUI::Fields(v);
    // The first entry of each pool is also the original that RefreshOrede clones, so a pool left
    // empty on the template shows no orders of its state.
    v("arrRed", arrRed);
    v("arrYellow", arrYellow);
    v("arrGreen", arrGreen);
    v("arrGray", arrGray);
    v("content", content);
    v("tiXianNode", tiXianNode);
    v("tiXianNode_LV", tiXianNode_LV);
    v("btnChangeCoin1", btnChangeCoin1);
    v("btnChangeCoin2", btnChangeCoin2);
    v("coinNode1", coinNode1);
    v("coinNode2", coinNode2);
}

void UIWithdrawChild55::Register() { engine::ComponentRegistry::Register<UIWithdrawChild55>("UIWithdrawChild55"); }
