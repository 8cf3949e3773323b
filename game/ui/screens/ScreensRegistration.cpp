/*
 * Runs the static Register of the screen classes, one after another, so that their components and
 * methods are known by name. TestUi55::Register shows the pattern: it enters the class under its
 * string key and then the method TexLanguage. The function holds no state and checks no result.
 */
#include "ui/UiRegistration.h"

#include "ui/screens/TestUi55.h"
#include "ui/screens/UIAgree55.h"
#include "ui/screens/UIBonus55.h"
#include "ui/screens/UIChooseGame55.h"
#include "ui/screens/UICongrats55.h"
#include "ui/screens/UIDiamond55.h"
#include "ui/screens/UIDiamondMore55.h"
#include "ui/screens/UIMorePieces55.h"
#include "ui/screens/UISkinExchange55.h"
#include "ui/screens/UISkinExchangeChild55.h"
#include "ui/screens/UIEffect55.h"
#include "ui/screens/UIFiveStar55.h"
#include "ui/screens/UIGame55.h"
#include "ui/screens/UIGameTop55.h"
#include "ui/screens/UIGift255.h"
#include "ui/screens/UIGuide55.h"
#include "ui/screens/UIGuideNiao55.h"
#include "ui/screens/UIInstructions55.h"
#include "ui/screens/UILoading55.h"
#include "ui/screens/UIMain55.h"
#include "ui/screens/UISet55.h"
#include "ui/screens/UISkinRules55.h"
#include "ui/screens/UIWithdraw55.h"
#include "ui/screens/UIWithdrawChild55.h"
#include "ui/screens/UIEnterID55.h"
#include "ui/screens/UIOrderTip55.h"
#include "ui/screens/UITest55.h"

namespace game {

// A new screen needs both its include above and a call here; with the include alone it compiles
// but its Register is not run from this list.
void RegisterScreens() {
    UILoading55::Register();
    UIAgree55::Register();
    UIGame55::Register();
    UIMain55::Register();
    UISet55::Register();
    UIEffect55::Register();
    UIBonus55::Register();
    UICongrats55::Register();
    UIDiamond55::Register();
    UIChooseGame55::Register();
    UIDiamondMore55::Register();
    UIMorePieces55::Register();
    UISkinExchange55::Register();
    // Child classes have a call of their own beside the screen they are named after, here and for
    // UIWithdrawChild55 below.
    UISkinExchangeChild55::Register();
    UIFiveStar55::Register();
    UIGift255::Register();
    UIGuide55::Register();
    UIGuideNiao55::Register();
    UIGameTop55::Register();
    // The test panel is registered like the rest, although no manager opens it.
    TestUi55::Register();
    UITest55::Register();
    UIInstructions55::Register();
    UISkinRules55::Register();
    UIWithdraw55::Register();
    UIWithdrawChild55::Register();
    UIEnterID55::Register();
    UIOrderTip55::Register();
}

}  // namespace game
