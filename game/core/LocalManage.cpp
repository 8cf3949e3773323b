#include "core/LocalManage.h"

#include "engine/Preferences.h"

LocalManage::LocalManage() : key(kKey) { Init(); }

void LocalManage::Init() {
    if (!engine::Prefs::HasKey(key)) {
        gameData = GameData();
        return;
    }
    const std::string text = engine::Prefs::GetString(key);
    try {
        gameData = FromText(text);
    } catch (const nlohmann::json::exception& e) {
        const std::string aside = SetAside(text);
        engine::Log::Error("LocalManage: the stored record \"", key, "\" could not be read (", e.what(),
                           "); kept under \"", aside, "\", starting with a fresh record");
        gameData = GameData();
    }
}

void LocalManage::SaveData() {
    engine::Prefs::SetString(key, ToText(gameData));
    engine::Prefs::Save();
}

std::string LocalManage::ToText(const GameData& data) { return nlohmann::ordered_json(data).dump(); }

GameData LocalManage::FromText(const std::string& text) { return nlohmann::ordered_json::parse(text).get<GameData>(); }

std::string LocalManage::SetAside(const std::string& text) {
    const std::string base = key + ".damaged";
    std::string aside = base;
    for (int n = 2; engine::Prefs::HasKey(aside); ++n) aside = base + "." + std::to_string(n);
    engine::Prefs::SetString(aside, text);
    engine::Prefs::Save();
    return aside;
}
