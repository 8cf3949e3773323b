#pragma once
// WZOrder: the rules of the redeem orders, as static members. It checks and pays for the
// redeem buttons (the diamond order, the level order, the two coin offers), makes an order
// once the player confirmed it, and moves each order through its states: red waits for ads
// counted since it was made, yellow counts play time and ads down, green stands in the queue,
// gray has expired. States move only when a redeem page refreshes its orders (Advance), on
// the engine clock. Orders live in the player record (App::gameData->dicGameOrderData).
// The tips are localization keys; the screens show them.

#include <cstddef>
#include <string_view>
#include <vector>

#include "core/GameData.h"

class WZOrder {
public:
    // ---- tips of refused buttons
    static constexpr std::string_view tipNoDiamond =
        "Not enough diamonds to redeem this pack, please check your balance.";
    static constexpr std::string_view tipNoLevel = "You need to complete Lv.300";  // "300" is replaced
    static constexpr std::string_view tipNoCoin = "Not enough coins to exchange the diamonds.";

    // ---- redeem buttons; each refusal or acceptance sends its "c_redeem"
    // The diamond order needs the whole order's diamonds.
    static bool CheckDiamondOrder();
    // The level order needs the level step reached (0-based level 99 for the first).
    static bool CheckLevelOrder();
    // The level order can be made once: its section shows only until it was made.
    static bool LevelOrderOpen();
    // Coin offer `index` (0 or 1): false when the coins do not reach its price; otherwise
    // the price is paid and the caller flies coinChangeDiamondGet[index] diamonds, which
    // credits them. Only the first offer sends "c_redeem".
    static bool ChangeCoin(std::size_t index);

    // ---- making an order (the confirmation's OK)
    // Pays (the level step or the order's diamonds), appends a red order to game `gameId`
    // and sends its once-only event. A level order when the level order is no longer open,
    // or a diamond order without the diamonds, is refused and makes nothing.
    static bool MakeOrder(int gameId, bool isLevel);

    // ---- states
    // The list of game `gameId`, created empty when missing.
    static std::vector<OrderData>& Orders(int gameId);
    // Ads counted for a red order: the ad layer's totals less its baseline.
    static int RedAdCount(const OrderData& order);
    // Seconds a yellow order still waits.
    static double YellowLeft(const OrderData& order);
    // Whether a yellow order can take another ad today.
    static bool CanSpeedUp(const OrderData& order);
    // Applies the transition due for `order` and sends its state's once-only event. Returns
    // the state the row shows this time: a change shows from the next refresh on.
    static OrderEnum Advance(OrderData& order);
    // A watched speed-up ad on a yellow order: an hour off and one ad of today's counted.
    // False, changing nothing, when the order cannot take it.
    static bool SpeedUp(OrderData& order);
};
