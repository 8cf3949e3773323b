// Determinism of a whole run: the same script with the same --seed (and the same start of the
// clock) played twice from a fresh data folder ends in the same state dumps, once each run's
// own folder is taken out of them.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/LevelOneTaps.h"
#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The economy on: the first start's choice of games and welcome pack, a level solved (its
// popups tapped through: each face's lottery, the bird hint and the gift, the rating; a tap
// while a screen is not open only logs a warning), its free chest claimed, the next one
// started, swipes, a pause and a clock jump.
constexpr const char* kScript = R"({"at": 340, "click": "UIChooseGame/btnGameType"}
{"at": 380, "click": "UIChooseGame/btnSunmit"}
{"at": 480, "click": "UIDiamond/btnClaim"}
{"at": 570, "solve_level": true}
TAPS{"at": 3400, "dump": "MIDDLE"}
{"at": 3500, "click": "UIBonus/btnOpen"}
{"at": 3700, "click": "UICongrats/btnClaim"}
{"at": 4000, "click": "UIBonus/btnContinue"}
{"at": 4600, "click": "UIGame/btnMenu"}
{"at": 4700, "solve_level": true}
{"at": 5200, "swipe": "left"}
{"at": 5240, "swipe": "up"}
{"at": 5300, "pause": true}
{"at": 5310, "advance_clock": 90000}
{"at": 5320, "pause": false}
{"at": 5400, "key": "Right"}
{"at": 5800, "quit": true}
)";

// Taps through the first level's popups every 20 frames from 590 to 2900 (room for reward
// flights that take their time), then on the rating's close until 3400.
std::string LevelOneTaps() {
    std::string lines;
    for (const std::string& tap : testsupport::LevelOnePopupTaps(590, 2900)) lines += tap + "\n";
    for (int frame = 2900; frame < 3400; frame += 30)
        lines += testsupport::ClickLine(frame, "UIFiveStar/btnClose") + "\n";
    return lines;
}

class SeededRunTest : public ::testing::Test {
protected:
    SeededRunTest() {
        dir = fs::temp_directory_path() / ("boxpaint-seeded-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~SeededRunTest() override { fs::remove_all(dir); }

    // Plays the script in its own folder `name` and returns its dumps, middle and end, with
    // that folder's path replaced by "<run>".
    std::pair<json, json> Play(const std::string& name, const std::string& seed) const {
        const fs::path run = dir / name;
        fs::create_directories(run);
        std::string script = kScript;
        script.replace(script.find("MIDDLE"), 6, (run / "middle.json").string());
        script.replace(script.find("TAPS"), 4, LevelOneTaps());
        std::ofstream(run / "run.jsonl") << script;
        const auto result = testsupport::RunProgram(
            BOXPAINT_BINARY, "--headless --economy on --seed " + seed + " --clock 2026-12-24T10:00 --data-dir " +
                                 (run / "data").string() + " --script " + (run / "run.jsonl").string() +
                                 " --dump-state " + (run / "end.json").string());
        EXPECT_EQ(result.status, 0) << result.output;
        return {Read(run / "middle.json", run), Read(run / "end.json", run)};
    }

    static json Read(const fs::path& file, const fs::path& run) {
        std::stringstream text;
        text << std::ifstream(file).rdbuf();
        std::string dump = text.str();
        for (std::size_t at = dump.find(run.string()); at != std::string::npos; at = dump.find(run.string(), at))
            dump.replace(at, run.string().size(), "<run>");
        return json::parse(dump);
    }

    fs::path dir;
};

TEST_F(SeededRunTest, SameScriptAndSeedGiveTheSameDumps) {
    const auto [middle1, end1] = Play("first", "20261224");
    const auto [middle2, end2] = Play("second", "20261224");
    ASSERT_FALSE(HasFailure());

    // The runs got somewhere: past the loading screen and through the first level, to the
    // frame the script quits on.
    EXPECT_TRUE(middle1["record"]["hasAgree"]);
    EXPECT_EQ(middle1["record"]["level"], 1);
    EXPECT_EQ(middle1["level"]["frame"], 3400);
    EXPECT_EQ(end1["level"]["frame"], 5800);
    EXPECT_EQ(end1["record"]["jinBi"], 10000) << "the free chest's reward was claimed";
    EXPECT_FALSE(end1["events"].empty());

    EXPECT_EQ(middle1, middle2);
    EXPECT_EQ(end1, end2);
}

}  // namespace
