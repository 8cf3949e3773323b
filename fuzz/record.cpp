// The player's saved record as the game loads it when the hub is built: the stored text under
// "LocalData" read by LocalManage. A text that is not a record is set aside, unchanged, under
// the damaged key; whatever record the game then plays with saves as a text that reads back
// the same.

#include <string>

#include <nlohmann/json.hpp>

#include "FuzzDriver.h"
#include "core/LocalManage.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::Runtime* const runtime = [] {
        engine::Log::SetEchoToStderr(false);
        return new engine::Runtime();  // preferences in memory only
    }();
    (void)runtime;
    const std::string text(fuzz::AsText(data, size));
    engine::Prefs::DeleteAll();
    engine::Prefs::SetString(LocalManage::kKey, text);

    bool readable = true;
    try {
        (void)LocalManage::FromText(text);
    } catch (const nlohmann::json::exception&) {
        readable = false;
    }

    const LocalManage local;
    const std::string stored = LocalManage::ToText(local.gameData);
    // A text set aside is kept byte for byte; one that is not a record at all is always set aside.
    const bool setAside = engine::Prefs::HasKey("LocalData.damaged");
    if (setAside)
        fuzz::Require(engine::Prefs::GetString("LocalData.damaged") == text, "a record set aside is kept unchanged");
    else
        fuzz::Require(readable, "an unreadable record is set aside");
    // What the game saves must load again as the same record.
    std::string again;
    try {
        again = LocalManage::ToText(LocalManage::FromText(stored));
    } catch (const nlohmann::json::exception& e) {
        fuzz::Fail("a saved record does not read back", stored + " (" + e.what() + ")");
    }
    fuzz::Require(again == stored, "a saved record reads back the same", stored + " / " + again);
    return 0;
}
