/*
 * Holds the economy's rules: what a win pays, how amounts and times are written, which skins drop,
 * where an order stands in the queue and which events are reported. The rules work on the game
 * record in App::gameData and on the tables of MyUIJson, so both must be loaded first. Init then
 * builds the look-up maps that the skin rules read, and CreatorInitSelect picks the games when
 * none are chosen. A skin drop passes through GetArrSkinId, GetProduceSkinCount and AddSkinCount,
 * in that order. Several amount rules also write to the record, so calling them just to look at a
 * value changes the game.
 */
#include "economy/WZManage.h"

// [SECTION] text helpers
// [SECTION] tables and switch
// [SECTION] amounts
// [SECTION] texts
// [SECTION] draws
// [SECTION] time
// [SECTION] queue
// [SECTION] skins
// [SECTION] events

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>

#include "core/App.h"
#include "core/GameData.h"
#include "core/LocalManage.h"
#include "economy/MyUIJson.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "sdk/FullAd.h"
#include "sdk/RewardAd.h"
#include "sdk/SDKManager.h"
#include "sdk/SdkAb.h"
#include "sdk/SdkText.h"

// Pieces needed to complete a skin, by grade; filled by Init.
std::map<std::string, float> WZManage::dicGradSkinMax;
// Skin titles by game id, in document order, so that an index here is also an index into the
// weight lists.
std::map<int, std::vector<std::string>> WZManage::dicGTypeSkin;
// When set, it overrides the SDK's answer in wzIsOpen, in either direction.
std::optional<bool> WZManage::isForecOpen;
EconomyScreens* WZManage::screens = nullptr;

namespace {

// [SECTION] text helpers

// The default number text: the shortest digits that read back as the same value, in fixed
// notation unless the decimal point would sit more than max(digits, `precision`) places to
// the right of the first digit or more than 3 places to its left, then as "1.5E+20".
// `precision` is 7 for float and 15 for double.
template <class T>
std::string DefaultNumberText(T value, int precision) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    // Without a precision to_chars writes the shortest digits that read back as the same value;
    // the digits and the exponent are then taken from this text.
    const auto sci = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<std::size_t>(sci.ptr - buffer));
    const std::size_t e = text.find('e');
    const std::string_view mantissa = text.substr(0, e);
    int exponent = 0;
    // from_chars does not accept a plus sign, so it is stepped over.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
    const int digits =
        static_cast<int>(std::count_if(mantissa.begin(), mantissa.end(), [](char c) { return c >= '0' && c <= '9'; }));
    const int pointPos = exponent + 1;
    // For doubles, 1.5e20 has its point 21 places in, beyond 15, and gives "1.5E+20". 0.0001 has
    // pointPos -3 and stays fixed, while 0.00001 has -4 and gives "1E-05".
    if (value != 0 && (pointPos > std::max(digits, precision) || pointPos < -3)) {
        char exp[16];
        std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return std::string(mantissa) + exp;
    }
    const auto fixed = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, fixed.ptr);
}

std::string NumberText(float value) { return DefaultNumberText(value, 7); }
std::string NumberText(double value) { return DefaultNumberText(value, 15); }

