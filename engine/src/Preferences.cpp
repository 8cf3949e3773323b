/*
 * Holds typed key-value settings in memory and stores them as one versioned JSON file. The
 * constructor loads the file, getters and setters touch just the map, and nothing reaches the disk
 * until Save. A file that cannot be understood is renamed aside, so that its content survives. If
 * the rename fails, m_damageInPlace keeps the reason, and Write must get the file out of the way
 * before it replaces anything. The Prefs functions forward to the instance of the current Runtime.
 */
#include "engine/Preferences.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/Clock.h"
#include "engine/FileWrite.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace engine {

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Load accepts exactly this number and moves other files aside as damaged, so raising it also
// requires Load to read the older form.
constexpr int kFileVersion = 1;

std::string ErrnoText(int error) { return std::generic_category().message(error); }

// A bare file name has an empty parent path, which cannot be created as a folder; "." stands for
// the current one.
fs::path FolderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

// Floats are written with the shortest decimal that reads back as the same float, so that
// 0.1f shows as 0.1 in the file. NaN and infinities have no JSON number and go as strings.
json FloatToJson(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[32];
    // Writes the float's shortest digits and reads them back as a double: 0.1f becomes "0.1" and
    // then the double 0.1, whereas widening it directly would print as 0.10000000149011612.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double shortest = 0.0;
    const auto read = std::from_chars(buffer, written.ptr, shortest);
    // The range is checked before the cast, since converting a double outside float's range is
    // undefined. The largest float takes this way out: its shortest form 3.4028235e+38 lies
    // slightly above the exact value, so it is widened directly below.
    if (read.ec == std::errc() && std::fabs(shortest) <= std::numeric_limits<float>::max() &&
        static_cast<float>(shortest) == value)
        return shortest;
    return static_cast<double>(value);
}

// The inverse of FloatToJson, including its three strings. Whole numbers are accepted too, so
// {"float": 1} reads as 1.0.
std::optional<float> FloatFromJson(const json& j) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
        if (s == "Infinity") return std::numeric_limits<float>::infinity();
        if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
        return std::nullopt;
    }
    if (!j.is_number()) return std::nullopt;
    const double d = j.get<double>();
    // Written as a negated <= so that NaN fails as well as values such as 1e39, which no float can
    // hold.
    if (!(std::fabs(d) <= std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(d);
}

std::optional<std::int32_t> IntFromJson(const json& j) {
    // The parser stores non-negative whole numbers as unsigned, and is_number_integer is true for
    // those as well. Unsigned must therefore come first: read as int64, 18446744073709551615 would
    // turn into -1 and pass the range check. Numbers with a fraction part, even 1.0, match neither
    // branch and give nullopt.
    if (j.is_number_unsigned()) {
        const auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
        return static_cast<std::int32_t>(u);
    }
    if (j.is_number_integer()) {
        const auto i = j.get<std::int64_t>();
        if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return static_cast<std::int32_t>(i);
    }
    return std::nullopt;
}

// A rename that fails with EEXIST instead of replacing the target.
int RenameNoReplace(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // These two codes mean that the flag or the call is not supported. Other errors, EEXIST among
    // them, are real answers and go back to the caller.
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // The file system cannot rename without replacing: a hard link fails on an existing name.
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    ::unlink(from.c_str());
    return 0;
}

}  // namespace

// An empty path gives preferences that live in memory alone: Load returns at once and Save reports
// success without writing.
Preferences::Preferences(std::filesystem::path file) : m_file(std::move(file)) { Load(); }

bool Preferences::HasKey(std::string_view key) const { return m_values.find(key) != m_values.end(); }

void Preferences::DeleteKey(std::string_view key) {
    if (auto it = m_values.find(key); it != m_values.end()) m_values.erase(it);
}

void Preferences::DeleteAll() { m_values.clear(); }

std::int32_t Preferences::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    // Types are not converted: after SetInt("volume", 1), GetFloat("volume", 0.5f) returns 0.5.
    const auto* value = std::get_if<std::int32_t>(&it->second);
    return value ? *value : defaultValue;
}

void Preferences::SetInt(std::string_view key, std::int32_t value) {
    // Replaces an existing value together with its type, so a key that held a string becomes an
    // int.
    m_values.insert_or_assign(std::string(key), value);
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
    const auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    const auto* value = std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

void Preferences::SetFloat(std::string_view key, float value) { m_values.insert_or_assign(std::string(key), value); }

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = m_values.find(key);
    if (it == m_values.end()) return std::string(defaultValue);
    const auto* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    m_values.insert_or_assign(std::string(key), std::string(value));
}

