#pragma once
// Stored preferences: a small key-value store of ints, floats and strings kept in one JSON
// file in the writable data folder. A key holds one type at a time; reading it as another
// type gives the caller's default. Saving replaces the file through WriteFileAtomically, so a
// crash or a kill leaves either the previous or the new content. A damaged file is moved
// aside, never lost.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Preferences {
public:
    // Loads `file` now. An empty path keeps the values in memory only.
    explicit Preferences(std::filesystem::path file);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    void SetInt(std::string_view key, std::int32_t value);
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    void SetFloat(std::string_view key, float value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetString(std::string_view key, std::string_view value);
    // The type the key holds: "int", "float" or "string" (as the file tags them); "" for none.
    std::string_view TypeOf(std::string_view key) const;
    // Copies the value of `from`, whatever its type, to `to`; false when `from` is missing.
    bool CopyKey(std::string_view from, std::string_view to);

    // Writes the file (creating its folder). False if it could not be written; the values stay
    // in memory either way, and the next Save tries again. Of a run of failed saves only the
    // first logs an error (a full disk would otherwise log one at every save point); the save
    // that succeeds after them says so. With no file it only returns true.
    bool Save();
    // Whether the last Save failed, so that the file holds older values than memory.
    bool LastSaveFailed() const { return m_failedSaves > 0; }

    const std::filesystem::path& File() const { return m_file; }

private:
    using Value = std::variant<std::int32_t, float, std::string>;

    void Load();
    // Writes the file; the reason when it could not be written.
    std::optional<std::string> Write();
    // Renames the damaged file to an unused name beside it and logs both paths.
    bool MoveDamagedAside(const std::string& reason);

    std::filesystem::path m_file;
    std::map<std::string, Value, std::less<>> m_values;
    // Why the file is damaged, while it could not be moved aside yet: Save must not write
    // over it. Empty when there is no such file.
    std::string m_damageInPlace;
    int m_failedSaves = 0;  // saves failed since the last one that succeeded
};

// Static view of the current runtime's preferences, as behaviours use them.
class Prefs {
public:
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    static void SetInt(std::string_view key, std::int32_t value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static std::string_view TypeOf(std::string_view key);
    static bool CopyKey(std::string_view from, std::string_view to);
    static bool Save();
};

}  // namespace engine
