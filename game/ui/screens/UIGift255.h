#pragma once
// UIGift255: the gift popup the flying gift opens. It offers diamonds (GetGiftDiamond): free
// for the first two gifts of the player's life ("btnClaim"), then for a rewarded video
// ("btnAdClaim", with the decline button "btnClose"). The diamonds are credited by the
// effect layer's flight from zuanShiP, and the popup closes when the flight has ended. The
// gift box waits 0.8 s, then plays "lihe" once and "lihe2" in a loop.

#include <string>

#include "engine/Object.h"
#include "ui/UIBaseAni55.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
class Text;
class Transform;
}  // namespace engine

class UIGift255 : public UIBaseAni55 {
public:
    // ---- set on the template
    engine::Ref<engine::Text> willGetText;            // "+" and the offer
    engine::Ref<engine::SkeletonAnimation> baoXiang;  // the gift box
    engine::Ref<engine::Transform> zuanShiP;          // where the diamonds fly from
    engine::Ref<engine::Transform> countNode;         // the offer's node, grown in after 2 s
    engine::Ref<engine::GameObject> btnAdClaim;
    engine::Ref<engine::GameObject> btnClaim;
    // ---- state
    float willGet = 0.0f;  // the diamonds offered

    // The offer as the popup shows it: "+" and the amount in the default number format.
    static std::string OfferText(float amount);
    // Ends the flying gift wherever it is: hides the bird and closes the gift popup and the
    // bird hint without a reward (victory, the economy switched off).
    static void CloseFlyingGift();

    void OnEnter() override;
    // Closes without a reward (once; later calls do nothing).
    void Decline();
    void Fields(engine::FieldVisitor& v) override;
    static void Register();

protected:
    // "btnClaim" free claim, "btnAdClaim" claim through a rewarded video, "btnClose" decline.
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;

private:
    // Flies the offer in and closes when it has arrived.
    void Claim();
    bool m_closing = false;
};
