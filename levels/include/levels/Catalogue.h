#pragma once
// The tool catalogue: picture and footprint of every item id.

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace levels {

struct ToolRow {
    int id = 0;
    std::string name;
    std::string model;
    std::string img;  // template "MapPrefab/prefab/<img>", texture "Prefab/MapPrefab/texture/<img>"
    int zIndex = 0;
    bool hasDirection = false;
    std::string occupy;  // footprint code
    bool hasCount = false;
};

struct Catalogue {
    std::map<std::string, ToolRow> toolData;  // keyed by the id as decimal text
    std::vector<int> toolDataKeyList;

    // The row of an id, or nullptr when the catalogue has none.
    const ToolRow* Find(int id) const;
};

// Reading from a document by the engine's one rule (engine/JsonRead.h): a missing or null
// member keeps the value it has, a member of the wrong type throws nlohmann's type_error.
void from_json(const nlohmann::json& j, ToolRow& row);
void from_json(const nlohmann::json& j, Catalogue& catalogue);

}  // namespace levels
