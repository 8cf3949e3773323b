// The redeem tutorial as a new player meets it, played headless through the automation
// interface: the choice of games and the welcome pack, then the six steps tapped on the
// controls the tutorial lifts above its mask, until it is done and written to the record.

#include <unistd.h>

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

class GuideFlowTest : public ::testing::Test {
protected:
    GuideFlowTest() {
        dir = fs::temp_directory_path() / ("boxpaint-guide-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~GuideFlowTest() override { fs::remove_all(dir); }

    testsupport::ProgramRun Play(const std::vector<std::string>& script) {
        std::string text;
        for (const std::string& line : script) text += line + "\n";
        std::ofstream(dir / "run.jsonl") << text;
        return testsupport::RunProgram(BOXPAINT_BINARY, "--headless --economy on --data-dir " +
                                                            (dir / "data").string() + " --script " +
                                                            (dir / "run.jsonl").string());
    }
    std::string Dump(int frame, const std::string& name) const {
        return "{\"at\": " + std::to_string(frame) + ", \"dump\": \"" + (dir / name).string() + "\"}";
    }
    static std::string Click(int frame, const std::string& target) {
        return "{\"at\": " + std::to_string(frame) + ", \"click\": \"" + target + "\"}";
    }
    json Read(const std::string& name) const {
        std::ifstream in(dir / name);
        return json::parse(in);
    }
    static std::vector<std::string> Visible(const json& dump, const char* layer) {
        return dump["screens"]["visible"][layer].get<std::vector<std::string>>();
    }
    static int Events(const json& dump, const std::string& name) {
        int n = 0;
        for (const json& e : dump["events"])
            if (e["name"] == name) ++n;
        return n;
    }

    fs::path dir;
};

TEST_F(GuideFlowTest, ANewPlayerTapsThroughTheSixStepsAndTheTutorialIsDone) {
    // Each step's control is tapped where the tutorial shows it: lifted into the overlay, so
    // the tap names it below "UIGuide".
    const auto run = Play({Click(340, "UIChooseGame/btnGameType"), Click(380, "UIChooseGame/btnSunmit"),
                           Click(480, "UIDiamond/btnClaim"), Dump(800, "step1.json"), Click(810, "UIGuide/zuanShi"),
                           Dump(960, "step2.json"), Click(970, "UIGuide/btnGameOne"), Dump(1100, "step3.json"),
                           Click(1110, "UIGuide/btnChange"), Click(1200, "UIGuide/btnChangeLV"),
                           Click(1300, "UIGuide/btnChangeCoin1"), Dump(1400, "step6.json"),
                           Click(1410, "UIGuide/btnBack"), Dump(1600, "done.json"), "{\"at\": 1601, \"quit\": true}"});
    ASSERT_EQ(run.status, 0) << run.output;

    const json step1 = Read("step1.json");
    EXPECT_EQ(Visible(step1, "Tip"), (std::vector<std::string>{"UIGuide", "UIEffect"}));
    EXPECT_TRUE(Visible(step1, "Pop").empty());
    EXPECT_EQ(Events(step1, "guide_01"), 1);

    // The diamond button did its job: the redeem page is open under the tutorial.
    EXPECT_EQ(Visible(Read("step2.json"), "Pop"), std::vector<std::string>{"UIWithdraw"});
    EXPECT_EQ(Visible(Read("step3.json"), "Pop"), std::vector<std::string>{"UIWithdraw"});

    const json step6 = Read("step6.json");
    EXPECT_EQ(step6["record"]["hasGuide"], 0) << "written only at the end";
    EXPECT_EQ(Events(step6, "guide_02"), 0);

    // The back button closed the page and ended the tutorial.
    const json done = Read("done.json");
    EXPECT_EQ(done["record"]["hasGuide"], 1);
    EXPECT_EQ(Events(done, "guide_02"), 1);
    EXPECT_TRUE(Visible(done, "Pop").empty());
    EXPECT_EQ(Visible(done, "Tip"), std::vector<std::string>{"UIEffect"});
    for (const json& line : done["log"]["last"]) {
        const std::string text = line.get<std::string>();
        EXPECT_EQ(text.find("click:"), std::string::npos) << text;
        EXPECT_EQ(text.find("资源错误"), std::string::npos) << text;
    }
}

}  // namespace
