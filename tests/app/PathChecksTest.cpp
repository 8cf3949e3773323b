// The paths of the command line checked before a run: --assets must be existing folders,
// --dump-state and --screenshot go into existing folders; an --assets folder without
// Resources/ is only a warning. Nothing is created.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PathChecks.h"

namespace {

namespace fs = std::filesystem;
using namespace boxpaint::app;

class PathChecksTest : public ::testing::Test {
protected:
    PathChecksTest() {
        // The test name and the process id together keep test processes running side by side out
        // of each other's folders.
        dir = fs::temp_directory_path() /
              ("boxpaint-paths-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(::getpid()));
        fs::remove_all(dir);
        // "content" is a complete assets folder; "bare" exists but has no Resources/, which
        // separates an error from a warning.
        fs::create_directories(dir / "content" / "Resources");
        fs::create_directories(dir / "bare");
        // The temporary stream is closed at the end of the statement, so the file is on disk
        // before a test looks at it.
        std::ofstream(dir / "file") << "x";
    }
    ~PathChecksTest() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(PathChecksTest, ExistingFoldersPassAndEachFaultNamesTheOptionAndPath) {
    // Nothing creates this path; the end of the test relies on that.
    const std::string missing = (dir / "nowhere").string();
    const std::string file = (dir / "file").string();
    struct Case {
        const char* what;
        std::function<void(Options&)> set;
        std::string fault;  // empty: accepted
    };
    // The faults are compared in full. For an output file the message names its direct parent:
    // "/boxpaint-nowhere/x/state.json" reports "/boxpaint-nowhere/x", not the first missing folder
    // above it.
    const std::vector<Case> cases = {
        {"existing folders",
         [&](Options& o) {
             // "bare" passes here although it lacks Resources/; only AssetRootWarnings speaks of
             // that.
             o.assetRoots = {dir / "content", dir / "bare"};
             // The output file itself need not exist, only its folder.
             o.dumpState = dir / "state.json";
             o.screenshot = dir / "shot.png";
         },
         ""},
        {"bare file names go into the working folder",
         [](Options& o) {
             // A bare name has an empty parent path, which exists() would deny, so it has to count
             // as the working folder.
             o.dumpState = "state.json";
             o.screenshot = "shot.png";
         },
         ""},
        {"assets missing",
         [&](Options& o) {
             // The first root is good, so the fault shows that later roots are checked too.
             o.assetRoots = {dir / "content", missing};
         },
         "--assets: the folder '" + missing + "' does not exist"},
        {"assets a file", [&](Options& o) { o.assetRoots = {file}; }, "--assets: '" + file + "' is not a folder"},
        {"dump into a missing folder", [&](Options& o) { o.dumpState = dir / "nowhere" / "state.json"; },
         "--dump-state: the folder '" + missing + "' does not exist"},
        {"dump below a file", [&](Options& o) { o.dumpState = dir / "file" / "state.json"; },
         "--dump-state: '" + file + "' is not a folder"},
        {"dump onto a folder", [&](Options& o) { o.dumpState = dir / "bare"; },
         "--dump-state: '" + (dir / "bare").string() + "' is a folder, not a file"},
        {"dump at the root of a missing tree", [](Options& o) { o.dumpState = "/boxpaint-nowhere/x/state.json"; },
         "--dump-state: the folder '/boxpaint-nowhere/x' does not exist"},
        {"screenshot into a missing folder", [&](Options& o) { o.screenshot = dir / "nowhere" / "shot.png"; },
         "--screenshot: the folder '" + missing + "' does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Options options;
        c.set(options);
        const auto fault = CheckPaths(options);
        if (c.fault.empty()) {
            // The fault is read only when the expectation fails, that is, when there is one.
            EXPECT_FALSE(fault) << *fault;
        } else {
            ASSERT_TRUE(fault);
            EXPECT_EQ(*fault, c.fault);
        }
    }
    // The checks must not create the folders they miss.
    EXPECT_FALSE(fs::exists(dir / "nowhere"));
    EXPECT_FALSE(fs::exists("/boxpaint-nowhere"));
}

TEST_F(PathChecksTest, AnAssetsFolderWithoutResourcesIsOneWarning) {
    Options options;
    // Only the second root lacks Resources/, so one warning for two roots shows that the good one
    // stays silent.
    options.assetRoots = {dir / "content", dir / "bare"};
    const std::vector<std::string> warnings = AssetRootWarnings(options);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find((dir / "bare").string()), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("no Resources/"), std::string::npos) << warnings[0];
    // Default options have no asset roots and so nothing to warn about.
    EXPECT_TRUE(AssetRootWarnings(Options{}).empty());
}

}  // namespace
