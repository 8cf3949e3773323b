// The real game in a window of the default size (426 x 693): the loading screen, a face half
// painted, the turn to the next face, the victory view and the settings popup (with its link
// labels in German and Thai), each checked by
// its pixels and kept among the build's artefacts as game-<name>.png.
//
// The runs step by a fixed 1/60 s a frame (--fps 60), so a slow machine sees the same frames.
// Each script still takes a screenshot and a state dump at the same frames (both come before
// that frame's update, so they describe the same drawn frame), and a test picks its picture by
// the dump: the face shown, the tiles painted, the victory, the screens open, the game time.

#include <unistd.h>

#include <algorithm>
#include <cmath>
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

// Level 5 (the sixth): its front face takes four swipes (down, left, up, right) and has one
// obstacle, so a picture between the swipes shows painted and unpainted tiles side by side.
// Its wall colour is arrQiangColor[5 % 4].
constexpr int kLevel = 5;
const Color kWallColour = *engine::ParseHtmlColor("#9965fd");
// Painted tiles show the wall colour through a near-white texture, unlit.
constexpr float kWallTolerance = 12.0f / 255.0f;

// A part of the picture in shares of its size, measured from the upper left corner.
struct Region {
    float left, top, right, bottom;
};
constexpr Region kWhole{0.0f, 0.0f, 1.0f, 1.0f};
// Inside the face in play, in the game view: the tiles span about 0.21 to 0.79 of the width
// and 0.32 to 0.68 of the height.
constexpr Region kBoxArea{0.25f, 0.34f, 0.75f, 0.66f};
// The middle of the screen, where a popup opens.
constexpr Region kCentre{0.3f, 0.35f, 0.7f, 0.65f};
// The strip near the bottom edge: game background in the game view, outside any popup panel.
constexpr Region kBottomStrip{0.05f, 0.9f, 0.95f, 0.98f};

bool IsWall(const Color& c) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(c[i] - kWallColour[i]) > kWallTolerance) return false;
    return true;
}
bool IsNearWhite(const Color& c) { return std::min({c.r, c.g, c.b}) >= 240.0f / 255.0f; }
float Luminance(const Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// Calls f(x, y) for every pixel of `region` of a picture, y from the top.
void ForEachPixel(const engine::Texture& picture, const Region& region, const std::function<void(int, int)>& f) {
    const int x0 = static_cast<int>(region.left * picture.Width()),
              x1 = static_cast<int>(region.right * picture.Width());
    const int y0 = static_cast<int>(region.top * picture.Height()),
              y1 = static_cast<int>(region.bottom * picture.Height());
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) f(x, y);
}

// The share of the pixels of `region` for which `test` holds.
float Share(const engine::Texture& picture, const Region& region, const std::function<bool(const Color&)>& test) {
    int hits = 0, all = 0;
    ForEachPixel(picture, region, [&](int x, int y) {
        ++all;
        if (test(picture.GetPixel(x, y))) ++hits;
    });
    return all > 0 ? static_cast<float>(hits) / static_cast<float>(all) : 0.0f;
}

// The share of the pixels of `region` where two pictures of one size differ by more than 0.15
// in some channel.
float ChangedShare(const engine::Texture& a, const engine::Texture& b, const Region& region) {
    int changed = 0, all = 0;
    ForEachPixel(a, region, [&](int x, int y) {
        ++all;
        const Color d = glm::abs(a.GetPixel(x, y) - b.GetPixel(x, y));
        if (std::max({d.r, d.g, d.b}) > 0.15f) ++changed;
    });
    return all > 0 ? static_cast<float>(changed) / static_cast<float>(all) : 0.0f;
}

float MeanLuminance(const engine::Texture& picture, const Region& region) {
    double sum = 0.0;
    int all = 0;
    ForEachPixel(picture, region, [&](int x, int y) {
        sum += Luminance(picture.GetPixel(x, y));
        ++all;
    });
    return all > 0 ? static_cast<float>(sum / all) : 0.0f;
}

