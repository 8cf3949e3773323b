#include "core/GameData.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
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

void RequireObject(const ordered_json& j, const char* what) {
    if (!j.is_object())
        throw ordered_json::type_error::create(302, std::string(what) + " must be an object, not " + j.type_name(), &j);
}

// The first day of the year 10000: every stored date stamp lies before it.
constexpr double kDateEnd = 2958466.0;

// A stored value as an error line shows it: its JSON text, cut short when it is long.
std::string Shown(const ordered_json& value) {
    constexpr std::size_t kLongest = 80;
    std::string text = value.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
    if (text.size() > kLongest) {
        std::size_t cut = kLongest;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
        text = text.substr(0, cut) + "...";
    }
    return text;
}

// Reads members that have a range. A number outside it leaves the field as it is (its default)
// and adds "path: why" to the problems; a value of the wrong type throws as Read does.
class Ranged {
public:
    explicit Ranged(std::vector<std::string>* problems) : m_problems(problems) {}

    // A whole number from lo to hi.
    template <class Int>
    void Whole(const ordered_json& object, const char* name, const std::string& path, Int& field, std::int64_t lo,
               std::int64_t hi) {
        const ordered_json* member = engine::FindMember(object, name);
        if (!member) return;
        const std::optional<std::int64_t> number = WholeNumber(*member);
        if (number && *number >= lo && *number <= hi) {
            field = static_cast<Int>(*number);
        } else {
            Report(path, Shown(*member) + " is not a whole number from " + std::to_string(lo) + " to " +
                             std::to_string(hi));
        }
    }

    // A finite number from 0 to the largest value of the field's type (or below `end`, when
    // one is given).
    template <class Real>
    void Amount(const ordered_json& object, const char* name, const std::string& path, Real& field,
                double end = 0.0) {
        const ordered_json* member = engine::FindMember(object, name);
        if (!member) return;
        const double number = member->get<double>();  // a boolean reads as 0 or 1, a text throws
        const bool inRange = end > 0.0 ? number >= 0.0 && number < end
                                       : number >= 0.0 && number <= static_cast<double>(std::numeric_limits<Real>::max());
        if (std::isfinite(number) && inRange) {
            field = static_cast<Real>(number);
        } else {
            Report(path, Shown(*member) + (end > 0.0 ? " is not a date stamp from 0 (1899-12-30) to the year 9999"
                                                     : " is not an amount from 0 to " +
                                                           ordered_json(std::numeric_limits<Real>::max()).dump()));
        }
    }

    void Date(const ordered_json& object, const char* name, const std::string& path, double& field) {
        Amount(object, name, path, field, kDateEnd);
    }

    // A list of whole numbers from lo to hi, strictly increasing or without repeats (as
    // `increasing` says), of at most maxCount entries; out of range as a whole.
    void WholeList(const ordered_json& object, const char* name, std::vector<int>& field, std::int64_t lo,
                   std::int64_t hi, bool increasing, std::size_t maxCount, const char* rule) {
        const ordered_json* member = engine::FindMember(object, name);
        if (!member) return;
        if (!member->is_array()) {
            member->get_to(field);  // throws the usual type_error
            return;
        }
        std::vector<int> list;
        bool good = member->size() <= maxCount;
        for (const ordered_json& entry : *member) {
            const std::optional<std::int64_t> number = WholeNumber(entry);
            if (!number || *number < lo || *number > hi) {
                good = false;
                continue;
            }
            const int value = static_cast<int>(*number);
            if (increasing ? !list.empty() && value <= list.back()
                           : std::find(list.begin(), list.end(), value) != list.end())
                good = false;
            list.push_back(value);
        }
        if (good) {
            field = std::move(list);
        } else {
            Report(name, Shown(*member) + " is not " + rule);
        }
    }

    void Report(const std::string& path, const std::string& why) {
        if (m_problems) m_problems->push_back(path + ": " + why);
    }

private:
    // The whole number a JSON value holds; nullopt for a number with a fraction or one too
    // large for 64 bits. A boolean reads as 0 or 1; any other type throws type_error.
    static std::optional<std::int64_t> WholeNumber(const ordered_json& v) {
        if (v.is_number_unsigned()) {
            const auto u = v.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
            return static_cast<std::int64_t>(u);
        }
        if (v.is_number_float()) {
            const double d = v.get<double>();
            if (!std::isfinite(d) || std::trunc(d) != d || std::fabs(d) >= 9.2e18) return std::nullopt;
            return static_cast<std::int64_t>(d);
        }
        return v.get<std::int64_t>();
    }

    std::vector<std::string>* m_problems;
};

constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();

void ReadOrder(const ordered_json& j, OrderData& d, const std::string& path, Ranged& ranged) {
    RequireObject(j, "OrderData");
    d = OrderData{};
    ranged.Date(j, "startTime", path + ".startTime", d.startTime);
    int state = static_cast<int>(d.state);
    ranged.Whole(j, "state", path + ".state", state, 0, 3);
    d.state = static_cast<OrderEnum>(state);
    ranged.Whole(j, "hasAdCount", path + ".hasAdCount", d.hasAdCount, 0, kIntMax);
    ranged.Amount(j, "queueRat", path + ".queueRat", d.queueRat);
    Read(j, "isLevel", d.isLevel);
    ranged.Amount(j, "hasTime", path + ".hasTime", d.hasTime);
}

