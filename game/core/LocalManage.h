#pragma once
// LocalManage: loads the player record from the stored preference "LocalData" when the hub
// is built and writes it back (SaveData) when the application is paused or quits.
// A stored value that is not a good record is never lost: it is kept under
// "LocalData.damaged" (or "LocalData.damaged.2", ".3", ... when that is taken already) exactly
// as it was stored, and one error line says so and why. What the game starts from:
//   - a fresh record when the whole value is unusable: not a text (an int or a float stored
//     under the key), not JSON, not an object, or a member of the wrong type;
//   - the record with each member outside its range (GameData.h lists the ranges) back at
//     its default, when only such members are bad; the error line names each of them.
// Saving goes through the engine's preferences file (written atomically); a save that fails
// leaves the file as it was and is tried again at the next save point. The game saves when a
// level is won, when a face is finished, when a setting is switched, on pause and on quit.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GameData.h"
#include "engine/Log.h"

class LocalManage {
public:
    // Fixes the key to "LocalData" and loads the record (Init).
    LocalManage();

    // The stored record, or a fresh one when there is none (or it could not be read).
    void Init();
    // Stores the record's text under the key and saves the preferences file; false when the
    // file could not be written (the preferences log it, once for a run of failures).
    bool SaveData();

    // The record's stored text: its members in declaration order, no indentation.
    static std::string ToText(const GameData& data);
    // Parses a stored text; throws nlohmann::json::exception when it is not a record. Members
    // out of range keep their defaults and are listed in `problems` when it is given.
    static GameData FromText(const std::string& text, std::vector<std::string>* problems = nullptr);

    // Writes the JSON text of `data` to the log as an error line.
    template <class T>
    static void DebugLogJson(const T& data) {
        engine::Log::Error(nlohmann::ordered_json(data).dump());
    }

    static constexpr const char* kKey = "LocalData";

    GameData gameData;  // the one record; App::gameData points here
    std::string key;

private:
    // Copies the stored value, whatever its type, to the first unused damaged key; returns it.
    std::string SetAside();
};