// The names equal the type tags in the file. They are literals, so the view stays valid after the
// key changes; an unknown key gives an empty view.
std::string_view Preferences::TypeOf(std::string_view key) const {
    const auto it = m_values.find(key);
    if (it == m_values.end()) return {};
    if (std::holds_alternative<std::int32_t>(it->second)) return "int";
    if (std::holds_alternative<float>(it->second)) return "float";
    return "string";
}

bool Preferences::CopyKey(std::string_view from, std::string_view to) {
    const auto it = m_values.find(from);
    if (it == m_values.end()) return false;
    // The value is copied out before the map is changed, so from and to may be the same key. An
    // existing target is overwritten whatever its type.
    Value copy = it->second;
    m_values.insert_or_assign(std::string(to), std::move(copy));
    return true;
}

// All or nothing: entries gather in a local map that replaces m_values after the last one has
// passed. On any failure the preferences stay empty and the file is moved aside.
void Preferences::Load() {
    if (m_file.empty()) return;
    // Comes before the return for a missing file, so it also runs when there is no preferences
    // file yet.
    RemoveStaleTemporaries(m_file);

    std::error_code ec;
    const fs::file_status status = fs::status(m_file, ec);
    // Just a clear "not found" counts as a first run. When the status cannot be determined, the
    // type is something else and the next check treats the file as damaged.
    if (status.type() == fs::file_type::not_found) return;  // first run

    if (!fs::is_regular_file(status)) {
        MoveDamagedAside("it is not a regular file");
        return;
    }
    std::ifstream in(m_file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.is_open() || in.bad()) {
        MoveDamagedAside("it cannot be read");
        return;
    }

    // With exceptions turned off, a syntax error gives a discarded value.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        MoveDamagedAside("it is not valid JSON");
        return;
    }
    // The order matters: operator[] on a const object requires the key to exist, so contains must
    // be tested before each lookup.
    if (!root.is_object() || !root.contains("version") || root["version"] != kFileVersion || !root.contains("values") ||
        !root["values"].is_object()) {
        MoveDamagedAside("it is not a version 1 preferences document");
        return;
    }

    std::map<std::string, Value, std::less<>> values;
    for (const auto& [key, entry] : root["values"].items()) {
        std::optional<Value> value;
        // A value is an object with one member whose key is the type, such as {"int": 5}.
        if (entry.is_object() && entry.size() == 1) {
            const auto only = entry.begin();
            const std::string& type = only.key();
            const json& raw = only.value();
            if (type == "int") {
                if (auto i = IntFromJson(raw)) value = *i;
            } else if (type == "float") {
                if (auto f = FloatFromJson(raw)) value = *f;
            } else if (type == "string" && raw.is_string()) {
                value = raw.get<std::string>();
            }
        }
        // One bad entry rejects the whole file, for example {"int": 3000000000}, which exceeds
        // 2147483647. Skipping it would lose the entry at the next Save.
        if (!value) {
            MoveDamagedAside("the value of \"" + key + "\" is not one {\"int\"|\"float\"|\"string\": value}");
            return;
        }
        values.emplace(key, std::move(*value));
    }
    m_values = std::move(values);
}

// Returns true once the file has been renamed. A non-empty m_damageInPlace is the mark that it
// still stands in the way, so reason must not be empty.
bool Preferences::MoveDamagedAside(const std::string& reason) {
    const DateTime now = Clock::Now();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day, now.hour, now.minute,
                  now.second);
    const std::string base = m_file.filename().string() + ".damaged-" + stamp;

    int error = 0;
    // Two damaged files within one second get the same stamp; the second then takes the suffix
    // "-2", the next "-3" and so on, and no earlier one is overwritten.
    for (int attempt = 1; attempt <= 10000; ++attempt) {
        const fs::path target = m_file.parent_path() / (attempt == 1 ? base : base + "-" + std::to_string(attempt));
        error = RenameNoReplace(m_file, target);
        if (error == 0) {
            Log::Error("preferences file ", m_file.string(), " is damaged (", reason, "); moved it to ",
                       target.string(), " and started with no preferences");
            m_damageInPlace.clear();
            return true;
        }
        // Another name helps only when this one is taken; any other error ends the search.
        if (error != EEXIST) break;
    }
    Log::Error("preferences file ", m_file.string(), " is damaged (", reason,
               ") and could not be moved aside: ", ErrnoText(error), "; it is kept and will not be overwritten");
    m_damageInPlace = reason;
    return false;
}

