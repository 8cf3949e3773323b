#pragma once
// The state dump of the automation interface: one JSON object with exactly the members
// record, level, screens, sounds, events, ads and log. Members that no subsystem provides
// yet are present and empty.

#include <filesystem>

#include <nlohmann/json.hpp>

namespace boxpaint::app {

nlohmann::ordered_json BuildStateDump();
// Writes the dump (pretty-printed) crash-safely (engine/FileWrite.h) into the folder named,
// which must exist; false with an error line on failure.
bool WriteStateDump(const std::filesystem::path& file);

}  // namespace boxpaint::app
