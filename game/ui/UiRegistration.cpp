/*
 * Ties component classes to the string keys of the component registry, then lets BaseUI and
 * UiAutomation add entries of their own. The key is a literal apart from the C++ type, so renaming
 * a class does not rename its key. The screens are not entered here: RegisterScreens does that in
 * a separate call.
 */
#include "ui/UiRegistration.h"

#include "engine/ComponentRegistry.h"
#include "ui/BaseUI.h"
#include "ui/UIManager.h"
#include "ui/UIRoot.h"
#include "ui/UiAutomation.h"
#include "ui/screens/AdStandIn55.h"
#include "ui/widgets/ChangeImgTool55.h"
#include "ui/widgets/CircleText.h"
#include "ui/widgets/ImgNumberTool55.h"
#include "ui/widgets/ScrollTool55.h"
#include "ui/widgets/ShiPei155.h"
#include "ui/widgets/ShiPei55.h"
#include "ui/widgets/TextVerticalGradientThreeColor55.h"
#include "ui/widgets/TextVerticalGradientTwoColor55.h"
#include "ui/widgets/fps55.h"
#include "ui/widgets/skinChildOne55.h"

namespace game {

void RegisterUi() {
    using engine::ComponentRegistry;
    // The manager wakes before the scene root, which opens the first screens when it wakes.
    ComponentRegistry::Register<UIManager>("UIManager", -200);
    // No order is passed, so the root takes the registry's default, which has to stay later than
    // the manager's -200.
    ComponentRegistry::Register<UIRoot>("UIRoot");
    ComponentRegistry::Register<ShiPei55>("ShiPei55");
    ComponentRegistry::Register<ShiPei155>("ShiPei155");
    ComponentRegistry::Register<TextVerticalGradientTwoColor55>("TextVerticalGradientTwoColor55");
    ComponentRegistry::Register<TextVerticalGradientThreeColor55>("TextVerticalGradientThreeColor55");
    ComponentRegistry::Register<CircleText>("CircleText");
    ComponentRegistry::Register<ScrollTool55>("ScrollTool55");
    ComponentRegistry::Register<skinChildOne55>("skinChildOne55");
    ComponentRegistry::Register<ImgNumberTool55>("ImgNumberTool55");
    ComponentRegistry::Register<ChangeImgTool55>("ChangeImgTool55");
    ComponentRegistry::Register<fps55>("fps55");
    // The desktop's ad stand-in, built from its own template over every screen.
    ComponentRegistry::Register<AdStandIn55>("AdStandIn55");
    // The last two calls add named methods and script actions rather than component classes.
    BaseUI::RegisterMethods();
    UiAutomation::Register();
}

}  // namespace game
