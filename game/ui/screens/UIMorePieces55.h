#pragma once
// UIMorePieces55: the extra-pieces popup of a skin card. It offers one drop of the skin's
// pieces for a rewarded ad: the title grows in, the grade's effect shows, the piece picture
// and its amount unfold. After a watched ad the skin's daily ad count and cool-down start
// are recorded and the pieces credited; the popup closes and then runs the card's action.
// Closing without the ad gives nothing.

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "economy/UIConfigData.h"
#include "engine/Object.h"
#include "ui/UIBaseAni55.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

class UIMorePieces55 : public UIBaseAni55 {
public:
    const std::string skinUrl = "UIRes/WZRes/pieces/";

    float willGet = 0.0f;    // the pieces on offer
    SkinExchangeChild data;  // the skin's row; empty title when the parameters named none

    // ---- set on the template
    engine::Ref<engine::Transform> titleTra;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> antiTitleText;
    engine::Ref<engine::Transform> confirmBtn;
    engine::Ref<engine::Transform> cancelBtn;
    std::vector<engine::Ref<engine::GameObject>> turnEffect;  // for grades S, A and B
    engine::Ref<engine::Image> ShowImg;                       // the piece picture
    engine::Ref<engine::Transform> debrisTra;
    engine::Ref<engine::Text> debrisText;

    // [skin title (string), action after a claim (std::function<void()>)].
    void Init(const std::vector<std::any>& param) override;
    // The popup opening, then the entrance of title, effect, button and pieces.
    void OnEnter() override;

    void Fields(engine::FieldVisitor& v) override;
    static void Register();

protected:
    // "btnClaim" (after a rewarded ad), "btnClose".
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;

private:
    void Entrance();
    void Claimed();

    std::function<void()> closeCb;
    bool _leaving = false;
};
