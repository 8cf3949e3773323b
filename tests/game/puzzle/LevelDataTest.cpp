// Level data: the file format, footprints, face targets, the catalogue look-ups, loading by
// number (with files that do not load passed over) and the level pack itself checked against
// the level tools' own reading of every file.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "BoxTestSupport.h"
#include "levels/Catalogue.h"
#include "levels/Footprint.h"
#include "levels/LevelCheck.h"
#include "levels/LevelFile.h"
#include "puzzle/MyJson.h"

namespace {

namespace fs = std::filesystem;
using puzzletest::Item;
using puzzletest::LevelText;

// Tests write level text with PutLevel, or parse it in memory, then let the controller read it and
// check size, mapData and mapMian. SetMapJson loads one numbered file and reports success;
// LoadGame starts from record.level and moves on past files that fail. ChuLiExtraP has to fill in
// the footprints before InitMapMian counts the tiles left to paint, because the count subtracts
// every covered cell. The comparisons with the levels library run the same text through both
// readers, so a rule changed on one side alone shows up here.
class LevelData : public puzzletest::PuzzleTest {
protected:
    LevelData() : PuzzleTest({.realAssets = false, .scene = false}) {}
};

TEST_F(LevelData, ParsingKeepsDefaultsForMissingMembersAndRejectsWrongTypes) {
    const MapData data = nlohmann::json::parse(R"({"setX":3,"arrToolData":[{"id":4,"x":2}]})").get<MapData>();
    EXPECT_EQ(data.setX, 3);
    EXPECT_EQ(data.setY, 0);
    ASSERT_EQ(data.arrToolData.size(), 1u);
    EXPECT_EQ(data.arrToolData[0].y, 0);
    EXPECT_TRUE(data.arrToolData[0].arrExtraP.empty());
    // The cast to void drops the parsed value, since only the throw matters: a string where a
    // number belongs must not fall back to the default 0 as a missing member does.
    EXPECT_THROW((void)nlohmann::json::parse(R"({"setX":"wide"})").get<MapData>(), nlohmann::json::exception);

    // JSON object keys are strings, so the "7" here has to be converted to the int key 7 of
    // toolData.
    const ConfigData catalogue = MyJson::Parse(R"({"toolData":{"7":{"id":7,"img":"tool_lamp","occupy":"2"}}})");
    ASSERT_EQ(catalogue.toolData.count(7), 1u);
    EXPECT_EQ(catalogue.toolData.at(7).img, "tool_lamp");
    EXPECT_EQ(catalogue.toolDataKeyList.size(), 17u);  // the constructor's default list
    // A key that is no number fails in the conversion rather than in the JSON syntax, so the check
    // accepts any std::exception instead of the JSON library's own type.
    EXPECT_THROW(MyJson::Parse(R"({"toolData":{"seven":{}}})"), std::exception);
}

TEST_F(LevelData, FootprintsReplaceWhateverTheFileHolds) {
    // With the catalogue emptied, the rows created below are the only ones, and id 99 is certain
    // to have none.
    gm->configJson.toolData.clear();
    // Offsets are relative to the anchor cell, which is not listed itself. "6" is 2 wide and 3
    // high, so it has five offsets, running right and down from the anchor; "8" has seven. "2-h"
    // reaches one cell to the left, "2" one cell down. A text that is not known, such as "2-v",
    // leaves the anchor alone.
    const std::vector<std::pair<std::string, std::vector<glm::vec2>>> cases = {
        {"2-h", {{-1, 0}}},
        {"2", {{0, -1}}},
        {"6", {{1, 0}, {0, -1}, {1, -1}, {0, -2}, {1, -2}}},
        {"8", {{1, 0}, {0, -1}, {1, -1}, {0, -2}, {1, -2}, {0, -3}, {1, -3}}},
        {"1", {}},
        {"", {}},
        {"2-v", {}},
    };
    MapData data;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const int id = 10 + static_cast<int>(i);
        gm->configJson.toolData[id].occupy = cases[i].first;
        data.arrToolData.push_back({id, {{5, 5}, {6, 6}}, 0, 0});  // stale offsets from the file
    }
    // Stale offsets must go even when there is no catalogue row to replace them with; otherwise
    // the item would block cells that nothing accounts for.
    data.arrToolData.push_back({99, {{1, 1}}, 0, 0});  // no catalogue row

