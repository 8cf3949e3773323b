// The levelgen program: what validate prints and returns for good and broken files, and the
// pictures it writes.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = fs::path(BOXPAINT_TEST_DATA) / ".." / ".." / "assets";

using ProgramRun = testsupport::ProgramRun;

ProgramRun Levelgen(const std::string& args) { return testsupport::RunProgram(LEVELGEN_BINARY, args); }

// Each test gets an empty folder and a ready-made argument naming the shipped catalogue, in which
// id 14 is the bookshelf.
class LevelgenProgram : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel runs apart. Tests in one process reuse the name, so the
        // folder is cleared first; a leftover level file would change the counts that validate
        // prints.
        m_dir = fs::temp_directory_path() / ("levelgen_cli_" + std::to_string(getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        // Starts with a space so that it can be joined straight onto a command. Whatever follows
        // it needs its own space.
        m_catalogue = " --catalogue " + (kAssets / "StreamingAssets" / "myJson.json").string();
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path Write(const std::string& name, const std::string& text) {
        const fs::path path = m_dir / name;
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the program is started.
        std::ofstream(path) << text;
        return path;
    }

    fs::path m_dir;
    std::string m_catalogue;
};

// Four 3 x 3 faces, each with a bookshelf ("6") leaving one free column and the slider at its
// foot: one swipe up per face.
const char* kGood = R"({"setX": 3, "setY": 3, "setZ": 3, "arrToolData": [
    {"id": 14, "x": 0, "y": 5}, {"id": 1, "x": 2, "y": 3},
    {"id": 14, "x": 3, "y": 5}, {"id": 1, "x": 5, "y": 3},
    {"id": 14, "x": 0, "y": 2}, {"id": 1, "x": 2, "y": 0},
    {"id": 14, "x": 3, "y": 2}, {"id": 1, "x": 5, "y": 0}]})";

TEST_F(LevelgenProgram, ValidateReportsEveryBrokenFileAndGoesOn) {
    Write("Level_0.json", kGood);
    Write("Level_1.json", "{\"setX\": 3, ");
    std::string unknown = kGood;
    // The nine characters replaced are the id member with its comma. Searching for the x as well
    // skips the first bookshelf and finds item 2, counted from 0, on the right face.
    unknown.replace(unknown.find("\"id\": 14, \"x\": 3"), 9, "\"id\": 77,");
    Write("Level_2.json", unknown);
    std::string moved = kGood;  // the back face's slider at the top of its column: still fine
    // The back face has rows 0 to 2 and its bookshelf fills columns 0 and 1, so (2, 2) is free and
    // one swipe down paints the column.
    moved.replace(moved.find("\"x\": 2, \"y\": 0"), 14, "\"x\": 2, \"y\": 2");
    Write("Level_3.json", moved);
    std::string blocked = kGood;  // the right face's slider under its bookshelf
    // The bookshelf anchored at (3, 5) covers columns 3 to 4 and rows 3 to 5, so (4, 4) lies
    // inside it.
    blocked.replace(blocked.find("\"x\": 5, \"y\": 3"), 14, "\"x\": 4, \"y\": 4");
    Write("Level_10.json", blocked);

    const ProgramRun run = Levelgen("validate" + m_catalogue + " " + m_dir.string());
    EXPECT_EQ(run.status, 1) << run.output;
    const std::string dir = m_dir.string() + "/";
    // A file that passes is not named in the output at all.
    EXPECT_EQ(run.output.find(dir + "Level_0.json"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(dir + "Level_1.json: malformed: bad JSON"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(dir + "Level_2.json: right: item 2 (id 77) at (3, 5): unknown id"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find(dir + "Level_3.json"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(dir + "Level_10.json: right: item 3 (id 1 \"slider\") at (4, 4) overlaps"),
              std::string::npos)
        << run.output;
    // Folders are read in level order: Level_2 before Level_10.
    EXPECT_LT(run.output.find("Level_2.json"), run.output.find("Level_10.json"));
    EXPECT_NE(run.output.find("validated 5 level files"), std::string::npos) << run.output;
    // The three are Level_1, Level_2 and Level_10.
    EXPECT_NE(run.output.find("3 failed"), std::string::npos) << run.output;
}

TEST_F(LevelgenProgram, ValidateStatsAndSolve) {
    const fs::path good = Write("Level_0.json", kGood);
    const ProgramRun stats = Levelgen("validate --stats" + m_catalogue + " " + good.string());
    EXPECT_EQ(stats.status, 0) << stats.output;
    // Each face is a free column three tiles high with the slider at its foot, hence one swipe per
    // face, sum 4 and max 1.
    EXPECT_NE(stats.output.find("Level_0.json  3x3x3  items 8 (4 slider, 4 bookshelf)  swipes font 1 right 1 back 1 "
                                "left 1  sum 4 max 1"),
              std::string::npos)
        << stats.output;
    const ProgramRun solve = Levelgen("solve" + m_catalogue + " " + good.string());
    EXPECT_EQ(solve.status, 0) << solve.output;
    EXPECT_NE(solve.output.find("font: up  (1 swipes)"), std::string::npos) << solve.output;
    // A file that cannot be read returns 1, as a broken level does; an unknown command returns 2.
    EXPECT_EQ(Levelgen("validate" + m_catalogue + " " + (m_dir / "missing.json").string()).status, 1);
    EXPECT_EQ(Levelgen("frobnicate").status, 2);
}

TEST_F(LevelgenProgram, PicturesArePngFiles) {
    if (!LEVELGEN_PICTURES) GTEST_SKIP() << "built without stb_image_write";
    Write("Level_0.json", kGood);
    const fs::path level = m_dir / "level.png", curve = m_dir / "curve.png";
    EXPECT_EQ(Levelgen("render " + (m_dir / "Level_0.json").string() + " --out " + level.string() + m_catalogue).status,
              0);
    // By now the folder also holds level.png beside the level file, and curve must still return 0.
    EXPECT_EQ(Levelgen("curve " + m_dir.string() + " --out " + curve.string() + m_catalogue).status, 0);
    for (const fs::path& png : {level, curve}) {
        std::ifstream in(png, std::ios::binary);
        // Zeroed so that a file that is missing or too short fails the comparison instead of
        // leaving unset bytes in it.
        char magic[8] = {};
        in.read(magic, 8);
        // The first byte of the PNG signature is not a letter; the name follows in bytes 1 to 3.
        EXPECT_EQ(std::string(magic + 1, 3), "PNG") << png;
        EXPECT_GT(fs::file_size(png), 500u) << png;
    }
}

}  // namespace
