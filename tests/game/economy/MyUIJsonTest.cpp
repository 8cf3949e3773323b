// The economy configuration loader: the shipped document, and small documents that show
// defaults, replaced key lists, document order of the skin rows and unreadable input.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "economy/MyUIJson.h"
#include "game/sdk/SdkTestSupport.h"

namespace {

// Feeds configuration documents to MyUIJson and checks the UIConfigData that comes out. Init reads
// the packaged file and leaves its result in the static pointer MyUIJson::config, while Parse
// turns literal text straight into tables. Because config is shared by the whole process, the
// fixture clears it before and after each test. Tests that need their own document call
// PackageDocument, which restarts the runtime on a temporary folder, and must do so before Init.
const std::vector<std::string> kDefaultBands = {"0,0.6",    "0.6,0.7",    "0.7,0.8", "0.8,0.9",
                                                "0.9,0.95", "0.95,0.999", "0.999,1"};

// Walks the map in its own order and keeps the rows of one game, so an index in the result is the
// skin's position within that game.
std::vector<std::string> SkinTitles(const UIConfigData& data, int game) {
    std::vector<std::string> titles;
    for (const auto& [title, row] : data.SkinExchangeChild)
        if (row.type == game) titles.push_back(title);
    return titles;
}

class MyUIJsonTest : public sdktest::SdkTest {
protected:
    MyUIJsonTest() { MyUIJson::config = nullptr; }
    ~MyUIJsonTest() override { MyUIJson::config = nullptr; }

    // A runtime whose packaged data folder holds `text` as the configuration document.
    void PackageDocument(const std::string& text) {
        // This may run several times in one test: an existing folder is accepted, and opening the
        // file truncates it, so the new document replaces the previous one whole.
        std::filesystem::create_directories(packaged.Path() / "StreamingAssets");
        std::ofstream(packaged.Path() / "StreamingAssets" / MyUIJson::kFileName) << text;
        extraRoots = {packaged.Path()};
        Restart();
    }
    sdktest::TempDir packaged;
};

TEST_F(MyUIJsonTest, TheShippedDocumentLoadsAllSixTablesWithSkinsInDocumentOrder) {
    MyUIJson::Init();
    ASSERT_TRUE(MyUIJson::config);
    const UIConfigData& data = *MyUIJson::config;
    EXPECT_EQ(data.SkinExchange.size(), 6u);
    EXPECT_EQ(data.SkinExchangeChild.size(), 30u);
    EXPECT_EQ(data.SkinWeight.size(), 7u);
    EXPECT_EQ(data.SkinProductionWeight.size(), 3u);
    EXPECT_FALSE(data.queue.empty());
    EXPECT_FALSE(data.language.empty());
    EXPECT_EQ(data.SkinWeightKeyList, kDefaultBands);

    // The row's key is a JSON member name, hence text, converted to an integer; it must agree with
    // the id stored inside the row.
    for (const auto& [id, game] : data.SkinExchange) EXPECT_EQ(game.id, id);
    // The document lists its skins in the order of its key list; the map keeps it (a sorted
    // map would put "Bolt Runner" first).
    std::vector<std::string> order;
    for (const auto& entry : data.SkinExchangeChild) order.push_back(entry.first);
    EXPECT_EQ(order, data.SkinExchangeChildKeyList);
    EXPECT_EQ(order.front(), "Lantern Keeper");
    EXPECT_EQ(data.SkinExchangeChild.at("Lantern Keeper").grade, "S");
    EXPECT_EQ(SkinTitles(data, 1).size(), 5u);
    EXPECT_EQ(data.queue.at(0).queue1, 10000);
}

TEST_F(MyUIJsonTest, MembersMissingFromTheDocumentKeepTheirDefaults) {
    PackageDocument(R"({
        "SkinExchange": {"3": {"id": 3, "CNName": "Game Three", "extra": true}},
        "SkinProductionWeightKeyList": ["B"],
        "queue": {"2": {"queue1": 800}},
        "unknownTable": {}
    })");
    MyUIJson::Init();
    ASSERT_TRUE(MyUIJson::config);
    const UIConfigData& data = *MyUIJson::config;
    // A fresh object supplies the expected default for the long title list, so the thirty titles
    // need not be repeated here.
    const UIConfigData defaults;

