#include "Registration.h"

#include "core/App.h"
#include "core/BaseScene.h"
#include "core/LocalManage.h"
#include "engine/Automation.h"
#include "engine/ComponentRegistry.h"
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

void RegisterCore() {
    using engine::ComponentRegistry;
    // The scene root wakes right after the screen manager (-200) and before everything else.
    ComponentRegistry::Register<BaseScene>("BaseScene", -100);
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

    // The record as it would be stored now; {} before the hub exists.
    engine::automation::SetDumpProvider("record", []() -> nlohmann::json {
        if (!App::LocalManage) return nlohmann::json::object();
        return nlohmann::json::parse(LocalManage::ToText(App::LocalManage->gameData));
    });
}

}  // namespace game
