// Stored preferences: the one-type-per-key rules, exact round trips through the file, saves
// that survive a process killed at any moment, and damaged files set aside rather than lost.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "support/KilledWriter.h"

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::Preferences;

// Binary mode keeps the bytes as they are, so contents can be compared exactly. A file that cannot
// be opened reads as an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is flushed and closed when it goes out of scope, so the full content can be read by
// the time the function returns.
void WriteFile(const fs::path& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

class PreferencesTest : public ::testing::Test {
protected:
    // The fixture is built while its test is current, so the test's name is available here. Name
    // and process id together keep tests that run at the same time in separate folders.
    PreferencesTest() {
        Log::SetEchoToStderr(false);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("boxpaint-prefs-" + std::to_string(::getpid()) + "-" + info->name());
        // A run that died early may have left this folder behind, and process ids are reused, so
        // each test starts by emptying it.
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "prefs.json";
    }
    // The system clock and the log echo are restored here rather than in the tests, so an
    // assertion that ends a test early cannot leave an injected time for the next one. The
    // error_code overload keeps remove_all from throwing out of a destructor on a file system
    // error.
    ~PreferencesTest() override {
        engine::Clock::UseSystemTime();
        Log::SetEchoToStderr(true);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Names in `folder` that start with `prefix`, sorted.
    static std::vector<std::string> NamesStartingWith(const fs::path& folder, const std::string& prefix) {
        // Directory order is unspecified, so the names are sorted before anyone compares them with
        // a list.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            // Searching backwards from position 0 can only match at the start. An empty prefix
            // matches every name, which the missing-file test uses to list a whole folder.
            if (name.rfind(prefix, 0) == 0) names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir;
    fs::path file;
};

TEST_F(PreferencesTest, AKeyHoldsOneTypeAndOtherTypesReadAsTheDefault) {
    // An empty path makes a store without a file, so this test works in memory alone.
    Preferences prefs{fs::path{}};
    EXPECT_FALSE(prefs.HasKey("k"));
    EXPECT_EQ(prefs.GetInt("k", 7), 7);
    EXPECT_EQ(prefs.GetString("k", "none"), "none");

    prefs.SetInt("k", 3);
    EXPECT_EQ(prefs.GetInt("k", 7), 3);
    // Numbers are not converted between types: the stored int 3 does not read as 3.0, and the
    // caller's default 1.5 comes back instead.
    EXPECT_EQ(prefs.GetFloat("k", 1.5f), 1.5f);
    EXPECT_EQ(prefs.GetString("k", "none"), "none");

    prefs.SetFloat("k", 2.5f);  // replaces the int
    // The key now holds a float, so the int reading falls back to 7; the old 3 is gone rather than
    // kept beside the new value.
    EXPECT_EQ(prefs.GetInt("k", 7), 7);
    EXPECT_EQ(prefs.GetFloat("k", 1.5f), 2.5f);

    prefs.SetString("k", "");  // an empty string is still a value
    EXPECT_TRUE(prefs.HasKey("k"));
    EXPECT_EQ(prefs.GetFloat("k", 1.5f), 1.5f);
    EXPECT_EQ(prefs.GetString("k", "none"), "");

    prefs.SetInt("other", 1);
    prefs.DeleteKey("k");
    // Deleting a key that does not exist is allowed and leaves the others alone.
    prefs.DeleteKey("missing");
    EXPECT_FALSE(prefs.HasKey("k"));
    EXPECT_EQ(prefs.GetString("k", "none"), "none");
    EXPECT_TRUE(prefs.HasKey("other"));
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("other"));

    // Without a file, saving only reports success and the values stay in memory.
    prefs.SetInt("kept", 5);
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(prefs.GetInt("kept"), 5);
}

TEST_F(PreferencesTest, ValuesRoundTripExactlyThroughAReadableFile) {
    const std::string chinese = "你好，世界！存档一";
    const std::string embeddedJson = R"({"level":3,"name":"a \"quoted\" \\ name","list":[1,2]})"
                                     "\n\t";
    // The length is given explicitly because building from the literal alone would stop at the
    // embedded NUL and keep just "a".
    const std::string withNul("a\0b", 3);
    // Each value strains the text form in its own way: 0.1 and a third have no exact binary form,
    // negative zero has a sign that comparison ignores, the limits sit at the ends of the range,
    // and JSON has no number for infinity.
    const std::vector<float> floats = {0.1f,
                                       -0.0f,
                                       1.0f / 3.0f,
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::lowest(),
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity()};
    {
        Preferences prefs(file);
        prefs.SetString("chinese", chinese);
        prefs.SetString("json", embeddedJson);
        prefs.SetString("nul", withNul);
        prefs.SetString("名字", "键也可以是中文");
        prefs.SetInt("max", std::numeric_limits<std::int32_t>::max());
        prefs.SetInt("min", std::numeric_limits<std::int32_t>::min());
        prefs.SetInt("count", 3);
        for (std::size_t i = 0; i < floats.size(); ++i) prefs.SetFloat("f" + std::to_string(i), floats[i]);
        // NaN is kept out of the list because it does not equal itself, so the comparison loop
        // could not check it.
        prefs.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        // The store is saved explicitly before a second one opens the file; the values read below
        // can then come from nowhere but the disk.
        ASSERT_TRUE(prefs.Save());
    }

    Preferences loaded(file);
    EXPECT_EQ(loaded.GetString("chinese"), chinese);
    EXPECT_EQ(loaded.GetString("json"), embeddedJson);
    EXPECT_EQ(loaded.GetString("nul"), withNul);
    EXPECT_EQ(loaded.GetString("名字"), "键也可以是中文");
    EXPECT_EQ(loaded.GetInt("max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(loaded.GetInt("min"), std::numeric_limits<std::int32_t>::min());
    for (std::size_t i = 0; i < floats.size(); ++i) {
        // The default 42 is not among the listed values, so a key that went missing cannot pass
        // for a stored float.
        const float value = loaded.GetFloat("f" + std::to_string(i), 42.0f);
        EXPECT_EQ(value, floats[i]) << i;
        // 0.0 and -0.0 compare equal, so the sign bit is checked separately to catch a lost minus.
        EXPECT_EQ(std::signbit(value), std::signbit(floats[i])) << i;
    }
    EXPECT_TRUE(std::isnan(loaded.GetFloat("nan")));

    // A person can read the file: UTF-8 text as it is, each value tagged with its type.
    const std::string text = ReadFile(file);
    EXPECT_NE(text.find(chinese), std::string::npos);
    const auto root = nlohmann::json::parse(text);
    EXPECT_EQ(root["version"], 1);
    EXPECT_EQ(root["values"]["count"], nlohmann::json({{"int", 3}}));
    // The number is written as the short decimal that reads back to the same float. Widening 0.1f
    // to double first would have printed 0.10000000149011612.
    EXPECT_EQ(root["values"]["f0"]["float"].dump(), "0.1");
    EXPECT_EQ(root["values"]["json"]["string"], embeddedJson);
}

TEST_F(PreferencesTest, MissingFileStartsEmptyAndSaveCreatesTheFolder) {
    // Neither "a" nor "b" exists, so the save has to create more than one level.
    const fs::path nested = dir / "a" / "b" / "prefs.json";
    Log::Reset();
    Preferences prefs(nested);
    EXPECT_FALSE(prefs.HasKey("anything"));
    // A missing file is the normal first start and not damage, so loading it logs no error.
    EXPECT_EQ(Log::ErrorCount(), 0);
    prefs.SetInt("level", 12);
    ASSERT_TRUE(prefs.Save());
    // A second store reads the file afresh, so this checks the disk and not the values in memory.
    EXPECT_EQ(Preferences(nested).GetInt("level"), 12);
    // Only the file itself is left behind, no temporary.
    EXPECT_EQ(NamesStartingWith(nested.parent_path(), ""), std::vector<std::string>{"prefs.json"});
}

TEST_F(PreferencesTest, FailedSaveLogsAnErrorAndKeepsTheValues) {
    // Two ways to fail: the folder cannot be created (a file is in the way), and the final
    // rename cannot replace what is at the file's path (a folder that appeared after loading).
    WriteFile(dir / "blocker", "x");
    // "blocker" is a regular file, so no folder can be made beneath it and the save fails before
    // anything is written there.
    const fs::path underFile = dir / "blocker" / "sub" / "prefs.json";
    Preferences cannotCreate(underFile);

    // The order matters: this store is opened while its path is still free, and the folder is put
    // there afterwards, so it is the save that meets the obstacle and not the load.
    Preferences cannotReplace(file);
    fs::create_directories(file / "child");

    for (Preferences* prefs : {&cannotCreate, &cannotReplace}) {
        SCOPED_TRACE(prefs->File().string());
        prefs->SetString("name", "值");
        // The fixture does not reset the log, so errors are counted relative to this point.
        const int errorsBefore = Log::ErrorCount();
        EXPECT_FALSE(prefs->Save());
        EXPECT_EQ(Log::ErrorCount(), errorsBefore + 1);
        EXPECT_NE(Log::LastLines().back().find("preferences"), std::string::npos);
        // A failed save must not cost the user the value; it stays in memory for a later attempt.
        EXPECT_EQ(prefs->GetString("name"), "值");
    }
    // A save that fails at the rename has already written its temporary file and must remove it
    // again.
    EXPECT_TRUE(NamesStartingWith(dir, "prefs.json.tmp").empty());
}

TEST_F(PreferencesTest, ARunOfFailedSavesLogsOnceAndEndsWithTheFirstGoodSave) {
    Preferences prefs(file);
    prefs.SetInt("level", 1);
    ASSERT_TRUE(prefs.Save());

    // The rename cannot replace a folder: every save fails until it goes.
    fs::remove(file);
    fs::create_directories(file / "child");
    const int errorsBefore = Log::ErrorCount();
    // Levels 2 to 5 make four failed saves. The first one logs an error and the next three stay
    // silent, so a store that is saved often cannot flood the log.
    for (int level = 2; level <= 5; ++level) {
        prefs.SetInt("level", level);
        EXPECT_FALSE(prefs.Save());
        EXPECT_TRUE(prefs.LastSaveFailed());
    }
    EXPECT_EQ(Log::ErrorCount(), errorsBefore + 1);
    EXPECT_NE(Log::LastLines().back().find("preferences not saved"), std::string::npos) << Log::LastLines().back();

    // The obstacle is a folder with a child, so a plain remove would fail on it.
    fs::remove_all(file);
    EXPECT_TRUE(prefs.Save());
    EXPECT_FALSE(prefs.LastSaveFailed());
    // The recovery line counts the silent failures too. It is not an error itself, as the final
    // count of two errors shows.
    EXPECT_NE(Log::LastLines().back().find("after 4 failed saves"), std::string::npos) << Log::LastLines().back();
    // The file goes straight from 1 to 5: the values set during the failed saves were kept in
    // memory and the last one is written.
    EXPECT_EQ(Preferences(file).GetInt("level"), 5);

    // A new failure after a good save is news again.
    fs::remove(file);
    fs::create_directories(file / "child");
    EXPECT_FALSE(prefs.Save());
    // Two errors in total: one for the first run of failures and one for this new run, since the
    // good save between them ended the first.
    EXPECT_EQ(Log::ErrorCount(), errorsBefore + 2);
}

TEST_F(PreferencesTest, ACopiedKeyKeepsItsTypeAndValue) {
    Preferences prefs(file);
    prefs.SetInt("i", 5);
    prefs.SetFloat("f", 0.5f);
    prefs.SetString("s", "文");
    for (const char* key : {"i", "f", "s"}) EXPECT_TRUE(prefs.CopyKey(key, std::string(key) + ".copy"));
    // Copying a missing key returns false and does not create the destination, not even with an
    // empty value.
    EXPECT_FALSE(prefs.CopyKey("missing", "x"));
    EXPECT_FALSE(prefs.HasKey("x"));
    EXPECT_EQ(prefs.TypeOf("i.copy"), "int");
    EXPECT_EQ(prefs.TypeOf("f.copy"), "float");
    EXPECT_EQ(prefs.TypeOf("s.copy"), "string");
    // An empty type name means that there is no such key; a stored value gives "int", "float" or
    // "string".
    EXPECT_EQ(prefs.TypeOf("missing"), "");
    EXPECT_EQ(prefs.GetInt("i.copy"), 5);
    EXPECT_EQ(prefs.GetFloat("f.copy"), 0.5f);
    EXPECT_EQ(prefs.GetString("s.copy"), "文");
}

TEST_F(PreferencesTest, DamagedFileIsSetAsideAndTheStoreStartsEmpty) {
    // Besides broken syntax, the list covers valid JSON of the wrong shape: an unknown version, a
    // value without a type tag, one with two tags, and one with an unknown tag. Values out of
    // range count as damage too: 3000000000 exceeds the int32 maximum of 2147483647, and 1e39
    // exceeds the largest float, about 3.4e38.
    const std::vector<std::string> damaged = {
        "{\"version\":1,\"values\":{\"k\":{\"int\":3}}",  // cut short
        "",
        "not json at all",
        "[1, 2]",
        R"({"version":2,"values":{"k":{"int":3}}})",
        R"({"version":1})",
        R"({"version":1,"values":[]})",
        R"({"version":1,"values":{"k":3}})",
        R"({"version":1,"values":{"k":{"int":1,"float":2}}})",
        R"({"version":1,"values":{"k":{"int":1.5}}})",
        R"({"version":1,"values":{"k":{"int":3000000000}}})",
        R"({"version":1,"values":{"k":{"float":"fast"}}})",
        R"({"version":1,"values":{"k":{"float":1e39}}})",
        R"({"version":1,"values":{"k":{"string":5}}})",
        R"({"version":1,"values":{"k":{"bool":true}}})",
        "{\"version\":1,\"values\":{\"k\":{\"string\":\"\xff\xfe\"}}}",  // not UTF-8
    };
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE(damaged[i]);
        // Each case gets its own folder, so exactly one set-aside file may be found there whatever
        // the earlier cases left.
        const fs::path folder = dir / std::to_string(i);
        fs::create_directories(folder);
        const fs::path path = folder / "prefs.json";
        WriteFile(path, damaged[i]);

        const int errorsBefore = Log::ErrorCount();
        // Opening the store is enough to move the damaged file away; no save is needed.
        Preferences prefs(path);
        // Nothing is salvaged, even where the entry itself is well formed, as in the version 2
        // file.
        EXPECT_FALSE(prefs.HasKey("k"));
        EXPECT_EQ(Log::ErrorCount(), errorsBefore + 1);
        // The file is moved and not copied: its old path is free again, and the new one holds the
        // same bytes.
        EXPECT_FALSE(fs::exists(path));
        const auto setAside = NamesStartingWith(folder, "prefs.json.damaged-");
        ASSERT_EQ(setAside.size(), 1u);
        EXPECT_EQ(ReadFile(folder / setAside[0]), damaged[i]);
        // The one error line names both the file and where it went.
        const std::string line = Log::LastLines().back();
        EXPECT_NE(line.find(path.string()), std::string::npos) << line;
        EXPECT_NE(line.find((folder / setAside[0]).string()), std::string::npos) << line;
    }
}

TEST_F(PreferencesTest, LaterDamagedFilesNeverOverwriteEarlierOnes) {
    engine::Clock::Inject({2026, 12, 23, 10, 0, 0, 0});  // every set-aside name wants the same stamp
    const std::vector<std::string> contents = {"first {", "second [", "third ]"};
    for (const std::string& content : contents) {
        WriteFile(file, content);
        // Each round opens a store on a new damaged file at the same path, which pushes that file
        // aside under the fixed time.
        Preferences prefs(file);
        EXPECT_FALSE(fs::exists(file));
    }
    // The first file takes the plain stamp and later ones count up from 2. Sorting puts the plain
    // name first because it is a prefix of the others, so the order here is also the order in
    // which they were set aside.
    EXPECT_EQ(NamesStartingWith(dir, "prefs.json.damaged-"),
              (std::vector<std::string>{"prefs.json.damaged-20261223-100000", "prefs.json.damaged-20261223-100000-2",
                                        "prefs.json.damaged-20261223-100000-3"}));
    EXPECT_EQ(ReadFile(dir / "prefs.json.damaged-20261223-100000"), contents[0]);
    EXPECT_EQ(ReadFile(dir / "prefs.json.damaged-20261223-100000-2"), contents[1]);
    EXPECT_EQ(ReadFile(dir / "prefs.json.damaged-20261223-100000-3"), contents[2]);

    // The fresh store saves normally beside the set-aside files.
    Preferences prefs(file);
    prefs.SetInt("fresh", 1);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(Preferences(file).GetInt("fresh"), 1);
    EXPECT_EQ(ReadFile(dir / "prefs.json.damaged-20261223-100000"), contents[0]);
}

// The large value encodes the counter throughout, so a file mixing two saves would not match.
std::string Payload(int counter) {
    // With counter 7 the unit is 14 bytes of UTF-8, as each of the four Chinese characters takes
    // three.
    const std::string unit = "第" + std::to_string(counter) + "次保存;";
    // Whole units are appended until 256 KiB is reached. For counter 7 that is 18725 units, or
    // 262150 bytes, large enough that a kill can land in the middle of a write.
    std::string payload;
    while (payload.size() < 256 * 1024) payload += unit;
    return payload;
}

// The first callback writes until it is killed, the second looks at the raw file, and the third
// opens it through the store. A kill may lose the newest save, but the file must hold one complete
// save.
TEST_F(PreferencesTest, SurvivesAProcessKilledAtRandomPointsOfASaveLoop) {
    testsupport::KillWritersAtRandom(
        12,
        [&](int first) {
            Preferences prefs(file);
            // The loop has no end of its own: the writer leaves it by being killed or through the
            // exit below.
            for (int counter = first;; ++counter) {
                prefs.SetString("payload", Payload(counter));
                prefs.SetInt("counter", counter);
                prefs.SetFloat("half", static_cast<float>(counter) * 0.5f);
                // _exit ends the process at once, without running destructors or exit handlers
                // that belong to the test program it was started from.
                if (!prefs.Save()) ::_exit(3);
            }
        },
        [&]() -> int {
            // A kill before the first save has finished leaves no file at all, which is reported
            // apart from a torn one.
            if (!fs::exists(file)) return testsupport::kNoFileYet;
            // With exceptions turned off the parser returns a discarded value for broken text. The
            // file is read directly because opening a store on it would move a damaged file away
            // and hide the evidence.
            const auto root = nlohmann::json::parse(ReadFile(file), nullptr, false);
            if (root.is_discarded()) return testsupport::kTorn;
            return root["values"]["counter"]["int"].get<int>();
        },
        [&](int counter) {
            // The int and the large string agree, and loading reports nothing.
            const int errorsBefore = Log::ErrorCount();
            Preferences reloaded(file);
            // Loading a damaged file logs an error, so an unchanged count shows that the store
            // accepted the file as it was.
            EXPECT_EQ(Log::ErrorCount(), errorsBefore);
            EXPECT_EQ(reloaded.GetInt("counter", -1), counter);
            EXPECT_EQ(reloaded.GetString("payload"), Payload(counter));
            EXPECT_EQ(reloaded.GetFloat("half"), static_cast<float>(counter) * 0.5f);
            // Loading removed the killed child's temporary file.
            EXPECT_TRUE(NamesStartingWith(dir, "prefs.json.tmp").empty());
        });
    // Set-aside files would stay in the folder, so this single look at the end covers every store
    // opened above.
    EXPECT_TRUE(NamesStartingWith(dir, "prefs.json.damaged").empty());
}

TEST_F(PreferencesTest, FacadeUsesTheCurrentRuntimesStore) {
    {
        // The file is written and its store closed before the runtime exists, so the value must
        // come from loading and not from shared memory.
        Preferences seed(file);
        seed.SetInt("level", 4);
        ASSERT_TRUE(seed.Save());
    }
    engine::RuntimeConfig config;
    // The runtime is given just the folder; its store uses prefs.json inside it, which is the path
    // this fixture's file member names.
    config.dataDir = dir;
    engine::Runtime runtime(config);
    EXPECT_EQ(engine::Prefs::GetInt("level"), 4);  // loaded when the runtime started
    engine::Prefs::SetString("name", "小明");
    engine::Prefs::SetFloat("volume", 0.75f);
    engine::Prefs::DeleteKey("level");
    EXPECT_FALSE(engine::Prefs::HasKey("level"));
    EXPECT_EQ(engine::Prefs::GetFloat("volume"), 0.75f);
    ASSERT_TRUE(engine::Prefs::Save());

    // This store reads the file before DeleteAll below, so it sees the values that the facade
    // saved.
    Preferences saved(file);
    EXPECT_EQ(saved.GetString("name"), "小明");
    EXPECT_EQ(saved.GetFloat("volume"), 0.75f);
    EXPECT_FALSE(saved.HasKey("level"));
    // The deletion is checked through the facade alone, without a save, so it takes effect in
    // memory at once.
    engine::Prefs::DeleteAll();
    EXPECT_FALSE(engine::Prefs::HasKey("name"));
    EXPECT_EQ(engine::Prefs::GetString("name", "gone"), "gone");
}

}  // namespace
