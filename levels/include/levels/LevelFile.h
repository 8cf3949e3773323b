#pragma once
// Reading and writing level and catalogue files with messages that name the problem.

#include <filesystem>
#include <optional>
#include <string>

#include "levels/Catalogue.h"
#include "levels/Level.h"

namespace levels {

template <typename T>
struct Loaded {
    std::optional<T> value;
    std::string error;  // set when value is empty
};

// What the game and the tools read from a level document: the shape is checked first (every
// cell and size an integer, the items an array of objects), then the members are read, a
// missing or null one keeping its default.
Loaded<Level> ReadLevel(const nlohmann::json& doc);
Loaded<Level> ParseLevel(const std::string& text);
Loaded<Level> LoadLevelFile(const std::filesystem::path& path);

// The catalogue of a document, read over `defaults` (members the document lacks keep their
// values there). Keys must be the ids of their rows as decimal text.
Loaded<Catalogue> ParseCatalogue(const std::string& text, Catalogue defaults = {});
Loaded<Catalogue> LoadCatalogueFile(const std::filesystem::path& path);

// The text of a level file as the generator writes it (stable member order, one item a line).
std::string LevelToText(const Level& level);

}  // namespace levels
