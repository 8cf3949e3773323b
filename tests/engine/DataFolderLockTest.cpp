// Holding a data folder: one holder at a time, the lock released with its holder, and folders
// that cannot serve (a file, one that cannot be made) refused with their reason.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/DataFolderLock.h"

namespace {

namespace fs = std::filesystem;
using engine::DataFolderLock;

class DataFolderLockTest : public ::testing::Test {
protected:
    DataFolderLockTest() {
        dir = fs::temp_directory_path() /
              ("boxpaint-lock-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~DataFolderLockTest() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(DataFolderLockTest, OneHolderAtATimeAndTheLockGoesWithItsHolder) {
    const fs::path folder = dir / "made" / "on demand";
    {
        const DataFolderLock first(folder, "game.lock");
        ASSERT_TRUE(first.Held()) << first.Message();
        EXPECT_TRUE(first.Message().empty());
        // A second open of the lock file is another holder, as another process would be.
        const DataFolderLock second(folder, "game.lock");
        EXPECT_EQ(second.GetStatus(), DataFolderLock::Status::InUse);
        EXPECT_NE(second.Message().find(folder.string()), std::string::npos) << second.Message();
        EXPECT_NE(second.Message().find("in use"), std::string::npos) << second.Message();
    }
    const DataFolderLock again(folder, "game.lock");
    EXPECT_TRUE(again.Held()) << again.Message();
    // Only the lock file is left: the write probe is gone.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"game.lock"});
}

TEST_F(DataFolderLockTest, AFolderThatCannotServeIsRefusedWithItsReason) {
    std::ofstream(dir / "plain") << "x";
    struct Case {
        fs::path folder;
        const char* reason;
    };
    const Case cases[] = {
        {dir / "plain", "is a file, not a folder"},
        {dir / "plain" / "below", "cannot be made"},
    };
    for (const Case& c : cases) {
        const DataFolderLock lock(c.folder, "game.lock");
        EXPECT_EQ(lock.GetStatus(), DataFolderLock::Status::Unusable) << c.folder;
        EXPECT_NE(lock.Message().find(c.reason), std::string::npos) << lock.Message();
        EXPECT_NE(lock.Message().find(c.folder.string()), std::string::npos) << lock.Message();
    }
    EXPECT_EQ(std::ifstream(dir / "plain").get(), 'x');
}

}  // namespace
