#include "puzzle/MyJson.h"

#include <exception>
#include <stdexcept>

#include "core/Util.h"
#include "engine/Log.h"

std::shared_ptr<ConfigData> MyJson::config;

ConfigData::ConfigData() {
    for (int id = 1; id <= 17; ++id) toolDataKeyList.push_back(id);
}

namespace {

template <class T>
void ReadMember(const nlohmann::json& j, const char* name, T& out) {
    if (const auto it = j.find(name); it != j.end()) it->get_to(out);
}

}  // namespace

void from_json(const nlohmann::json& j, MapDataOne& d) {
    ReadMember(j, "id", d.id);
    if (const auto it = j.find("arrExtraP"); it != j.end()) {
        d.arrExtraP.clear();
        for (const auto& p : *it) {
            glm::vec2 v{0.0f};
            ReadMember(p, "x", v.x);
            ReadMember(p, "y", v.y);
            d.arrExtraP.push_back(v);
        }
    }
    ReadMember(j, "x", d.x);
    ReadMember(j, "y", d.y);
}

void to_json(nlohmann::json& j, const MapDataOne& d) {
    nlohmann::json extra = nlohmann::json::array();
    for (const glm::vec2& p : d.arrExtraP) extra.push_back({{"x", p.x}, {"y", p.y}});
    j = {{"id", d.id}, {"arrExtraP", extra}, {"x", d.x}, {"y", d.y}};
}

void from_json(const nlohmann::json& j, MapData& d) {
    ReadMember(j, "setX", d.setX);
    ReadMember(j, "setY", d.setY);
    ReadMember(j, "setZ", d.setZ);
    ReadMember(j, "arrToolData", d.arrToolData);
}

void to_json(nlohmann::json& j, const MapData& d) {
    j = {{"setX", d.setX}, {"setY", d.setY}, {"setZ", d.setZ}, {"arrToolData", d.arrToolData}};
}

void from_json(const nlohmann::json& j, toolData& d) {
    ReadMember(j, "id", d.id);
    ReadMember(j, "name", d.name);
    ReadMember(j, "model", d.model);
    ReadMember(j, "img", d.img);
    ReadMember(j, "zIndex", d.zIndex);
    ReadMember(j, "hasDirection", d.hasDirection);
    ReadMember(j, "occupy", d.occupy);
    ReadMember(j, "hasCount", d.hasCount);
}

void from_json(const nlohmann::json& j, ConfigData& d) {
    if (const auto it = j.find("toolData"); it != j.end()) {
        d.toolData.clear();
        for (const auto& [key, row] : it->items()) {
            // Member names are the ids as decimal text; anything else is a broken key.
            std::size_t used = 0;
            const int id = std::stoi(key, &used);
            if (used != key.size()) throw std::invalid_argument("toolData key " + key);
            d.toolData[id] = row.get<toolData>();
        }
    }
    ReadMember(j, "toolDataKeyList", d.toolDataKeyList);
}

void MyJson::Init() {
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
    ConfigData data;
    const nlohmann::json json = nlohmann::json::parse(text.begin(), text.end());
    if (!json.is_object()) throw std::invalid_argument("the catalogue is not an object");
    json.get_to(data);
    return data;
}

std::string MyJson::ReadFromStreamAssets(std::string_view jsonFilePath) {
    return GF::Util::Instance().ReadStreamAssetsText(jsonFilePath);
}

std::string MyJson::GetFilePathOfStreamingAssetsPath(std::string_view filePath) {
    return GF::Util::Instance().GetFilePathOfStreamingAssetsPath(filePath);
}
