// The diamond lottery and the rating popup in the whole game, played headless with the
// economy on: a new player's first face, its free spin and the turn that follows; the rating
// popup after a lottery on the second level, whose close button a real tap reaches only after
// 5 s.

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class LotteryFlowTest : public ::testing::Test {
protected:
    LotteryFlowTest() {
        dir =
            fs::temp_directory_path() / ("boxpaint-lottery-" + std::to_string(::getpid()) + "-" +
                                         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    ~LotteryFlowTest() override { fs::remove_all(dir); }

    std::string Path(const std::string& name) const { return (dir / name).string(); }
    static std::string At(int frame, const std::string& action) {
        return "{\"at\": " + std::to_string(frame) + ", " + action + "}";
    }
    std::string Dump(int frame, const std::string& name) const { return At(frame, "\"dump\": \"" + Path(name) + "\""); }
    // A tap on `target` every `every` frames in [from, to): a tap on a screen that is not
    // open only logs a warning, so the taps reach the screen whenever it is there.
    static void Taps(std::vector<std::string>& script, const std::string& target, int from, int to, int every = 20) {
        for (int frame = from; frame < to; frame += every) script.push_back(At(frame, "\"click\": \"" + target + "\""));
    }
    testsupport::ProgramRun Play(std::vector<std::string> script) {
        std::stable_sort(script.begin(), script.end(), [](const std::string& a, const std::string& b) {
            return json::parse(a)["at"].get<int>() < json::parse(b)["at"].get<int>();
        });
        std::ofstream out(dir / "run.jsonl");
        for (const std::string& line : script) out << line << "\n";
        out.close();
        return testsupport::RunProgram(
            BOXPAINT_BINARY, "--headless --economy on --data-dir " + Path("data") + " --script " + Path("run.jsonl"));
    }
    // A stored record for the next start, as the game writes it.
    void StoreRecord(const json& record) const {
        const json prefs = {{"version", 1},
                            {"values", {{"InitOpenAds", {{"int", 1}}}, {"LocalData", {{"string", record.dump()}}}}}};
        std::ofstream(dir / "data" / "prefs.json") << prefs.dump();
    }
    json Read(const std::string& name) const {
        std::ifstream in(dir / name);
        return json::parse(in);
    }
    static std::vector<std::string> Pop(const json& dump) {
        return dump["screens"]["visible"]["Pop"].get<std::vector<std::string>>();
    }
    static int Count(const json& list, const std::string& value) {
        return static_cast<int>(std::count(list.begin(), list.end(), value));
    }

    fs::path dir;
};

TEST_F(LotteryFlowTest, ANewPlayersFirstFaceOpensTheLotteryAndItsFreeSpinCreditsTenTimesTheOffer) {
    std::vector<std::string> script{At(300, "\"solve_face\": true"), Dump(380, "open.json"), Dump(1000, "after.json"),
                                    At(1001, "\"quit\": true")};
    Taps(script, "UIDiamondMore/btnMore", 380, 900);
    const auto run = Play(script);
    ASSERT_EQ(run.status, 0) << run.output;

    // The face is done and the lottery is open; the box waits for it.
    const json open = Read("open.json");
    EXPECT_EQ(Pop(open), std::vector<std::string>{"UIDiamondMore"});
    EXPECT_EQ(open["record"]["smallLevel"], json::array({0}));
    EXPECT_EQ(open["record"]["zuanShi"], 0.0);

    // The free spin landed on 10x of the first offer (150), the lottery closed and the box
    // turned to the next face.
    const json after = Read("after.json");
    EXPECT_TRUE(Pop(after).empty());
    EXPECT_EQ(after["record"]["zuanShi"], 1500.0);
    EXPECT_EQ(after["record"]["diamondMoreFreeCount"], 1);
    EXPECT_EQ(after["record"]["smallLevel"], json::array({0, 1}));
    EXPECT_EQ(after["level"]["showingDir"], 1);
    EXPECT_EQ(Count(after["sounds"], "reward_show"), 1);
    EXPECT_EQ(Count(after["sounds"], "diamond_roll"), 1);
    int spins = 0;
    for (const json& event : after["events"])
        if (event["name"] == "diamond_up") {
            ++spins;
            EXPECT_EQ(event["value1"], "1");
        }
    EXPECT_EQ(spins, 1);
}

TEST_F(LotteryFlowTest, OnTheSecondLevelTheRatingFollowsTheLotteryAndItsCloseWorksOnlyAfterFiveSeconds) {
    // The desktop bridge's remote switches allow the rating; the second level's first face.
    StoreRecord({{"hasAgree", true},
                 {"level", 1},
                 {"smallLevel", {0}},
                 {"diamondMoreFreeCount", 1},
                 {"isFistLevelDiamond", false},
                 {"arrSelectSkinId", {3, 1, 5}}});
    std::vector<std::string> script{At(300, "\"solve_face\": true"), Dump(1300, "rated.json"), Dump(2000, "end.json"),
                                    At(2001, "\"quit\": true")};
    Taps(script, "UIDiamondMore/btnMore", 380, 700);
    // Taps on the rating's close button one and three seconds after it can first have opened,
    // each checked with a dump of the same frame first, then one well after 5 s.
    for (const int frame : {760, 880}) {
        script.push_back(Dump(frame, "tap" + std::to_string(frame) + ".json"));
        script.push_back(At(frame, "\"click\": \"UIFiveStar/btnClose\""));
    }
    script.push_back(Dump(1090, "before.json"));
    // When it opened: the first of these dumps that shows it.
    for (int frame = 600; frame <= 760; frame += 10)
        script.push_back(Dump(frame, "at" + std::to_string(frame) + ".json"));
    script.push_back(At(1300, "\"click\": \"UIFiveStar/btnClose\""));
    const auto run = Play(script);
    ASSERT_EQ(run.status, 0) << run.output;

    int opened = -1;
    for (int frame = 600; frame <= 760 && opened < 0; frame += 10)
        if (Pop(Read("at" + std::to_string(frame) + ".json")) == std::vector<std::string>{"UIFiveStar"}) opened = frame;
    ASSERT_GT(opened, 600) << "the rating follows the lottery";
    EXPECT_LT(880 - opened, 5 * 60) << "both early taps came within its first 5 s";
    EXPECT_GT(1300 - opened, 6 * 60) << "the late one after the close button has grown";
    EXPECT_EQ(Pop(Read("tap880.json")), std::vector<std::string>{"UIFiveStar"});
    EXPECT_EQ(Pop(Read("before.json")), std::vector<std::string>{"UIFiveStar"}) << "the early taps found nothing";

    const json rated = Read("rated.json");
    EXPECT_EQ(Pop(rated), std::vector<std::string>{"UIFiveStar"}) << "dumped before the late tap of this frame";
    const json end = Read("end.json");
    EXPECT_TRUE(Pop(end).empty()) << "the tap after 5 s closed it";
    EXPECT_FALSE(end["record"]["hasFiveStar"]) << "closing records no rating";
    EXPECT_EQ(end["record"]["level"], 1);
    EXPECT_EQ(end["level"]["showingDir"], 1);
}

}  // namespace
