/*
 * Charges the player for redeeming and moves each order from red through yellow to green, or to
 * gray once it expires. Balance, level step and order lists share one player record, and the
 * labels are refreshed after a payment. The order's hasAdCount changes meaning with its state, so
 * a transition resets it together with the times.
 */
#include "economy/WZOrder.h"

#include <algorithm>
#include <string>

#include "core/App.h"
#include "economy/WZManage.h"
#include "engine/Clock.h"

namespace {

GameData& Record() { return *App::gameData; }

bool HasSent(const std::string& name) {
    const auto& sent = Record().hasSendEvent;
    return std::find(sent.begin(), sent.end(), name) != sent.end();
}

// "c_redeem" of a redeem button: kind 1 diamond order, 2 first coin offer, 3 level order;
// result 1 refused, 2 accepted.
bool Redeem(int kind, bool accepted) {
    WZManage::SendEvent("c_redeem", static_cast<float>(kind), accepted ? 2.0f : 1.0f);
    return accepted;
}

}  // namespace

// [SECTION] redeem buttons

bool WZOrder::CheckDiamondOrder() { return Redeem(1, Record().zuanShi >= WZManage::diamond_max); }

bool WZOrder::CheckLevelOrder() {
    return Redeem(3, static_cast<float>(Record().level) + 1 >= WZManage::diamond_maxLevel);
}

// tiXianLevel doubles as the once-only mark: at 100 the order is open, and MakeOrder's step to 200
// closes it.
bool WZOrder::LevelOrderOpen() { return Record().tiXianLevel == WZManage::diamond_maxLevel; }

bool WZOrder::ChangeCoin(std::size_t index) {
    const float cost = WZManage::coinChangeDiamondCost.at(index);
    const bool accepted = Record().jinBi >= cost;
    if (accepted) {
        Record().jinBi -= cost;
        WZManage::RefreshAllDiamondStr();
    }
    if (index == 0) Redeem(2, accepted);
    return accepted;
}

// [SECTION] making an order

bool WZOrder::MakeOrder(int gameId, bool isLevel) {
    // Both branches check before they pay, so a refusal leaves the record untouched. With 10250
    // diamonds one order is made and 250 stay, too few for a second.
    GameData& data = Record();
    if (isLevel) {
        if (!LevelOrderOpen()) return false;
        data.tiXianLevel += WZManage::diamond_maxLevel;
    } else {
        if (data.zuanShi < WZManage::diamond_max) return false;
        data.zuanShi -= WZManage::diamond_max;
        data.diamondBaoLiuCount = 0;
    }
    WZManage::RefreshAllDiamondStr();
    OrderData order;
    order.hasAdCount = WZManage::GetAllAdCount();
    order.startTime = engine::Clock::NowOADate();
    order.state = OrderEnum::red;
    order.hasTime = 0;
    order.isLevel = isLevel;
    // Appending may move the list's orders in memory, so references to them taken earlier must not
    // be used afterwards.
    Orders(gameId).push_back(order);
    if (isLevel)
        WZManage::SendEventOnece("gb12_lvcash");
    else
        WZManage::SendEventOnece(HasSent("gb08_cash11") ? "gb10_cash21" : "gb08_cash11");
    return true;
}

// [SECTION] states

std::vector<OrderData>& WZOrder::Orders(int gameId) { return Record().dicGameOrderData[gameId]; }

// While red, hasAdCount is the ad total at creation: an order made at total 120 has 30 ads once
// the total is 150.
int WZOrder::RedAdCount(const OrderData& order) { return WZManage::GetAllAdCount() - order.hasAdCount; }

double WZOrder::YellowLeft(const OrderData& order) {
    // Twenty speed-up ads take 20 * 3600 = 72000 of the 86400 seconds and leave 14400 to wait.
    return static_cast<double>(WZManage::yellowOrderTime) - static_cast<double>(order.hasTime);
}

bool WZOrder::CanSpeedUp(const OrderData& order) {
    return order.state == OrderEnum::yellow && order.hasAdCount < WZManage::yellowOredrMaxAd;
}

OrderEnum WZOrder::Advance(OrderData& order) {
    const OrderEnum shown = order.state;
    switch (order.state) {
        case OrderEnum::red:
            // Ads are tested before age, so an order with 50 ads turns yellow even when its day
            // has already run out.
            if (RedAdCount(order) >= WZManage::redOredrNeedAd) {
                order.state = OrderEnum::yellow;
                // The field now counts speed-up ads from zero; a kept red baseline would eat into
                // the limit of 20.
                order.hasAdCount = 0;
                order.startTime = engine::Clock::NowOADate();
                order.hasTime = 0;
            } else if (WZManage::CheckOrderTimeOver(order.startTime, WZManage::redOrderTime)) {
                order.state = OrderEnum::gray;
                order.hasAdCount = 0;
                order.startTime = 0;
                order.hasTime = 0;
            }
            WZManage::SendEventOnece("gb08_cash12");
            break;
        case OrderEnum::yellow:
            if (YellowLeft(order) <= 0) {
                order.state = OrderEnum::green;
                order.hasAdCount = 0;
                order.startTime = engine::Clock::NowOADate();
                order.queueRat = WZManage::GetQueueRat();
                order.hasTime = 0;
            }
            WZManage::SendEventOnece("gb08_cash13");
            break;
        case OrderEnum::green:
            WZManage::SendEventOnece("gb08_cash14");
            break;
        case OrderEnum::gray:
            break;
    }
    return shown;
}

bool WZOrder::SpeedUp(OrderData& order) {
    if (!CanSpeedUp(order)) return false;
    order.hasTime += WZManage::yellowOrderSubTion;
    order.hasAdCount += 1;
    return true;
}
