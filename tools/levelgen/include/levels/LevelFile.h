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

Loaded<Level> ParseLevel(const std::string& text);
Loaded<Level> LoadLevelFile(const std::filesystem::path& path);
Loaded<Catalogue> ParseCatalogue(const std::string& text);
Loaded<Catalogue> LoadCatalogueFile(const std::filesystem::path& path);

// The text of a level file as the generator writes it (stable member order, one item a line).
std::string LevelToText(const Level& level);

}  // namespace levels
