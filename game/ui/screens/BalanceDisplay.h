#pragma once
// BalanceDisplay: a screen that shows the coin and diamond balances (the redeem screen and the
// top bar). GameScreenLinks finds it through UIManager::GetCom<BalanceDisplay> when the economy
// says the balances changed, and the effect layer asks it where diamond flights land.

namespace engine {
class Transform;
}

class BalanceDisplay {
public:
    virtual ~BalanceDisplay() = default;
    // Shows `jinBi` as an integer and the diamond balance with its decimals.
    virtual void RefreshJinBi() = 0;
    // Where diamond flights land on this screen: its child 0 is the icon the pieces fly to,
    // its first text below is the counter. Null when the screen has no such place.
    virtual engine::Transform* ZuanShiTarget() { return nullptr; }
};
