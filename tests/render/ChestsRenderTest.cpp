// The economy's level-end screens in a window of the default size (426 x 693), played as a new
// player meets them: the choice of games, the welcome pack, the chests after the first level
// and the reward screen of the free chest. Each is checked by its pixels and kept among the
// build's artefacts as game-<name>.png.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "RenderTestSupport.h"
#include "support/LevelOneTaps.h"
#include "support/ProgramRun.h"

namespace {

using namespace rendertest;
namespace fs = std::filesystem;
using engine::Color;
using nlohmann::json;

constexpr int kWidth = 426, kHeight = 693;

// A band of the picture in shares of its size, from the upper left corner.
struct Region {
    float left, top, right, bottom;
};

int Count(const engine::Texture& picture, const Region& r, const std::function<bool(const Color&)>& test) {
    int n = 0;
    for (int y = static_cast<int>(r.top * kHeight); y < static_cast<int>(r.bottom * kHeight); ++y)
        for (int x = static_cast<int>(r.left * kWidth); x < static_cast<int>(r.right * kWidth); ++x)
            if (test(picture.GetPixel(x, y))) ++n;
    return n;
}

// The chest's wood and its gold bands, the coins' gold, the diamonds' cyan.
bool Wood(const Color& c) { return c.r > 0.45f && c.r < 0.85f && c.g > 0.2f && c.g < 0.5f && c.b < 0.25f; }
bool Gold(const Color& c) { return c.r > 0.85f && c.g > 0.6f && c.b < 0.4f; }
bool Cyan(const Color& c) { return c.b > 0.8f && c.g > 0.7f && c.r < 0.6f; }

class ChestsRenderTest : public ::testing::Test {
protected:
    ChestsRenderTest() {
        dir = fs::temp_directory_path() /
              ("boxpaint-chests-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    ~ChestsRenderTest() override { fs::remove_all(dir); }

    void Line(int at, const std::string& member, const json& value) {
        script.push_back(json{{"at", at}, {member, value}}.dump());
    }
    void Shot(int at, const std::string& name) {
        Line(at, "screenshot", (dir / (name + ".png")).string());
        Line(at, "dump", (dir / (name + ".json")).string());
    }
    void Play(int quitAt) {
        Line(quitAt, "quit", true);
        std::ofstream out(dir / "run.jsonl");
        for (const std::string& line : script) out << line << "\n";
        out.close();
        const auto run = testsupport::RunProgram(
            BOXPAINT_BINARY, "--economy on --fps 60 --window " + std::to_string(kWidth) + "x" +
                                 std::to_string(kHeight) + " --data-dir " + (dir / "data").string() + " --script " +
                                 (dir / "run.jsonl").string());
        ASSERT_EQ(run.status, 0) << run.output;
    }
    // The screenshot `name`, after checking that the popup layer shows `pop` (topmost first).
    std::shared_ptr<engine::Texture> Picture(const std::string& name, const std::vector<std::string>& pop) {
        std::ifstream in(dir / (name + ".json"));
        EXPECT_TRUE(in) << name;
        if (!in) return nullptr;
        EXPECT_EQ(json::parse(in)["screens"]["visible"]["Pop"].get<std::vector<std::string>>(), pop) << name;
        auto picture = engine::Texture::LoadPng((dir / (name + ".png")).string());
        EXPECT_TRUE(picture) << name;
        if (picture) {
            EXPECT_EQ(picture->Width(), kWidth);
            EXPECT_TRUE(picture->SavePng((ArtefactDir() / ("game-" + name + ".png")).string()));
        }
        return picture;
    }

    fs::path dir;
    std::vector<std::string> script;
};

TEST_F(ChestsRenderTest, TheChoiceThePackTheChestsAndTheRewardAreDrawn) {
    Shot(330, "choose-games");
    Line(340, "click", "UIChooseGame/btnGameType");
    Line(380, "click", "UIChooseGame/btnSunmit");
    Shot(460, "welcome-pack");
    Line(480, "click", "UIDiamond/btnClaim");
    Line(570, "solve_level", true);
    // Through each face's lottery, the bird hint and gift after the first face, and the rating
    // popup after the last lottery; a tap on a screen that is not open only logs a warning.
    for (std::string& tap : testsupport::LevelOnePopupTaps(590, 2900)) script.push_back(std::move(tap));
    for (int at = 2900; at < 3400; at += 30) Line(at, "click", "UIFiveStar/btnClose");
    Shot(3400, "chests");
    Line(3410, "click", "UIBonus/btnOpen");
    Shot(3600, "chest-reward");
    ASSERT_NO_FATAL_FAILURE(Play(3601));

    // The six games' pictures: each of the two rows of buttons holds many different colours.
    if (auto choose = Picture("choose-games", {"UIChooseGame"})) {
        EXPECT_GT(Count(*choose, {0.1f, 0.3f, 0.9f, 0.48f}, Gold), 100) << "the lantern and the gear";
        EXPECT_GT(Count(*choose, {0.1f, 0.52f, 0.9f, 0.7f}, Cyan), 100) << "the puddle and the frost";
    }
    if (auto pack = Picture("welcome-pack", {"UIDiamond"})) {
        EXPECT_GT(Count(*pack, {0.3f, 0.3f, 0.7f, 0.5f}, Cyan), 500) << "the pack's diamonds";
    }
    // Three closed chests side by side in the middle band, each in its own third.
    if (auto chests = Picture("chests", {"UIBonus"})) {
        for (int third = 0; third < 3; ++third) {
            const float left = static_cast<float>(third) / 3.0f;
            const Region band{left, 0.38f, left + 1.0f / 3.0f, 0.6f};
            EXPECT_GT(Count(*chests, band, Wood), 800) << "chest " << third;
            EXPECT_GT(Count(*chests, band, Gold), 150) << "chest " << third;
        }
    }
    // The reward: coins on the left, diamonds on the right, above the cards.
    if (auto reward = Picture("chest-reward", {"UICongrats", "UIBonus"})) {
        EXPECT_GT(Count(*reward, {0.2f, 0.25f, 0.5f, 0.45f}, Gold), 400) << "the coins";
        EXPECT_GT(Count(*reward, {0.5f, 0.25f, 0.8f, 0.45f}, Cyan), 200) << "the diamonds";
    }
}

}  // namespace
