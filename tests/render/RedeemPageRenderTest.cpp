// The redeem page in a window of the default size (426 x 693) with one order of each state:
// the rows stand newest first below the coin offers, in their state's colour, and a drag up
// the list scrolls the oldest (gray) row into view. Kept among the build's artefacts as
// redeem-orders.png and redeem-scrolled.png.

#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ScriptedRun.h"

namespace rendertest {
namespace {

using nlohmann::json;

constexpr int kWidth = 426, kHeight = 693;
constexpr double kStart = 46447.0 + 10.0 / 24.0;  // 2027-03-01 10:00, the clock's start

struct Frame {
    int at = 0;
    json state;
    std::shared_ptr<engine::Texture> picture;
};

// The row colours of the template, and what a pixel of one of them is.
struct RowColour {
    const char* name;
    engine::Color colour;
};
const RowColour kRows[] = {{"red", {0.85f, 0.25f, 0.25f, 1}},
                           {"yellow", {0.95f, 0.8f, 0.2f, 1}},
                           {"green", {0.25f, 0.7f, 0.3f, 1}},
                           {"gray", {0.55f, 0.55f, 0.55f, 1}}};

// Down a column near the rows' right edge (beside their buttons), from the coin offers to
// the screen's bottom: the row colours met, each run of one counted once.
std::vector<std::string> RowsDown(const engine::Texture& frame) {
    std::vector<std::string> seen;
    const char* last = nullptr;
    for (int fromTop = 460; fromTop < kHeight; ++fromTop) {
        const engine::Color c = PixelAt(frame, 401, kHeight - 1 - fromTop);
        const char* hit = nullptr;
        for (const RowColour& row : kRows)
            if (ColorNear(c, row.colour, 0.06f)) hit = row.name;
        if (hit && hit != last) seen.emplace_back(hit);
        last = hit;
    }
    return seen;
}

class RedeemPageRenderTest : public ::testing::Test, protected ScriptedRun<Frame> {
protected:
    RedeemPageRenderTest() : ScriptedRun("redeem", "--economy on --clock 2027-03-01T10:00", kWidth, kHeight) {}
};

TEST_F(RedeemPageRenderTest, OrdersOfTheFourStatesStandNewestFirstAndTheListScrolls) {
    // Made in this order: an expired one, a queued one, one counting down, a new one.
    const json orders = json::array({
        {{"startTime", 0}, {"state", 3}, {"hasAdCount", 0}, {"hasTime", 0}},
        {{"startTime", kStart - 0.3}, {"state", 2}, {"queueRat", 0.8}, {"hasTime", 0}},
        {{"startTime", kStart}, {"state", 1}, {"hasAdCount", 3}, {"hasTime", 30000}},
        {{"startTime", kStart}, {"state", 0}, {"hasAdCount", 0}, {"hasTime", 0}},
    });
    const json record{{"hasAgree", true},
                      {"arrSelectSkinId", {1, 2, 3}},
                      {"hasGuide", 1},
                      {"dicGameOrderData", {{"2", orders}}}};  // the middle tab's game
    std::ofstream(dir / "data" / "prefs.json")
        << json{{"values", {{"LocalData", {{"string", record.dump()}}}}}, {"version", 1}}.dump();
    Action(401, "click", "UIGameTop/zuanShi");
    Record(520, 520);
    // A drag up the list (screen pixels from the lower left).
    const auto touch = [this](int at, int y, const char* phase) {
        script.push_back(json{{"at", at}, {"touch", {200, y}}, {"phase", phase}}.dump());
    };
    touch(530, 53, "down");
    for (int i = 1; i <= 10; ++i) touch(530 + 2 * i, 53 + 20 * i, "move");
    touch(552, 253, "up");
    Record(700, 700);
    ASSERT_NO_FATAL_FAILURE(Play());
    ASSERT_EQ(frames.size(), 2u);
    Keep(frames[0], "orders");
    Keep(frames[1], "scrolled");

    EXPECT_EQ(RowsDown(*frames[0].picture), (std::vector<std::string>{"red", "yellow", "green"}))
        << "newest first; the oldest below the fold";
    EXPECT_EQ(RowsDown(*frames[1].picture), (std::vector<std::string>{"yellow", "green", "gray"}));
    // Above the list the second coin offer stays uncovered.
    EXPECT_TRUE(ColorNear(PixelAt(*frames[0].picture, 401, kHeight - 1 - 440), {0.25f, 0.2f, 0.45f, 1}, 0.06f));
}

}  // namespace
}  // namespace rendertest
