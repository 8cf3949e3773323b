// The diamond lottery in a window of the default size (426 x 693), economy on: a new player's
// first face opens it, the free spin turns the reel and it stops on the golden 10x cell with
// the badge below. The pictures are kept among the build's artefacts as lottery-<name>.png.
// The runs step by a fixed 1/60 s a frame; each screenshot comes with a state dump of the
// same frame, by which the test picks its pictures.

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "RenderTestSupport.h"
#include "ScriptedRun.h"

namespace {

using namespace rendertest;
namespace fs = std::filesystem;
using engine::Color;
using nlohmann::json;

constexpr int kWidth = 426, kHeight = 693;

// Where the reel's window lies, in pixels of the picture (y from the top), and its middle cell
// under the pointer.
struct Area {
    int x0, y0, x1, y1;
};
constexpr Area kReel{84, 276, 342, 346};
constexpr Area kCentreCell{178, 282, 248, 338};

// The share of the pixels of `area` for which `test` holds.
float Share(const engine::Texture& picture, const Area& area, const std::function<bool(const Color&)>& test) {
    int hits = 0, all = 0;
    for (int y = area.y0; y < area.y1; ++y)
        for (int x = area.x0; x < area.x1; ++x) {
            ++all;
            if (test(picture.GetPixel(x, y))) ++hits;
        }
    return all > 0 ? static_cast<float>(hits) / static_cast<float>(all) : 0.0f;
}
float ChangedShare(const engine::Texture& a, const engine::Texture& b, const Area& area) {
    int changed = 0, all = 0;
    for (int y = area.y0; y < area.y1; ++y)
        for (int x = area.x0; x < area.x1; ++x) {
            ++all;
            const Color d = glm::abs(a.GetPixel(x, y) - b.GetPixel(x, y));
            if (std::max({d.r, d.g, d.b}) > 0.15f) ++changed;
        }
    return all > 0 ? static_cast<float>(changed) / static_cast<float>(all) : 0.0f;
}
// The golden cells of the top multipliers, against the cool blue of the small ones.
bool IsGold(const Color& c) { return c.r > 0.9f && c.g > 0.6f && c.g < 0.9f && c.b < 0.45f; }
bool IsBlue(const Color& c) { return c.b > 0.8f && c.r < 0.6f; }

struct Frame {
    int at = 0;
    json state;
    std::shared_ptr<engine::Texture> picture;
    bool LotteryOpen() const {
        const auto pop = state.at("screens").at("visible").at("Pop").get<std::vector<std::string>>();
        return std::find(pop.begin(), pop.end(), "UIDiamondMore") != pop.end();
    }
    int FreeSpins() const { return state.at("record").at("diamondMoreFreeCount").get<int>(); }
    double Diamonds() const { return state.at("record").at("zuanShi").get<double>(); }
};

class LotteryRenderTest : public ::testing::Test, protected ScriptedRun<Frame> {
protected:
    LotteryRenderTest() : ScriptedRun("lottery", "--economy on", kWidth, kHeight) {
        // A new player who has chosen their games, so the first start goes straight to play.
        const json record = {{"hasAgree", true}, {"arrSelectSkinId", {3, 1, 5}}};
        const json prefs = {{"version", 1},
                            {"values", {{"InitOpenAds", {{"int", 1}}}, {"LocalData", {{"string", record.dump()}}}}}};
        std::ofstream(dir / "data" / "prefs.json") << prefs.dump();
    }

    // Records every `step`-th frame from `from` to `to` and runs the script.
    void Play(int from, int to, int step) {
        Record(from, to, step);
        ScriptedRun::Play();
    }
};

TEST_F(LotteryRenderTest, TheFreeSpinTurnsTheReelAndStopsOnTheGoldenTenTimesCell) {
    Action(300, "solve_face", true);
    for (int at = 460; at < 560; at += 20) Action(at, "click", "UIDiamondMore/btnMore");
    ASSERT_NO_FATAL_FAILURE(Play(400, 760, 6));

    // Open, before the spin: the reel shows the small multipliers, x1.1 in the middle.
    const auto before = std::find_if(frames.begin(), frames.end(),
                                     [](const Frame& f) { return f.LotteryOpen() && f.FreeSpins() == 0; });
    ASSERT_NE(before, frames.end()) << "the lottery did not open";
    Keep(*before, "open");
    EXPECT_GT(Share(*before->picture, kCentreCell, IsBlue), 0.4f);

    // Turning: two pictures a tenth of a second apart show different cells in the window.
    const auto spun = std::find_if(frames.begin(), frames.end(), [](const Frame& f) { return f.FreeSpins() == 1; });
    ASSERT_NE(spun, frames.end()) << "the spin did not start";
    const auto mid = std::find_if(spun, frames.end(), [&](const Frame& f) { return f.at >= spun->at + 60; });
    ASSERT_TRUE(mid != frames.end() && mid + 1 != frames.end());
    Keep(*mid, "mid-spin");
    EXPECT_GT(ChangedShare(*mid->picture, *(mid + 1)->picture, kReel), 0.2f) << "the reel stands still mid-spin";

    // Landed: just over 3 s after the spin (the tap came at most 6 frames before `spun`), and
    // before the badge bounces in over it 3.4 s after the spin; the middle cell is the golden
    // 10x and the reel no longer moves.
    const auto landed = std::find_if(spun, frames.end(), [&](const Frame& f) { return f.at >= spun->at + 186; });
    ASSERT_TRUE(landed != frames.end() && landed + 1 != frames.end());
    ASSERT_TRUE(landed->LotteryOpen());
    Keep(*landed, "landed");
    EXPECT_GT(Share(*landed->picture, kCentreCell, IsGold), 0.4f);
    EXPECT_LT(ChangedShare(*landed->picture, *(landed + 1)->picture, kReel), 0.02f);
}

}  // namespace
