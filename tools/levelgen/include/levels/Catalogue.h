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

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ToolRow, id, name, model, img, zIndex, hasDirection, occupy, hasCount)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Catalogue, toolData, toolDataKeyList)

}  // namespace levels
