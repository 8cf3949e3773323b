#pragma once
// GameData: the player's whole progress in one record (switches, level progress, balances,
// skin pieces, redeem orders, bookkeeping of the economy's once-only events). It is stored as
// one JSON text under the preference "LocalData" (LocalManage); the members of that text are
// the fields below, in this order.
//
// The valid range of every member, checked when a stored record is read (ReadRecord):
//   - level: a whole number from 0 to kMaxLevel (any such count of won levels is within the
//     cycle of level files, whose file is level % 362);
//   - smallLevel: faces 0 to 3 in increasing order (so without repeats), as play reaches them;
//   - arrSelectSkinId: game ids of at least 0, without repeats (ids the economy's tables lack
//     are the economy's to clear: WZManage::Init);
//   - hasGuide: 0 or 1; diamondBaoLiuCount: 0 to 3 (the decimals shown);
//   - every other count (money, diamondMoreFreeCount, giftCount, each hasAdCount) a whole
//     number of at least 0; an order's state 0 to 3;
//   - balances and amounts (jinBi, zuanShi, tiXianLevel, allZuanShi, skin counts, an order's
//     queueRat and hasTime): finite, at least 0 and within their field's type;
//   - date stamps (isNextStr, startTime): from 0 to before the year 10000.
// Switches and texts have no range beyond their type.

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// State of a redeem order, stored as its number.
enum class OrderEnum : int { red = 0, yellow = 1, green = 2, gray = 3 };

// One redeem order.
struct OrderData {
    double startTime = 0;  // OLE date at which the present state began; 0 once expired
    OrderEnum state = OrderEnum::red;
    int hasAdCount = 0;  // red: ad total when made (a baseline); yellow: speed-ups today
    float queueRat = 0;  // queue factor, drawn when the order turns green
    bool isLevel = false;
    float hasTime = 0;  // seconds credited towards the yellow waiting time
};

// Collection state of one skin.
struct SkinChildData {
    float count = 0;
    double startTime = 0;  // OLE date of the last ad-paid claim
    int hasAdCount = 0;    // ad-paid claims today
};

class GameData {
public:
    // The most levels a record may count: getLevel's level * 3 plus the faces stays an int.
    static constexpr int kMaxLevel = 715'827'880;

    GameData() { Rest(); }

    // Every field back to its default.
    void Rest() { *this = Defaults(); }

    bool SoundEnabled = true;
    bool MusicEnabled = true;
    bool TapEnabled = true;
    int level = 0;                // levels won; the level file is level % 362
    std::vector<int> smallLevel;  // faces reached in the current level; the last is resumed
    double isNextStr = 0;         // OLE date of the last new-day reset
    int hasGuide = 0;
    int money = 0;  // stored, never used
    bool hasAgree = false;
    std::vector<int> arrSelectSkinId;
    float jinBi = 0;
    double zuanShi = 0;
    int diamondMoreFreeCount = 0;
    int giftCount = 0;
    bool isFistLevelDiamond = true;
    int diamondBaoLiuCount = 0;
    std::map<std::string, SkinChildData> dicSkinCount;
    std::map<int, std::vector<OrderData>> dicGameOrderData;
    float tiXianLevel = 100;  // the economy's level step (WZManage::diamond_maxLevel)
    bool WZIsOpen = true;
    bool isMultiLanguage = false;  // stored, never used
    std::vector<std::string> hasSendEvent;
    float allZuanShi = 0;
    bool hasFiveStar = false;

private:
    struct DefaultTag {};
    explicit GameData(DefaultTag) {}
    static GameData Defaults() { return GameData(DefaultTag{}); }
};

// The stored form: one member per field in declaration order, map keys as text, OrderEnum as
// its number. Reading starts from the defaults, ignores unknown members and keeps the default
// of a missing member; a member of the wrong type raises nlohmann::json::exception. A member
// outside its range (above) keeps its default too: from_json says nothing of it, ReadRecord
// adds "member: why" to `problems` for each (nested members by their path, as in
// dicGameOrderData["5"][0].hasTime).
void ReadRecord(const nlohmann::ordered_json& j, GameData& d, std::vector<std::string>* problems);
void to_json(nlohmann::ordered_json& j, const OrderData& d);
void from_json(const nlohmann::ordered_json& j, OrderData& d);
void to_json(nlohmann::ordered_json& j, const SkinChildData& d);
void from_json(const nlohmann::ordered_json& j, SkinChildData& d);
void to_json(nlohmann::ordered_json& j, const GameData& d);
void from_json(const nlohmann::ordered_json& j, GameData& d);
