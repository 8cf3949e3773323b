// Level and catalogue files: parsing with messages that say which member is wrong.

#include <fstream>
#include <sstream>

#include "levels/LevelFile.h"

namespace levels {
namespace {

using nlohmann::json;

// An error text when `obj[key]` is present but not an integer.
std::string IntMember(const json& obj, const char* key, const std::string& where) {
    // A missing key is not a fault here; what an absent member means is left to the conversion in
    // Parse.
    auto it = obj.find(key);
    if (it == obj.end()) return {};
    if (it->is_number_integer()) return {};
    // A float without a fraction counts as an integer: 3.0 comes back unchanged from long long and
    // passes, while 3.5 comes back as 3, differs and is reported.
    if (it->is_number_float() && static_cast<double>(static_cast<long long>(it->get<double>())) == it->get<double>())
        return {};
    return where + "\"" + key + "\" must be an integer, not " + it->dump();
}

// Returns the first fault found, or an empty string when the shape is right. It runs before the
// conversion to Level so that a message can name the item, as in: arrToolData[2]: "x" must be an
// integer, not "a".
std::string CheckLevelShape(const json& doc) {
    if (!doc.is_object()) return "the document is not a JSON object";
    for (const char* key : {"setX", "setY", "setZ"})
        if (auto e = IntMember(doc, key, ""); !e.empty()) return e;
    auto items = doc.find("arrToolData");
    if (items == doc.end()) return {};
    if (!items->is_array()) return "\"arrToolData\" must be an array";
    for (std::size_t i = 0; i < items->size(); ++i) {
        const json& item = (*items)[i];
        const std::string where = "arrToolData[" + std::to_string(i) + "]: ";
        if (!item.is_object()) return where + "an item must be an object";
        for (const char* key : {"id", "x", "y"})
            if (auto e = IntMember(item, key, where); !e.empty()) return e;
        // The elements are not looked at, so a fault inside one can only surface in Parse's
        // conversion, without the item's index.
        auto extra = item.find("arrExtraP");
        if (extra != item.end() && !extra->is_array()) return where + "\"arrExtraP\" must be an array";
    }
    return {};
}

// On failure the value stays empty and error says at which stage it went wrong: syntax, shape or
// conversion. On success error stays empty. A null shape skips the middle stage.
template <typename T>
Loaded<T> Parse(const std::string& text, std::string (*shape)(const json&)) {
    Loaded<T> out;
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        out.error = std::string("bad JSON: ") + e.what();
        return out;
    }
    if (shape) out.error = shape(doc);
    if (!out.error.empty()) return out;
    try {
        out.value = doc.get<T>();
    } catch (const json::exception& e) {
        out.error = std::string("unexpected member type: ") + e.what();
    }
    return out;
}

bool ReadText(const std::filesystem::path& path, std::string& text, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return false;
    }
    std::ostringstream buffer;
    // An empty file puts nothing in the buffer and still counts as read; the empty text is then
    // refused by the JSON parser.
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

// Unlike a level's arrToolData, toolData must be present. Each row is checked under its key, so
// the message can quote it.
std::string CheckCatalogueShape(const json& doc) {
    if (!doc.is_object()) return "the document is not a JSON object";
    auto rows = doc.find("toolData");
    if (rows == doc.end() || !rows->is_object()) return "\"toolData\" must be an object keyed by id";
    for (auto it = rows->begin(); it != rows->end(); ++it) {
        if (!it.value().is_object()) return "toolData \"" + it.key() + "\" must be an object";
        if (auto e = IntMember(it.value(), "id", "toolData \"" + it.key() + "\": "); !e.empty()) return e;
    }
    return {};
}

}  // namespace

Loaded<Level> ParseLevel(const std::string& text) { return Parse<Level>(text, &CheckLevelShape); }

Loaded<Level> LoadLevelFile(const std::filesystem::path& path) {
    std::string text, error;
    if (!ReadText(path, text, error)) return {std::nullopt, error};
    return ParseLevel(text);
}

Loaded<Catalogue> ParseCatalogue(const std::string& text) {
    Loaded<Catalogue> out = Parse<Catalogue>(text, &CheckCatalogueShape);
    if (!out.value) return out;
    // Each key must be the plain decimal form of its row's id: with id 7, "7" passes, but "07" and
    // "8" are refused.
    for (const auto& [key, row] : out.value->toolData)
        if (key != std::to_string(row.id)) {
            // The message is built before the reset, because key and row refer into the map that
            // the reset destroys. The break is needed for the same reason: the loop must not go on
            // over it.
            out.error = "toolData \"" + key + "\" holds id " + std::to_string(row.id);
            out.value.reset();
            break;
        }
    return out;
}

Loaded<Catalogue> LoadCatalogueFile(const std::filesystem::path& path) {
    std::string text, error;
    if (!ReadText(path, text, error)) return {std::nullopt, error};
    return ParseCatalogue(text);
}

// The outer layout is written by hand to keep one item per line, and ordered_json keeps members in
// the order they are assigned.
std::string LevelToText(const Level& level) {
    std::string text = "{\n";
    text += "  \"setX\": " + std::to_string(level.setX) + ",\n";
    text += "  \"setY\": " + std::to_string(level.setY) + ",\n";
    text += "  \"setZ\": " + std::to_string(level.setZ) + ",\n";
    text += "  \"arrToolData\": [";
    for (std::size_t i = 0; i < level.arrToolData.size(); ++i) {
        const LevelItem& item = level.arrToolData[i];
        nlohmann::ordered_json j;
        j["id"] = item.id;
        j["x"] = item.x;
        j["y"] = item.y;
        // Set up front so that an item without offsets is written with [] and not without the
        // member.
        j["arrExtraP"] = nlohmann::ordered_json::array();
        for (const Offset& o : item.arrExtraP) j["arrExtraP"].push_back({{"x", o.x}, {"y", o.y}});
        text += (i == 0 ? "\n    " : ",\n    ") + j.dump();
    }
    // With no items the bracket closes on the same line, giving "arrToolData": [].
    text += level.arrToolData.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return text;
}

}  // namespace levels
