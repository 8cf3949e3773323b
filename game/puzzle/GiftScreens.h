#pragma once
// GiftScreens: the screens the flying gift opens, the gift popup and the bird hint. The
// screen layer implements it and the composition root sets NiaoGift55::screens; while it is
// unset a tapped bird only flies off and the hint is not shown.

namespace engine {
class Transform;
}

class GiftScreens {
public:
    virtual ~GiftScreens() = default;
    // Opens the gift popup (UIGift2).
    virtual void OpenGift() = 0;
    // Opens the bird hint (UIGuideNiao), whose hand follows the first child of `pivot`.
    virtual void OpenGiftGuide(engine::Transform& pivot) = 0;
};
