// Level data: footprints, face geometry and targets, the content rules, file parsing, and
// the generator's determinism and pack properties.

#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "levels/Face.h"
#include "levels/Footprint.h"
#include "levels/Generator.h"
#include "levels/LevelCheck.h"
#include "levels/LevelFile.h"
#include "levels/Solver.h"

namespace {

using namespace levels;
namespace fs = std::filesystem;

const fs::path kAssets = fs::path(BOXPAINT_TEST_DATA) / ".." / ".." / "assets";

// One obstacle for each footprint code, plus one with a code that is not known. These ids are not
// the shipped ones: the bookshelf is 5 here and 14 there.
Catalogue SmallCatalogue() {
    Catalogue c;
    auto add = [&](int id, const char* name, const char* occupy) {
        // The key is the id in plain decimal, the form ParseCatalogue insists on for files.
        c.toolData[std::to_string(id)] = ToolRow{id, name, name, std::string("tool_") + name, 0, false, occupy, false};
        c.toolDataKeyList.push_back(id);
    };
    add(1, "slider", "1");
    add(2, "crate", "1");
    add(3, "bench", "2-h");
    add(4, "window", "2");
    add(5, "bookshelf", "6");
    add(6, "door", "8");
    add(7, "odd", "3x3");  // unknown code: the anchor only
    return c;
}

// Offsets are counted from the anchor, which is not listed itself. Up is +y, so "6" hangs down
// from its top left cell, two wide and three high, while "2-h" reaches left from its right cell.
TEST(Footprint, OffsetsPerCode) {
    EXPECT_EQ(FootprintOffsets("2-h"), (std::vector<Cell>{{-1, 0}}));
    EXPECT_EQ(FootprintOffsets("2"), (std::vector<Cell>{{0, -1}}));
    EXPECT_EQ(FootprintOffsets("6"), (std::vector<Cell>{{1, 0}, {0, -1}, {1, -1}, {0, -2}, {1, -2}}));
    EXPECT_EQ(FootprintOffsets("8"), (std::vector<Cell>{{1, 0}, {0, -1}, {1, -1}, {0, -2}, {1, -2}, {0, -3}, {1, -3}}));
    // A one-cell item, an empty code and an unknown code give the same result: nothing beyond the
    // anchor.
    EXPECT_TRUE(FootprintOffsets("1").empty());
    EXPECT_TRUE(FootprintOffsets("").empty());
    EXPECT_TRUE(FootprintOffsets("3x3").empty());
}

TEST(Footprint, ExpandReplacesWhatTheFileHeld) {
    // Every item starts with a wrong offset, so an offset left over from the input would show up
    // below.
    Level level{3, 4, 2, {{5, 0, 7, {{9, 9}}}, {99, 1, 1, {{1, 1}}}, {1, 2, 4, {{3, 3}}}}};
    const std::vector<int> missing = ExpandFootprints(level, SmallCatalogue());
    // An id that the catalogue lacks is returned to the caller and does not stop the other items
    // from being expanded.
    EXPECT_EQ(missing, std::vector<int>{99});
    ASSERT_EQ(level.arrToolData[0].arrExtraP.size(), 5u);
    // The last offset of "6" is (1, -2). Offsets are stored in the level as floats, though cells
    // are whole numbers.
    EXPECT_EQ(level.arrToolData[0].arrExtraP[4].x, 1.0f);
    EXPECT_EQ(level.arrToolData[0].arrExtraP[4].y, -2.0f);
    // The unknown item loses its old offset too, and the slider's code "1" has none to give.
    EXPECT_TRUE(level.arrToolData[1].arrExtraP.empty());
    EXPECT_TRUE(level.arrToolData[2].arrExtraP.empty());
}

TEST(FaceGeometry, CellsAndBlocks) {
    // X = 3, Y = 4, Z = 2: a grid 5 wide and 8 high.
    EXPECT_EQ(FaceOf({3, 4}, 3, 4), Face::right);
    // The faces sit two by two: font and right in the upper Y rows, back and left in the lower
    // ones, with the border between columns at X. Z is not needed to tell them apart, only to
    // bound the grid.
    EXPECT_EQ(FaceOf({2, 3}, 3, 4), Face::back);
    EXPECT_EQ(FaceOf({4, 0}, 3, 4), Face::left);
    EXPECT_EQ(FaceOf({0, 7}, 3, 4), Face::font);
    // The last cell is (X + Z - 1, 2Y - 1) = (4, 7); one step further either way is off the grid.
    EXPECT_TRUE(OnGrid({4, 7}, 3, 4, 2));
    EXPECT_FALSE(OnGrid({5, 0}, 3, 4, 2));
    EXPECT_FALSE(OnGrid({0, 8}, 3, 4, 2));
    const FaceRect right = FaceRectOf(Face::right, 3, 4, 2);
    EXPECT_EQ(right.x0, 3);
    EXPECT_EQ(right.y0, 4);
    EXPECT_EQ(right.width, 2);
    EXPECT_EQ(right.height, 4);
    // Local cells count from the face's bottom left corner: (4, 5) less (3, 4) is (1, 1).
    EXPECT_EQ(right.ToLocal({4, 5}), (Cell{1, 1}));
    EXPECT_EQ(FaceName(Face::font), "font");
}

// One level that meets every rule and uses every footprint code, as a base for broken copies.
// X = 5, Y = 4, Z = 3. Front: a door ("8") on the two left columns, the slider on top of the
// middle column. Right: a bookshelf ("6") leaves an L of free tiles. Back: a bench ("2-h") and a
// window ("2"), no slider. Left: one crate and one "odd" item, no slider.
Level GoodLevel() {
    // The broken cases edit these items by position, so the order matters. Items 1 and 3 are the
    // sliders, 2 is the bookshelf, 4 the bench, and 6 and 7 are all that the left face holds.
    return Level{5,
                 4,
                 3,
                 {
                     {6, 0, 7, {}},
                     {1, 3, 7, {}},
                     {5, 5, 7, {}},
                     {1, 5, 4, {}},
                     {3, 1, 0, {}},
                     {4, 4, 3, {}},
                     {2, 6, 1, {}},
                     {7, 7, 2, {}},
                 }};
}

// Boards and item counts are indexed by the value of Face: font, right, back, left. Cells passed
// to a board are local to its face.
TEST(LevelCheck, GoodLevelBoardsAndTargets) {
    const LevelCheck check = ValidateLevel(GoodLevel(), SmallCatalogue());
    // The streamed text is evaluated only when the assertion fails, so front() is not called on an
    // empty list here.
    ASSERT_TRUE(check.Ok()) << check.problems.front().reason;
    const auto& front = *check.boards[0];
    EXPECT_EQ(front.FreeCount(), 20 - 8);
    EXPECT_TRUE(front.Blocked({1, 0}));
    EXPECT_FALSE(front.Blocked({2, 0}));
    // The slider's grid cell (3, 7) less the front's corner (0, 4).
    EXPECT_EQ(front.Start(), (Cell{3, 3}));
    EXPECT_EQ(check.boards[1]->FreeCount(), 12 - 6);
    // Two tiles under the bench and two under the window.
    EXPECT_EQ(check.boards[2]->FreeCount(), 20 - 4);
    // The bench is anchored at (1, 0) and reaches left to (0, 0); the window is anchored at (4, 3)
    // and reaches down to (4, 2).
    EXPECT_TRUE(check.boards[2]->Blocked({0, 0}));
    EXPECT_TRUE(check.boards[2]->Blocked({4, 2}));
    // The "odd" item blocks just its anchor, so with the crate two tiles are lost.
    EXPECT_EQ(check.boards[3]->FreeCount(), 12 - 2);
    // A face other than the front may go without a slider; the level still passes.
    EXPECT_FALSE(check.boards[2]->Start());
    // Sliders are counted as items: the front's two are the door and its slider.
    EXPECT_EQ(check.itemCount, (std::array<int, 4>{2, 2, 2, 2}));
    // The front's open 3 x 4 block from the top of its middle column: down, left, up, right,
    // down; the right face's L from its corner: right, up.
    EXPECT_EQ(LeastSwipes(front).swipes.size(), 5u);
    EXPECT_EQ(LeastSwipes(*check.boards[1]).swipes.size(), 2u);
}

TEST(LevelCheck, TargetOfAFrontFaceWithOneSixObstacle) {
    // A 3 x 4 front face with one "6" obstacle and a slider: 12 - 6 tiles to paint.
    Level level{3, 4, 2, {{5, 0, 7, {}}, {1, 2, 4, {}}, {2, 3, 4, {}}, {2, 0, 0, {}}, {2, 3, 0, {}}}};
    const LevelCheck check = CheckLevel(level, SmallCatalogue());
    ASSERT_TRUE(check.Ok()) << check.problems.front().reason;
    // Free are the four tiles of column 2 and two under the bookshelf. The slider does not block
    // its own tile, so that one is counted.
    EXPECT_EQ(check.boards[0]->FreeCount(), 6);
}

struct BrokenCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*breakIt)(Level&);
    std::optional<Face> face;  // where the problem is reported; empty: the whole file
    const char* reason;        // a part of the message
    // Cases that leave this out expect a level that cannot be played.
    bool playable = false;     // the game plays the level all the same
};

