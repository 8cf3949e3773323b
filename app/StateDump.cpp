/*
 * Assembles the state dump as one JSON tree, six members from the engine's automation layer and
 * the seventh from the log, then writes it out as indented text.
 */
#include "StateDump.h"

#include "engine/Automation.h"
#include "engine/FileWrite.h"
#include "engine/Log.h"

namespace boxpaint::app {

nlohmann::ordered_json BuildStateDump() {
    using engine::automation::DumpMember;
    using nlohmann::json;
    // This JSON type keeps insertion order, so the order of the assignments below is the order of
    // the members in the file.
    nlohmann::ordered_json dump;
    // The second argument is the empty value, object or array, that stands in when nothing
    // provides the member.
    dump["record"] = DumpMember("record", json::object());
    dump["level"] = DumpMember("level", json::object());
    dump["screens"] = DumpMember("screens", json::object());
    dump["sounds"] = DumpMember("sounds", json::array());
    dump["events"] = DumpMember("events", json::array());
    dump["ads"] = DumpMember("ads", json::array());
    nlohmann::ordered_json log;
    log["errors"] = engine::Log::ErrorCount();
    log["warnings"] = engine::Log::WarningCount();
    log["last"] = engine::Log::LastLines();
    dump["log"] = std::move(log);
    return dump;
}

bool WriteStateDump(const std::filesystem::path& file) {
    const std::string text = BuildStateDump().dump(2) + "\n";
    // Only into a folder that exists (checked at start): a dump creates no folders.
    if (const auto failure = engine::WriteFileAtomically(file, text)) {
        engine::Log::Error("dump: ", failure->Message());
        return false;
    }
    return true;
}

}  // namespace boxpaint::app
