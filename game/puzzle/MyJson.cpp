/*
 * Loads the tool catalogue and converts between the level library's records and the game's own.
 * Init reads the text and hands it to Parse, which lets the library do the parsing and then copies
 * the result through ToConfigData. Parse reports failure by throwing; Init catches that, logs it
 * and leaves config null. Level documents take a separate path, through from_json and ToMapData.
 */
#include "puzzle/MyJson.h"

#include <exception>
#include <stdexcept>

#include "core/Util.h"
#include "engine/Log.h"
#include "levels/LevelFile.h"

std::shared_ptr<ConfigData> MyJson::config;

ConfigData::ConfigData() {
    for (int id = 1; id <= 17; ++id) toolDataKeyList.push_back(id);
}

MapData ToMapData(const levels::Level& level) {
    MapData data;
    data.setX = level.setX;
    data.setY = level.setY;
    data.setZ = level.setZ;
    // Items keep their order, and the integer or other offsets of the library become float vectors
    // here.
    for (const levels::LevelItem& item : level.arrToolData) {
        MapDataOne one;
        one.id = item.id;
        for (const levels::Offset& o : item.arrExtraP) one.arrExtraP.emplace_back(o.x, o.y);
        one.x = item.x;
        one.y = item.y;
        data.arrToolData.push_back(std::move(one));
    }
    return data;
}

ConfigData ToConfigData(const levels::Catalogue& catalogue) {
    ConfigData data;
    // The library has checked that every row sits under its id as decimal text.
    for (const auto& [key, row] : catalogue.toolData) data.toolData[row.id] = row;
    // Replaces the list of 1 to 17 that the constructor filled in.
    data.toolDataKeyList = catalogue.toolDataKeyList;
    return data;
}

levels::Catalogue ToCatalogue(const ConfigData& config) {
    levels::Catalogue catalogue;
    for (const auto& [id, row] : config.toolData) {
        // The reference is to the row stored in the new catalogue, so setting its id below leaves
        // config unchanged.
        levels::ToolRow& copy = catalogue.toolData[std::to_string(id)] = row;
        copy.id = id;  // the key is the id the game looks rows up by
    }
    catalogue.toolDataKeyList = config.toolDataKeyList;
    return catalogue;
}

void from_json(const nlohmann::json& j, MapData& d) {
    const levels::Loaded<levels::Level> level = levels::ReadLevel(j);
    // Thrown before d is assigned, so a document that fails leaves d as it was.
    if (!level.value) throw nlohmann::json::type_error::create(302, level.error, &j);
    d = ToMapData(*level.value);
}

void MyJson::Init() {
    // Cleared first, so that a failed reload leaves null and not the earlier catalogue.
    config = nullptr;
    const std::string text = ReadFromStreamAssets(kFileName);
    if (text.empty()) return;
    try {
        config = std::make_shared<ConfigData>(Parse(text));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("配置错误 ") + kFileName + ": " + e.what());
    }
}

ConfigData MyJson::Parse(std::string_view text) {
    // Read over the record's defaults, so that a document without toolDataKeyList keeps 1 to 17.
    levels::Catalogue defaults;
    // A default-constructed ConfigData is the one source of the default ids, so the numbers aren't
    // repeated here.
    defaults.toolDataKeyList = ConfigData().toolDataKeyList;
    const levels::Loaded<levels::Catalogue> catalogue = levels::ParseCatalogue(std::string(text), std::move(defaults));
    // The library returns an empty value with a message; this turns it into the exception that
    // Init catches.
    if (!catalogue.value) throw std::invalid_argument(catalogue.error);
    return ToConfigData(*catalogue.value);
}

std::string MyJson::ReadFromStreamAssets(std::string_view jsonFilePath) {
    return GF::Util::Instance().ReadStreamAssetsText(jsonFilePath);
}

std::string MyJson::GetFilePathOfStreamingAssetsPath(std::string_view filePath) {
    return GF::Util::Instance().GetFilePathOfStreamingAssetsPath(filePath);
}