    // The call edits its argument and returns a reference to it, which is what lets other tests
    // pass its result straight to InitMapMian.
    MapData& same = gm->ChuLiExtraP(data);
    EXPECT_EQ(&same, &data);
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(data.arrToolData[i].arrExtraP, cases[i].second) << "occupy \"" << cases[i].first << "\"";
    EXPECT_TRUE(data.arrToolData.back().arrExtraP.empty());
}

TEST_F(LevelData, EveryCellBelongsToTheFaceOfItsBlock) {
    // X = 3, Y = 4, Z = 2: a grid 5 columns wide and 8 rows high.
    struct Case {
        int x, y;
        dirEunm face;
    };
    // The cells sit at the block borders. X = 3 splits left from right and Y = 4 splits bottom
    // from top: (2, 7) is still front while (3, 4) is right, and (2, 3) is back while (3, 3) is
    // left. Z is not needed to tell the blocks apart.
    for (const Case& c : std::vector<Case>{{0, 4, dirEunm::font},
                                           {2, 7, dirEunm::font},
                                           {3, 4, dirEunm::right},
                                           {4, 7, dirEunm::right},
                                           {2, 3, dirEunm::back},
                                           {0, 0, dirEunm::back},
                                           {4, 0, dirEunm::left},
                                           {3, 3, dirEunm::left}})
        EXPECT_EQ(FaceOfCell(static_cast<float>(c.x), static_cast<float>(c.y), 3, 4), c.face) << c.x << "," << c.y;
}

TEST_F(LevelData, FaceTargetsCountTheTilesNotUnderObstacles) {
    // Ids of the real catalogue: 1 slider, 2 crate (one cell), 14 "6", 12 "2".
    ASSERT_EQ(gm->configJson.toolData.at(14).occupy, "6");
    // The expected numbers below depend on these two rows, so a changed catalogue stops the test
    // here instead of giving a puzzling count.
    ASSERT_EQ(gm->configJson.toolData.at(12).occupy, "2");
    MapData data = nlohmann::json::parse(LevelText(3, 4, 2,
                                                   {{1, 0, 4},
                                                    {14, 1, 7},  // 2 x 3 on the front
                                                    {2, 3, 4},   // right, no slider
                                                    {12, 0, 3},  // back: two cells
                                                    {1, 1, 0},
                                                    {1, 2, 0},  // a later slider on back replaces the first
                                                    {1, 4, 0}}))
                       .get<MapData>();
    gm->InitMapMian(gm->ChuLiExtraP(data));

    ASSERT_EQ(gm->mapMian.size(), 4u);
    // Front is 3 x 4 = 12 tiles. Item 14 at (1, 7) covers columns 1 and 2 in rows 7, 6 and 5,
    // which leaves 6. The slider's own tile still counts, as it has to be painted too.
    EXPECT_EQ(gm->mapMian.at(0).needPaintCount, 12 - 6);
    EXPECT_EQ(gm->mapMian.at(0).huaKuaiP, glm::vec2(0, 4));
    // Right is Z x Y = 2 x 4 tiles, less the crate. The face gets an entry because it holds an
    // item, though it has no slider start.
    EXPECT_EQ(gm->mapMian.at(1).needPaintCount, 2 * 4 - 1);
    EXPECT_FALSE(gm->mapMian.at(1).huaKuaiP.has_value());
    // Item 12 at (0, 3) also covers (0, 2). The two sliders on this face take nothing off the
    // target.
    EXPECT_EQ(gm->mapMian.at(2).needPaintCount, 12 - 2);
    EXPECT_EQ(gm->mapMian.at(2).huaKuaiP, glm::vec2(2, 0));
    EXPECT_EQ(gm->mapMian.at(3).needPaintCount, 8);

    // Rebuilt from scratch each time.
    MapData onlyFront = nlohmann::json::parse(LevelText(3, 4, 2, {{1, 0, 4}})).get<MapData>();
    // This level holds only a one-cell item, so it needs no footprint step. The entries of the
    // other three faces must vanish, or a new level would inherit targets from the one before.
    gm->InitMapMian(onlyFront);
    EXPECT_EQ(gm->mapMian.size(), 1u);
    // A face without an entry is a face without slider.
    EXPECT_FALSE(gm->mianOf(dirEunm::left).huaKuaiP.has_value());
}