class BrokenLevels : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenLevels, ReportTheRuleAndTheFace) {
    const BrokenCase& c = GetParam();
    // Each case edits its own copy of a level that passes, so the problem found comes from that
    // one edit.
    Level level = GoodLevel();
    c.breakIt(level);
    const LevelCheck check = ValidateLevel(level, SmallCatalogue());
    ASSERT_FALSE(check.Ok());
    EXPECT_EQ(check.Playable(), c.playable);
    bool found = false;
    // Face and text must match in the same problem. Other problems may be listed beside it, and
    // two empty faces compare equal, which is how a problem of the whole file is matched.
    for (const LevelProblem& p : check.problems)
        found = found || (p.face == c.face && p.reason.find(c.reason) != std::string::npos);
    EXPECT_TRUE(found) << "first problem: " << check.problems.front().reason;
}

// An anchor at x = 8 is off the 8 x 8 grid and so lies on no face, which is why it is reported for
// the file. A footprint that leaves its face is reported on the anchor's face: the bookshelf at
// (5, 5) reaches row 3, and the right face starts at row 4. The names become part of the test
// names, so they must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Rules, BrokenLevels,
    testing::Values(
        BrokenCase{"ZeroSize", [](Level& l) { l.setZ = 0; }, std::nullopt, "not positive"},
        BrokenCase{"NegativeSize", [](Level& l) { l.setY = -3; }, std::nullopt, "not positive"},
        BrokenCase{"SideLongerThanTheViewsShow", [](Level& l) { l.setX = kMaxBoxSide + 1; }, std::nullopt,
                   "larger than 16 cells a side"},
        // Refused before a grid of 2e5 x 2e5 cells is allocated.
        BrokenCase{"AbsurdSize", [](Level& l) { l.setX = l.setY = l.setZ = 100000; }, std::nullopt,
                   "larger than 16 cells a side"},
        BrokenCase{"UnknownId", [](Level& l) { l.arrToolData[6].id = 42; }, Face::left, "unknown id"},
        BrokenCase{"AnchorOffTheGrid", [](Level& l) { l.arrToolData[6].x = 8; }, std::nullopt,
                   "outside the 8 x 8 grid"},
        // The right face's bookshelf anchored two rows lower would reach down into the left face.
        BrokenCase{"FootprintCrossesIntoAnotherFace", [](Level& l) { l.arrToolData[2].y = 5; }, Face::right,
                   "outside the face"},
        BrokenCase{"BenchOverTheLeftBorder", [](Level& l) { l.arrToolData[4].x = 0; }, Face::back, "outside the face"},
        BrokenCase{"ObstaclesOverlap",
                   [](Level& l) {
                       // Puts the "odd" item on (6, 1), where the crate already stands.
                       l.arrToolData[7] = {2, 6, 1, {}};
                   },
                   Face::left, "overlaps"},
        BrokenCase{"SliderOnAnObstacle", [](Level& l) { l.arrToolData[1].x = 1; }, Face::font, "overlaps"},
        BrokenCase{"TwoSlidersOnAFace",
                   [](Level& l) {
                       // (7, 4) is a free tile of the right face, so the second slider breaks the
                       // rule on their number without overlapping anything.
                       l.arrToolData.push_back({1, 7, 4, {}});
                   },
                   Face::right, "2 slider items"},
        BrokenCase{"FrontWithoutSlider", [](Level& l) { l.arrToolData.erase(l.arrToolData.begin() + 1); }, Face::font,
                   "no slider start"},
        BrokenCase{"FaceWithoutItems", [](Level& l) { l.arrToolData.resize(6); }, Face::left, "holds no item", true},
        // The slider on the second row of the front's left free column: no slide ever crosses the
        // middle column's tile (3, 6).
        BrokenCase{"UnsolvableFace", [](Level& l) { l.arrToolData[1].x = 2, l.arrToolData[1].y = 5; }, Face::font,
                   "unsolvable"}),
    [](const testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

struct BadFile {
    const char* name;
    const char* text;
    const char* message;  // a part of the error
};

class MalformedFiles : public testing::TestWithParam<BadFile> {};

TEST_P(MalformedFiles, NameTheProblem) {
    // A file that is refused gives an empty value and a message; nothing of the level read so far
    // is handed out.
    const Loaded<Level> loaded = ParseLevel(GetParam().text);
    EXPECT_FALSE(loaded.value);
    EXPECT_NE(loaded.error.find(GetParam().message), std::string::npos) << loaded.error;
}

// Members left out are allowed, so each text can be short and still fail only for what it shows.
// The item's index is part of the message and is checked where it matters. 4294967299 is 2^32 + 3
// and would wrap to a believable 3; 1e40 fits a double but no int; 1e400 fits no double, so the
// JSON parser itself refuses it; 1e39 is beyond the largest float.
INSTANTIATE_TEST_SUITE_P(
    Files, MalformedFiles,
    testing::Values(BadFile{"NotJson", "{\"setX\": 3,", "bad JSON"},
                    BadFile{"NotAnObject", "[1, 2]", "not a JSON object"},
                    BadFile{"SizeAsText", "{\"setX\": \"3\"}", "\"setX\" must be an integer"},
                    BadFile{"ItemsNotAnArray", "{\"arrToolData\": {}}", "\"arrToolData\" must be an array"},
                    BadFile{"ItemNotAnObject", "{\"arrToolData\": [7]}", "arrToolData[0]: an item must be an object"},
                    BadFile{"FractionalCell", "{\"arrToolData\": [{\"id\": 1, \"x\": 0.5}]}", "arrToolData[0]: \"x\""},
                    BadFile{"OffsetsNotAnArray", "{\"arrToolData\": [{\"id\": 2, \"arrExtraP\": 1}]}", "arrExtraP"},
                    BadFile{"CellAsBool", "{\"arrToolData\": [{\"id\": 1, \"x\": true}]}", "arrToolData[0]: \"x\""},
                    BadFile{"SizeTwice", "{\"setX\": 3, \"setY\": 2, \"setX\": 40}", "member \"setX\" appears twice"},
                    BadFile{"ItemMemberTwice", "{\"arrToolData\": [{\"id\": 1, \"id\": 2}]}",
                            "member \"id\" appears twice"},
                    // The same name in two objects is no duplicate; the file fails later, on the cell.
                    BadFile{"SameNameInTwoObjects", "{\"arrToolData\": [{\"x\": 1}, {\"x\": 0.5}]}",
                            "arrToolData[1]: \"x\""},
                    // Numbers the int members cannot hold are refused, not wrapped or cast.
                    BadFile{"NumberBeyondDouble", "{\"setX\": 1e400}", "bad JSON"},
                    BadFile{"WholeFloatBeyondInt", "{\"setY\": 1e40}", "\"setY\" must be an integer"},
                    BadFile{"IntegerBeyondInt", "{\"setX\": 4294967299}", "\"setX\" must be an integer"},
                    BadFile{"NegativeBeyondInt", "{\"arrToolData\": [{\"id\": -2147483649}]}",
                            "arrToolData[0]: \"id\""},
                    BadFile{"OffsetBeyondFloat", "{\"arrToolData\": [{\"id\": 2, \"arrExtraP\": [{\"x\": 1e39}]}]}",
                            "arrToolData[0]: arrExtraP[0]: \"x\""}),
    [](const testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

TEST(LevelFile, MissingMembersKeepDefaultsAndTextRoundTrips) {
    const Loaded<Level> bare = ParseLevel("{\"setX\": 3, \"arrToolData\": [{\"id\": 2}]}");
    ASSERT_TRUE(bare.value) << bare.error;
    EXPECT_EQ(bare.value->setY, 0);
    EXPECT_EQ(bare.value->arrToolData[0].x, 0);

    Level level = GoodLevel();
    // Fills in the offsets, which GoodLevel leaves empty, so that the round trip covers them as
    // well.
    ExpandFootprints(level, SmallCatalogue());
    const std::string text = LevelToText(level);
    const Loaded<Level> again = ParseLevel(text);
    ASSERT_TRUE(again.value) << again.error;
    // Comparing the two texts covers every member that is written, with no need to compare levels
    // field by field.
    EXPECT_EQ(LevelToText(*again.value), text);
}

TEST(Catalogue, KeysMustMatchIds) {
    EXPECT_TRUE(ParseCatalogue(R"({"toolData": {"2": {"id": 2, "occupy": "2-h"}}})").value);
    // The key says 2 and the row says 3; the message gives the id that was found in the row.
    EXPECT_NE(ParseCatalogue(R"({"toolData": {"2": {"id": 3}}})").error.find("holds id 3"), std::string::npos);
    EXPECT_FALSE(ParseCatalogue(R"({"toolData": []})").value);
}

// The null members stand between ordinary ones, so the test also shows that reading goes on after
// a null: setZ and y come later in the text.
TEST(LevelFile, NullMembersKeepDefaultsLikeMissingOnes) {
    const Loaded<Level> level = ParseLevel(
        R"({"setX": 3, "setY": null, "setZ": 2, "arrToolData": [{"id": 2, "x": null, "y": 4, "arrExtraP": null}]})");
    ASSERT_TRUE(level.value) << level.error;
    EXPECT_EQ(level.value->setX, 3);
    EXPECT_EQ(level.value->setY, 0);
    ASSERT_EQ(level.value->arrToolData.size(), 1u);
    EXPECT_EQ(level.value->arrToolData[0].x, 0);
    EXPECT_EQ(level.value->arrToolData[0].y, 4);
    EXPECT_TRUE(level.value->arrToolData[0].arrExtraP.empty());

    const Loaded<Level> noItems = ParseLevel(R"({"setX": 3, "arrToolData": null})");
    ASSERT_TRUE(noItems.value) << noItems.error;
    EXPECT_TRUE(noItems.value->arrToolData.empty());
}

TEST(Catalogue, ReadOverDefaultsWithNullAndMissingKept) {
    Catalogue defaults;
    // Only the key list is given a default; toolData starts empty.
    defaults.toolDataKeyList = {1, 2, 3};
    const Loaded<Catalogue> bare = ParseCatalogue(R"({"toolData": {"4": {"id": 4, "img": null}}})", defaults);
    ASSERT_TRUE(bare.value) << bare.error;
    // The list is not derived from the rows: row 4 is read, yet the default list stays as it was.
    EXPECT_EQ(bare.value->toolDataKeyList, (std::vector<int>{1, 2, 3}));
    ASSERT_TRUE(bare.value->Find(4));
    EXPECT_EQ(bare.value->Find(4)->img, "");

    const Loaded<Catalogue> listed = ParseCatalogue(R"({"toolDataKeyList": [4], "toolData": null})", defaults);
    ASSERT_TRUE(listed.value) << listed.error;
    // A list in the file replaces the default one and is not added to it.
    EXPECT_EQ(listed.value->toolDataKeyList, std::vector<int>{4});
    // Null keeps the default rows, and there are none here.
    EXPECT_TRUE(listed.value->toolData.empty());

    struct Bad {
        const char* text;
        const char* message;
    };
    // "07" reads as 7 but is not how 7 is written, so it is refused; each id thus has just one
    // possible key.
    for (const Bad& bad : {Bad{R"({"toolData": {"seven": {"id": 7}}})", "\"seven\": the key must be the id"},
                           Bad{R"({"toolData": {"07": {"id": 7}}})", "holds id 7"},
                           Bad{R"({"toolData": {"7": {"id": 7, "occupy": 2}}})", "unexpected member type"},
                           Bad{R"({"toolDataKeyList": "1-17"})", "unexpected member type"}}) {
        const Loaded<Catalogue> loaded = ParseCatalogue(bad.text, defaults);
        EXPECT_FALSE(loaded.value) << bad.text;
        EXPECT_NE(loaded.error.find(bad.message), std::string::npos) << bad.text << ": " << loaded.error;
    }
}

TEST(Catalogue, ShippedCatalogue) {
    const Loaded<Catalogue> loaded = LoadCatalogueFile(kAssets / "StreamingAssets" / "myJson.json");
    ASSERT_TRUE(loaded.value) << loaded.error;
    const Catalogue& c = *loaded.value;
    // With the slider as id 1 and the loop below finding 2 to 17, a count of 17 leaves no room for
    // other ids.
    EXPECT_EQ(c.toolData.size(), 17u);
    ASSERT_TRUE(c.Find(kSliderId));
    EXPECT_EQ(c.Find(kSliderId)->img, "huaKuai");
    EXPECT_EQ(c.Find(kSliderId)->occupy, "1");
    std::set<std::string> codes;
    for (int id = 2; id <= 17; ++id) {
        ASSERT_TRUE(c.Find(id)) << id;
        codes.insert(c.Find(id)->occupy);
    }
    // Each known code is in use and no other code appears; an unknown one would shrink to its
    // anchor without an error.
    EXPECT_EQ(codes, (std::set<std::string>{"1", "2", "2-h", "6", "8"}));
}

TEST(Generator, SameSeedSameBytesOtherSeedOtherLevel) {
    const Catalogue catalogue = SmallCatalogue();
    // Levels from the start, from further on and from the late part of the pack, as the plan
    // changes with the index.
    for (int index : {0, 57, 200}) {
        const GeneratedLevel a = GenerateLevel(7, index, catalogue);
        const GeneratedLevel b = GenerateLevel(7, index, catalogue);
        EXPECT_EQ(LevelToText(a.level), LevelToText(b.level));
        // The same index with another seed must give another level, so the seed has to reach the
        // content.
        EXPECT_NE(LevelToText(a.level), LevelToText(GenerateLevel(8, index, catalogue).level));
        const LevelCheck check = ValidateLevel(a.level, catalogue);
        EXPECT_TRUE(check.Ok()) << check.problems.front().reason;
        for (Face face : kFaces) {
            const auto f = static_cast<std::size_t>(face);
            // -1 marks a face that was generated without a slider, and the checked board must
            // agree.
            if (a.leastSwipes[f] == -1) {
                EXPECT_FALSE(check.boards[f]->Start());
                continue;
            }
            ASSERT_TRUE(check.boards[f]->Start());
            if (a.leastSwipes[f] == kNotCounted) continue;  // solvable (validated), only not counted
            // The stored number is compared with a new search on the board that the check built
            // from the level.
            EXPECT_EQ(static_cast<int>(LeastSwipes(*check.boards[f]).swipes.size()), a.leastSwipes[f]);
        }
    }
}

TEST(Generator, CurveStartsSmallAndHasBreathers) {
    // The plan takes only an index and no seed, so the difficulty curve is the same for every
    // seed.
    const LevelPlan first = PlanFor(0);
    EXPECT_EQ(first.maxWidth, 3);
    EXPECT_EQ(first.maxHeight, 3);
    EXPECT_EQ(first.minSwipes, 1);
    EXPECT_EQ(first.maxSwipes, 3);
    const LevelPlan last = PlanFor(kPackSize - 1);
    EXPECT_GE(last.maxWidth, 10);
    EXPECT_GE(last.maxHeight, 9);
    EXPECT_TRUE(PlanFor(199).breather);
    // Level 199 must be easier than the level before it in swipes and have fewer obstacles than
    // the one after. Only the order is tested, so the numbers of the curve can be changed without
    // touching these lines.
    EXPECT_LT(PlanFor(199).minSwipes, PlanFor(198).minSwipes);
    EXPECT_LT(PlanFor(199).obstaclePermille, PlanFor(200).obstaclePermille);
}

// The committed pack (the CTest tests validate it and regenerate it byte for byte).
TEST(Pack, HasTheShapeTheCurveAsksFor) {
    const Loaded<Catalogue> catalogue = LoadCatalogueFile(kAssets / "StreamingAssets" / "myJson.json");
    ASSERT_TRUE(catalogue.value) << catalogue.error;
    std::set<std::string> codes;
    int widest = 0, tallest = 0, facesWithoutSlider = 0;
    // Every file of the pack must exist and load; the first that does not ends the test.
    for (int i = 0; i < kPackSize; ++i) {
        const fs::path path = kAssets / "Resources" / "Map" / ("Level_" + std::to_string(i) + ".json");
        const Loaded<Level> level = LoadLevelFile(path);
        ASSERT_TRUE(level.value) << path << ": " << level.error;
        // Faces are X or Z wide, but all are Y high, so the width needs both sides of the box.
        widest = std::max({widest, level.value->setX, level.value->setZ});
        tallest = std::max(tallest, level.value->setY);
        // The slider's own code is "1", so counting it would hide a pack without any one-cell
        // obstacle.
        for (const LevelItem& item : level.value->arrToolData)
            if (item.id != kSliderId) codes.insert(catalogue.value->Find(item.id)->occupy);
        const LevelCheck check = CheckLevel(*level.value, *catalogue.value);
        ASSERT_TRUE(check.Ok()) << path;
        // Added up over the whole pack, not per level: just two or three faces in all may lack a
        // slider.
        for (Face face : kFaces)
            if (!check.boards[static_cast<std::size_t>(face)]->Start()) ++facesWithoutSlider;
        if (i == 0) {
            EXPECT_EQ(level.value->setX, 3);
            EXPECT_EQ(level.value->setY, 3);
            EXPECT_EQ(level.value->setZ, 3);
            // The same limits of 1 to 3 swipes that PlanFor(0) sets, here for each of the four
            // faces of the first level.
            for (const auto& board : check.boards) {
                const std::size_t swipes = LeastSwipes(*board).swipes.size();
                EXPECT_GE(swipes, 1u);
                EXPECT_LE(swipes, 3u);
            }
        }
    }
    EXPECT_EQ(codes, (std::set<std::string>{"1", "2", "2-h", "6", "8"}));
    // The same bounds that the plan of the last level has to reach, tested here on the levels
    // themselves.
    EXPECT_GE(widest, 10);
    EXPECT_GE(tallest, 9);
    EXPECT_GE(facesWithoutSlider, 2);
    EXPECT_LE(facesWithoutSlider, 3);
}

}  // namespace
