/*
 * Collects the key-value pairs of an ad message and turns them into text. The typed Put forms
 * convert their value and pass it to the text form, so its key rules hold for them too, and each
 * returns the message so that calls can be chained.
 */
#pragma once
// AdEvent: an ad statistics message, ordered key-value pairs sent as text with ad calls.

#include <cstdint>
#include <string>
#include <string_view>

#include "sdk/KeyValueList.h"
#include "sdk/SdkText.h"

namespace sdk {

class AdEvent {
public:
    static constexpr std::string_view ExtKey1 = "ext_key1";
    static constexpr std::string_view ExtKey2 = "ext_key2";
    static constexpr std::string_view SplitKey = ",";
    static constexpr std::string_view SplitArray = "#";

    // Adds the pair unless the key is empty; a repeated key raises std::invalid_argument.
    AdEvent& Put(std::string_view key, const std::string& value);
    // Without this overload a string literal would pick the bool form, since pointer to bool is a
    // built-in conversion and beats the one to std::string. A null value adds nothing.
    AdEvent& Put(std::string_view key, const char* value) { return value ? Put(key, std::string(value)) : *this; }
    AdEvent& Put(std::string_view key, std::int32_t value) { return Put(key, ValueText(value)); }
    AdEvent& Put(std::string_view key, std::int64_t value) { return Put(key, ValueText(value)); }
    AdEvent& Put(std::string_view key, bool value) { return Put(key, BoolText(value)); }
    AdEvent& Put(const KeyValues& keyValues);
    // Put1 and Put2 write fixed keys, so a second call of either on one message raises the
    // repeated-key error.
    AdEvent& Put1(const std::string& value) { return Put(ExtKey1, value); }
    AdEvent& Put1(std::int32_t value) { return Put(ExtKey1, value); }
    AdEvent& Put2(const std::string& value) { return Put(ExtKey2, value); }
    AdEvent& Put2(std::int32_t value) { return Put(ExtKey2, value); }
    AdEvent& Put12(const std::string* value1, const std::string* value2);

    std::string ToString() const { return _dictionary.Text(SplitKey, SplitArray); }
    std::size_t Count() const { return _dictionary.Count(); }

private:
    KeyValueList _dictionary;
};

}  // namespace sdk
