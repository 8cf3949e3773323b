#include "core/GameData.h"

#include <charconv>
#include <string>
#include <system_error>

#include "engine/JsonRead.h"

using nlohmann::ordered_json;

namespace {

// A float as the decimal text that reads back to the same float (0.1f is stored as 0.1,
// not as the double 0.10000000149011612).
double Widen(float value) {
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof(buffer), value);
    double wide = value;
    if (written.ec == std::errc()) std::from_chars(buffer, written.ptr, wide);
    return wide;
}

// Members are read by the engine's one rule: a missing or null member keeps the value it has,
// a value of the wrong type throws.
template <class T>
void Read(const ordered_json& j, const char* name, T& value) {
    engine::ReadMember(j, name, value);
}

void Read(const ordered_json& j, const char* name, OrderEnum& value) {
    int number = static_cast<int>(value);
    Read(j, name, number);
    value = static_cast<OrderEnum>(number);
}

void RequireObject(const ordered_json& j, const char* what) {
    if (!j.is_object())
        throw ordered_json::type_error::create(302, std::string(what) + " must be an object, not " + j.type_name(), &j);
}

}  // namespace

void to_json(ordered_json& j, const OrderData& d) {
    j = ordered_json::object();
    j["startTime"] = d.startTime;
    j["state"] = static_cast<int>(d.state);
    j["hasAdCount"] = d.hasAdCount;
    j["queueRat"] = Widen(d.queueRat);
    j["isLevel"] = d.isLevel;
    j["hasTime"] = Widen(d.hasTime);
}

void from_json(const ordered_json& j, OrderData& d) {
    RequireObject(j, "OrderData");
    d = OrderData{};
    Read(j, "startTime", d.startTime);
    Read(j, "state", d.state);
    Read(j, "hasAdCount", d.hasAdCount);
    Read(j, "queueRat", d.queueRat);
    Read(j, "isLevel", d.isLevel);
    Read(j, "hasTime", d.hasTime);
}

void to_json(ordered_json& j, const SkinChildData& d) {
    j = ordered_json::object();
    j["count"] = Widen(d.count);
    j["startTime"] = d.startTime;
    j["hasAdCount"] = d.hasAdCount;
}

void from_json(const ordered_json& j, SkinChildData& d) {
    RequireObject(j, "SkinChildData");
    d = SkinChildData{};
    Read(j, "count", d.count);
    Read(j, "startTime", d.startTime);
    Read(j, "hasAdCount", d.hasAdCount);
}

void to_json(ordered_json& j, const GameData& d) {
    j = ordered_json::object();
    j["SoundEnabled"] = d.SoundEnabled;
    j["MusicEnabled"] = d.MusicEnabled;
    j["TapEnabled"] = d.TapEnabled;
    j["level"] = d.level;
    j["smallLevel"] = d.smallLevel;
    j["isNextStr"] = d.isNextStr;
    j["hasGuide"] = d.hasGuide;
    j["money"] = d.money;
    j["hasAgree"] = d.hasAgree;
    j["arrSelectSkinId"] = d.arrSelectSkinId;
    j["jinBi"] = Widen(d.jinBi);
    j["zuanShi"] = d.zuanShi;
    j["diamondMoreFreeCount"] = d.diamondMoreFreeCount;
    j["giftCount"] = d.giftCount;
    j["isFistLevelDiamond"] = d.isFistLevelDiamond;
    j["diamondBaoLiuCount"] = d.diamondBaoLiuCount;
    ordered_json skins = ordered_json::object();
    for (const auto& [title, skin] : d.dicSkinCount) skins[title] = skin;
    j["dicSkinCount"] = std::move(skins);
    ordered_json orders = ordered_json::object();
    for (const auto& [gameId, list] : d.dicGameOrderData) orders[std::to_string(gameId)] = list;
    j["dicGameOrderData"] = std::move(orders);
    j["tiXianLevel"] = Widen(d.tiXianLevel);
    j["WZIsOpen"] = d.WZIsOpen;
    j["isMultiLanguage"] = d.isMultiLanguage;
    j["hasSendEvent"] = d.hasSendEvent;
    j["allZuanShi"] = Widen(d.allZuanShi);
    j["hasFiveStar"] = d.hasFiveStar;
}

void from_json(const ordered_json& j, GameData& d) {
    RequireObject(j, "GameData");
    GameData r;  // the defaults; `d` changes only once every member has been read
    Read(j, "SoundEnabled", r.SoundEnabled);
    Read(j, "MusicEnabled", r.MusicEnabled);
    Read(j, "TapEnabled", r.TapEnabled);
    Read(j, "level", r.level);
    Read(j, "smallLevel", r.smallLevel);
    Read(j, "isNextStr", r.isNextStr);
    Read(j, "hasGuide", r.hasGuide);
    Read(j, "money", r.money);
    Read(j, "hasAgree", r.hasAgree);
    Read(j, "arrSelectSkinId", r.arrSelectSkinId);
    Read(j, "jinBi", r.jinBi);
    Read(j, "zuanShi", r.zuanShi);
    Read(j, "diamondMoreFreeCount", r.diamondMoreFreeCount);
    Read(j, "giftCount", r.giftCount);
    Read(j, "isFistLevelDiamond", r.isFistLevelDiamond);
    Read(j, "diamondBaoLiuCount", r.diamondBaoLiuCount);
    engine::ReadTable(j, "dicSkinCount", r.dicSkinCount);
    engine::ReadIntTable(j, "dicGameOrderData", r.dicGameOrderData);
    Read(j, "tiXianLevel", r.tiXianLevel);
    Read(j, "WZIsOpen", r.WZIsOpen);
    Read(j, "isMultiLanguage", r.isMultiLanguage);
    Read(j, "hasSendEvent", r.hasSendEvent);
    Read(j, "allZuanShi", r.allZuanShi);
    Read(j, "hasFiveStar", r.hasFiveStar);
    d = std::move(r);
}