TEST_F(LevelData, CatalogueNamesAndFaceYaws) {
    EXPECT_EQ(gm->getNameById(1), "huaKuai");
    EXPECT_EQ(gm->getNameById(2), "tool_crate");
    EXPECT_EQ(gm->getNameById(1000), "");
    // These are the yaws of the tiles on each face, opposite to the turn of the box that shows
    // them: right is -90 here, while the flow tests find the box at 90 when right is in front.
    // Numbers outside 0 to 3 give no turn.
    const std::vector<std::pair<int, float>> yaws = {{0, 0}, {1, -90}, {2, 180}, {3, 90}, {4, 0}, {-1, 0}};
    for (const auto& [dir, yaw] : yaws) EXPECT_EQ(gm->getPlanDir(dir), glm::vec3(0, yaw, 0)) << "face " << dir;
}

TEST_F(LevelData, SetMapJsonLoadsSizeItemsAndTargets) {
    // The grid is 2 + 4 = 6 columns by 2 x 3 = 6 rows. Front has 2 x 3 tiles less one crate, so 5;
    // right has 4 x 3 = 12 free; left has 12 less the crate at (3, 0), so 11.
    PutLevel(7, LevelText(2, 3, 4, {{1, 0, 3}, {2, 1, 5}, {1, 5, 4}, {1, 1, 1}, {2, 3, 0}}));
    ASSERT_TRUE(gm->SetMapJson(7));
    EXPECT_EQ(gm->size, glm::vec3(2, 3, 4));
    EXPECT_EQ(gm->mapData.arrToolData.size(), 5u);
    EXPECT_EQ(gm->mapMian.at(0).needPaintCount, 5);
    EXPECT_EQ(gm->mapMian.at(1).needPaintCount, 12);
    EXPECT_EQ(gm->mapMian.at(3).needPaintCount, 11);
    EXPECT_FALSE(gm->mapMian.at(3).huaKuaiP.has_value());
}

TEST_F(LevelData, AFileThatDoesNotLoadIsNamedAndLeavesTheLevelAlone) {
    PutLevel(1, LevelText(2, 2, 2, {{1, 0, 2}}));
    ASSERT_TRUE(gm->SetMapJson(1));
    // Three kinds of bad text: JSON cut short, a member of the wrong type, and a list where an
    // object belongs. File 4 in the loop below is never written, which covers the missing file.
    PutLevel(2, "{\"setX\": 3,");
    PutLevel(3, R"({"setX": "three"})");
    PutLevel(5, "[1, 2]");
    for (int n : {2, 3, 4, 5}) {
        // Clearing the log on each round makes the count of one error apply to this file alone.
        engine::Log::Reset();
        EXPECT_FALSE(gm->SetMapJson(n));
        const auto errors = Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("Map/Level_" + std::to_string(n)), std::string::npos) << errors[0];
        // A failed load must not commit part of its data: file 2 names a width of 3 before it
        // breaks off, yet the width stays 2.
        EXPECT_EQ(gm->size, glm::vec3(2, 2, 2));  // the level loaded before stays
    }
}

