// The log file: the previous run's file kept as NAME.1, and a size limit that ends the file
// with a warning while the lines still reach the kept lines.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "engine/Log.h"

namespace {

namespace fs = std::filesystem;
using engine::Log;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class LogFileTest : public ::testing::Test {
protected:
    LogFileTest() {
        dir = fs::temp_directory_path() / ("boxpaint-log-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        Log::SetEchoToStderr(false);
    }
    ~LogFileTest() override {
        Log::CloseFile();
        Log::SetEchoToStderr(true);
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(LogFileTest, EachRunKeepsThePreviousRunsFileAsDotOne) {
    const fs::path file = dir / "game.log";
    for (const char* run : {"first", "second", "third"}) {
        ASSERT_TRUE(Log::OpenFile(file));
        Log::Info("run ", run);
        Log::CloseFile();
    }
    EXPECT_EQ(ReadFile(file), "[info] run third\n");
    EXPECT_EQ(ReadFile(dir / "game.log.1"), "[info] run second\n");
    EXPECT_FALSE(fs::exists(dir / "game.log.2"));
}

TEST_F(LogFileTest, TheFileStopsAtItsLimitWithOneWarning) {
    const fs::path file = dir / "game.log";
    ASSERT_TRUE(Log::OpenFile(file, 100));
    const std::string line(40, 'x');  // "[info] ", 41 characters and a newline: 49 bytes
    for (int i = 0; i < 10; ++i) Log::Info(line, i);
    Log::CloseFile();
    const std::string text = ReadFile(file);
    EXPECT_EQ(text.rfind("[info] " + line + "0\n[info] " + line + "1\n[warning] the log file reached its limit of 100", 0),
              0u)
        << text;
    EXPECT_EQ(text.find(line + "2"), std::string::npos) << text;
    EXPECT_LT(text.size(), 300u);
    // The lines still reach the log's memory (and standard error).
    EXPECT_NE(Log::LastLines().back().find(line + "9"), std::string::npos);
}

}  // namespace
