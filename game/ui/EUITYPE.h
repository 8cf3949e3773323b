#pragma once
// Screen identifiers, layers and close behaviours. The name of a screen identifier is also
// the name of its template ("UIPrefabs/<name>") and of the screen object it creates.
//
// In templates these fields may be written as the value's name ("UIGame", "Pop", "Hide")
// or as its number; the engine writes clones with the name.

#include <cstdint>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

enum class EUITYPE : std::int32_t {
    UITest = 0,
    UILoading = 1,
    UIResult = 2,
    UIMain = 3,
    UIGame = 4,
    UIAgree = 5,
    UISkinExchange = 6,
    UISkinRules = 7,
    UIInstructions = 8,
    UIMorePieces = 9,
    UIBonus = 10,
    UICongrats = 11,
    UIDiamond = 12,
    UIDiamondMore = 13,
    TestUi = 14,
    UIEffect = 15,
    UIWithdraw = 16,
    UISet = 17,
    UIChooseGame = 18,
    UIOrderTip = 19,
    UIGift = 20,
    UIEnterID = 21,
    UIGameTop = 22,
    UIGift2 = 23,
    UIGuide = 24,
    UIFiveStar = 25,
    UIGuideNiao = 26,
};
inline constexpr int kEUITYPECount = 27;

// The layers, ordered for input handling: the higher value wins.
enum class EUILEVELTYPE : std::int32_t {
    Hide = 0,  // parked screens; nothing under it is shown
    Main = 1,
    Middle = 2,
    Tip = 3,
    Pop = 4,
};
inline constexpr int kEUILEVELTYPECount = 5;

// What closing a screen does.
enum class EUIOUTTYPE : std::int32_t {
    Destroy = 0,  // destroy the screen and forget it
    Hide = 1,     // park it under the hidden layer; it stays registered and keeps its state
};

// The value's name ("UIGame"); "" for a value outside the enumeration.
const char* ToString(EUITYPE value);
const char* ToString(EUILEVELTYPE value);
const char* ToString(EUIOUTTYPE value);

// The value of a name (exact, case-sensitive); nullopt for an unknown name.
std::optional<EUITYPE> EUITYPEFromName(std::string_view name);
std::optional<EUILEVELTYPE> EUILEVELTYPEFromName(std::string_view name);
std::optional<EUIOUTTYPE> EUIOUTTYPEFromName(std::string_view name);

// JSON: written as the name; read from the name or the number. An unknown name or a number
// outside the enumeration throws (the field reader logs it and keeps the default).
void to_json(nlohmann::json& j, EUITYPE value);
void from_json(const nlohmann::json& j, EUITYPE& value);
void to_json(nlohmann::json& j, EUILEVELTYPE value);
void from_json(const nlohmann::json& j, EUILEVELTYPE& value);
void to_json(nlohmann::json& j, EUIOUTTYPE value);
void from_json(const nlohmann::json& j, EUIOUTTYPE& value);
