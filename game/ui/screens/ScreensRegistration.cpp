#include "ui/UiRegistration.h"

#include "ui/screens/TestUi55.h"
#include "ui/screens/UIAgree55.h"
#include "ui/screens/UIEffect55.h"
#include "ui/screens/UIGame55.h"
#include "ui/screens/UIInstructions55.h"
#include "ui/screens/UILoading55.h"
#include "ui/screens/UIMain55.h"
#include "ui/screens/UISet55.h"
#include "ui/screens/UISkinRules55.h"
#include "ui/screens/UITest55.h"

namespace game {

void RegisterScreens() {
    UILoading55::Register();
    UIAgree55::Register();
    UIGame55::Register();
    UIMain55::Register();
    UISet55::Register();
    UIEffect55::Register();
    TestUi55::Register();
    UITest55::Register();
    UIInstructions55::Register();
    UISkinRules55::Register();
}

}  // namespace game
