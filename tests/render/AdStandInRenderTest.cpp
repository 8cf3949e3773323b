// The desktop's ad stand-in drawn over the real game in a window (426 x 693, --fps 60): the
// skip button's rewarded ad dims the game and shows its dark card with "Ad" and the seconds
// left; once watched, the game shows again. The pictures are kept among the build's
// artefacts as ad-<name>.png.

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
// The card, 640 x 960 of the 852 x 1386 design, in the middle of the window (y up).
constexpr int kCardLeft = 53, kCardRight = 373, kCardBottom = 107, kCardTop = 586;
const Color kCard{0.09f, 0.1f, 0.13f, 1.0f};

TEST(AdStandInRenderTest, ARewardedAdCoversTheGameWithItsCardUntilItIsWatched) {
    const fs::path dir = fs::temp_directory_path() / ("boxpaint-ad-render-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Level 1: the front face solved, then back and forth over painted tiles until the skip
    // button slides in; its tap (frame 1000) asks for the ad, watched to its end in 3 s.
    std::ofstream script(dir / "run.jsonl");
    script << "{\"at\": 300, \"solve_face\": true}\n";
    int at = 400;
    for (const char* swipe : {"left", "right", "left", "right", "left", "right", "left", "right", "up", "down", "up",
                              "down", "up", "down"}) {
        script << "{\"at\": " << at << ", \"swipe\": \"" << swipe << "\"}\n";
        at += 40;
    }
    const auto shot = [&](int frame, const char* name) {
        script << "{\"at\": " << frame << ", \"screenshot\": \"" << (dir / name).string() << ".png\"}\n";
    };
    shot(990, "before");
    script << "{\"at\": 1000, \"click\": \"UIGame/btnNext\"}\n";
    shot(1100, "ad");
    shot(1400, "after");
    script << "{\"at\": 1401, \"quit\": true}\n";
    script.close();
    const auto run = testsupport::RunProgram(
        BOXPAINT_BINARY, "--economy off --ads watch --fps 60 --window " + std::to_string(kWidth) + "x" +
                             std::to_string(kHeight) + " --data-dir " + (dir / "data").string() + " --script " +
                             (dir / "run.jsonl").string());
    ASSERT_EQ(run.status, 0) << run.output;
    const auto before = engine::Texture::LoadPng((dir / "before.png").string());
    const auto ad = engine::Texture::LoadPng((dir / "ad.png").string());
    const auto after = engine::Texture::LoadPng((dir / "after.png").string());
    ASSERT_TRUE(before && ad && after) << run.output;
    EXPECT_TRUE(ad->SavePng((ArtefactDir() / "ad-rewarded.png").string()));
    EXPECT_TRUE(after->SavePng((ArtefactDir() / "ad-watched.png").string()));

    // The card: its plain dark colour beside the texts, "Ad" in white in its upper half and
    // the seconds left in yellow below it.
    EXPECT_TRUE(ColorNear(PixelAt(*ad, kCardLeft + 20, (kCardBottom + kCardTop) / 2), kCard, 4.0f / 255.0f));
    EXPECT_TRUE(ColorNear(PixelAt(*ad, kCardRight - 20, kCardBottom + 20), kCard, 4.0f / 255.0f));
    const int middle = (kCardBottom + kCardTop) / 2;
    const auto white = [](const Color& c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; };
    const auto yellow = [](const Color& c) { return c.r > 0.85f && c.g > 0.6f && c.b < 0.35f; };
    EXPECT_GT(CountIf(*ad, kCardLeft, middle + 10, kCardRight, middle + 110, white), 1500) << "no \"Ad\"";
    EXPECT_GT(CountIf(*ad, kCardLeft, middle - 110, kCardRight, middle - 40, yellow), 300) << "no seconds left";
    // The game around the card is dimmed to a fraction of its brightness.
    const float gameBefore = MeanLuminance(*before, 0, 0, 40, kHeight);
    const float gameUnderAd = MeanLuminance(*ad, 0, 0, 40, kHeight);
    EXPECT_GT(gameBefore, 0.3f);
    EXPECT_LT(gameUnderAd, gameBefore * 0.3f);
    // Watched: the card has gone and the game shows at its own brightness.
    EXPECT_GT(MeanLuminance(*after, 0, 0, 40, kHeight), gameBefore * 0.8f);
    EXPECT_GT(MeanLuminance(*after, kCardLeft + 10, middle - 20, kCardLeft + 30, middle + 20), 0.2f);
    fs::remove_all(dir);
}

}  // namespace
