#pragma once
// Script lines for tests that drive the real executable through the first level. With the
// economy on, taps that lead a new player through its popups: each face's lottery (a free spin
// while it is offered, else the decline), the bird hint of the tutorial flight after the first
// face, and the free gift its tap opens. A tap on a screen that is not open only logs a
// warning, so the taps repeat and reach each screen whenever it is there. And the moves that
// bring in the skip button's rewarded ad.

#include <string>
#include <vector>

namespace testsupport {

// One script line that clicks `target` (SCREEN/OBJECT) at `frame`.
inline std::string ClickLine(int frame, const std::string& target) {
    return "{\"at\": " + std::to_string(frame) + ", \"click\": \"" + target + "\"}";
}

// One script line that dumps the state into `path` at `frame`.
inline std::string DumpLine(int frame, const std::string& path) {
    return "{\"at\": " + std::to_string(frame) + ", \"dump\": \"" + path + "\"}";
}

// Taps every 20 frames in [from, to): the lottery's free spin and decline in turn, then, a few
// frames later, the bird hint and the gift popup's claim.
inline std::vector<std::string> LevelOnePopupTaps(int from, int to) {
    std::vector<std::string> lines;
    for (int frame = from; frame < to; frame += 20) {
        lines.push_back(
            ClickLine(frame, (frame - from) % 40 == 0 ? "UIDiamondMore/btnMore" : "UIDiamondMore/btnNoThanks"));
        lines.push_back(ClickLine(frame + 5, "UIGuideNiao/niao"));
        lines.push_back(ClickLine(frame + 10, "UIGift2/btnClaim"));
    }
    return lines;
}

// Level 1: its front face solved at frame 300, then back and forth on the right face over
// tiles already painted until the skip button slides in, tapped at frame 1000; the state dumped
// into `afterAd` at 1300, the face shown then solved from 1310, the state dumped into `later`
// at 1900 and the game quit.
inline std::vector<std::string> LevelOneSkipLines(const std::string& afterAd, const std::string& later) {
    std::vector<std::string> lines{"{\"at\": 300, \"solve_face\": true}"};
    const char* swipes[] = {"left",  "right", "left", "right", "left", "right", "left",
                            "right", "up",    "down", "up",    "down", "up",    "down"};
    int at = 400;
    for (const char* swipe : swipes) {
        lines.push_back("{\"at\": " + std::to_string(at) + ", \"swipe\": \"" + swipe + "\"}");
        at += 40;
    }
    lines.push_back(ClickLine(1000, "UIGame/btnNext"));
    lines.push_back(DumpLine(1300, afterAd));
    lines.push_back("{\"at\": 1310, \"solve_face\": true}");
    lines.push_back(DumpLine(1900, later));
    lines.push_back("{\"at\": 1901, \"quit\": true}");
    return lines;
}

}  // namespace testsupport