// The colours that each cover at least 1 % of the picture, with 16 levels per channel: a blank
// or single-colour frame has one or two, a drawn scene with its interface many.
int MainColours(const engine::Texture& picture) {
    std::vector<int> bins(16 * 16 * 16, 0);
    int all = 0;
    ForEachPixel(picture, kWhole, [&](int x, int y) {
        const Color c = picture.GetPixel(x, y);
        const auto level = [](float v) { return std::clamp(static_cast<int>(v * 16.0f), 0, 15); };
        ++bins[static_cast<std::size_t>(level(c.r) * 256 + level(c.g) * 16 + level(c.b))];
        ++all;
    });
    return static_cast<int>(std::count_if(bins.begin(), bins.end(), [&](int n) { return n * 100 >= all; }));
}

// WCAG's relative luminance of an sRGB colour.
float RelativeLuminance(const Color& c) {
    const auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

// The contrast (WCAG: (lighter + 0.05) / (darker + 0.05)) of a white label in `region`: the
// medians of its text pixels (near white) against the pixels within two pixels of them that
// are not text, i.e. what the letters are actually seen against. 0 when no text is found.
float LabelContrast(const engine::Texture& picture, const Region& region, int& textPixels) {
    const int x0 = static_cast<int>(region.left * picture.Width()),
              x1 = static_cast<int>(region.right * picture.Width());
    const int y0 = static_cast<int>(region.top * picture.Height()),
              y1 = static_cast<int>(region.bottom * picture.Height());
    const auto isText = [&](int x, int y) {
        return std::min({picture.GetPixel(x, y).r, picture.GetPixel(x, y).g, picture.GetPixel(x, y).b}) >= 0.9f;
    };
    std::vector<float> text, around;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const float l = RelativeLuminance(picture.GetPixel(x, y));
            if (isText(x, y)) {
                text.push_back(l);
                continue;
            }
            bool near = false;
            for (int dy = -2; dy <= 2 && !near; ++dy)
                for (int dx = -2; dx <= 2 && !near; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    near = nx >= x0 && nx < x1 && ny >= y0 && ny < y1 && isText(nx, ny);
                }
            if (near) around.push_back(l);
        }
    textPixels = static_cast<int>(text.size());
    if (text.empty() || around.empty()) return 0.0f;
    const auto median = [](std::vector<float>& v) {
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    const float a = median(text), b = median(around);
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

// Where the game view's white labels lie (English, the default window): the next level's
// number under the level plate, the swipe hint under the box, the loading percentage.
constexpr Region kNextLevelLabel{0.43f, 0.118f, 0.57f, 0.142f};
constexpr Region kSwipeHint{0.258f, 0.747f, 0.742f, 0.788f};
constexpr Region kLoadingPercent{0.42f, 0.79f, 0.59f, 0.825f};
constexpr float kReadable = 4.5f;

// The three link buttons of the settings popup (privacy, terms, contact) lie in these bands of
// rows, in pixels of the default window.
constexpr std::pair<int, int> kLinkButtonRows[] = {{365, 428}, {428, 488}, {488, 548}};

// A link button as drawn: its blue face and the white label on it, in pixels (y from the top);
// `bands` are the label's lines, runs of rows with text pixels apart from each other.
struct LinkLabel {
    int faceLeft = 0, faceRight = -1, faceTop = 0, faceBottom = -1;
    int left = 0, right = -1, top = 0, bottom = -1;
    std::vector<std::pair<int, int>> bands;

    float Offset() const { return (left + right) / 2.0f - (faceLeft + faceRight) / 2.0f; }
    int Height() const { return bottom - top + 1; }
    // The smallest room between the label and the face's edges.
    int Room() const { return std::min({left - faceLeft, faceRight - right, top - faceTop, faceBottom - bottom}); }
};

LinkLabel MeasureLink(const engine::Texture& picture, std::pair<int, int> rows) {
    const auto isFace = [](const Color& c) { return c.b > c.r + 80.0f / 255.0f && c.b > 150.0f / 255.0f; };
    const auto isText = [](const Color& c) { return std::min({c.r, c.g, c.b}) >= 215.0f / 255.0f; };
    LinkLabel out{picture.Width(), -1, picture.Height(), -1, picture.Width(), -1, picture.Height(), -1, {}};
    for (int y = rows.first; y < rows.second; ++y) {
        // A row of the face: blue over a fifth of the width at least, the label between its ends.
        int first = -1, last = -1, blue = 0;
        for (int x = 0; x < picture.Width(); ++x)
            if (isFace(picture.GetPixel(x, y))) {
                if (first < 0) first = x;
                last = x;
                ++blue;
            }
        if (blue * 5 < picture.Width()) continue;
        out.faceLeft = std::min(out.faceLeft, first);
        out.faceRight = std::max(out.faceRight, last);
        out.faceTop = std::min(out.faceTop, y);
        out.faceBottom = std::max(out.faceBottom, y);
        bool text = false;
        for (int x = first; x <= last; ++x)
            if (isText(picture.GetPixel(x, y))) {
                text = true;
                out.left = std::min(out.left, x);
                out.right = std::max(out.right, x);
            }
        if (!text) continue;
        out.top = std::min(out.top, y);
        out.bottom = y;
        // Antialiased strokes may leave a row or two of a line without a fully white pixel.
        if (!out.bands.empty() && out.bands.back().second >= y - 3)
            out.bands.back().second = y;
        else
            out.bands.emplace_back(y, y);
    }
    return out;
}

// One picture of a run with the state dumped at the same frame.
struct Frame {
    int at = 0;
    json state;
    std::shared_ptr<engine::Texture> picture;

    double time() const { return state.at("level").at("time").get<double>(); }
    int showingDir() const { return state.at("level").at("showingDir").get<int>(); }
    int hasPaint() const { return state.at("level").at("hasPaint").get<int>(); }
    bool isWin() const { return state.at("level").at("isWin").get<bool>(); }
    bool Visible(const std::string& layer, const std::string& screen) const {
        const auto names = state.at("screens").at("visible").at(layer).get<std::vector<std::string>>();
        return std::find(names.begin(), names.end(), screen) != names.end();
    }
};

class GameScreensRenderTest : public ::testing::Test, protected ScriptedRun<Frame> {
protected:
    GameScreensRenderTest() : ScriptedRun("game", "--economy off", kWidth, kHeight) {}

    // Starts the data folder with a stored record on level `level` (consent given), as a
    // player who got that far would have it.
    void StoreLevel(int level) {
        const json record{{"level", level}, {"hasAgree", true}};
        const json prefs{{"values", {{"LocalData", {{"string", record.dump()}}}}}, {"version", 1}};
        std::ofstream(dir / "data" / "prefs.json") << prefs.dump(2);
    }
    // The first recorded frame for which `wanted` holds.
    const Frame* Find(const std::function<bool(const Frame&)>& wanted) const {
        const auto it = std::find_if(frames.begin(), frames.end(), wanted);
        return it == frames.end() ? nullptr : &*it;
    }
    const Frame* At(int at) const {
        return Find([at](const Frame& f) { return f.at == at; });
    }
    // Everything the run logged at error level.
    std::string ErrorLines() const {
        std::string errors;
        for (std::size_t at = output.find("[error]"); at != std::string::npos; at = output.find("[error]", at + 1))
            errors += output.substr(at, output.find('\n', at) - at) + "\n";
        return errors;
    }
};

TEST_F(GameScreensRenderTest, TheLoadingScreenShowsItsBarPartFilled) {
    // A fresh data folder: the first start. The bar fills in about 4.3 s of game time.
    Record(20, 150, 10);
    ASSERT_NO_FATAL_FAILURE(Play());
    EXPECT_EQ(ErrorLines(), "");
    const Frame* loading =
        Find([](const Frame& f) { return f.Visible("Middle", "UILoading") && f.time() >= 1.0 && f.time() <= 3.3; });
    ASSERT_TRUE(loading) << "no frame of the loading screen between 1 s and 3.3 s";
    Keep(*loading, "loading");
    const engine::Texture& picture = *loading->picture;
    EXPECT_GE(MainColours(picture), 5);

    // The bar lies in the lower half: its fill is warm (orange to yellow), the rest of its
    // track dark. Along the row with the most fill, the fill starts at the left and the dark
    // track takes over to its right.
    const auto warm = [](const Color& c) { return c.r > 0.85f && c.r - c.b > 0.4f; };
    const auto dark = [](const Color& c) { return std::max({c.r, c.g, c.b}) < 0.5f; };
    int barRow = -1, mostWarm = 0;
    for (int y = kHeight / 2; y < kHeight; ++y) {
        int n = 0;
        for (int x = 0; x < kWidth; ++x) n += warm(picture.GetPixel(x, y)) ? 1 : 0;
        if (n > mostWarm) {
            mostWarm = n;
            barRow = y;
        }
    }
    ASSERT_GE(barRow, 0) << "no bar fill in the lower half";
    int firstWarm = kWidth, lastWarm = -1, lastDark = -1;
    for (int x = 0; x < kWidth; ++x) {
        const Color c = picture.GetPixel(x, barRow);
        if (warm(c)) {
            firstWarm = std::min(firstWarm, x);
            lastWarm = x;
        }
        if (dark(c)) lastDark = x;
    }
    const int filled = lastWarm - firstWarm + 1, empty = lastDark - lastWarm;
    EXPECT_GT(empty, 0) << "no dark track right of the fill on row " << barRow;
    const float fillShare = static_cast<float>(filled) / static_cast<float>(filled + std::max(empty, 0));
    EXPECT_GT(fillShare, 0.1f) << "row " << barRow;
    EXPECT_LT(fillShare, 0.9f) << "row " << barRow;
}

TEST_F(GameScreensRenderTest, AFaceHalfPaintedThenTheTurnToTheNextFace) {
    StoreLevel(kLevel);
    Record(320, 320);
    Action(330, "solve_face", true);
    Record(331, 440);
    ASSERT_NO_FATAL_FAILURE(Play());
    EXPECT_EQ(ErrorLines(), "");

    // Before the first swipe only the slider's start tile is painted.
    const Frame* rest = At(320);
    ASSERT_TRUE(rest);
    ASSERT_EQ(rest->state["level"]["level"], kLevel);
    ASSERT_EQ(rest->showingDir(), 0);
    ASSERT_EQ(rest->hasPaint(), 1);
    Keep(*rest, "face-start");

    // Half way: at least four tiles painted, the face not finished, and the slide that
    // painted the fourth over (a sixth of a second on, its trail no longer veils the tiles).
    const Frame* fourth = Find([](const Frame& f) { return f.showingDir() == 0 && f.hasPaint() >= 4; });
    ASSERT_TRUE(fourth) << "no frame with four tiles painted on the front face";
    const Frame* mid = At(fourth->at + 10);
    ASSERT_TRUE(mid);
    ASSERT_EQ(mid->showingDir(), 0) << "the front face was finished too soon for a picture half way";
    Keep(*mid, "face-half-painted");
    const float wallBefore = Share(*rest->picture, kBoxArea, IsWall);
    const float wallMid = Share(*mid->picture, kBoxArea, IsWall);
    const float whiteBefore = Share(*rest->picture, kBoxArea, IsNearWhite);
    const float whiteMid = Share(*mid->picture, kBoxArea, IsNearWhite);
    // A tile is about a tenth of the box area. Unpainted tiles are near white; the newly
    // painted ones take the wall colour, so its share grows by more than a tile.
    EXPECT_GT(whiteBefore, 0.4f);
    EXPECT_GT(wallMid, wallBefore + 0.1f) << "wall colour " << wallBefore << " before, " << wallMid << " half way";
    EXPECT_GT(whiteMid, 0.05f) << "no unpainted tile left in the picture";
    EXPECT_LT(whiteMid, whiteBefore - 0.1f);

    // The turn starts in the update between the last frame on the front face and the first on
    // the right face, and lasts 0.4 s. The picture taken is the one nearest to 0.15 s into it,
    // among those surely inside it.
    const auto firstTurned =
        std::find_if(frames.begin(), frames.end(), [](const Frame& f) { return f.showingDir() == 1; });
    ASSERT_NE(firstTurned, frames.end()) << "the front face was not finished";
    ASSERT_NE(firstTurned, frames.begin());
    const Frame& lastFront = *(firstTurned - 1);
    const double after = firstTurned->time(), before = lastFront.time();
    const auto intoTurn = [&](const Frame& f) { return f.time() - (before + after) / 2.0; };
    const Frame* turn = nullptr;
    for (const Frame& f : frames)
        if (f.time() >= after + 0.03 && f.time() <= before + 0.3 &&
            (!turn || std::abs(intoTurn(f) - 0.15) < std::abs(intoTurn(*turn) - 0.15)))
            turn = &f;
    ASSERT_TRUE(turn) << "no frame inside the turn (frames too slow?)";
    const Frame* resting =
        Find([&](const Frame& f) { return f.showingDir() == 1 && f.hasPaint() >= 1 && f.time() >= after + 0.6; });
    ASSERT_TRUE(resting) << "no frame resting on the right face";
    Keep(lastFront, "face-last-swipe");
    Keep(*turn, "turn");
    Keep(*resting, "next-face");
    // The turning box matches neither the face it leaves nor the one it comes to.
    EXPECT_GT(ChangedShare(*turn->picture, *lastFront.picture, kBoxArea), 0.1f);
    EXPECT_GT(ChangedShare(*turn->picture, *resting->picture, kBoxArea), 0.1f);
    // The new face starts white but for its slider's tile.
    EXPECT_GT(Share(*resting->picture, kBoxArea, IsNearWhite), 0.4f);
}

TEST_F(GameScreensRenderTest, TheVictoryViewShowsThePaintedBoxSpinning) {
    StoreLevel(kLevel);
    Action(330, "solve_level", true);
    Record(500, 1400, 20);
    ASSERT_NO_FATAL_FAILURE(Play());
    const Frame* won = Find([](const Frame& f) { return f.isWin(); });
    ASSERT_TRUE(won) << "the level was not won";
    // The camera glides to the victory view: 2.5 s later it has arrived.
    const double wonAt = won->time();
    std::vector<const Frame*> victory;
    for (const Frame& f : frames)
        if (f.isWin() && f.time() >= wonAt + 2.5) victory.push_back(&f);
    ASSERT_GE(victory.size(), 2u) << "too few frames of the victory view";

    // The box, painted on every face, stays in view all through its spin; how much of the
    // wall colour shows depends on the faces turned to the camera (an obstacle may cover
    // most of one face).
    const Frame* mostPaint = victory.front();
    for (const Frame* f : victory) {
        const float wall = Share(*f->picture, kWhole, IsWall);
        EXPECT_GT(wall, 0.004f) << "no painted tile in view at frame " << f->at;
        if (wall > Share(*mostPaint->picture, kWhole, IsWall)) mostPaint = f;
    }
    Keep(*mostPaint, "victory");
    EXPECT_GE(MainColours(*mostPaint->picture), 5);
    EXPECT_GT(Share(*mostPaint->picture, kWhole, IsWall), 0.015f);
    // The box spins: two pictures of the view differ where it stands.
    EXPECT_GT(ChangedShare(*victory.front()->picture, *victory[victory.size() / 2]->picture, kCentre), 0.05f);
}

TEST_F(GameScreensRenderTest, TheSettingsPopupCoversTheGameAndDimsItsBackground) {
    StoreLevel(kLevel);
    Record(320, 320);
    Action(330, "click", "UIGame/btnSet");
    Record(340, 480, 10);
    ASSERT_NO_FATAL_FAILURE(Play());
    EXPECT_EQ(ErrorLines(), "");
    const Frame* game = At(320);
    ASSERT_TRUE(game);
    const Frame* opened = Find([](const Frame& f) { return f.Visible("Pop", "UISet"); });
    ASSERT_TRUE(opened) << "the settings popup did not open";
    // The popup's opening animation is over 1 s later.
    const double openedAt = opened->time();
    const Frame* popup = Find([&](const Frame& f) { return f.Visible("Pop", "UISet") && f.time() >= openedAt + 1.0; });
    ASSERT_TRUE(popup);
    Keep(*game, "settings-before");
    Keep(*popup, "settings");
    const engine::Texture& picture = *popup->picture;
    EXPECT_GE(MainColours(picture), 5);
    // The game view has wall-coloured tiles in the centre (the slider's start, the obstacle);
    // the panel hides them and the rest of the game view around it.
    const float wallInGame = Share(*game->picture, kCentre, IsWall);
    EXPECT_GT(wallInGame, 0.05f);
    EXPECT_LT(Share(picture, kCentre, IsWall), 0.01f) << "the game shows through the centre of the popup";
    EXPECT_GT(ChangedShare(picture, *game->picture, kCentre), 0.3f);
    const float bright = MeanLuminance(*game->picture, kBottomStrip), dimmed = MeanLuminance(picture, kBottomStrip);
    EXPECT_LT(dimmed, bright - 0.1f) << "the game behind the popup is not darkened";
}

TEST_F(GameScreensRenderTest, TheSettingsLinkLabelsSitCentredOnTheirButtonsInGermanAndThai) {
    // German breaks its long privacy word at a soft hyphen onto two lines instead of shrinking
    // it; Thai, with its marks above and below, sits in the middle of its button.
    for (const char* lang : {"de", "th"}) {
        SCOPED_TRACE(lang);
        script.clear();
        recorded.clear();
        frames.clear();
        arguments = std::string(" --lang ") + lang;
        StoreLevel(kLevel);
        Action(330, "click", "UIGame/btnSet");
        Record(420, 420);
        ASSERT_NO_FATAL_FAILURE(Play());
        const Frame* popup = At(420);
        ASSERT_TRUE(popup);
        ASSERT_TRUE(popup->Visible("Pop", "UISet"));
        Keep(*popup, std::string("settings-") + lang);
        std::vector<LinkLabel> labels;
        for (const auto& rows : kLinkButtonRows) labels.push_back(MeasureLink(*popup->picture, rows));
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const LinkLabel& label = labels[i];
            SCOPED_TRACE("link button " + std::to_string(i));
            ASSERT_GT(label.faceRight - label.faceLeft, 100) << "no button face found";
            ASSERT_GE(label.right, label.left) << "no label found";
            EXPECT_LE(std::abs(label.Offset()), 2.0f) << "label " << label.left << ".." << label.right << " on a face "
                                                      << label.faceLeft << ".." << label.faceRight;
            EXPECT_GE(label.Room(), 5) << "the label comes close to the button's edge";
            EXPECT_GE(label.Height(), 10) << "too small to read";
        }
        if (std::string(lang) == "de") {
            // Two lines, each as tall as the one line of "Kontakt" or nearly so.
            const LinkLabel& privacy = labels[0];
            ASSERT_EQ(privacy.bands.size(), 2u);
            for (const auto& [top, bottom] : privacy.bands)
                EXPECT_GE(bottom - top + 1, 0.8f * static_cast<float>(labels[2].Height()));
        }
    }
}

TEST_F(GameScreensRenderTest, TheLoadingPercentageIsReadableOverTheFilledBar) {
    // Late in the bar the percentage stands on the pale yellow fill.
    Record(150, 250, 10);
    ASSERT_NO_FATAL_FAILURE(Play());
    const Frame* late = Find([](const Frame& f) { return f.Visible("Middle", "UILoading") && f.time() >= 3.4; });
    ASSERT_TRUE(late) << "no frame of the loading screen past 3.4 s";
    Keep(*late, "loading-late");
    int pixels = 0;
    const float contrast = LabelContrast(*late->picture, kLoadingPercent, pixels);
    EXPECT_GE(pixels, 20) << "no percentage found";
    EXPECT_GE(contrast, kReadable);
}

TEST_F(GameScreensRenderTest, TheNextLevelLabelAndTheSwipeHintAreReadableInEveryTheme) {
    // Level 0 (the first ten levels) has the sky theme, level 10 the desert one; the hint
    // shows until the first move of a level.
    for (const int level : {0, 10}) {
        SCOPED_TRACE(level);
        script.clear();
        recorded.clear();
        frames.clear();
        StoreLevel(level);
        Record(320, 320);
        ASSERT_NO_FATAL_FAILURE(Play());
        const Frame* game = At(320);
        ASSERT_TRUE(game);
        ASSERT_EQ(game->state["level"]["level"], level);
        Keep(*game, "labels-level-" + std::to_string(level));
        for (const auto& [name, region] :
             {std::pair{"next level", kNextLevelLabel}, std::pair{"swipe hint", kSwipeHint}}) {
            int pixels = 0;
            const float contrast = LabelContrast(*game->picture, region, pixels);
            EXPECT_GE(pixels, 20) << name << ": no text found";
            EXPECT_GE(contrast, kReadable) << name;
        }
    }
}

}  // namespace
