#pragma once
// WZManage: the numeric rules of the reward economy, as static members. It holds the
// economy's constants, the diamond and coin amounts of a level and of a gift, the rounding
// and display of fractional diamonds, weighted draws, time-left texts, the skin-piece and
// queue rules, the economy switch and the economy's analytics events. Balances and counters
// live in the player record (App::gameData); the tables come from MyUIJson::config. Its own
// state is the two lookup tables Init builds and the switch forced by the test panel.
// A grade, band, game or skin that the tables lack is a fault of the data: the look-up raises
// std::out_of_range.
//
// Sections: constants; tables and switch; amounts; texts; draws; time; queue; skins; events.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "economy/EconomyScreens.h"
#include "sdk/KeyValueList.h"

struct SkinExchangeChild;

class WZManage {
public:
    // ---- constants
    static constexpr float diamond_maxLevel = 100;  // levels per level redeem order
    static constexpr float diamond_max = 10000;     // diamonds of one diamond redeem order
    static constexpr float diamond_max2 = 9999;     // from here a level's diamonds are cut to 40 %
    static constexpr float jinBi_max = 1199000;     // coins from which a level gives no coins
    static constexpr float jinBi_max2 = 1000000;    // coins from which a level gives 1000
    static constexpr std::array<float, 2> coinChangeDiamondCost = {1200000, 2000000};
    static constexpr std::array<float, 2> coinChangeDiamondGet = {5, 10};
    static constexpr float diamond_liBao = 2000;  // the welcome pack
    static constexpr float diamond_base = 15;     // fixed part of the level-diamond divisor
    static constexpr float diamond_float = 10;    // random part of that divisor (0 to 10)
    static constexpr float diamond_least = 0.001f;
    static constexpr float diamond_times = 50;  // smallest amounts in the last wave
    static constexpr std::array<std::string_view, 3> arrGrad = {"S", "A", "B"};
    static constexpr std::array<float, 3> arrGradMax = {100, 75, 50};
    static constexpr float skin_least = 0.1f;  // a skin is complete when at most this is missing
    static constexpr float skinAdCountOneDay = 5;
    static constexpr float skinAdCd = 300;             // seconds between two skin ads
    static constexpr float yellowOrderSubTion = 3600;  // seconds one ad cuts from a yellow order
    static constexpr int yellowOredrMaxAd = 20;
    static constexpr float yellowOrderTime = 86400;
    static constexpr int redOredrNeedAd = 50;
    static constexpr float redOrderTime = 86400;
    static constexpr std::array<float, 5> arrQueueRat = {1, 0.8f, 0.6f, 0.4f, 0.3f};
    static constexpr int giftDirection = 2;     // the gift comes every second level
    static constexpr float giftShowMax = 9800;  // from here a gift is three level rewards

    // ---- tables and switch
    static std::map<std::string, float> dicGradSkinMax;           // grade -> pieces of a skin
    static std::map<int, std::vector<std::string>> dicGTypeSkin;  // game id -> skin titles in document order
    // Forced value of the economy switch (test panel); empty: follow the remote switch.
    static std::optional<bool> isForecOpen;
    // The screens told of the switch; set by the composition root, null: nobody is told.
    static EconomyScreens* screens;

    static bool wzIsOpen();
    // Builds dicGradSkinMax and dicGTypeSkin from the constants and the loaded tables.
    static void Init();
    // Registers the handler of the remote economy switch ("eid").
    static void ListenerWzIsOpen();

    // ---- amounts
    static float GetLevelDiamond();
    // The level formula for balance `balance` (below the last wave) and divisor draw `r` in
    // [0, diamond_float]; GetLevelDiamond draws r and calls it. Raises diamondBaoLiuCount.
    static float LevelDiamondFor(double balance, float r);
    static float GetGiftDiamond();
    static float GetLastWaveDiamond();  // diamond_max - diamond_times * diamond_least, in float
    static float GetLevelCoin();
    static float GetLiBaoDiamond();
    static float GetTiXianNeed();
    // Amounts of 1 or more lose their fraction; smaller ones keep one significant digit, and
    // the shown decimals rise to match (at most 3).
    static float GetRound(float num);
    static bool GetDiamondMoreIsFree();
    static bool GetGiftIsFree();

    // ---- texts
    static std::string GetJinBiStr(float count);
    // `count` with diamondBaoLiuCount decimals (0 to 3), rounded half away from zero.
    static std::string GetDiamondStr(double count);
    static std::string GetDiamondStr();  // the balance
    static void RefreshAllDiamondStr();

    // ---- draws
    static int GetWeightIndex(const std::vector<int>& arrWeight);
    static int GetWeightIndex(const std::vector<float>& arrWeight);
    // The walk of GetWeightIndex for a given draw `r`: the first index whose running total
    // is >= r, or 0.
    static int WeightIndexFor(const std::vector<int>& arrWeight, int r);
    static int WeightIndexFor(const std::vector<float>& arrWeight, float r);

    // ---- time (seconds; `start` is an OLE date of the engine clock)
    static std::string ChangToTimeStr(double leftTime);   // HH:MM:SS, hours not capped
    static std::string ChangToTimeStr2(double leftTime);  // MM:SS, minutes not capped
    static std::string GetLeftTimeStr(double start, double allTime);
    static std::string GetLeftTimeStr2(double start, double allTime);
    static bool CheckOrderTimeOver(double start, double allTime);

    // ---- queue
    static float GetQueueRat();
    static int GetQueue(double start, float rat);

    // ---- skins
    static std::vector<std::string> GetArrSkinId();
    static std::string GetSkinWeightKey();
    static float GetProduceSkinCount(const SkinExchangeChild& data);
    static void AddSkinCount(const std::string& skinId, float count);
    static bool GetSkinIsMax(const std::string& skID);
    static float GetSkinNeedCount(const SkinExchangeChild& data);
    static void GetTest();
    // Fills an empty choice of games with the three of lowest priority.
    static void CreatorInitSelect();

    // ---- events
    static void SendEvent(const std::string& name, const std::optional<std::string>& value1 = std::nullopt,
                          const std::optional<std::string>& value2 = std::nullopt, const sdk::KeyValues& param = {});
    static void SendEvent(const std::string& name, float value1,
                          const std::optional<std::string>& value2 = std::nullopt, const sdk::KeyValues& param = {});
    static void SendEvent(const std::string& name, float value1, float value2, const sdk::KeyValues& param = {});
    // Once per player; the "gb" events only for players marked "gb02_aduser".
    static void SendEventOnece(const std::string& name);
    // Once per player.
    static void SendEventOnece2(const std::string& name);
    static void OnGetDiamond();
    static bool GetIsFiveStar();
    static int GetAllAdCount();
};
