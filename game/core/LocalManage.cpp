/*
 * Moves the player record between memory and the preferences as JSON text. Init checks presence,
 * then type, then parses, and each failing step still ends with a usable gameData; SaveData writes
 * whatever gameData holds at that moment. A bad value is copied aside before the error line is
 * logged, because the line quotes the copy's key.
 */
#include "core/LocalManage.h"

#include "engine/Preferences.h"

LocalManage::LocalManage() : key(kKey) { Init(); }

void LocalManage::Init() {
    if (!engine::Prefs::HasKey(key)) {
        gameData = GameData();
        return;
    }
    const std::string_view type = engine::Prefs::TypeOf(key);
    if (type != "string") {
        const std::string aside = SetAside();
        engine::Log::Error("LocalManage: the stored record \"", key, "\" is ", type == "int" ? "an " : "a ", type,
                           ", not a record text; kept under \"", aside, "\", starting with a fresh record");
        gameData = GameData();
        return;
    }
    const std::string text = engine::Prefs::GetString(key);
    std::vector<std::string> problems;
    try {
        // FromText builds a separate record, so a throw here leaves gameData unassigned and the
        // handler supplies the fresh one.
        gameData = FromText(text, &problems);
    } catch (const nlohmann::json::exception& e) {
        const std::string aside = SetAside();
        engine::Log::Error("LocalManage: the stored record \"", key, "\" could not be read (", e.what(),
                           "); kept under \"", aside, "\", starting with a fresh record");
        gameData = GameData();
        return;
    }
    if (problems.empty()) return;
    std::string list;
    // The separator goes only between entries: two problems a and b give "a; b".
    for (const std::string& problem : problems) list += (list.empty() ? "" : "; ") + problem;
    const std::string aside = SetAside();
    engine::Log::Error("LocalManage: the stored record \"", key, "\" has members out of range (", list,
                       "); they start from their defaults, the stored text is kept under \"", aside, "\"");
}

bool LocalManage::SaveData() {
    engine::Prefs::SetString(key, ToText(gameData));
    return engine::Prefs::Save();
}

std::string LocalManage::ToText(const GameData& data) { return nlohmann::ordered_json(data).dump(); }

GameData LocalManage::FromText(const std::string& text, std::vector<std::string>* problems) {
    GameData data;
    ReadRecord(nlohmann::ordered_json::parse(text), data, problems);
    return data;
}

std::string LocalManage::SetAside() {
    const std::string base = key + ".damaged";
    std::string aside = base;
    // Counting starts at 2 because the plain name is the first: with ".damaged" and ".damaged.2"
    // both taken, the next pass tries ".damaged.3".
    for (int n = 2; engine::Prefs::HasKey(aside); ++n) aside = base + "." + std::to_string(n);
    engine::Prefs::CopyKey(key, aside);
    engine::Prefs::Save();
    return aside;
}