// Returns nullopt on success, otherwise the message for Save to log.
std::optional<std::string> Preferences::Write() {
    if (!m_damageInPlace.empty()) {
        std::error_code ec;
        // symlink_status does not follow links, so a dangling link also counts as something in the
        // way. If the file has vanished since, there is nothing left to protect and writing goes
        // on.
        if (fs::exists(fs::symlink_status(m_file, ec)) && !MoveDamagedAside(m_damageInPlace))
            return "preferences not saved: the damaged file " + m_file.string() + " is still in the way";
        m_damageInPlace.clear();
    }

    json values = json::object();
    for (const auto& [key, value] : m_values) {
        // A braced pair list starting with a string becomes a JSON object, so the int 5 is stored
        // as {"int": 5}, the form Load demands. The tag keeps the int 1 and the float 1 apart.
        if (const auto* i = std::get_if<std::int32_t>(&value))
            values[key] = {{"int", *i}};
        else if (const auto* f = std::get_if<float>(&value))
            values[key] = {{"float", FloatToJson(*f)}};
        else
            values[key] = {{"string", std::get<std::string>(value)}};
    }
    const json root = {{"version", kFileVersion}, {"values", std::move(values)}};
    std::string text;
    try {
        // The last argument leaves non-ASCII text unescaped. In this strict mode dump throws on
        // invalid UTF-8.
        text = root.dump(2, ' ', false);
    } catch (const json::type_error&) {
        // A string that is not UTF-8: keep the rest rather than saving nothing.
        Log::Warning("preferences: a value is not valid UTF-8; its bad bytes are saved as U+FFFD");
        text = root.dump(2, ' ', false, json::error_handler_t::replace);
    }
    text += '\n';

    const fs::path folder = FolderOf(m_file);
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return "preferences not saved: cannot create folder " + folder.string() + ": " + ec.message();

    if (const auto failure = WriteFileAtomically(m_file, text)) {
        // The new content is in place but may not survive a power loss, so this still counts as a
        // failed save, with a message of its own.
        if (failure->Replaced())
            return "preferences written to " + m_file.string() + " but folder " + folder.string() +
                   " could not be flushed: " + failure->ErrnoText();
        return "preferences not saved: " + failure->Message();
    }
    return std::nullopt;
}

bool Preferences::Save() {
    if (m_file.empty()) return true;
    if (const std::optional<std::string> failure = Write()) {
        // Logs the first failure of a row and merely counts the others, so that frequent saving
        // does not flood the log. The next success reports the count and resets it.
        if (m_failedSaves++ == 0)
            Log::Error(*failure, " (the file keeps what it held; every later save tries again)");
        return false;
    }
    if (m_failedSaves > 0) Log::Info("preferences saved to ", m_file.string(), " after ", m_failedSaves, " failed saves");
    m_failedSaves = 0;
    return true;
}


// [SECTION] Prefs facade

namespace {
// Looked up on every call and not kept, so the facade follows a change of the current runtime.
Preferences& Current() { return Runtime::Current().GetPreferences(); }
}  // namespace

bool Prefs::HasKey(std::string_view key) { return Current().HasKey(key); }
void Prefs::DeleteKey(std::string_view key) { Current().DeleteKey(key); }
void Prefs::DeleteAll() { Current().DeleteAll(); }
std::int32_t Prefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    return Current().GetInt(key, defaultValue);
}
void Prefs::SetInt(std::string_view key, std::int32_t value) { Current().SetInt(key, value); }
float Prefs::GetFloat(std::string_view key, float defaultValue) { return Current().GetFloat(key, defaultValue); }
void Prefs::SetFloat(std::string_view key, float value) { Current().SetFloat(key, value); }
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Current().GetString(key, defaultValue);
}
void Prefs::SetString(std::string_view key, std::string_view value) { Current().SetString(key, value); }
std::string_view Prefs::TypeOf(std::string_view key) { return Current().TypeOf(key); }
bool Prefs::CopyKey(std::string_view from, std::string_view to) { return Current().CopyKey(from, to); }
bool Prefs::Save() { return Current().Save(); }

}  // namespace engine
