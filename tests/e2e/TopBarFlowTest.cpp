// The top bar in the real executable, headless, as a player meets it with the economy on: it
// is shown over the game from the first level, its settings button opens the settings, its
// balance buttons lead to the redeem page (whose template comes later: one missing-template
// line, and play goes on), and with the economy off it is never there.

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

class TopBarFlowTest : public ::testing::Test {
protected:
    TopBarFlowTest() {
        dir =
            fs::temp_directory_path() / ("boxpaint-topbar-" + std::to_string(::getpid()) + "-" +
                                         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        // A player who has chosen the games and done the tutorial: no first-start popup.
        const json record{{"hasAgree", true}, {"arrSelectSkinId", {1}}, {"hasGuide", 1}};
        const json prefs{{"values", {{"LocalData", {{"string", record.dump()}}}}}, {"version", 1}};
        std::ofstream(dir / "data" / "prefs.json") << prefs.dump(2);
    }
    ~TopBarFlowTest() override { fs::remove_all(dir); }

    std::string Path(const std::string& name) const { return (dir / name).string(); }
    testsupport::ProgramRun Play(const std::vector<std::string>& script, const std::string& economy) {
        std::ofstream out(dir / "run.jsonl");
        for (const std::string& line : script) out << line << "\n";
        out.close();
        return testsupport::RunProgram(BOXPAINT_BINARY, "--headless --economy " + economy + " --data-dir " +
                                                            Path("data") + " --script " + Path("run.jsonl"));
    }
    json Read(const std::string& name) const {
        std::ifstream in(dir / name);
        return json::parse(in);
    }
    std::string Dump(int frame, const std::string& name) const {
        return "{\"at\": " + std::to_string(frame) + ", \"dump\": \"" + Path(name) + "\"}";
    }
    static bool Visible(const json& dump, const std::string& layer, const std::string& screen) {
        const auto names = dump["screens"]["visible"][layer].get<std::vector<std::string>>();
        return std::find(names.begin(), names.end(), screen) != names.end();
    }
    static int Count(const std::string& text, const std::string& what) {
        int n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }

    fs::path dir;
};

TEST_F(TopBarFlowTest, WithTheEconomyOnTheBarIsOverTheGameAndItsButtonsWork) {
    const auto run =
        Play({Dump(400, "bar.json"), "{\"at\": 401, \"click\": \"UIGameTop/zuanShi\"}", Dump(460, "redeem.json"),
              "{\"at\": 520, \"click\": \"UIWithdraw/content/btnBack\"}",
              "{\"at\": 600, \"click\": \"UIGameTop/btnSet\"}", Dump(660, "set.json"), "{\"at\": 661, \"quit\": true}"},
             "on");
    ASSERT_EQ(run.status, 0) << run.output;
    const json bar = Read("bar.json");
    EXPECT_TRUE(Visible(bar, "Main", "UIGame"));
    EXPECT_TRUE(Visible(bar, "Main", "UIGameTop"));
    EXPECT_TRUE(Visible(Read("redeem.json"), "Pop", "UIWithdraw")) << "the balance leads to the redeem page";
    const json set = Read("set.json");
    EXPECT_FALSE(Visible(set, "Pop", "UIWithdraw")) << "its back button closed it";
    EXPECT_TRUE(Visible(set, "Pop", "UISet")) << "the bar's settings button";
    EXPECT_TRUE(Visible(set, "Main", "UIGameTop"));
    EXPECT_EQ(Count(run.output, "资源错误"), 0);
    EXPECT_EQ(Count(run.output, "UIPrefabs/UIGameTop"), 0);
    EXPECT_EQ(Count(run.output, "UIPrefabs/UIEffect"), 0);
}

TEST_F(TopBarFlowTest, WithTheEconomyOffThereIsNoBar) {
    const auto run = Play({Dump(400, "plain.json"), "{\"at\": 401, \"quit\": true}"}, "off");
    ASSERT_EQ(run.status, 0) << run.output;
    const json plain = Read("plain.json");
    EXPECT_TRUE(Visible(plain, "Main", "UIGame"));
    EXPECT_FALSE(Visible(plain, "Main", "UIGameTop"));
    EXPECT_EQ(plain["screens"]["registered"].dump().find("UIGameTop"), std::string::npos);
}

}  // namespace
