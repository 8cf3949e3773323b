#pragma once
// EconomyScreens: what the economy rules tell the screens above them. The screen layer
// implements it and the composition root sets WZManage::screens; while it is unset the rules
// tell nobody.

class EconomyScreens {
public:
    virtual ~EconomyScreens() = default;
    // The economy switch has reported: the game screen shows or hides its economy parts.
    virtual void RefreshWz() = 0;
    // The coin or diamond balance changed: the redeem screen and the top bar re-text them.
    virtual void RefreshAllDiamondStr() = 0;
    // The economy switch went off: the flying gift ends, with its popup and hint.
    virtual void CloseGift() = 0;
};
