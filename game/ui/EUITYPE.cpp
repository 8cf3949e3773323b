/*
 * Converts the screen, layer and close-behaviour enumerations to names and back, in plain calls
 * and in JSON. Each enumeration has one name table in which the position is the numeric value, and
 * the templates NameAt, FromName and Read do the work for all three. This holds only while the
 * enumerations count from 0 without gaps.
 */
#include "ui/EUITYPE.h"

#include <array>
#include <string>

namespace {

// The order must match the numbers in the header: position 4 is "UIGame" because EUITYPE::UIGame
// is 4. Too many names do not compile, but too few do and leave null pointers at the end, which
// the lookups would then use as text.
constexpr std::array<const char*, kEUITYPECount> kScreenNames = {
    "UITest",      "UILoading",      "UIResult",     "UIMain",  "UIGame",       "UIAgree",     "UISkinExchange",
    "UISkinRules", "UIInstructions", "UIMorePieces", "UIBonus", "UICongrats",   "UIDiamond",   "UIDiamondMore",
    "TestUi",      "UIEffect",       "UIWithdraw",   "UISet",   "UIChooseGame", "UIOrderTip",  "UIGift",
    "UIEnterID",   "UIGameTop",      "UIGift2",      "UIGuide", "UIFiveStar",   "UIGuideNiao",
};
constexpr std::array<const char*, kEUILEVELTYPECount> kLayerNames = {"Hide", "Main", "Middle", "Tip", "Pop"};
constexpr std::array<const char*, 2> kOutNames = {"Destroy", "Hide"};

template <std::size_t N>
const char* NameAt(const std::array<const char*, N>& names, std::int32_t index) {
    // Guards against values cast from arbitrary numbers: for a screen, both -1 and 27 give "".
    return index >= 0 && static_cast<std::size_t>(index) < N ? names[static_cast<std::size_t>(index)] : "";
}

template <class E, std::size_t N>
std::optional<E> FromName(const std::array<const char*, N>& names, std::string_view name) {
    // Compares contents, and the index found becomes the value: "Pop" is at index 4, hence
    // EUILEVELTYPE::Pop.
    for (std::size_t i = 0; i < N; ++i)
        if (name == names[i]) return static_cast<E>(i);
    return std::nullopt;
}

// Assigns value only on success, so a caller that catches the exception still has its previous
// value.
template <class E, std::size_t N>
void Read(const nlohmann::json& j, E& value, const std::array<const char*, N>& names, const char* typeName) {
    if (j.is_string()) {
        const std::string name = j.get<std::string>();
        if (auto v = FromName<E>(names, name)) {
            value = *v;
            return;
        }
        // 302 is the id the library itself uses for a value of the wrong type.
        throw nlohmann::json::type_error::create(302, std::string("unknown ") + typeName + " \"" + name + "\"", &j);
    }
    if (j.is_number_integer()) {
        // Read as 64 bits so that the range check sees the real number; cut to 32 bits, 4294967300
        // would pass as 4.
        const auto n = j.get<std::int64_t>();
        if (n >= 0 && static_cast<std::size_t>(n) < N) {
            value = static_cast<E>(n);
            return;
        }
        throw nlohmann::json::type_error::create(302, std::string(typeName) + " out of range: " + std::to_string(n),
                                                 &j);
    }
    // Fractional numbers end here too: 4.0 is not an integer to the library.
    throw nlohmann::json::type_error::create(302, std::string(typeName) + " must be a name or a number", &j);
}

}  // namespace

const char* ToString(EUITYPE value) { return NameAt(kScreenNames, static_cast<std::int32_t>(value)); }
const char* ToString(EUILEVELTYPE value) { return NameAt(kLayerNames, static_cast<std::int32_t>(value)); }
const char* ToString(EUIOUTTYPE value) { return NameAt(kOutNames, static_cast<std::int32_t>(value)); }

std::optional<EUITYPE> EUITYPEFromName(std::string_view name) { return FromName<EUITYPE>(kScreenNames, name); }
std::optional<EUILEVELTYPE> EUILEVELTYPEFromName(std::string_view name) {
    return FromName<EUILEVELTYPE>(kLayerNames, name);
}
std::optional<EUIOUTTYPE> EUIOUTTYPEFromName(std::string_view name) { return FromName<EUIOUTTYPE>(kOutNames, name); }

// A value outside the enumeration is written as "", which reading back rejects as an unknown name.
void to_json(nlohmann::json& j, EUITYPE value) { j = ToString(value); }
void from_json(const nlohmann::json& j, EUITYPE& value) { Read(j, value, kScreenNames, "EUITYPE"); }
void to_json(nlohmann::json& j, EUILEVELTYPE value) { j = ToString(value); }
void from_json(const nlohmann::json& j, EUILEVELTYPE& value) { Read(j, value, kLayerNames, "EUILEVELTYPE"); }
void to_json(nlohmann::json& j, EUIOUTTYPE value) { j = ToString(value); }
void from_json(const nlohmann::json& j, EUIOUTTYPE& value) { Read(j, value, kOutNames, "EUIOUTTYPE"); }
