// Loading and saving the player record under "LocalData": first start, a record that
// survives the process, stored texts that cannot be read (kept aside, never overwritten), the
// debug line and the automation interface's "record" member.

#include <gtest/gtest.h>

#include <string>

#include "CoreTestSupport.h"
#include "Registration.h"
#include "core/App.h"
#include "core/LocalManage.h"
#include "engine/Automation.h"
#include "engine/Preferences.h"

namespace coretest {
namespace {

using engine::Prefs;

// Seeds the preference store, constructs a LocalManage and compares its record with what the store
// then holds. Construction already reads the stored value, so a test's Prefs setup has to come
// before the object. Whole records are compared through ToText, which makes equality mean
// identical stored JSON. Relaunch separates what reached the file from what was only in memory.
class LocalManageTest : public CoreTest {};

TEST_F(LocalManageTest, FirstStartHasAFreshRecordAndStoresNothingUntilSaved) {
    LocalManage manage;
    EXPECT_EQ(manage.key, "LocalData");
    EXPECT_EQ(LocalManage::ToText(manage.gameData), LocalManage::ToText(GameData()));
    EXPECT_FALSE(Prefs::HasKey("LocalData"));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(LocalManageTest, SavedRecordIsOnDiskAndLoadsInTheNextProcess) {
    {
        LocalManage manage;
        manage.gameData.level = 17;
        // The values fill startTime, state, hasAdCount, queueRat, isLevel and hasTime in that
        // order, so the trailing 30 is the hasTime read back below.
        manage.gameData.dicGameOrderData[2].push_back(OrderData{46000.5, OrderEnum::yellow, 1, 0, false, 30});
        // A key with an empty list has to come back as a present key, not vanish on the way
        // through the text.
        manage.gameData.dicGameOrderData[15] = {};
        manage.SaveData();
        EXPECT_EQ(Prefs::GetString("LocalData"), LocalManage::ToText(manage.gameData));
    }
    Relaunch();  // no quit: only what SaveData wrote to the file is there
    LocalManage again;
    EXPECT_EQ(again.gameData.level, 17);
    ASSERT_EQ(again.gameData.dicGameOrderData.count(2), 1u);
    ASSERT_EQ(again.gameData.dicGameOrderData.count(15), 1u);
    EXPECT_EQ(again.gameData.dicGameOrderData.at(2).at(0).hasTime, 30.0f);
    // Integer keys become quoted member names, and 2 comes directly after the brace, ahead of 15.
    // Sorted as text, "15" would come first.
    EXPECT_NE(Prefs::GetString("LocalData").find(R"("dicGameOrderData":{"2":[)"), std::string::npos);
}

TEST_F(LocalManageTest, InitReplacesTheRecordInPlace) {
    LocalManage manage;
    const GameData* held = &manage.gameData;
    Prefs::SetString("LocalData", R"({"level":8})");
    // The store changed after construction, so the new level appears only because Init reads it
    // again.
    manage.Init();
    EXPECT_EQ(&manage.gameData, held);  // App::gameData stays valid
    EXPECT_EQ(manage.gameData.level, 8);
}

TEST_F(LocalManageTest, UnreadableTextIsKeptAsideAndTheGameStartsFresh) {
    // These fail in different ways: the first lacks its closing brace, the second is valid JSON
    // with a string where level needs a number, and the third is no JSON.
    const char* const damaged[] = {"{\"level\":12,\"hasGuide\":1", R"({"level":"12"})", "garbage", ""};
    for (const char* text : damaged) {
        // Frees the "LocalData.damaged" key for each round; otherwise the second text would move
        // on to a numbered key.
        Prefs::DeleteAll();
        engine::Log::Reset();
        Prefs::SetString("LocalData", text);
        LocalManage manage;
        EXPECT_EQ(LocalManage::ToText(manage.gameData), LocalManage::ToText(GameData())) << text;
        EXPECT_TRUE(Prefs::HasKey("LocalData.damaged")) << text;
        EXPECT_EQ(Prefs::GetString("LocalData.damaged"), text);
        ASSERT_EQ(Errors().size(), 1u) << text;
        EXPECT_NE(Errors()[0].find("LocalData.damaged"), std::string::npos) << Errors()[0];
    }
}

TEST_F(LocalManageTest, AMemberOutOfRangeIsResetAloneAndTheTextIsKeptAside) {
    // One bad element drops the whole smallLevel list, including the valid 7, and 1e300 is far
    // beyond what a float can hold (about 3.4e38).
    const std::string text = R"({"level":12,"smallLevel":[7,-1,99],"jinBi":1e300,"hasGuide":1})";
    Prefs::SetString("LocalData", text);
    LocalManage manage;
    EXPECT_EQ(manage.gameData.level, 12);
    EXPECT_EQ(manage.gameData.hasGuide, 1);
    EXPECT_TRUE(manage.gameData.smallLevel.empty());
    EXPECT_EQ(manage.gameData.jinBi, 0.0f);
    EXPECT_EQ(Prefs::GetString("LocalData.damaged"), text);
    ASSERT_EQ(Errors().size(), 1u);
    // The log quotes the parsed value, not the source text, so 1e300 shows up as 1e+300.
    for (const char* named : {"smallLevel: [7,-1,99]", "jinBi: 1e+300", "LocalData.damaged"})
        EXPECT_NE(Errors()[0].find(named), std::string::npos) << named << " in " << Errors()[0];
    // The search is case-sensitive, so "smallLevel:" in the same line does not match "level:".
    EXPECT_EQ(Errors()[0].find("level:"), std::string::npos) << Errors()[0];

    // The record saved back is a good one: the next start reads it without a word.
    ASSERT_TRUE(manage.SaveData());
    engine::Log::Reset();
    LocalManage again;
    EXPECT_EQ(again.gameData.level, 12);
    EXPECT_TRUE(Errors().empty());
    // "LocalData.damaged" is still taken, so a second rejection would have shown up under the next
    // number.
    EXPECT_FALSE(Prefs::HasKey("LocalData.damaged.2"));
}

TEST_F(LocalManageTest, AValueThatIsNotATextIsKeptAsItWasAndTheGameStartsFresh) {
    Prefs::SetInt("LocalData", 5);
    LocalManage fromInt;
    EXPECT_EQ(LocalManage::ToText(fromInt.gameData), LocalManage::ToText(GameData()));
    EXPECT_EQ(Prefs::TypeOf("LocalData.damaged"), "int");
    EXPECT_EQ(Prefs::GetInt("LocalData.damaged"), 5);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("is an int, not a record text"), std::string::npos) << Errors()[0];

    // The int still occupies "LocalData.damaged", so the float goes to ".2" with its own type.
    Prefs::SetFloat("LocalData", 2.5f);
    LocalManage fromFloat;
    EXPECT_EQ(Prefs::GetFloat("LocalData.damaged.2"), 2.5f);
    // The log was not reset in between, so the newest line is the last one.
    EXPECT_NE(Errors().back().find("is a float"), std::string::npos) << Errors().back();
}

TEST_F(LocalManageTest, LaterDamagedTextsTakeNumberedKeysAndSurviveTheProcess) {
    Prefs::SetString("LocalData.damaged", "first");
    Prefs::SetString("LocalData", "second");
    { LocalManage manage; }
    Prefs::SetString("LocalData", "third");
    { LocalManage manage; }
    // Nothing saved or quit here, so the moved texts are found only if the constructor wrote them
    // to the file.
    Relaunch();
    EXPECT_EQ(Prefs::GetString("LocalData.damaged"), "first");
    EXPECT_EQ(Prefs::GetString("LocalData.damaged.2"), "second");
    EXPECT_EQ(Prefs::GetString("LocalData.damaged.3"), "third");
}

TEST_F(LocalManageTest, DebugLogJsonWritesTheJsonTextAsAnErrorLine) {
    LocalManage::DebugLogJson(std::vector<int>{4, 1, 6});
    // The enum is written as its number (green is 2), and the float member given as 3 prints as
    // 3.0.
    LocalManage::DebugLogJson(OrderData{1.5, OrderEnum::green, 2, 0.5f, true, 3});
    EXPECT_EQ(
        Errors(),
        (std::vector<std::string>{
            "[4,1,6]", R"({"startTime":1.5,"state":2,"hasAdCount":2,"queueRat":0.5,"isLevel":true,"hasTime":3.0})"}));
}

TEST_F(LocalManageTest, RecordDumpIsTheRecordAsStoredNowOrEmptyWithoutAHub) {
    game::RegisterCore();
    EXPECT_EQ(engine::automation::DumpMember("record", nullptr), nlohmann::json::object());
    LocalManage manage;
    App::LocalManage = &manage;
    manage.gameData.level = 5;
    manage.gameData.dicGameOrderData[3] = {};
    const nlohmann::json dump = engine::automation::DumpMember("record", nullptr);
    // Cleared before manage goes out of scope; later tests would otherwise find a dangling hub
    // pointer.
    App::LocalManage = nullptr;
    EXPECT_EQ(dump, nlohmann::json::parse(LocalManage::ToText(manage.gameData)));
    EXPECT_EQ(dump["level"], 5);
    EXPECT_TRUE(dump["dicGameOrderData"].contains("3"));
    EXPECT_FALSE(Prefs::HasKey("LocalData"));  // the dump does not save
}

}  // namespace
}  // namespace coretest
