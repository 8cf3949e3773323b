/*
 * Turns the packaged economy JSON into one shared set of tables: Init fetches the text, Parse
 * builds a fresh object from it, and `config` is assigned only after the whole parse has
 * succeeded.
 */
#include "economy/MyUIJson.h"

#include <exception>

#include "core/Util.h"
#include "engine/Log.h"

std::shared_ptr<UIConfigData> MyUIJson::config;

void MyUIJson::Init() {
    // Dropped before the read, so a failed reload leaves null instead of the tables of an earlier
    // load.
    config = nullptr;
    const std::string text = ReadFromStreamAssets(kFileName);
    if (text.empty()) return;
    try {
        config = Parse(text);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("配置错误 ") + kFileName + ": " + e.what());
    }
}

std::shared_ptr<UIConfigData> MyUIJson::Parse(std::string_view text) {
    auto data = std::make_shared<UIConfigData>();
    // Parsed with member order kept: the skin rows' order is part of the format.
    nlohmann::ordered_json::parse(text.begin(), text.end()).get_to(*data);
    return data;
}

std::string MyUIJson::ReadFromStreamAssets(std::string_view jsonFilePath) {
    return GF::Util::Instance().ReadStreamAssetsText(jsonFilePath);
}

std::string MyUIJson::GetFilePathOfStreamingAssetsPath(std::string_view filePath) {
    return GF::Util::Instance().GetFilePathOfStreamingAssetsPath(filePath);
}