// `value` with exactly `decimals` decimals and at least one integer digit, no grouping: the
// value is first taken to 15 significant digits, then rounded half away from zero, as the
// numeric patterns "#0", "#0.0"... do.
std::string FixedDecimals(double value, int decimals) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));  // "d.dddddddddddddde+XX"
    const std::string_view text(buffer);
    const std::size_t e = text.find('e');
    std::string digits = std::string(1, text[0]) + std::string(text.substr(2, e - 2));
    int pointPos = std::atoi(buffer + e + 1) + 1;  // digits before the decimal point
    if (value == 0) pointPos = 1;

    // `keep` is how many digits survive. For 2.345 with 2 decimals pointPos is 1 and keep is 3;
    // the digit at index 3 is '5', so "234" rounds up to "235" and the result is "2.35".
    const int keep = pointPos + decimals;
    // The value is below a tenth of the last shown decimal, as 0.004 with 1 decimal, so it cannot
    // round up and becomes zero.
    if (keep < 0) {
        digits.clear();
    } else if (keep < static_cast<int>(digits.size())) {
        const bool up = digits[static_cast<std::size_t>(keep)] >= '5';
        digits.resize(static_cast<std::size_t>(keep));
        if (up) {
            int i = keep - 1;
            for (; i >= 0 && digits[static_cast<std::size_t>(i)] == '9'; --i) digits[static_cast<std::size_t>(i)] = '0';
            if (i >= 0) {
                ++digits[static_cast<std::size_t>(i)];
            } else {
                // The carry ran past the first digit, which adds a place: 9.96 with 1 decimal goes
                // from "99" to "00" to "100" and gives "10.0". With keep 0 there are no digits to
                // raise, and this same step turns 0.06 into "0.1".
                digits.insert(digits.begin(), '1');
                ++pointPos;
            }
        }
    } else {
        digits.resize(static_cast<std::size_t>(keep), '0');
    }
    if (digits.empty()) pointPos = 0;  // everything rounded away: zero

    std::string integer, fraction;
    if (pointPos > 0) {
        integer = digits.substr(0, static_cast<std::size_t>(pointPos));
        fraction = digits.substr(static_cast<std::size_t>(pointPos));
    } else {
        integer = "0";
        fraction = std::string(static_cast<std::size_t>(-pointPos), '0') + digits;
    }
    fraction.resize(static_cast<std::size_t>(decimals), '0');
    // A value that rounds to zero loses its sign: -0.04 with 1 decimal gives "0.0".
    const bool zero = std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; });
    std::string result = (value < 0 && !zero ? "-" : "") + integer;
    if (decimals > 0) result += "." + fraction;
    return result;
}

// Returns at least one part, an empty one for an empty text, so callers may read element 0
// untested. The parts are views into `text`, which has to outlive them.
std::vector<std::string_view> SplitComma(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) return parts;
        start = comma + 1;
    }
}

// A decimal number of a table text; surrounding blanks are allowed, anything unreadable is 0.
template <class T>
T ParseNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    T value{};
    // On failure from_chars leaves `value` at 0. Reading stops at the first character that does
    // not fit, so "0.6x" gives 0.6.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// An empty text gives a list with a single 0, not an empty list.
template <class T>
std::vector<T> ParseList(std::string_view text) {
    std::vector<T> values;
    for (std::string_view part : SplitComma(text)) values.push_back(ParseNumber<T>(part));
    return values;
}

std::string TwoDigits(long long value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// The clock counts in days, hence the 86400. An order of 86400 seconds started half a day ago has
// 43200 left; the result is negative once the time has passed.
double SecondsLeft(double start, double allTime) { return allTime - (engine::Clock::NowOADate() - start) * 86400.0; }

// Dereferences without a test, so the rules may run only once App::gameData is set; Init checks it
// first.
GameData& Record() { return *App::gameData; }

// The loaded tables; an empty set when the document could not be read (its key lists keep
// their defaults, its maps are empty, so look-ups fail as for a row the data lacks).
UIConfigData& Tables() {
    static UIConfigData empty;
    return MyUIJson::config ? *MyUIJson::config : empty;
}

SkinChildData& SkinEntry(const std::string& title) { return Record().dicSkinCount[title]; }

}  // namespace

// [SECTION] tables and switch

bool WZManage::wzIsOpen() { return isForecOpen.has_value() ? *isForecOpen : sdk::SDKManager::IsFunOpen(); }

