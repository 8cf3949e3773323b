// The redeem tutorial's first step drawn over the game at 426 x 693: the screen under a dark
// veil, the top bar's diamond counter lifted bright above it, and the tip bubble below it.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "RenderTestSupport.h"
#include "ScriptedRun.h"
#include "engine/Texture.h"

namespace {

using namespace rendertest;
using engine::Color;
using nlohmann::json;

constexpr int kWidth = 426, kHeight = 693;

struct Frame {
    int at = 0;
    json state;
    std::shared_ptr<engine::Texture> picture;
    bool GuideOpen() const {
        const auto tip = state.at("screens").at("visible").at("Tip").get<std::vector<std::string>>();
        return std::find(tip.begin(), tip.end(), "UIGuide") != tip.end();
    }
};

// A band of the picture in pixels from the upper left corner.
struct Region {
    int left, top, right, bottom;
};

int Count(const engine::Texture& picture, const Region& r, const std::function<bool(const Color&)>& test) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (test(picture.GetPixel(x, y))) ++n;
    return n;
}
float Luma(const Color& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }
bool Dark(const Color& c) { return Luma(c) < 0.3f; }
bool Cyan(const Color& c) { return c.b > 0.8f && c.g > 0.7f && c.r < 0.6f; }
bool Cream(const Color& c) { return c.r > 0.95f && c.g > 0.88f && c.b > 0.7f; }

class GuideRenderTest : public ::testing::Test, protected ScriptedRun<Frame> {
protected:
    GuideRenderTest() : ScriptedRun("guide", "--economy on", kWidth, kHeight) {
        // A player who has chosen their games but not done the tutorial: it opens at the start.
        const json record = {{"hasAgree", true}, {"arrSelectSkinId", {3, 1, 5}}};
        const json prefs = {{"version", 1},
                            {"values", {{"InitOpenAds", {{"int", 1}}}, {"LocalData", {{"string", record.dump()}}}}}};
        std::ofstream(dir / "data" / "prefs.json") << prefs.dump();
    }
};

TEST_F(GuideRenderTest, TheFirstStepLiftsTheDiamondCounterAboveADarkVeilWithItsTipBelow) {
    Record(420, 420);
    ASSERT_NO_FATAL_FAILURE(Play());
    const Frame& step = frames.front();
    ASSERT_TRUE(step.GuideOpen());
    Keep(step, "step1");
    const engine::Texture& p = *step.picture;
    // The counter stays bright: its diamond icon.
    EXPECT_GT(Count(p, {200, 105, 345, 155}, Cyan), 150) << "the lifted diamond";
    // The rest of the screen is veiled: the sky above, the ground below.
    const Region sky{0, 0, 140, 40}, ground{0, 560, 426, 693};
    EXPECT_EQ(Count(p, sky, Dark), 140 * 40);
    EXPECT_EQ(Count(p, ground, Dark), 426 * 133);
    // The tip bubble below the counter.
    EXPECT_GT(Count(p, {40, 165, 390, 215}, Cream), 10000);
}

}  // namespace
