#pragma once
// UICongrats55: the reward of one chest: a level's coins and diamonds and, per chosen game, a
// card of skin pieces. The pieces are credited when the screen opens; the coins and diamonds
// fly to the top bar when the player claims them (coins, then diamonds, then the cards), and
// then the screen runs its closing action and closes.
//
// A card has the frames "Type/jinse" (grade S), "Type/zise" (A) and "Type/lanse" (others)
// and its count at "count/Text"; a fly item has a child "count" that pops in once it lands.
// Fly item 0 is the coins, item 1 the diamonds.

#include <any>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Object.h"
#include "ui/UIBaseAni55.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

class UICongrats55 : public UIBaseAni55 {
public:
    // ---- set on the template
    engine::Ref<engine::Text> jinBiText;
    engine::Ref<engine::Text> zuanShiText;
    std::vector<engine::Ref<engine::Transform>> arrCard;     // one per chosen game, at most three
    std::vector<engine::Ref<engine::Transform>> arrFlyNode;  // 0 coins, 1 diamonds
    engine::Ref<engine::Transform> flyFromP;                 // where the items fly in from
    engine::Ref<engine::Transform> btnClaim;
    // ---- state
    std::function<void()> closCb;  // run once the rewards are credited, before the screen closes
    float addJinBi = 100;          // until computed
    float addZuanShi = 0;
    std::string skinUrl = "UIRes/WZRes/pieces/";

    // param[0], when it is a std::function<void()>, becomes closCb.
    void Init(const std::vector<std::any>& param) override;
    void OnEnter() override;

    void Fields(engine::FieldVisitor& v) override;
    static void Register();

protected:
    // "btnClaim": the flights, then closCb, then the closing.
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;

private:
    void DrawCards();
    void FlyIn();
    bool hasClaim = false;
};