void WZManage::Init() {
    dicGradSkinMax.clear();
    // The two arrays are parallel: entry i of arrGradMax belongs to grade i of arrGrad.
    for (std::size_t i = 0; i < arrGrad.size(); ++i) dicGradSkinMax[std::string(arrGrad[i])] = arrGradMax[i];
    dicGTypeSkin.clear();
    for (const auto& [title, row] : Tables().SkinExchangeChild) dicGTypeSkin[row.type].push_back(title);
    // A stored choice naming a game the tables lack (a damaged record, or tables that changed)
    // would draw skins of no game: the choice is cleared and made again.
    if (!App::gameData) return;
    std::vector<int>& selected = Record().arrSelectSkinId;
    for (const int game : selected) {
        if (dicGTypeSkin.count(game)) continue;
        engine::Log::Error("WZManage: the chosen games ", nlohmann::json(selected).dump(), " name game ", game,
                           ", which has no skins in the tables; the choice is cleared");
        // The break has to follow at once, because clearing the vector invalidates the loop that
        // is walking it. The log line comes first, while the list still has its contents.
        selected.clear();
        break;
    }
}

void WZManage::ListenerWzIsOpen() {
    sdk::SdkAb::AddAbListener("eid", [](bool) {
        // The listener ignores the value it is handed and asks wzIsOpen, so a forced switch counts
        // here as well. The two events go out only if the record does not yet have the economy as
        // open.
        if (!Record().WZIsOpen && wzIsOpen()) {
            SendEventOnece2("get_0");
            SendEventOnece2("user_change");
        }
        if (screens) screens->RefreshWz();
        if (screens && !wzIsOpen()) screens->CloseGift();
        // Runs whichever way the switch went, and changes nothing when games are already chosen.
        CreatorInitSelect();
    });
}

// [SECTION] amounts

float WZManage::GetLevelDiamond() {
    GameData& data = Record();
    // The first payout is fixed and uses up its flag, so a second call already follows the normal
    // rule.
    if (data.isFistLevelDiamond) {
        data.isFistLevelDiamond = false;
        return 150;
    }
    const double balance = data.zuanShi;
    // Close to the goal the payout is the smallest amount, and the record is set to three decimals
    // so that the balance text can show such small steps.
    if (balance >= GetLastWaveDiamond()) {
        data.diamondBaoLiuCount = 3;
        return diamond_least;
    }
    return LevelDiamondFor(balance, engine::Random::Float(0, diamond_float));
}

// Pays a share of what is still missing, so payouts shrink as the balance grows; `r` is a
// parameter, which makes the result repeatable for a given draw.
float WZManage::LevelDiamondFor(double balance, float r) {
    float a =
        static_cast<float>((static_cast<double>(diamond_max) - balance) / (static_cast<double>(r) + diamond_base));
    if (balance >= diamond_max2) a = a * 0.4f;
    // Large amounts drop to full tens: 87 becomes 80. The cut to 40 percent comes before this, so
    // 60 turns into 24, falls under the limit of 30 and keeps its units.
    if (a >= 30) a = std::floor(a / 10) * 10;
    return GetRound(a);
}

float WZManage::GetGiftDiamond() {
    const double balance = Record().zuanShi;
    // This branch goes through GetLevelDiamond and so has its effects on the record too, the
    // first-payout flag included.
    if (balance >= giftShowMax) return GetLevelDiamond() * 3;
    // A third of the missing amount: with 1000 missing, 333.3 becomes 330.
    const float a = static_cast<float>((static_cast<double>(diamond_max) - balance) / 3.0);
    return a >= 30 ? std::floor(a / 10) * 10 : std::floor(a);
}

// The balance from which diamond_times payouts of diamond_least reach diamond_max.
float WZManage::GetLastWaveDiamond() { return diamond_max - diamond_times * diamond_least; }

float WZManage::GetLevelCoin() {
    const float coins = Record().jinBi;
    // The bounds are tested in this order, so the 1000 step exists only while jinBi_max2 lies
    // below jinBi_max.
    if (coins < jinBi_max2) return 10000;
    if (coins < jinBi_max) return 1000;
    return 0;
}

