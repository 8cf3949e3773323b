#include "Registration.h"

#include "engine/ComponentRegistry.h"
#include "ui/BaseUI.h"
#include "ui/UIManager.h"
#include "ui/UIRoot.h"
#include "ui/UiAutomation.h"

namespace game {

void RegisterUi() {
    // The manager wakes before the scene root, which opens the first screens when it wakes.
    engine::ComponentRegistry::Register<UIManager>("UIManager", -200);
    engine::ComponentRegistry::Register<UIRoot>("UIRoot");
    BaseUI::RegisterMethods();
    UiAutomation::Register();
}

}  // namespace game