void ReadSkin(const ordered_json& j, SkinChildData& d, const std::string& path, Ranged& ranged) {
    RequireObject(j, "SkinChildData");
    d = SkinChildData{};
    ranged.Amount(j, "count", path + ".count", d.count);
    ranged.Date(j, "startTime", path + ".startTime", d.startTime);
    ranged.Whole(j, "hasAdCount", path + ".hasAdCount", d.hasAdCount, 0, kIntMax);
}

// A table member: a JSON object of rows. A present table replaces the field.
const ordered_json* FindTable(const ordered_json& j, const char* name) {
    const ordered_json* rows = engine::FindMember(j, name);
    if (rows && !rows->is_object())
        throw ordered_json::type_error::create(
            302, "table \"" + std::string(name) + "\" must be an object, not " + rows->type_name(), rows);
    return rows;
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
    Ranged ranged(nullptr);
    ReadOrder(j, d, "OrderData", ranged);
}

void to_json(ordered_json& j, const SkinChildData& d) {
    j = ordered_json::object();
    j["count"] = Widen(d.count);
    j["startTime"] = d.startTime;
    j["hasAdCount"] = d.hasAdCount;
}

void from_json(const ordered_json& j, SkinChildData& d) {
    Ranged ranged(nullptr);
    ReadSkin(j, d, "SkinChildData", ranged);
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

void from_json(const ordered_json& j, GameData& d) { ReadRecord(j, d, nullptr); }

void ReadRecord(const ordered_json& j, GameData& d, std::vector<std::string>* problems) {
    RequireObject(j, "GameData");
    Ranged ranged(problems);
    GameData r;  // the defaults; `d` changes only once every member has been read
    Read(j, "SoundEnabled", r.SoundEnabled);
    Read(j, "MusicEnabled", r.MusicEnabled);
    Read(j, "TapEnabled", r.TapEnabled);
    ranged.Whole(j, "level", "level", r.level, 0, GameData::kMaxLevel);
    ranged.WholeList(j, "smallLevel", r.smallLevel, 0, 3, true, 4, "faces from 0 to 3 in increasing order");
    ranged.Date(j, "isNextStr", "isNextStr", r.isNextStr);
    ranged.Whole(j, "hasGuide", "hasGuide", r.hasGuide, 0, 1);
    ranged.Whole(j, "money", "money", r.money, 0, kIntMax);
    Read(j, "hasAgree", r.hasAgree);
    ranged.WholeList(j, "arrSelectSkinId", r.arrSelectSkinId, 0, kIntMax, false,
                     std::numeric_limits<std::size_t>::max(), "game ids of at least 0 without repeats");
    ranged.Amount(j, "jinBi", "jinBi", r.jinBi);
    ranged.Amount(j, "zuanShi", "zuanShi", r.zuanShi);
    ranged.Whole(j, "diamondMoreFreeCount", "diamondMoreFreeCount", r.diamondMoreFreeCount, 0, kIntMax);
    ranged.Whole(j, "giftCount", "giftCount", r.giftCount, 0, kIntMax);
    Read(j, "isFistLevelDiamond", r.isFistLevelDiamond);
    ranged.Whole(j, "diamondBaoLiuCount", "diamondBaoLiuCount", r.diamondBaoLiuCount, 0, 3);
    if (const ordered_json* skins = FindTable(j, "dicSkinCount")) {
        for (auto it = skins->begin(); it != skins->end(); ++it)
            ReadSkin(it.value(), r.dicSkinCount[it.key()], "dicSkinCount[" + Shown(ordered_json(it.key())) + "]", ranged);
    }
    if (const ordered_json* games = FindTable(j, "dicGameOrderData")) {
        for (auto it = games->begin(); it != games->end(); ++it) {
            const int gameId = engine::ParseIntKey(it.key(), *games);
            const std::string path = "dicGameOrderData[\"" + it.key() + "\"]";
            const ordered_json& list = it.value();
            if (!list.is_array()) {
                list.get_to(r.dicGameOrderData[gameId]);  // throws the usual type_error
                continue;
            }
            std::vector<OrderData>& orders = r.dicGameOrderData[gameId];
            orders.resize(list.size());
            for (std::size_t i = 0; i < list.size(); ++i)
                ReadOrder(list[i], orders[i], path + "[" + std::to_string(i) + "]", ranged);
        }
    }
    ranged.Amount(j, "tiXianLevel", "tiXianLevel", r.tiXianLevel);
    Read(j, "WZIsOpen", r.WZIsOpen);
    Read(j, "isMultiLanguage", r.isMultiLanguage);
    Read(j, "hasSendEvent", r.hasSendEvent);
    ranged.Amount(j, "allZuanShi", "allZuanShi", r.allZuanShi);
    Read(j, "hasFiveStar", r.hasFiveStar);
    d = std::move(r);
}
