// The developer panel played headless through the automation interface: the settings
// popup's hidden button shows it, taps focus a row's number field, the script types into it
// and taps the row. Typing before a field is focused reaches nothing.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/ScriptedRun.h"

namespace {

using nlohmann::json;

class TestPanelRunTest : public testsupport::ScriptedRun {
protected:
    TestPanelRunTest() : ScriptedRun("panel") {}

    // Plays the script with the economy off and returns the state dumped at frame 600.
    json Play(std::vector<std::string> script) {
        script.push_back(Dump(600, "dump.json"));
        script.push_back(R"({"at": 601, "quit": true})");
        const auto run = ScriptedRun::Play(std::move(script), "--economy off");
        EXPECT_EQ(run.status, 0) << run.output;
        return Read("dump.json");
    }
};

const std::vector<std::string> kOpenPanel = {
    R"({"at": 330, "click": "UIGame/btnSet"})",
    R"({"at": 420, "click": "UISet/btnOpenTest"})",
};

TEST_F(TestPanelRunTest, ANumberTypedIntoTheReloadRowLoadsThatLevel) {
    std::vector<std::string> script = kOpenPanel;
    script.insert(script.end(), {
                                    R"({"at": 440, "click": "TestUi/row13/input"})",
                                    R"({"at": 446, "text": "12.9"})",
                                    R"({"at": 452, "click": "TestUi/选关并从载"})",
                                });
    const json dump = Play(script);
    EXPECT_EQ(dump["record"]["level"], 12);
    EXPECT_EQ(dump["level"]["level"], 12) << "level 12 is loaded and in play";
    EXPECT_EQ(dump["log"]["errors"], 0) << dump["log"]["last"].dump(1);
    for (const std::string line : dump["log"]["last"])
        EXPECT_EQ(line.rfind("[warning] click:", 0), std::string::npos) << "every tap found its object: " << line;
}

TEST_F(TestPanelRunTest, TextTypedBeforeAFieldIsFocusedReachesNothing) {
    std::vector<std::string> script = kOpenPanel;
    script.insert(script.end(), {
                                    R"({"at": 440, "text": "12"})",
                                    R"({"at": 452, "click": "TestUi/选关"})",
                                });
    const json dump = Play(script);
    EXPECT_EQ(dump["record"]["level"], 0);
    const std::vector<std::string> last = dump["log"]["last"];
    EXPECT_NE(std::find(last.begin(), last.end(), "[warning] text: no input field is focused; \"12\" was not typed"),
              last.end());
}

}  // namespace
