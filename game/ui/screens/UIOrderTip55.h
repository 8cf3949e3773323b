#pragma once
// UIOrderTip55: the confirmation of a redeem order: what it pays, how long it waits and how
// many videos activate it. "btnOk" makes the order (WZOrder::MakeOrder) and refreshes the
// redeem page; "btnClose" closes without one. Parameters: [SkinExchange row, bool isLevel].

#include <string>

#include "economy/UIConfigData.h"
#include "engine/Object.h"
#include "ui/UIBaseAni55.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class UIOrderTip55 : public UIBaseAni55 {
public:
    // ---- set on the template
    engine::Ref<engine::Image> moneyIcon, gameImg;
    engine::Ref<engine::Text> willGetText, orderTime, ordetTip;
    // ---- state
    std::string url = "UIRes/WZRes/money/";
    std::string tiXianUrl = "UIRes/WZRes/tiXian/";
    SkinExchange data;
    bool isLevel = false;

    void Init(const std::vector<std::any>& param) override;
    void OnEnter() override;

    void Fields(engine::FieldVisitor& v) override;
    static void Register();

protected:
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;
};
