/*
 * Builds Track objects for two event sources from a name, up to two values and an optional
 * key/value list. String and numeric overloads both end in Make, numbers being turned into text
 * first. The plain functions return the track uncommitted, so the caller must call Commit(); the
 * Commit variants do both.
 */
#pragma once
// SdkTrack: one-call tracking events of source 512 (ordinary) and 513 (special). Values are
// strings or numbers (decimal text); an absent value is not put.

#include <concepts>
#include <optional>
#include <string>

#include "sdk/KeyValueList.h"
#include "sdk/SdkText.h"
#include "sdk/Track.h"

namespace sdk {

class SdkTrack {
public:
    static Track Track512(const std::string& name, const std::optional<std::string>& value1 = std::nullopt,
                          const std::optional<std::string>& value2 = std::nullopt,
                          const KeyValues* keyValues = nullptr) {
        return Make(512, name, value1, value2, keyValues);
    }
    static Track Track513(const std::string& name, const std::optional<std::string>& value1 = std::nullopt,
                          const std::optional<std::string>& value2 = std::nullopt,
                          const KeyValues* keyValues = nullptr) {
        return Make(513, name, value1, value2, keyValues);
    }
    // Numeric values: 32- and 64-bit integers, floats.
    template <class V>
    requires(std::integral<V> || std::floating_point<V>) static Track
        Track512(const std::string& name, V value1, std::optional<V> value2 = std::nullopt,
                 const KeyValues* keyValues = nullptr) {
        // A bool also counts as integral here and becomes "True" or "False" through ValueText.
        return Make(512, name, ValueText(value1), Text(value2), keyValues);
    }
    // V is deduced from both values, so value2 must already be a std::optional of value1's type; a
    // bare number does not match.
    template <class V>
    requires(std::integral<V> || std::floating_point<V>) static Track
        Track513(const std::string& name, V value1, std::optional<V> value2 = std::nullopt,
                 const KeyValues* keyValues = nullptr) {
        return Make(513, name, ValueText(value1), Text(value2), keyValues);
    }

    template <class... A>
    static void Track512Commit(const std::string& name, A&&... args) {
        // Forwarding keeps the argument types, so overload resolution picks the text or numeric
        // form: 3 is sent as "3".
        Track512(name, std::forward<A>(args)...).Commit();
    }
    template <class... A>
    static void Track513Commit(const std::string& name, A&&... args) {
        Track513(name, std::forward<A>(args)...).Commit();
    }

private:
    template <class V>
    static std::optional<std::string> Text(const std::optional<V>& v) {
        // Zero becomes "0" while an absent value stays absent, so the two remain distinct in the
        // event.
        return v ? std::optional<std::string>(ValueText(*v)) : std::nullopt;
    }
    static Track Make(std::int16_t src, const std::string& name, const std::optional<std::string>& value1,
                      const std::optional<std::string>& value2, const KeyValues* keyValues) {
        Track track(src, name);
        track.Put12(value1, value2);
        // A null pointer and an empty list are treated alike: nothing further is put.
        if (keyValues && !keyValues->empty()) track.Put(*keyValues);
        return track;
    }
};

}  // namespace sdk
