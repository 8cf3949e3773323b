/*
 * Gathers one event's parameters in order, then hands them to the journal and the bridge.
 */
#include "sdk/Track.h"

#include "sdk/Mgr.h"
#include "sdk/SdkJournal.h"

namespace sdk {

Track& Track::Put(std::string_view key, const std::optional<std::string>& value) {
    if (key.empty()) return *this;
    if (!value) {
        _dictionary.Remove(key);
        return *this;
    }
    _dictionary.Add(key, *value);
    return *this;
}

Track& Track::Put(const KeyValues& keyValues) {
    // A key already present throws part-way, leaving the pairs before it added.
    for (const auto& [key, value] : keyValues) Put(key, value);
    return *this;
}

Track& Track::Put12(const std::optional<std::string>& value1, const std::optional<std::string>& value2) {
    if (value1) Put1(*value1);
    if (value2) Put2(*value2);
    return *this;
}

void Track::Commit() const {
    // The journal gets "" for an absent key. The parameters stay afterwards, so a second Commit
    // sends the event again.
    const std::string* v1 = _dictionary.Find(EbKey1);
    const std::string* v2 = _dictionary.Find(EbKey2);
    SdkJournal::NoteEvent(_name, v1 ? *v1 : std::string(), v2 ? *v2 : std::string());
    Mgr::Instance().Track(_src, _name, Text());
}

}  // namespace sdk
