#pragma once
// BalanceDisplay: a screen that shows the coin and diamond balances (the redeem screen and the
// top bar). GameScreenLinks finds it through UIManager::GetCom<BalanceDisplay> when the economy
// says the balances changed.

class BalanceDisplay {
public:
    virtual ~BalanceDisplay() = default;
    // Shows `jinBi` as an integer and the diamond balance with its decimals.
    virtual void RefreshJinBi() = 0;
};
