/*
 * Fills the popup's body once the base opening has run, and handles its close button itself while
 * passing other tags to the base.
 */
#include "ui/screens/UISkinRules55.h"

#include "engine/ComponentRegistry.h"
#include "engine/Fields.h"
#include "ui/screens/InfoText.h"

void UISkinRules55::OnEnter() {
    UIBaseAni55::OnEnter();
    // kTextKey is handed over as a key, so changing its wording also changes what is looked up.
    screens::ShowInfoText(contentText.Get(), kTextKey);
}

void UISkinRules55::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    if (btnTag == "btnClose") {
        CloseAni(nullptr);
    } else {
        UIBaseAni55::MyClick(btnTag, obj);
    }
}

void UISkinRules55::Fields(engine::FieldVisitor& v) {
    UIBaseAni55::Fields(v);
    v("contentText", contentText);
}

void UISkinRules55::Register() { engine::ComponentRegistry::Register<UISkinRules55>("UISkinRules55"); }
