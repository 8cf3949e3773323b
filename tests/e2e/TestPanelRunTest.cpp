// The developer panel played headless through the automation interface: the settings
// popup's hidden button shows it, taps focus a row's number field, the script types into it
// and taps the row. Typing before a field is focused reaches nothing.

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

class TestPanelRunTest : public ::testing::Test {
protected:
    TestPanelRunTest() {
        dir =
            fs::temp_directory_path() / ("boxpaint-panel-" + std::to_string(::getpid()) + "-" +
                                         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~TestPanelRunTest() override { fs::remove_all(dir); }

    json Play(const std::vector<std::string>& script) {
        std::ofstream out(dir / "run.jsonl");
        for (const std::string& line : script) out << line << "\n";
        out << "{\"at\": 600, \"dump\": \"" << (dir / "dump.json").string() << "\"}\n{\"at\": 601, \"quit\": true}\n";
        out.close();
        const auto run =
            testsupport::RunProgram(BOXPAINT_BINARY, "--headless --economy off --data-dir " + (dir / "data").string() +
                                                         " --script " + (dir / "run.jsonl").string());
        EXPECT_EQ(run.status, 0) << run.output;
        std::ifstream in(dir / "dump.json");
        return json::parse(in);
    }

    fs::path dir;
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
