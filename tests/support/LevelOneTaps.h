#pragma once
// Script lines that tap a new player through the popups of the first level with the economy
// on, for tests that drive the real executable: each face's lottery (a free spin while it is
// offered, else the decline), the bird hint of the tutorial flight after the first face, and
// the free gift its tap opens. A tap on a screen that is not open only logs a warning, so the
// taps repeat and reach each screen whenever it is there.

#include <string>
#include <vector>

namespace testsupport {

// One script line that clicks `target` (SCREEN/OBJECT) at `frame`.
inline std::string ClickLine(int frame, const std::string& target) {
    return "{\"at\": " + std::to_string(frame) + ", \"click\": \"" + target + "\"}";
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

}  // namespace testsupport
