#include "core/CoreRegistration.h"

#include "core/App.h"
#include "core/LocalManage.h"
#include "engine/Automation.h"

namespace game {

void RegisterCore() {
    // The record as it would be stored now; {} before the hub exists.
    engine::automation::SetDumpProvider("record", []() -> nlohmann::json {
        if (!App::LocalManage) return nlohmann::json::object();
        return nlohmann::json::parse(LocalManage::ToText(App::LocalManage->gameData));
    });
}

}  // namespace game
