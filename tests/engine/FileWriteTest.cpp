// The crash-safe writer: whole-content replacement with nothing left beside the file, each
// failing step reported with its errno text while the old file stays, and the clean-up of
// temporaries that dead processes left. Kills mid-write are tested through its users
// (PreferencesTest, LocalStorageTest).

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/FileWrite.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FileWriteTest : public ::testing::Test {
protected:
    FileWriteTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("boxpaint-filewrite-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "save.bin";
    }
    ~FileWriteTest() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir;
    fs::path file;
};

TEST_F(FileWriteTest, ReplacesTheWholeContentAndLeavesNothingBeside) {
    const std::string binary("\0\xff\n\r\x1a", 5);
    for (const std::string& content : {std::string(100'000, 'a'), binary, std::string()}) {
        ASSERT_FALSE(engine::WriteFileAtomically(file, content).has_value());
        EXPECT_EQ(ReadFile(file), content);  // a shorter content leaves no tail of the longer one
        EXPECT_EQ(Names(), std::vector<std::string>{"save.bin"});
    }
}

TEST_F(FileWriteTest, AFailedStepIsNamedWithItsErrnoAndTheOldFileStays) {
    std::ofstream(file, std::ios::binary) << "old";

    // No folder: the temporary cannot be created.
    const auto noFolder = engine::WriteFileAtomically(dir / "missing" / "x.bin", "new");
    ASSERT_TRUE(noFolder.has_value());
    EXPECT_EQ(noFolder->step, "create");
    EXPECT_EQ(noFolder->error, ENOENT);
    EXPECT_FALSE(noFolder->Replaced());
    EXPECT_EQ(noFolder->Message(), "cannot create " + noFolder->temporary.string() + ": No such file or directory");

    // A folder in the file's place: everything but the rename works.
    fs::create_directories(dir / "taken" / "child");
    const auto taken = engine::WriteFileAtomically(dir / "taken", "new");
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->step, "rename");
    EXPECT_NE(taken->Message().find("cannot rename " + taken->temporary.string() + ": "), std::string::npos);
    EXPECT_TRUE(fs::is_directory(dir / "taken" / "child"));

    // The disk refuses the bytes half-way (a file size limit stands in for a full disk); the
    // limit is set in a child so that the test process keeps its own.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1024, 1024};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(2);
        const auto full = engine::WriteFileAtomically(file, std::string(64 * 1024, 'n'));
        ::_exit(full && full->step == "write" && full->error == EFBIG ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write past the limit was not reported as a failed write (EFBIG)";

    EXPECT_EQ(ReadFile(file), "old");
    EXPECT_EQ(Names(), (std::vector<std::string>{"save.bin", "taken"}));  // every temporary removed
}

TEST_F(FileWriteTest, TemporariesOfDeadProcessesAreRemovedAndThoseOfLiveOnesKept) {
    // A process that has ended, and one that runs (the test's parent).
    const pid_t dead = ::fork();
    ASSERT_GE(dead, 0);
    if (dead == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
    const std::string deadTemporary = "save.bin.tmp-" + std::to_string(dead) + "-0";
    const std::string liveTemporary = "save.bin.tmp-" + std::to_string(::getppid()) + "-0";
    const std::string otherFile = "other.bin.tmp-" + std::to_string(dead) + "-0";
    for (const std::string& name : {deadTemporary, liveTemporary, otherFile}) std::ofstream(dir / name) << "torn";

    ASSERT_FALSE(engine::WriteFileAtomically(file, "new").has_value());
    EXPECT_EQ(Names(), (std::vector<std::string>{otherFile, "save.bin", liveTemporary}));
}

}  // namespace