TEST_F(LevelData, LoadGameMovesOnToTheNextFileThatLoadsWrappingRound) {
    PutLevel(0, LevelText(2, 2, 2, {{1, 0, 2}}));
    PutLevel(5, "not json");
    PutLevel(6, LevelText(3, 2, 2, {{1, 0, 2}}));
    // File 361 is the last of the numbering, so the search after it has to go on at file 0.
    PutLevel(361, "[]");

    record.level = 5;
    gm->LoadGame();
    // The widths tell the files apart: 3 can only come from file 6, 2 only from file 0.
    EXPECT_EQ(gm->size.x, 3);
    EXPECT_EQ(record.level, 5);  // the record keeps its count of won levels
    EXPECT_GE(LinesContaining("Map/Level_5"), 1);

    record.level = 361;
    gm->LoadGame();
    EXPECT_EQ(gm->size.x, 2);  // file 361 is broken: file 0
}

TEST_F(LevelData, LoadGameWithNoLoadableFileEndsAfterOneRound) {
    // No file has been put in place, so each attempt fails. The search must stop after one round
    // from 40 back to 40; without that limit it would never return.
    record.level = 40;
    gm->LoadGame();
    EXPECT_EQ(gm->size, glm::vec3(0));
    EXPECT_TRUE(gm->mapMian.empty());
    EXPECT_GE(LinesContaining("no level file loads"), 1);
}

TEST_F(LevelData, ColoursAndFileFollowTheLevelNumber) {
    // Every file a level of the table uses has a width of its own.
    const std::map<int, int> widthOfFile = {{0, 2}, {3, 3}, {9, 4}, {10, 5}, {23, 6}};
    for (const auto& [file, width] : widthOfFile) PutLevel(file, LevelText(width, 2, 2, {{1, 0, 2}}));
    struct Case {
        int level, theme, colour, file;
    };
    // The colours follow the level number, not the file: level 365 wraps to file 365 - 362 = 3 but
    // has colour 1, which is 365 modulo 4, where file number 3 would give 3.
    for (const Case& c :
         std::vector<Case>{{0, 2, 0, 0}, {9, 2, 1, 9}, {10, 0, 2, 10}, {23, 2, 3, 23}, {365, 2, 1, 3}}) {
        record.level = c.level;
        // A filled smallLevel means a level resumed partway, so it is emptied to have each case
        // start afresh.
        record.smallLevel.clear();
        gm->LoadGame();
        EXPECT_EQ(gm->themeColor, c.theme) << "level " << c.level;
        EXPECT_EQ(gm->huaKuaiColor, c.colour) << "level " << c.level;
        EXPECT_EQ(gm->size.x, widthOfFile.at(c.file)) << "level " << c.level;
    }
}

