#pragma once
// Util::LocalStorage: small persistent values, one encrypted file per key in the writable
// data folder ("ls_" + key + ".json"), cached in memory once read. Single values are kept
// wrapped as {"data":value}; records as their own JSON object. File content: the JSON text
// encrypted by Crypto, as Base64, after a UTF-8 byte-order mark. Every write goes to the file
// at once. A damaged file raises to the reader and leaves the key uncached.
//
// Keys become file names: a key with a path separator or ".." is refused (std::invalid_argument).

#include <any>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Crypto.h"
#include "core/Util.h"
#include "engine/JsonRead.h"

namespace GF {

// The wrapped form of a single value: a record with one public field `data`.
template <class T>
struct LocalStorageTypeData {
    T data{};
};

template <class T>
void to_json(nlohmann::json& j, const LocalStorageTypeData<T>& d) {
    j = nlohmann::json::object();
    j["data"] = d.data;
}

template <class T>
void from_json(const nlohmann::json& j, LocalStorageTypeData<T>& d) {
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "a stored value must be a JSON object", &j);
    engine::ReadMember(j, "data", d.data);
}

class Util::LocalStorage {
public:
    static std::string JsonFilePath(const std::string& localStorageKey) { return "ls_" + localStorageKey + ".json"; }

    // The cached value, or the file's (cached from now on). A missing file is created
    // holding the default. A key cached with another type raises std::bad_any_cast.
    template <class T>
    static T GetItem(const std::string& localStorageKey, const T& defaultValue, bool isObject) {
        if (auto it = m_Cache().find(localStorageKey); it != m_Cache().end()) return std::any_cast<T>(it->second);
        T value = ReadItem<T>(localStorageKey, defaultValue, isObject);
        m_Cache().emplace(localStorageKey, value);
        return value;
    }

    // Writes the file; the cache is updated only for a key already cached.
    template <class T>
    static void SetItem(const std::string& localStorageKey, const T& value, bool isObject) {
        if (auto it = m_Cache().find(localStorageKey); it != m_Cache().end()) it->second = value;
        WriteItem<T>(localStorageKey, value, isObject);
    }

    template <class T>
    static T ReadItem(const std::string& localStorageKey, const T& defaultValue, bool isObject) {
        const std::string path = JsonFilePath(localStorageKey);
        Util& util = Util::Instance();
        if (util.IsFileExistInPersistentDataPath(path)) {
            if (isObject) return util.ReadFromPersistentData<T>(path);
            return util.ReadFromPersistentData<LocalStorageTypeData<T>>(path).data;
        }
        WriteItem<T>(localStorageKey, defaultValue, isObject);
        return defaultValue;
    }

    template <class T>
    static void WriteItem(const std::string& localStorageKey, const T& value, bool isObject) {
        Util& util = Util::Instance();
        if (isObject) {
            util.WriteToPersistentData<T>(JsonFilePath(localStorageKey), value, false);
        } else {
            util.WriteToPersistentData<LocalStorageTypeData<T>>(JsonFilePath(localStorageKey),
                                                                LocalStorageTypeData<T>{value}, false);
        }
    }

    // Forgets every cached value (a new run in the same process, e.g. a test).
    static void ClearCache() { m_Cache().clear(); }
    static bool IsCached(const std::string& localStorageKey) { return m_Cache().contains(localStorageKey); }

private:
    static std::map<std::string, std::any>& m_Cache() {
        static std::map<std::string, std::any> cache;
        return cache;
    }
};

template <class T>
T Util::ReadFromPersistentData(std::string_view jsonFilePath) {
    const std::string json = Crypto::Decrypt(ReadAllPersistentText(jsonFilePath));
    return nlohmann::json::parse(json).get<T>();
}

template <class T>
void Util::WriteToPersistentData(std::string_view jsonFilePath, const T& data, bool /*append*/) {
    const nlohmann::json j = data;
    WriteAllPersistentText(jsonFilePath, Crypto::Encrypt(j.dump()));
}

template <class T>
requires(!std::is_arithmetic_v<T> &&
         !std::is_convertible_v<T, std::string>) T Util::GetItem(const std::string& localStorageKey,
                                                                 const T& defaultValue) {
    return LocalStorage::GetItem<T>(localStorageKey, defaultValue, true);
}

template <class T>
requires(!std::is_arithmetic_v<T> &&
         !std::is_convertible_v<T, std::string>) void Util::SetItem(const std::string& localStorageKey,
                                                                    const T& value) {
    LocalStorage::SetItem<T>(localStorageKey, value, true);
}

}  // namespace GF
