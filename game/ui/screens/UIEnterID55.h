#pragma once
// UIEnterID55: the player-ID popup before a redeem order. The typed ID is only checked for
// presence, never stored or sent; submitting opens the order confirmation (UIOrderTip).
// Parameters: [SkinExchange row, bool isLevel].

#include <string>

#include "economy/UIConfigData.h"
#include "engine/Object.h"
#include "ui/UIBaseAni55.h"

namespace engine {
class Image;
class InputField;
}  // namespace engine

class UIEnterID55 : public UIBaseAni55 {
public:
    // ---- set on the template
    engine::Ref<engine::InputField> input;
    engine::Ref<engine::Image> gameImage;
    // ---- state
    std::string url = "UIRes/WZRes/UiChooseGame/";
    SkinExchange data;
    bool isLevel = false;

    void Init(const std::vector<std::any>& param) override;
    void OnEnter() override;

    void Fields(engine::FieldVisitor& v) override;
    static void Register();

protected:
    // "btnSubmit" with an empty field shows a tip, else closes and opens the confirmation;
    // "btnClose" closes.
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;
};