TEST_F(LevelData, TheGameLoadsWhatTheLevelLibraryReads) {
    // X = 3, Y = 4, Z = 2, one multi-cell item on every face, each inside its face and every
    // face solvable (a level that is not is passed over); the files' own offsets (stale, null)
    // are replaced on both sides.
    const std::string text = R"({"setX": 3, "setY": 4, "setZ": 2, "arrToolData": [
        {"id": 1, "x": 0, "y": 4},
        {"id": 14, "x": 1, "y": 7, "arrExtraP": [{"x": 9, "y": 9}]},
        {"id": 1, "x": 3, "y": 4},
        {"id": 8, "x": 4, "y": 7, "arrExtraP": null},
        {"id": 1, "x": 2, "y": 0},
        {"id": 16, "x": 0, "y": 3},
        {"id": 1, "x": 4, "y": 3},
        {"id": 2, "x": 3, "y": 1, "arrExtraP": [{"x": -1, "y": 0}]},
        {"id": 11, "x": 3, "y": 3}]})";
    PutLevel(4, text);
    ASSERT_TRUE(gm->SetMapJson(4));

    std::ifstream in(fs::path(BOXPAINT_SOURCE_ASSETS) / "StreamingAssets" / "myJson.json");
    std::stringstream catalogueText;
    catalogueText << in.rdbuf();
    const auto catalogue = levels::ParseCatalogue(catalogueText.str());
    ASSERT_TRUE(catalogue.value) << catalogue.error;
    auto level = levels::ParseLevel(text);
    // Not const, because ExpandFootprints rewrites the offsets in this object; they are compared
    // with the game's further down.
    ASSERT_TRUE(level.value) << level.error;
    EXPECT_TRUE(levels::ExpandFootprints(*level.value, *catalogue.value).empty());

    // The catalogue rows the game looks up are the library's.
    ASSERT_EQ(gm->configJson.toolData.size(), catalogue.value->toolData.size());
    // Equal sizes together with every game id being found in the library's catalogue mean that
    // both hold the same set of ids.
    for (const auto& [id, row] : gm->configJson.toolData) {
        const levels::ToolRow* same = catalogue.value->Find(id);
        ASSERT_NE(same, nullptr) << id;
        EXPECT_EQ(row.img, same->img) << id;
        EXPECT_EQ(row.occupy, same->occupy) << id;
    }

    const MapData& game = gm->mapData;
    const levels::Level& lib = *level.value;
    ASSERT_EQ(game.arrToolData.size(), lib.arrToolData.size());
    for (std::size_t i = 0; i < lib.arrToolData.size(); ++i) {
        const MapDataOne& g = game.arrToolData[i];
        const levels::LevelItem& l = lib.arrToolData[i];
        EXPECT_EQ(g.id, l.id) << "item " << i;
        EXPECT_EQ(glm::ivec2(g.x, g.y), glm::ivec2(l.x, l.y)) << "item " << i;
        ASSERT_EQ(g.arrExtraP.size(), l.arrExtraP.size()) << "item " << i;
        const dirEunm face = FaceOfCell(static_cast<float>(g.x), static_cast<float>(g.y), 3, 4);
        // The two sides have separate enum types, so the comparison goes through int and also pins
        // their numbering to each other.
        EXPECT_EQ(static_cast<int>(face), static_cast<int>(levels::FaceOf({l.x, l.y}, 3, 4))) << "item " << i;
        for (std::size_t k = 0; k < l.arrExtraP.size(); ++k) {
            EXPECT_EQ(g.arrExtraP[k], glm::vec2(l.arrExtraP[k].x, l.arrExtraP[k].y)) << "item " << i;
            // Every covered cell lies on the anchor's face.
            const glm::vec2 cell = glm::vec2(g.x, g.y) + g.arrExtraP[k];
            EXPECT_EQ(FaceOfCell(cell.x, cell.y, 3, 4), face) << "item " << i << " offset " << k;
        }
    }
    EXPECT_EQ(game.arrToolData[1].arrExtraP.size(), 5u);                          // "6"
    EXPECT_EQ(game.arrToolData[3].arrExtraP, (std::vector<glm::vec2>{{-1, 0}}));  // "2-h"
    EXPECT_EQ(game.arrToolData[5].arrExtraP.size(), 7u);                          // "8"
    // The file's offset (-1, 0) would have put the crate at (3, 1) on (2, 1) as well, a cell of
    // the back face.
    EXPECT_TRUE(game.arrToolData[7].arrExtraP.empty());                           // "1": the anchor only

    // Targets: front 12 - 6, right 8 - 2, back 12 - 8, left 8 - 1 - 2.
    const std::map<int, int> targets = {{0, 6}, {1, 6}, {2, 4}, {3, 5}};
    for (const auto& [face, target] : targets) {
        EXPECT_EQ(gm->mapMian.at(face).needPaintCount, target) << "face " << face;
        EXPECT_TRUE(gm->mapMian.at(face).huaKuaiP.has_value()) << "face " << face;
    }
}

