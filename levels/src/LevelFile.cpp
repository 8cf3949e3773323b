// Level and catalogue files: parsing with messages that say which member is wrong.

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <vector>

#include "engine/JsonRead.h"
#include "levels/LevelFile.h"

namespace levels {

using nlohmann::json;

// nlohmann::json finds the from_json overloads by argument-dependent lookup, so they have to stay
// in the namespace of the types they fill. They check no ranges themselves: Read runs the shape
// check before it converts anything.
void from_json(const json& j, Offset& offset) {
    engine::ReadMember(j, "x", offset.x);
    engine::ReadMember(j, "y", offset.y);
}

void from_json(const json& j, LevelItem& item) {
    engine::ReadMember(j, "id", item.id);
    engine::ReadMember(j, "x", item.x);
    engine::ReadMember(j, "y", item.y);
    engine::ReadMember(j, "arrExtraP", item.arrExtraP);
}

void from_json(const json& j, Level& level) {
    engine::ReadMember(j, "setX", level.setX);
    engine::ReadMember(j, "setY", level.setY);
    engine::ReadMember(j, "setZ", level.setZ);
    engine::ReadMember(j, "arrToolData", level.arrToolData);
}

// Of these members the shape check looks only at `id`; a json exception raised while reading
// another is turned into an error text by Read.
void from_json(const json& j, ToolRow& row) {
    engine::ReadMember(j, "id", row.id);
    engine::ReadMember(j, "name", row.name);
    engine::ReadMember(j, "model", row.model);
    engine::ReadMember(j, "img", row.img);
    engine::ReadMember(j, "zIndex", row.zIndex);
    engine::ReadMember(j, "hasDirection", row.hasDirection);
    engine::ReadMember(j, "occupy", row.occupy);
    engine::ReadMember(j, "hasCount", row.hasCount);
}

void from_json(const json& j, Catalogue& catalogue) {
    engine::ReadTable(j, "toolData", catalogue.toolData);
    engine::ReadMember(j, "toolDataKeyList", catalogue.toolDataKeyList);
}

namespace {

// An error text when `obj[key]` is present, not null and not an integer the int members can
// hold. Whole floats (3.0) count as integers. Numbers beyond int are refused rather than
// wrapped (4294967299 would read as 3).
std::string IntMember(const json& obj, const char* key, const std::string& where) {
    // An empty result means no complaint, here and in the other checks. An absent member passes,
    // so files may leave members out.
    const json* member = engine::FindMember(obj, key);
    if (!member) return {};
    // A double holds every 32-bit integer exactly, so comparing against these bounds loses nothing
    // at the edges.
    constexpr auto lo = static_cast<double>(std::numeric_limits<int>::min());
    constexpr auto hi = static_cast<double>(std::numeric_limits<int>::max());
    const auto inRange = [&](double d) { return d >= lo && d <= hi; };
    // Unsigned values need their own test, because is_number_integer is true for them as well.
    // Read as int64, 18446744073709551615 would become -1 and pass the range check.
    if (member->is_number_unsigned() && member->get<std::uint64_t>() <= static_cast<std::uint64_t>(hi)) return {};
    if (member->is_number_integer() && !member->is_number_unsigned() &&
        inRange(static_cast<double>(member->get<std::int64_t>())))
        return {};
    // The range test comes first and also refuses NaN, since comparisons with it are false. 3.0
    // equals its truncation and passes; 3.5 does not.
    if (member->is_number_float() && inRange(member->get<double>()) &&
        std::trunc(member->get<double>()) == member->get<double>())
        return {};
    return where + "\"" + key + "\" must be an integer from " + std::to_string(std::numeric_limits<int>::min()) +
           " to " + std::to_string(std::numeric_limits<int>::max()) + ", not " + member->dump();
}

// An error text when `obj[key]` is present, not null and not a number a float can hold.
std::string FloatMember(const json& obj, const char* key, const std::string& where) {
    const json* member = engine::FindMember(obj, key);
    // Only the magnitude counts: 1e39 is refused, while 0.1 passes although a float rounds it.
    if (!member || (member->is_number() && std::fabs(member->get<double>()) <= std::numeric_limits<float>::max()))
        return {};
    return where + "\"" + key + "\" must be a number a float can hold, not " + member->dump();
}

// Stops at the first fault and returns its path, such as `arrToolData[2]: arrExtraP[0]: "x" must
// be ...`. Box size and item placement are not judged here but in CheckLevel.
std::string CheckLevelShape(const json& doc) {
    if (!doc.is_object()) return "the document is not a JSON object";
    for (const char* key : {"setX", "setY", "setZ"})
        if (auto e = IntMember(doc, key, ""); !e.empty()) return e;
    const json* items = engine::FindMember(doc, "arrToolData");
    if (!items) return {};
    if (!items->is_array()) return "\"arrToolData\" must be an array";
    for (std::size_t i = 0; i < items->size(); ++i) {
        const json& item = (*items)[i];
        const std::string where = "arrToolData[" + std::to_string(i) + "]: ";
        if (!item.is_object()) return where + "an item must be an object";
        for (const char* key : {"id", "x", "y"})
            if (auto e = IntMember(item, key, where); !e.empty()) return e;
        const json* extra = engine::FindMember(item, "arrExtraP");
        if (extra && !extra->is_array()) return where + "\"arrExtraP\" must be an array";
        // `extra` is null when the item has no arrExtraP, so the loop condition tests it before
        // asking for the size.
        for (std::size_t k = 0; extra && k < extra->size(); ++k) {
            const json& offset = (*extra)[k];
            const std::string at = where + "arrExtraP[" + std::to_string(k) + "]: ";
            if (!offset.is_object()) return at + "an offset must be an object";
            for (const char* key : {"x", "y"})
                if (auto e = FloatMember(offset, key, at); !e.empty()) return e;
        }
    }
    return {};
}

std::string CheckCatalogueShape(const json& doc) {
    if (!doc.is_object()) return "the document is not a JSON object";
    const json* rows = engine::FindMember(doc, "toolData");
    if (!rows) return {};
    if (!rows->is_object()) return "\"toolData\" must be an object keyed by id";
    for (auto it = rows->begin(); it != rows->end(); ++it) {
        const std::string where = "toolData \"" + it.key() + "\"";
        // ParseIntKey is called only for the exception it throws on a bad key; its result is
        // dropped.
        try {
            (void)engine::ParseIntKey(it.key(), *rows);
        } catch (const json::type_error&) {
            return where + ": the key must be the id as decimal text";
        }
        if (!it.value().is_object()) return where + " must be an object";
        if (auto e = IntMember(it.value(), "id", where + ": "); !e.empty()) return e;
    }
    return {};
}

// Checks the shape of `doc`, then reads it over `value`.
template <typename T>
Loaded<T> Read(const json& doc, std::string (*shape)(const json&), T value) {
    Loaded<T> out;
    out.error = shape(doc);
    if (!out.error.empty()) return out;
    try {
        // get_to writes into the value passed in, so whatever from_json does not touch keeps the
        // default the caller supplied.
        doc.get_to(value);
        // Assigned only after the whole conversion succeeded, so a half-filled value never leaves
        // this function.
        out.value = std::move(value);
    } catch (const json::exception& e) {
        out.error = std::string("unexpected member type: ") + e.what();
    }
    return out;
}

// JSON leaves a member named twice in one object open; the parser would keep one of them
// silently, so a document that does it is refused. `duplicate` receives the first such name.
json ParseNotingDuplicates(const std::string& text, std::string& duplicate) {
    // One set per nesting level: {"a": {"x": 1}, "x": 2} is accepted because the two "x" belong to
    // different objects, while {"x": 1, "x": 2} is not.
    std::vector<std::set<std::string>> open;  // member names of every object being parsed
    const json::parser_callback_t note = [&](int, json::parse_event_t event, json& parsed) {
        if (event == json::parse_event_t::object_start) {
            open.emplace_back();
        } else if (event == json::parse_event_t::object_end) {
            if (!open.empty()) open.pop_back();
        } else if (event == json::parse_event_t::key && !open.empty() && duplicate.empty()) {
            // insert reports false in `second` when the name is already in the innermost open
            // object.
            if (!open.back().insert(parsed.get<std::string>()).second) duplicate = parsed.get<std::string>();
        }
        // Returning false would make the parser discard the value; the callback only observes.
        return true;
    };
    return json::parse(text, note);
}

template <typename T>
Loaded<T> Parse(const std::string& text, std::string (*shape)(const json&), T value) {
    json doc;
    std::string duplicate;
    try {
        // The whole text is parsed before `duplicate` is looked at, so a syntax error is reported
        // ahead of a repeated name, and both ahead of any shape error.
        doc = ParseNotingDuplicates(text, duplicate);
    } catch (const json::exception& e) {  // parse_error, or out_of_range for a number beyond a double
        return {std::nullopt, std::string("bad JSON: ") + e.what()};
    }
    if (!duplicate.empty()) return {std::nullopt, "member \"" + duplicate + "\" appears twice in one object"};
    return Read(doc, shape, std::move(value));
}

bool ReadText(const std::filesystem::path& path, std::string& text, std::string& error) {
    // Binary mode passes the bytes on without newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return false;
    }
    std::ostringstream buffer;
    // An empty file leaves `text` empty and still returns true; json::parse then refuses it as bad
    // JSON.
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

// Every row must sit under its own id.
Loaded<Catalogue> CheckCatalogueKeys(Loaded<Catalogue> out) {
    // A failed load passes through with its own error.
    if (!out.value) return out;
    // The comparison is on text, so a row with id 7 must sit under exactly "7"; "07" would not
    // match.
    for (const auto& [key, row] : out.value->toolData)
        if (key != std::to_string(row.id)) {
            out.error = "toolData \"" + key + "\" holds id " + std::to_string(row.id);
            // Dropping the value keeps a refused catalogue from being returned beside its error.
            out.value.reset();
            break;
        }
    return out;
}

}  // namespace

// Takes a document that is already parsed, so repeated member names can no longer be noticed; only
// ParseLevel refuses them.
Loaded<Level> ReadLevel(const json& doc) { return Read(doc, &CheckLevelShape, Level{}); }

Loaded<Level> ParseLevel(const std::string& text) { return Parse(text, &CheckLevelShape, Level{}); }

// The error text does not contain the path, so a caller that reports it has to add which file was
// meant.
Loaded<Level> LoadLevelFile(const std::filesystem::path& path) {
    std::string text, error;
    if (!ReadText(path, text, error)) return {std::nullopt, error};
    return ParseLevel(text);
}

// The file is read over `defaults`, and the keys are compared with the ids only once the rows have
// been converted.
Loaded<Catalogue> ParseCatalogue(const std::string& text, Catalogue defaults) {
    return CheckCatalogueKeys(Parse(text, &CheckCatalogueShape, std::move(defaults)));
}

Loaded<Catalogue> LoadCatalogueFile(const std::filesystem::path& path) {
    std::string text, error;
    if (!ReadText(path, text, error)) return {std::nullopt, error};
    return ParseCatalogue(text);
}

// The outer object is written by hand and each item is dumped compactly on a line of its own. The
// member names must match those the from_json overloads read, or the text would not load back.
std::string LevelToText(const Level& level) {
    std::string text = "{\n";
    text += "  \"setX\": " + std::to_string(level.setX) + ",\n";
    text += "  \"setY\": " + std::to_string(level.setY) + ",\n";
    text += "  \"setZ\": " + std::to_string(level.setZ) + ",\n";
    text += "  \"arrToolData\": [";
    for (std::size_t i = 0; i < level.arrToolData.size(); ++i) {
        const LevelItem& item = level.arrToolData[i];
        // ordered_json keeps insertion order, so an item reads id, x, y, arrExtraP; plain json
        // would sort the names.
        nlohmann::ordered_json j;
        j["id"] = item.id;
        j["x"] = item.x;
        j["y"] = item.y;
        // Set explicitly so that an item without offsets still writes an empty array.
        j["arrExtraP"] = nlohmann::ordered_json::array();
        // Both inner lists are pairs that begin with a string, so nlohmann builds an object such
        // as {"x":1.0,"y":0.0}, not a nested array.
        for (const Offset& o : item.arrExtraP) j["arrExtraP"].push_back({{"x", o.x}, {"y", o.y}});
        text += (i == 0 ? "\n    " : ",\n    ") + j.dump();
    }
    // With no items the bracket closes on the same line, giving "arrToolData": [].
    text += level.arrToolData.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return text;
}

}  // namespace levels
