#pragma once
// Reading JSON members into the fields of a record, with one rule for every reader:
//
//   - a member that is missing, or null, leaves the field as it is (so it keeps its default);
//   - a member of another type than the field throws nlohmann's type_error, as get_to does,
//     so the caller's own error handling reports the document;
//   - members are read from objects only: asking anything else for a member is a type_error.
//
// Tables are JSON objects whose member names are row keys; a present table replaces the one
// the field holds. Keys of integer tables are decimal integer text ("12", "-3"); any other
// key is a type_error that names it.
//
// Header only on nlohmann-json, templated on the document type (json and ordered_json alike),
// so that code without the rest of the engine can use it (CMake target engine_json).

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

namespace engine {

// The member `name` of `object`, or nullptr when it is missing or null. Throws type_error when
// `object` is not an object.
template <class Json>
const Json* FindMember(const Json& object, std::string_view name) {
    if (!object.is_object())
        throw Json::type_error::create(
            302, "cannot read member \"" + std::string(name) + "\" of a " + object.type_name() + ", only of an object",
            &object);
    const auto it = object.find(name);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

namespace detail {

// A number beyond the range of an integer field is a type_error too: converting it would
// wrap it or, for a float, be undefined.
template <class T, class Json>
void CheckIntegerFits(const Json& member, std::string_view name) {
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        using Limits = std::numeric_limits<T>;
        bool fits = true;
        if (member.is_number_unsigned())
            fits = member.template get<std::uint64_t>() <= static_cast<std::uint64_t>(Limits::max());
        else if (member.is_number_integer())
            fits = std::in_range<T>(member.template get<std::int64_t>());
        else if (member.is_number_float()) {
            // Truncation keeps the value inside [-2^digits, 2^digits) for signed fields and
            // inside (-1, 2^digits) for unsigned ones.
            const double d = member.template get<double>();
            const double bound = std::ldexp(1.0, Limits::digits);
            fits = (Limits::is_signed ? d >= -bound : d > -1.0) && d < bound;
        }
        if (!fits)
            throw Json::type_error::create(
                302,
                "member \"" + std::string(name) + "\" is " + member.dump() + ", beyond the range of its integer field",
                &member);
    }
}

}  // namespace detail

// Reads member `name` into `value` by the rule above; true when it was there and read.
template <class Json, class T>
bool ReadMember(const Json& object, std::string_view name, T& value) {
    const Json* member = FindMember(object, name);
    if (!member) return false;
    detail::CheckIntegerFits<T>(*member, name);
    member->get_to(value);
    return true;
}

// The integer a table key spells in decimal; `context` is the table, for the error.
template <class Json>
int ParseIntKey(std::string_view key, const Json& context) {
    int number = 0;
    const char* end = key.data() + key.size();
    const auto parsed = std::from_chars(key.data(), end, number);
    if (key.empty() || parsed.ec != std::errc() || parsed.ptr != end)
        throw Json::type_error::create(302, "table key \"" + std::string(key) + "\" is not a decimal integer",
                                       &context);
    return number;
}

namespace detail {

template <class Json, class Map, class KeyOf>
bool ReadTableWith(const Json& object, std::string_view name, Map& table, KeyOf keyOf) {
    const Json* rows = FindMember(object, name);
    if (!rows) return false;
    if (!rows->is_object())
        throw Json::type_error::create(
            302, "table \"" + std::string(name) + "\" must be an object, not " + rows->type_name(), rows);
    Map read;
    for (auto it = rows->begin(); it != rows->end(); ++it) it.value().get_to(read[keyOf(it.key(), *rows)]);
    table = std::move(read);
    return true;
}

}  // namespace detail

// Reads the table `name` keyed by the member names as they are (a map from string to rows).
template <class Json, class Map>
bool ReadTable(const Json& object, std::string_view name, Map& table) {
    return detail::ReadTableWith(object, name, table,
                                 [](const std::string& key, const Json&) -> const std::string& { return key; });
}

// Reads the table `name` keyed by decimal integer text (a map from int to rows).
template <class Json, class Map>
bool ReadIntTable(const Json& object, std::string_view name, Map& table) {
    return detail::ReadTableWith(object, name, table,
                                 [](const std::string& key, const Json& rows) { return ParseIntKey(key, rows); });
}

}  // namespace engine
