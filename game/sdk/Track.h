#pragma once
// Track: one analytics event for the native SDK: a source class (512 ordinary, 513 special),
// a name and ordered parameters, committed as the text form of the parameters.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/KeyValueList.h"
#include "sdk/SdkText.h"

namespace sdk {

class Track {
public:
    static constexpr std::string_view EbKey1 = "eb_key1";
    static constexpr std::string_view EbKey2 = "eb_key2";
    static constexpr std::string_view SplitKey = ",";
    static constexpr std::string_view SplitArray = "#";

    Track(std::int16_t src, std::string name) : _src(src), _name(std::move(name)) {}

    // An empty key does nothing; an absent value removes the key; a key already present
    // raises std::invalid_argument.
    Track& Put(std::string_view key, const std::optional<std::string>& value);
    Track& Put(std::string_view key, const std::string& value) { return Put(key, std::optional<std::string>(value)); }
    Track& Put(std::string_view key, const char* value) {
        return Put(key, value ? std::optional<std::string>(value) : std::nullopt);
    }
    Track& Put(std::string_view key, std::int32_t value) { return Put(key, ValueText(value)); }
    Track& Put(std::string_view key, std::int64_t value) { return Put(key, ValueText(value)); }
    Track& Put(std::string_view key, bool value) { return Put(key, BoolText(value)); }
    Track& Put(const KeyValues& keyValues);
    Track& Put1(const std::string& value) { return Put(EbKey1, value); }
    Track& Put1(std::int32_t value) { return Put(EbKey1, value); }
    Track& Put2(const std::string& value) { return Put(EbKey2, value); }
    Track& Put2(std::int32_t value) { return Put(EbKey2, value); }
    Track& Put12(const std::optional<std::string>& value1, const std::optional<std::string>& value2);

    // Hands source, name and text form to the bridge (Mgr::Track).
    void Commit() const;

    std::string Text() const { return _dictionary.Text(SplitKey, SplitArray); }
    std::int16_t Src() const { return _src; }
    const std::string& Name() const { return _name; }
    const std::string* Find(std::string_view key) const { return _dictionary.Find(key); }

private:
    std::int16_t _src;
    std::string _name;
    KeyValueList _dictionary;
};

}  // namespace sdk