    // This is an assertion because at(3) below would throw if the row were absent.
    ASSERT_EQ(data.SkinExchange.count(3), 1u);
    EXPECT_EQ(data.SkinExchange.at(3).CNName, "Game Three");
    EXPECT_EQ(data.SkinExchange.at(3).duiRat, 0);
    EXPECT_EQ(data.SkinExchange.at(3).img, "");
    EXPECT_EQ(data.queue.at(2).day, 0);  // a row member missing keeps the row's default
    EXPECT_EQ(data.queue.at(2).queue1, 800);

    EXPECT_EQ(data.SkinProductionWeightKeyList, std::vector<std::string>{"B"});  // replaced whole
    EXPECT_EQ(data.SkinWeightKeyList, kDefaultBands);
    EXPECT_EQ(data.SkinExchangeKeyList, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(data.SkinExchangeChildKeyList, defaults.SkinExchangeChildKeyList);
    EXPECT_EQ(defaults.SkinExchangeChildKeyList.size(), 30u);
    EXPECT_TRUE(data.queueKeyList.empty());
    EXPECT_TRUE(data.languageKeyList.empty());
    // Key lists and row tables are filled independently: here the key list still holds thirty
    // titles while the table has no rows. Code that walks a key list must therefore allow for a
    // title without a row.
    EXPECT_TRUE(data.SkinExchangeChild.empty());
    EXPECT_TRUE(data.SkinWeight.empty());
    EXPECT_TRUE(data.language.empty());
}

TEST_F(MyUIJsonTest, SkinRowsKeepTheirDocumentOrderWithinEachGame) {
    // Two orders of the same rows: the position of a skin within its game follows the text.
    const auto parse = [](const char* first, const char* second) {
        // Zed belongs to game 2 and sits between the two skins of game 1, so a position within a
        // game has to be counted by skipping other games' rows.
        return MyUIJson::Parse(std::string(R"({"SkinExchangeChild": {)") + first + "," +
                               R"("Zed": {"title": "Zed", "type": 2, "grade": "A"},)" + second + "}}");
    };
    const char* yak = R"("Yak": {"title": "Yak", "type": 1, "grade": "S"})";
    const char* ant = R"("Ant": {"title": "Ant", "type": 1, "grade": "B", "content": "small"})";

    auto yakFirst = parse(yak, ant);
    EXPECT_EQ(SkinTitles(*yakFirst, 1), (std::vector<std::string>{"Yak", "Ant"}));
    EXPECT_EQ(SkinTitles(*yakFirst, 2), std::vector<std::string>{"Zed"});
    auto antFirst = parse(ant, yak);
    // Ant before Yak is also alphabetical order, so this half alone would pass with a sorted map;
    // together with the Yak-first text it shows that the document decides.
    EXPECT_EQ(SkinTitles(*antFirst, 1), (std::vector<std::string>{"Ant", "Yak"}));
    EXPECT_EQ(antFirst->SkinExchangeChild.at("Ant").content, "small");
    EXPECT_EQ(antFirst->SkinExchangeChild.at("Yak").content, "");
    EXPECT_EQ(antFirst->SkinExchangeChild.Find("Nobody"), nullptr);
}

TEST_F(MyUIJsonTest, AnUnreadableOrMalformedDocumentLeavesTheTablesAbsent) {
    struct Case {
        const char* name;
        const char* text;
        const char* logLine;  // the error line expected, if any
    };
    // The cases fail at different stages: no text at all, a syntax error, valid JSON with a number
    // where a list belongs, and a table key that cannot become an integer. The empty file is the
    // one case expected to log no configuration error, hence its null logLine.
    const Case cases[] = {
        {"empty file", "", nullptr},
        {"not JSON", "{\"SkinExchange\": ", "配置错误"},
        {"wrong member type", R"({"SkinWeightKeyList": 7})", "配置错误"},
        {"non-numeric integer key", R"({"queue": {"first": {"queue1": 1}}})", "配置错误"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PackageDocument(c.text);
        // Starting from filled tables shows that a failed Init clears the pointer instead of
        // leaving old data in use.
        MyUIJson::config = std::make_shared<UIConfigData>();  // a previous run's tables
        // Resetting after the restart limits the count below to lines written by Init for this
        // case.
        engine::Log::Reset();
        MyUIJson::Init();
        EXPECT_EQ(MyUIJson::config, nullptr);
        EXPECT_EQ(sdktest::CountLog("配置错误"), c.logLine ? 1 : 0);
    }
}

}  // namespace
