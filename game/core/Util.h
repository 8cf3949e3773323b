#pragma once
// Util: the framework's service object for files, reachability, vibration and timed
// callbacks. It knows the two storage roots (the read-only packaged assets and the writable
// data folder) and caches configuration records read from the packaged assets, at most one
// read per key and run. The encrypted key-value store on the writable folder is
// Util::LocalStorage (core/LocalStorage.h, which also defines the typed item operations).
//
// Relative paths from callers never leave their root: a path that is absolute or has ".."
// parts is refused (logged, treated as a missing file).

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Tween.h"

namespace GF {

class Util {
public:
    class LocalStorage;

    static Util& Instance();
    // Forgets the configuration cache (a new run in the same process, e.g. a test).
    static void Reset();

    // A linear tween of a private value from `time` to 0 over `time` seconds of game time:
    // `update` on every step, `complete` once at the end; either may be empty. Kill the
    // handle to cancel. The work is `owner`'s: it ends silently, with neither callback, once
    // the owner is destroyed or its object switched off.
    engine::TweenRef Delay2Do(engine::Behaviour& owner, float time, std::function<void()> complete,
                              std::function<void()> update = {});

    // "streamingAssetsPath: {0} persistentDataPath: {1} dataPath: {2} " (blank included).
    std::string GetPathsInfo() const;
    std::string streamingAssetsPath() const;
    // Empty when the run has no writable data folder.
    std::string persistentDataPath() const;
    std::string dataPath() const;
    std::string GetFilePathOfStreamingAssetsPath(std::string_view filePath) const;
    std::string GetFilePathOfPersistentDataPath(std::string_view filePath) const;

    // The packaged text file, read through the engine's request facility; "" (with the
    // error line "error : " + full path) when it cannot be read.
    std::string ReadStreamAssetsText(std::string_view jsonFilePath);

    // The packaged JSON file as a new record: members missing from the text keep the
    // record's defaults. An empty text gives no record (nullptr).
    template <class T>
    std::shared_ptr<T> ReadFromStreamAssets(std::string_view jsonFilePath) {
        const std::string text = ReadStreamAssetsText(jsonFilePath);
        if (text.empty()) return nullptr;
        auto record = std::make_shared<T>();
        nlohmann::json::parse(text).get_to(*record);
        return record;
    }

    // The record cached under `key`, or read from `path` and cached (an absence too).
    // A key cached with another type raises std::bad_any_cast.
    template <class T>
    std::shared_ptr<T> GetConfig(std::string_view path, const std::string& key) {
        if (auto it = m_ConfigDataDictionary.find(key); it != m_ConfigDataDictionary.end())
            return std::any_cast<std::shared_ptr<T>>(it->second);
        std::shared_ptr<T> record = ReadFromStreamAssets<T>(path);
        m_ConfigDataDictionary.emplace(key, record);
        return record;
    }

    bool IsFileExistInPersistentDataPath(std::string_view filePath) const;
    // Deletes the file under the writable root; a missing file only logs
    // "File {0} is not Exist in {1}!". The encrypted store's cache is not touched.
    void RemoveFile(std::string_view jsonFilePath);

    // Whether the device has a carrier data network or a local area network up. No request
    // is made.
    bool IsNetworkReachability() const;

    void Vibrate();
    void Vibrate(std::int64_t milliseconds);
    // `repeat` -1 plays the pattern once.
    void Vibrate(const std::vector<std::int64_t>& pattern, std::int32_t repeat);
    void Cancel();

    bool isAndroid() const { return true; }

    // ---- encrypted storage (core/LocalStorage.h defines the templates)
    // The whole file under the writable root, decrypted and parsed.
    template <class T>
    T ReadFromPersistentData(std::string_view jsonFilePath);
    // `data` as JSON, encrypted, as the whole content of the file, which is replaced
    // crash-safely (engine/FileWrite.h). A failed write keeps the old file and raises
    // std::runtime_error naming the failed step. `append` is ignored.
    template <class T>
    void WriteToPersistentData(std::string_view jsonFilePath, const T& data, bool append = false);

    std::string GetItem(const std::string& localStorageKey, const std::string& defaultValue);
    std::string GetItem(const std::string& localStorageKey, const char* defaultValue) {
        return GetItem(localStorageKey, std::string(defaultValue));
    }
    int GetItem(const std::string& localStorageKey, int defaultValue);
    double GetItem(const std::string& localStorageKey, double defaultValue);
    bool GetItem(const std::string& localStorageKey, bool defaultValue);
    void SetItem(const std::string& localStorageKey, const std::string& value);
    void SetItem(const std::string& localStorageKey, const char* value) {
        SetItem(localStorageKey, std::string(value));
    }
    void SetItem(const std::string& localStorageKey, int value);
    void SetItem(const std::string& localStorageKey, double value);
    void SetItem(const std::string& localStorageKey, bool value);

    // Records, stored as their own JSON object.
    template <class T>
    requires(!std::is_arithmetic_v<T> && !std::is_convertible_v<T, std::string>) T
        GetItem(const std::string& localStorageKey, const T& defaultValue);
    template <class T>
    requires(!std::is_arithmetic_v<T> &&
             !std::is_convertible_v<T, std::string>) void SetItem(const std::string& localStorageKey, const T& value);

private:
    Util() = default;

    // The full path of a file under the writable root; raises when there is no writable
    // folder or the relative path would leave it.
    std::string PersistentFileOrThrow(std::string_view filePath) const;
    std::string ReadAllPersistentText(std::string_view jsonFilePath) const;
    void WriteAllPersistentText(std::string_view jsonFilePath, const std::string& text) const;

    std::map<std::string, std::any, std::less<>> m_ConfigDataDictionary;
};

}  // namespace GF