float WZManage::GetLiBaoDiamond() { return diamond_liBao; }

float WZManage::GetTiXianNeed() { return diamond_max; }

float WZManage::GetRound(float num) {
    GameData& data = Record();
    // Also keeps negative amounts from the loop below, where scaling could never bring them up to
    // 1; this relies on diamond_least not being negative.
    if (num <= diamond_least) {
        data.diamondBaoLiuCount = 3;
        return diamond_least;
    }
    int k = 0;
    float scale = 1;
    // Keeps one significant digit of an amount below 1: 0.037 is scaled to 0.37 and 3.7, k becomes
    // 2, and floor(3.7) / 100 gives 0.03. Amounts from 1 up just lose their fraction.
    while (scale * num < 1) {
        ++k;
        scale *= 10;
    }
    // The number of decimals is only raised here, so a smaller fraction already in the balance
    // stays visible after a larger payout.
    data.diamondBaoLiuCount = std::max(data.diamondBaoLiuCount, k);
    return std::floor(scale * num) / scale;
}

bool WZManage::GetDiamondMoreIsFree() { return Record().diamondMoreFreeCount < 3; }

bool WZManage::GetGiftIsFree() { return Record().giftCount < 2; }

// [SECTION] texts

std::string WZManage::GetJinBiStr(float count) {
    double whole = std::trunc(static_cast<double>(count));
    if (whole == 0) whole = 0;  // no "-0"
    char buffer[64];
    // "%.0f" writes all digits without an exponent; the largest float has 39, which fits the
    // buffer.
    std::snprintf(buffer, sizeof buffer, "%.0f", whole);
    return buffer;
}

std::string WZManage::GetDiamondStr(double count) {
    // The stored count is held to 0 to 3 whatever the record contains. With a count of 2, a
    // balance of 12.5 reads "12.50".
    return FixedDecimals(count, std::clamp(Record().diamondBaoLiuCount, 0, 3));
}

std::string WZManage::GetDiamondStr() { return GetDiamondStr(Record().zuanShi); }

void WZManage::RefreshAllDiamondStr() {
    if (screens) screens->RefreshAllDiamondStr();
}

// [SECTION] draws

int WZManage::GetWeightIndex(const std::vector<int>& arrWeight) {
    int sum = 0;
    for (int w : arrWeight) sum += w;
    // With no weight left the range would end at -1, so r is set to 0 and index 0 comes back.
    return WeightIndexFor(arrWeight, sum > 0 ? engine::Random::Int(0, sum - 1) : 0);
}

int WZManage::GetWeightIndex(const std::vector<float>& arrWeight) {
    float sum = 0;
    for (float w : arrWeight) sum += w;
    return WeightIndexFor(arrWeight, engine::Random::Float(0, sum));
}

int WZManage::WeightIndexFor(const std::vector<int>& arrWeight, int r) {
    int total = 0;
    for (std::size_t i = 0; i < arrWeight.size(); ++i) {
        total += arrWeight[i];
        if (total >= r) return static_cast<int>(i);
    }
    return 0;
}

int WZManage::WeightIndexFor(const std::vector<float>& arrWeight, float r) {
    float total = 0;
    for (std::size_t i = 0; i < arrWeight.size(); ++i) {
        total += arrWeight[i];
        if (total >= r) return static_cast<int>(i);
    }
    return 0;
}

// [SECTION] time

