#pragma once
// LocalManage: loads the player record from the stored preference "LocalData" when the hub
// is built and writes it back (SaveData) when the application is paused or quits.
// A stored text that is not a readable record is never lost: it is kept under
// "LocalData.damaged" (or "LocalData.damaged.2", ".3", ... when that is taken already), an
// error line says so, and the game starts with a fresh record.

#include <string>

#include <nlohmann/json.hpp>

#include "core/GameData.h"
#include "engine/Log.h"

class LocalManage {
public:
    // Fixes the key to "LocalData" and loads the record (Init).
    LocalManage();

    // The stored record, or a fresh one when there is none (or it could not be read).
    void Init();
    // Stores the record's text under the key and saves the preferences file.
    void SaveData();

    // The record's stored text: its members in declaration order, no indentation.
    static std::string ToText(const GameData& data);
    // Parses a stored text; throws nlohmann::json::exception when it is not a record.
    static GameData FromText(const std::string& text);

    // Writes the JSON text of `data` to the log as an error line.
    template <class T>
    static void DebugLogJson(const T& data) {
        engine::Log::Error(nlohmann::ordered_json(data).dump());
    }

    static constexpr const char* kKey = "LocalData";

    GameData gameData;  // the one record; App::gameData points here
    std::string key;

private:
    // Keeps a text that could not be read under the first unused damaged key; returns it.
    std::string SetAside(const std::string& text);
};
