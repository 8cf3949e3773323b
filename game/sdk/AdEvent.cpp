/*
 * Adds pairs to an ad message; each form here ends in the keyed text Put, which skips empty keys.
 */
#include "sdk/AdEvent.h"

namespace sdk {

AdEvent& AdEvent::Put(std::string_view key, const std::string& value) {
    if (!key.empty()) _dictionary.Add(key, value);
    return *this;
}

AdEvent& AdEvent::Put(const KeyValues& keyValues) {
    for (const auto& [key, value] : keyValues) Put(key, value);
    return *this;
}

// A null pointer leaves its key out.
AdEvent& AdEvent::Put12(const std::string* value1, const std::string* value2) {
    if (value1) Put1(*value1);
    if (value2) Put2(*value2);
    return *this;
}

}  // namespace sdk
