// The redeem tutorial as a new player meets it, played headless through the automation
// interface: the choice of games and the welcome pack, then the six steps tapped on the
// controls the tutorial lifts above its mask, until it is done and written to the record.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/ScriptedRun.h"

namespace {

class GuideFlowTest : public testsupport::ScriptedRun {
protected:
    GuideFlowTest() : ScriptedRun("guide") {}

    static int Events(const json& dump, const std::string& name) {
        int n = 0;
        for (const json& e : dump["events"])
            if (e["name"] == name) ++n;
        return n;
    }
};

TEST_F(GuideFlowTest, ANewPlayerTapsThroughTheSixStepsAndTheTutorialIsDone) {
    // Each step's control is tapped where the tutorial shows it: lifted into the overlay, so
    // the tap names it below "UIGuide".
    const auto run = Play(
        {Click(340, "UIChooseGame/btnGameType"), Click(380, "UIChooseGame/btnSunmit"), Click(480, "UIDiamond/btnClaim"),
         Dump(800, "step1.json"), Click(810, "UIGuide/zuanShi"), Dump(960, "step2.json"),
         Click(970, "UIGuide/btnGameOne"), Dump(1100, "step3.json"), Click(1110, "UIGuide/btnChange"),
         Click(1200, "UIGuide/btnChangeLV"), Click(1300, "UIGuide/btnChangeCoin1"), Dump(1400, "step6.json"),
         Click(1410, "UIGuide/btnBack"), Dump(1600, "done.json"), "{\"at\": 1601, \"quit\": true}"},
        "--economy on");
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