TEST_F(LevelData, AFileTheLevelLibraryRefusesIsRefusedWithItsMessage) {
    // Cells are whole numbers, and offsets a list, for the validator and the game alike.
    struct Case {
        int file;  // one file each: a loaded text stays cached under its path
        const char* text;
        const char* message;
    };
    // Lenient reading would turn 0.5 into 0 and true into 1 and load a different level from the
    // one the validator saw. An offset member of null is accepted, as the test above shows, but a
    // plain number is not.
    for (const Case& c :
         {Case{6, R"({"setX": 2, "arrToolData": [{"id": 1, "x": 0.5, "y": 2}]})", "arrToolData[0]: \"x\""},
          Case{7, R"({"setX": true})", "\"setX\" must be an integer"},
          Case{8, R"({"arrToolData": [{"id": 2, "arrExtraP": 1}]})", "arrExtraP"}}) {
        ASSERT_FALSE(levels::ParseLevel(c.text).value) << c.text;
        PutLevel(c.file, c.text);
        engine::Log::Reset();
        EXPECT_FALSE(gm->SetMapJson(c.file)) << c.text;
        const auto errors = Errors();
        ASSERT_EQ(errors.size(), 1u) << c.text;
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // line begins with the file's name.
        EXPECT_EQ(errors[0].rfind("关卡错误 Map/Level_" + std::to_string(c.file) + ": ", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
    }
}

TEST_F(LevelData, ALevelThatBreaksTheContentRulesIsPassedOverForTheNextGoodFile) {
    // Each bad file n is followed by a good file n + 1 of width 4 (the front alone, a row
    // of 4 with the slider at its left end; the empty faces are turned past in play).
    const std::string good = LevelText(4, 1, 1, {{1, 0, 1}});
    struct Case {
        const char* name;
        std::string text;
        const char* rule;  // a part of the error line
    };
    // Positions follow from the box size: a 3 x 1 x 1 box has a grid of 3 + 1 = 4 columns and 2
    // rows, with the front in row 1, so (9, 0) lies outside. Tool 8 is "2-h", so at (0, 3) it
    // would reach column -1.
    const std::vector<Case> cases = {
        {"zero size", LevelText(0, 1, 1, {{1, 0, 1}}), "box size 0 x 1 x 1 is not positive"},
        {"negative size", LevelText(3, -2, 1, {{1, 0, 1}}), "is not positive"},
        {"no items", R"({"setX": 3, "setY": 1, "setZ": 1})", "font: has no slider start"},
        {"misspelled items", R"({"setX": 3, "setY": 1, "setZ": 1, "arrToolDate": [{"id": 1, "x": 0, "y": 1}]})",
         "font: has no slider start"},
        {"tool outside the box", LevelText(3, 1, 1, {{1, 0, 1}, {2, 9, 0}}), "outside the 4 x 2 grid"},
        {"footprint outside its face", LevelText(3, 2, 1, {{1, 0, 2}, {8, 0, 3}}), "outside the face"},
        {"unknown tool", LevelText(3, 1, 1, {{1, 0, 1}, {99, 2, 1}}), "unknown id"},
        {"cell as true", R"({"setX": 3, "setY": 1, "setZ": 1, "arrToolData": [{"id": 1, "x": true, "y": 1}]})",
         "\"x\" must be an integer"},
        {"duplicate key", R"({"setX": 3, "setY": 1, "setZ": 1, "setX": 4, "arrToolData": [{"id": 1, "x": 0, "y": 1}]})",
         "member \"setX\" appears twice"},
        {"duplicate key in an item",
         R"({"setX": 3, "setY": 1, "setZ": 1, "arrToolData": [{"id": 1, "x": 0, "y": 1, "x": 2}]})",
         "member \"x\" appears twice"},
        // The crate cuts the front row in two: (2, 1) cannot be reached.
        {"unsolvable face", LevelText(3, 1, 1, {{1, 0, 1}, {2, 1, 1}}), "font: unsolvable"},
        {"two sliders", LevelText(3, 1, 1, {{1, 0, 1}, {1, 2, 1}}), "2 slider items"},
        {"oversized box", LevelText(17, 1, 1, {{1, 0, 1}}), "larger than 16 cells a side"},
        // Would need a grid of 4e10 cells; refused before anything is sized by it.
        {"absurd box", LevelText(100000, 100000, 100000, {{1, 0, 100000}}), "larger than 16 cells a side"},
    };
    int file = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PutLevel(file, c.text);
        PutLevel(file + 1, good);
        record.level = file;
        record.smallLevel.clear();
        engine::Log::Reset();
        gm->LoadGame();
        // The size alone does not prove that the bad file was passed over: the one with "setX"
        // twice would also read as 4 x 1 x 1 if the last value counted. The error checks below
        // settle it.
        EXPECT_EQ(gm->size, glm::vec3(4, 1, 1));
        ASSERT_TRUE(gm->mianOf(dirEunm::font).huaKuaiP);
        const auto errors = Errors();
        // Exactly one error also shows that the good file after it loads without complaint.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].rfind("关卡错误 Map/Level_" + std::to_string(file) + ": ", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(c.rule), std::string::npos) << errors[0];
        // Each case takes a fresh pair of numbers because a loaded text stays cached under its
        // path; a reused number could give back the earlier text.
        file += 2;
    }
}

TEST_F(LevelData, FacesWithoutItemsAreNoReasonToPassALevelOver) {
    // The shipped pack gives every face an item; the game turns an empty face past.
    PutLevel(3, LevelText(3, 2, 2, {{1, 0, 2}, {1, 3, 2}}));
    engine::Log::Reset();
    // Only front and right hold items here. Back and left have no entry in mapMian, so mianOf is
    // used below, as it copes with a face that is not there.
    ASSERT_TRUE(gm->SetMapJson(3));
    EXPECT_TRUE(Errors().empty());
    EXPECT_FALSE(gm->mianOf(dirEunm::back).huaKuaiP);
}

// The repository's level pack, read by the game and by the level tools independently.
class LevelPack : public puzzletest::PuzzleTest {
protected:
    // The real assets are needed here so that SetMapJson reads the pack itself rather than files
    // written by a test.
    LevelPack() : PuzzleTest({.realAssets = true, .scene = false}) {}
};

TEST_F(LevelPack, EveryFileLoadsWithTheTargetsTheLevelToolsSee) {
    std::ifstream in(fs::path(BOXPAINT_SOURCE_ASSETS) / "StreamingAssets" / "myJson.json");
    std::stringstream text;
    text << in.rdbuf();
    const auto catalogue = levels::ParseCatalogue(text.str());
    ASSERT_TRUE(catalogue.value) << catalogue.error;

    for (int n = 0; n < GameManager::kLevelCount; ++n) {
        ASSERT_TRUE(gm->SetMapJson(n)) << "level " << n;
        const auto file = levels::LoadLevelFile(fs::path(BOXPAINT_SOURCE_ASSETS) / "Resources" / "Map" /
                                                ("Level_" + std::to_string(n) + ".json"));
        ASSERT_TRUE(file.value) << file.error;
        const levels::LevelCheck check = levels::CheckLevel(*file.value, *catalogue.value);
        // The message reads the first problem, which exists only when the check fails; the
        // streamed part is not evaluated when the assertion holds.
        ASSERT_TRUE(check.Ok()) << "level " << n << ": " << check.problems.front().reason;
        EXPECT_EQ(gm->size, glm::vec3(file.value->setX, file.value->setY, file.value->setZ));
        ASSERT_TRUE(gm->mianOf(dirEunm::font).huaKuaiP) << "level " << n;
        for (int face = 0; face < 4; ++face) {
            // Checked before the look-up, since at() would throw on a missing face and end the
            // test without naming the level.
            ASSERT_EQ(gm->mapMian.count(face), 1u) << "level " << n << " face " << face;
            const MianData& mian = gm->mapMian.at(face);
            // The boards are indexed by face number in the same order as mapMian, 0 to 3, and are
            // read only after Ok() has held.
            const levels::FaceBoard& board = *check.boards[static_cast<std::size_t>(face)];
            EXPECT_EQ(mian.needPaintCount, board.FreeCount()) << "level " << n << " face " << face;
            // Only the presence of a slider is compared, not its cell.
            EXPECT_EQ(mian.huaKuaiP.has_value(), board.Start().has_value()) << "level " << n << " face " << face;
        }
    }
}

}  // namespace
