// The developer panel over the real game in a window (426 x 693, --fps 60), reached as a
// player reaches it: the settings popup's hidden button shows it, a tap focuses the level
// row's field, the keyboard types 12.9 and a tap on the row sets level 12. The picture is
// kept among the build's artefacts as test-panel.png.

#include <unistd.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "RenderTestSupport.h"
#include "support/ProgramRun.h"

namespace {

using namespace rendertest;
namespace fs = std::filesystem;
using engine::Color;

constexpr int kWidth = 426, kHeight = 693;

TEST(TestPanelRenderTest, TheSettingsButtonShowsThePanelAndItsLevelRowTakesATypedNumber) {
    const fs::path dir = fs::temp_directory_path() / ("boxpaint-panel-render-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream script(dir / "run.jsonl");
    script << "{\"at\": 320, \"screenshot\": \"" << (dir / "game.png").string() << "\"}\n"
           << "{\"at\": 330, \"click\": \"UIGame/btnSet\"}\n"
           << "{\"at\": 420, \"click\": \"UISet/btnOpenTest\"}\n"
           << "{\"at\": 440, \"click\": \"TestUi/row10/input\"}\n"
           << "{\"at\": 446, \"text\": \"12.9\"}\n"
           << "{\"at\": 452, \"screenshot\": \"" << (dir / "panel.png").string() << "\"}\n"
           << "{\"at\": 455, \"click\": \"TestUi/选关\"}\n"
           << "{\"at\": 480, \"dump\": \"" << (dir / "dump.json").string() << "\"}\n"
           << "{\"at\": 481, \"quit\": true}\n";
    script.close();
    const auto run = testsupport::RunProgram(
        BOXPAINT_BINARY, "--economy off --fps 60 --window " + std::to_string(kWidth) + "x" + std::to_string(kHeight) +
                             " --data-dir " + (dir / "data").string() + " --script " + (dir / "run.jsonl").string());
    ASSERT_EQ(run.status, 0) << run.output;
    const auto game = engine::Texture::LoadPng((dir / "game.png").string());
    const auto panel = engine::Texture::LoadPng((dir / "panel.png").string());
    ASSERT_TRUE(game && panel) << run.output;
    EXPECT_TRUE(panel->SavePng((ArtefactDir() / "test-panel.png").string()));

    // Its dark body covers the game beside the rows.
    const float gameEdge = MeanLuminance(*game, kWidth - 36, 100, kWidth, 600);
    EXPECT_GT(gameEdge, 0.3f);
    EXPECT_LT(MeanLuminance(*panel, kWidth - 36, 100, kWidth, 600), 0.12f);
    // Fifteen blue row buttons stand in the left column, one under the other: down the
    // column, blue runs start fifteen times.
    const auto blue = [](const Color& c) { return c.b > 0.6f && c.r < 0.45f && c.g < 0.6f; };
    int runs = 0;
    bool inside = false;
    for (int y = kHeight - 1; y >= 0; --y) {
        const bool hit = blue(PixelAt(*panel, 72, y));
        if (hit && !inside) ++runs;
        inside = hit;
    }
    EXPECT_EQ(runs, 15);
    // The typed number reached the field and the row's tap set the level.
    std::ifstream in(dir / "dump.json");
    const nlohmann::json dump = nlohmann::json::parse(in);
    EXPECT_EQ(dump["record"]["level"], 12);
    EXPECT_EQ(dump["log"]["errors"], 0) << dump["log"]["last"].dump(1);
    fs::remove_all(dir);
}

}  // namespace
