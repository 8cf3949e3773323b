/*
 * Fills the popup's text from kTextKey on entering and handles the contact and close buttons
 * itself, leaving other tags to UIBaseAni55.
 */
#include "ui/screens/UIInstructions55.h"

#include "engine/ComponentRegistry.h"
#include "engine/Fields.h"
#include "sdk/SDKManager.h"
#include "ui/screens/InfoText.h"

void UIInstructions55::OnEnter() {
    UIBaseAni55::OnEnter();
    screens::ShowInfoText(contentText.Get(), kTextKey);
}

void UIInstructions55::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    if (btnTag == "btnContactUs") {
        sdk::SDKManager::Jump2Email("");
    } else if (btnTag == "btnClose") {
        CloseAni(nullptr);
    } else {
        UIBaseAni55::MyClick(btnTag, obj);
    }
}

void UIInstructions55::Fields(engine::FieldVisitor& v) {
    UIBaseAni55::Fields(v);
    // The base's fields are visited first; this string is the key under which the visitor meets
    // contentText.
    v("contentText", contentText);
}

void UIInstructions55::Register() { engine::ComponentRegistry::Register<UIInstructions55>("UIInstructions55"); }
