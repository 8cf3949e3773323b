/*
 * Takes a redeem row and a flag from the opener, shows that row's game picture, and passes both on
 * to the order confirmation. Init fills data and isLevel, OnEnter builds the sprite path from
 * data, so Init has to come first, and MyClick hands over copies when the popup closes.
 */
#include "ui/screens/UIEnterID55.h"

#include "engine/ComponentRegistry.h"
#include "engine/Fields.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "ui/screens/ScreenServices.h"
#include "ui/screens/UIEffect55.h"

void UIEnterID55::Init(const std::vector<std::any>& param) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so an absent
    // or wrongly typed parameter leaves the default in place.
    if (param.size() > 0)
        if (const auto* row = std::any_cast<SkinExchange>(&param[0])) data = *row;
    if (param.size() > 1)
        if (const auto* level = std::any_cast<bool>(&param[1])) isLevel = *level;
}

void UIEnterID55::OnEnter() {
    UIBaseAni55::OnEnter();
    if (gameImage) gameImage->SetSprite(engine::Resources::Load<engine::Sprite>(url + data.chooseGameImg));
}

void UIEnterID55::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    if (btnTag == "btnSubmit") {
        if (!input || input->GetText().empty()) {
            if (UIEffect55* effect = UIEffect55::Find()) effect->ShowStrTip("Please enter your Player ID");
            return;
        }
        // The values are captured by copy, so the callback needs nothing from this popup by the
        // time it runs.
        CloseAni([row = data, level = isLevel] {
            if (UIManager* ui = screens::Ui()) ui->OpenUI(EUITYPE::UIOrderTip, {row, level});
        });
        return;
    }
    if (btnTag == "btnClose") {
        CloseAni(nullptr);
        return;
    }
    UIBaseAni55::MyClick(btnTag, obj);
}

void UIEnterID55::Fields(engine::FieldVisitor& v) {
    UIBaseAni55::Fields(v);
    v("input", input);
    v("gameImage", gameImage);
}

void UIEnterID55::Register() { engine::ComponentRegistry::Register<UIEnterID55>("UIEnterID55"); }