std::string WZManage::ChangToTimeStr(double leftTime) {
    // Written as a negation so that NaN also ends here, before the casts to integer.
    if (!(leftTime > 0)) return "00:00:00";
    // Hours are not wrapped into days: 3725.9 seconds give "01:02:05" and 90000 give "25:00:00".
    const auto hours = static_cast<long long>(leftTime / 3600);
    const auto minutes = static_cast<long long>(leftTime / 60) % 60;
    const auto seconds = std::max(0LL, static_cast<long long>(std::floor(std::fmod(leftTime, 60.0))));
    return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

std::string WZManage::ChangToTimeStr2(double leftTime) {
    if (!(leftTime > 0)) return "00:00";
    // There is no hour field, so minutes run past 59: 3725 seconds give "62:05".
    const auto minutes = static_cast<long long>(leftTime / 60);
    const auto seconds = std::max(0LL, static_cast<long long>(std::floor(std::fmod(leftTime, 60.0))));
    return TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

std::string WZManage::GetLeftTimeStr(double start, double allTime) {
    return ChangToTimeStr(SecondsLeft(start, allTime));
}

std::string WZManage::GetLeftTimeStr2(double start, double allTime) {
    return ChangToTimeStr2(SecondsLeft(start, allTime));
}

// With half a second left the text already shows zeros while the order is not over yet; it is over
// from exactly 0 on.
bool WZManage::CheckOrderTimeOver(double start, double allTime) { return SecondsLeft(start, allTime) <= 0; }

// [SECTION] queue

float WZManage::GetQueueRat() {
    return arrQueueRat[static_cast<std::size_t>(engine::Random::Int(0, static_cast<int>(arrQueueRat.size()) - 1))];
}

int WZManage::GetQueue(double start, float rat) {
    const double elapsed = engine::Clock::NowOADate() - start;
    const auto day = static_cast<long long>(elapsed);
    // Minutes within the current day: 1.5 days are 2160 minutes, which leaves day 1 and minute
    // 720.
    const auto minute = static_cast<long long>(elapsed * 1440) % 1440;
    const auto& rows = Tables().queue;
    // A day without a row counts as position 1, so after the last row the queue runs down to 1.
    // The range test comes before the cast because a day outside int could match a wrong key.
    const auto position = [&](long long d) -> double {
        if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) return 1.0;
        const auto it = rows.find(static_cast<int>(d));
        return it == rows.end() ? 1.0 : std::floor(static_cast<float>(it->second.queue1) * rat);
    };
    const double a = position(day);
    const double b = position(day + 1);
    // Moves in a straight line from today's position to tomorrow's, rounded to the nearest
    // integer: from 100 to 60 at minute 720 it is 100 - 0.5 * 40 = 80.
    return static_cast<int>(std::floor(a - (static_cast<double>(minute) / 1440.0) * (a - b) + 0.5));
}

// [SECTION] skins

std::string WZManage::GetSkinWeightKey() {
    const std::vector<std::string>& keys = Tables().SkinWeightKeyList;
    if (keys.empty()) return "";
    const double progress = Record().zuanShi / diamond_max;
    for (const std::string& key : keys) {
        const std::vector<std::string_view> bounds = SplitComma(key);
        const double lo = ParseNumber<double>(bounds[0]);
        const double hi = bounds.size() > 1 ? ParseNumber<double>(bounds[1]) : lo;
        // The lower bound belongs to the band and the upper one does not, so neighbouring bands do
        // not overlap. A key with one number has equal bounds and matches nothing.
        if (lo <= progress && progress < hi) return key;
    }
    // Reached at a progress of 1 or more, which no default band contains; the last band then
    // applies.
    return keys.back();
}

// Draws one title per chosen game, with result[i] belonging to the game in slot i. The row is
// taken by reference, so the weights changed below are those of the shared tables. A band, game or
// skin position that the data lacks throws std::out_of_range.
std::vector<std::string> WZManage::GetArrSkinId() {
    ::SkinWeight& row = Tables().SkinWeight.at(GetSkinWeightKey());
    const std::vector<int>& games = Record().arrSelectSkinId;
    std::vector<std::string> result;
    for (std::size_t slot = 0; slot < games.size(); ++slot) {
        // The slot, not the game, selects the weight list; slots after the second use the third
        // list.
        std::vector<int>& weights = slot == 0 ? row.arr_int : slot == 1 ? row.arr2_int : row.arr3_int;
        const std::vector<std::string>& skins = dicGTypeSkin.at(games[slot]);
        // A complete skin drops no more: its weight stays 0 until the tables are read again.
        for (std::size_t j = 0; j < weights.size(); ++j)
            if (GetSkinIsMax(skins.at(j))) weights[j] = 0;
        result.push_back(skins.at(static_cast<std::size_t>(GetWeightIndex(weights))));
    }
    return result;
}

float WZManage::GetProduceSkinCount(const SkinExchangeChild& data) {
    const ::SkinProductionWeight& row = Tables().SkinProductionWeight.at(data.grade);
    const float count = SkinEntry(data.title).count;
    const std::vector<float> bounds = ParseList<float>(row.arrRang);
    // Finds the band by the pieces already owned: with bounds "0,10,20" a count of 12 is not below
    // 10 but below 20, which is band 1.
    std::size_t band = 0;
    for (std::size_t k = 0; k + 1 < bounds.size(); ++k) {
        if (count < bounds[k + 1]) {
            band = k;
            break;
        }
    }
    const std::vector<float> weights = ParseList<float>(row.arr_string.at(band));
    // The weight's index is also the amount's index, so the two lists run in parallel.
    const float amount = ParseList<float>(row.arrProduce).at(static_cast<std::size_t>(GetWeightIndex(weights)));
    // A drop that would reach the full number yields nothing: with 50 needed and 45 owned, an
    // amount of 4 is paid and an amount of 5 becomes 0. The count itself is changed only by
    // AddSkinCount.
    return count + amount >= GetSkinNeedCount(data) ? 0 : amount;
}

void WZManage::AddSkinCount(const std::string& skinId, float count) { SkinEntry(skinId).count += count; }

bool WZManage::GetSkinIsMax(const std::string& skID) {
    const ::SkinExchangeChild& row = Tables().SkinExchangeChild.at(skID);
    // Drops from GetProduceSkinCount stop short of the full number, so a gap of at most skin_least
    // already counts as complete.
    return GetSkinNeedCount(row) - SkinEntry(skID).count <= skin_least;
}

// Throws for a grade outside arrGrad, and for each grade before Init has run.
float WZManage::GetSkinNeedCount(const SkinExchangeChild& data) { return dicGradSkinMax.at(data.grade); }

// Plays ten rounds of drops on the real record: the piece counts stay changed afterwards.
void WZManage::GetTest() {
    for (int i = 0; i < 10; ++i) {
        for (const std::string& title : GetArrSkinId())
            AddSkinCount(title, GetProduceSkinCount(Tables().SkinExchangeChild.at(title)));
    }
}

void WZManage::CreatorInitSelect() {
    std::vector<int>& selected = Record().arrSelectSkinId;
    if (!selected.empty()) return;
    // Pointers into the table, so sorting moves no rows; they are used only within this call,
    // while the table stays unchanged.
    std::vector<const ::SkinExchange*> games;
    for (const auto& [id, row] : Tables().SkinExchange) games.push_back(&row);
    // The sort is stable and the map is walked by rising key, so games of equal priority keep
    // their key order and the choice is repeatable.
    std::stable_sort(games.begin(), games.end(),
                     [](const ::SkinExchange* a, const ::SkinExchange* b) { return a->priority < b->priority; });
    // The order matters as well as the choice: the position becomes the slot that selects the
    // weight list in GetArrSkinId.
    for (std::size_t i = 0; i < games.size() && i < 3; ++i) selected.push_back(games[i]->id);
    LocalManage::DebugLogJson(selected);
}

// [SECTION] events

void WZManage::SendEvent(const std::string& name, const std::optional<std::string>& value1,
                         const std::optional<std::string>& value2, const sdk::KeyValues& param) {
    sdk::SDKManager::Track512Commit(name, value1, value2, param);
}

// Numbers are sent as their default text, 150 as "150" and 0.5 as "0.5".
void WZManage::SendEvent(const std::string& name, float value1, const std::optional<std::string>& value2,
                         const sdk::KeyValues& param) {
    SendEvent(name, std::optional<std::string>(NumberText(value1)), value2, param);
}

void WZManage::SendEvent(const std::string& name, float value1, float value2, const sdk::KeyValues& param) {
    SendEvent(name, std::optional<std::string>(NumberText(value1)), std::optional<std::string>(NumberText(value2)),
              param);
}

namespace {
bool HasSent(const std::string& name) {
    const std::vector<std::string>& sent = Record().hasSendEvent;
    return std::find(sent.begin(), sent.end(), name) != sent.end();
}
}  // namespace

void WZManage::SendEventOnece(const std::string& name) {
    if (HasSent(name)) return;
    // Until "gb02_aduser" has been sent, other names are dropped without being marked, so a later
    // call can still send them.
    if (name != "gb01_alluser" && name != "gb02_aduser" && !HasSent("gb02_aduser")) return;
    Record().hasSendEvent.push_back(name);
    sdk::SDKManager::Track512Commit(name);
}

// Unlike SendEventOnece, this does not wait for "gb02_aduser"; the shared list of sent names is
// its only condition.
void WZManage::SendEventOnece2(const std::string& name) {
    if (HasSent(name)) return;
    engine::Log::Warning(name);
    Record().hasSendEvent.push_back(name);
    sdk::SDKManager::Track512Commit(name);
}

void WZManage::OnGetDiamond() {
    const GameData& data = Record();
    SendEvent("get_diamond", std::optional<std::string>(NumberText(data.zuanShi)));
    // The first name is tried until it has really been sent, and only then the second. From the
    // third successful call on, the once-only rule makes this line do nothing.
    SendEventOnece(HasSent("gb04_get1") ? "gb05_get2" : "gb04_get1");
    if (data.zuanShi >= GetLastWaveDiamond()) SendEventOnece("gb06_getlast");
    if (data.zuanShi >= diamond_max) {
        // Each call at a full balance sends at most one of the three names, the first not yet
        // sent, so they go out in order over separate calls.
        const char* next = "gb11_get300";
        for (const char* name : {"gb07_get100", "gb09_get200"}) {
            if (!HasSent(name)) {
                next = name;
                break;
            }
        }
        SendEventOnece(next);
    }
    struct Milestone {
        double threshold;
        const char* name;
    };
    static constexpr Milestone kMilestones[] = {
        {0.5, "get_50"},  {0.6, "get_60"},  {0.7, "get_70"},     {0.8, "get_80"}, {0.9, "get_90"}, {0.95, "get_95"},
        {0.98, "get_98"}, {0.99, "get_99"}, {0.999, "get_99.9"}, {1, "get_100"},  {2, "get_200"},  {3, "get_300"},
    };
    // In double, so that a total of exactly 9500 reaches 0.95.
    const double progress = static_cast<double>(data.allZuanShi) / diamond_max;
    // Measured on allZuanShi, not on the balance, and without stopping at the first hit: a jump to
    // a progress of 0.72 sends "get_50", "get_60" and "get_70" together, less those sent before.
    for (const Milestone& m : kMilestones)
        if (progress >= m.threshold) SendEventOnece2(m.name);
}

bool WZManage::GetIsFiveStar() {
    const bool rateOpen = sdk::SDKManager::IsRateOpen();
    engine::Log::Warning("IsRateOpen  :", sdk::BoolText(rateOpen));
    const GameData& data = Record();
    const bool levelOffers = data.level == 1 || data.level == 3 || data.level == 9;
    // All four conditions must hold: on level 3 a record with one smallLevel entry gets the offer,
    // one with two entries does not.
    return rateOpen && !data.hasFiveStar && levelOffers && data.smallLevel.size() < 2;
}

int WZManage::GetAllAdCount() { return sdk::RewardAd::GetRewardAdTimes() + sdk::FullAd::GetFullAdTimes(); }
