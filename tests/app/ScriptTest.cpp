// The automation script: every action, skipped lines, stable ordering by frame, and
// malformed lines reported with their file and line.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "Script.h"

namespace {

namespace fs = std::filesystem;
using namespace boxpaint::app;

// Checks the script reader through its two entries, ParseScript on text held in memory and
// LoadScript on a real path. Either way the result holds a vector of actions or one ScriptError,
// and the tests take out the one they expect with get_if, stopping at ASSERT_NE because the lines
// after it dereference the pointer. The parsing tests come first and need no disk. The file tests
// then share a fixture that gives each a folder of its own. The file name passed here is a label
// that nothing opens; it comes back in the error.
ScriptResult ParseText(const std::string& text, const std::string& fileName = "run.jsonl") {
    std::istringstream in(text);
    return ParseScript(in, fileName);
}

// Meant for the text after a failed assertion, so it must work whichever alternative the result
// holds. With actions inside, get_if gives null and the placeholder is returned. The placeholder
// starts with no path, so a bad file that was accepted also fails a check on the start of this
// text.
std::string ErrorText(const ScriptResult& result) {
    const ScriptError* error = std::get_if<ScriptError>(&result);
    return error != nullptr ? error->Text() : std::string("(no error)");
}

// The expected action is complete, source included, so one comparison covers the frame, the line
// number and the payload.
struct ActionCase {
    std::string line;
    Action expected;  // on line 1
};

TEST(ScriptTest, EveryActionParses) {
    const std::vector<ActionCase> cases = {
        {R"({"at": 0, "swipe": "up"})", SwipeAction{{0, 1}, SwipeDirection::Up}},
        {R"({"at": 1, "swipe": "down"})", SwipeAction{{1, 1}, SwipeDirection::Down}},
        {R"({"at": 2, "swipe": "left"})", SwipeAction{{2, 1}, SwipeDirection::Left}},
        {R"({"swipe": "right", "at": 3})", SwipeAction{{3, 1}, SwipeDirection::Right}},
        {R"({"at": 4, "touch": [10, 20.5], "phase": "down"})",
         TouchAction{{4, 1}, {10.0f, 20.5f}, engine::TouchEvent::Down}},
        {R"({"phase": "move", "at": 5, "touch": [0.25, 693]})",
         TouchAction{{5, 1}, {0.25f, 693.0f}, engine::TouchEvent::Move}},
        {R"({"at": 6, "touch": [426, 0], "phase": "up"})", TouchAction{{6, 1}, {426.0f, 0.0f}, engine::TouchEvent::Up}},
        // Off the screen, as a drag may end, up to the bound.
        {R"({"at": 6, "touch": [-100000, 100000], "phase": "move"})",
         TouchAction{{6, 1}, {-100000.0f, 100000.0f}, engine::TouchEvent::Move}},
        {R"({"at": 7, "key": "Left"})", KeyAction{{7, 1}, "Left"}},
        {R"({"at": 7, "key": "W"})", KeyAction{{7, 1}, "W"}},
        {R"({"at": 7, "key": "Keypad Enter"})", KeyAction{{7, 1}, "Keypad Enter"}},
        {R"({"at": 7, "key": "Backspace"})", KeyAction{{7, 1}, "Backspace"}},
        {R"({"at": 8, "click": "UIGame/btnMenu"})", ClickAction{{8, 1}, "UIGame/btnMenu"}},
        {R"({"at": 8, "click": "UIGame/panel/btnOk"})", ClickAction{{8, 1}, "UIGame/panel/btnOk"}},
        {R"({"at": 9, "solve_face": true})", SolveFaceAction{{9, 1}}},
        {R"({"at": 10, "solve_level": true})", SolveLevelAction{{10, 1}}},
        {R"({"at": 11, "pause": true})", PauseAction{{11, 1}, true}},
        {R"({"at": 11, "pause": false})", PauseAction{{11, 1}, false}},
        {R"({"at": 12, "advance_clock": 0})", AdvanceClockAction{{12, 1}, 0.0}},
        {R"({"at": 12, "advance_clock": 86400})", AdvanceClockAction{{12, 1}, 86400.0}},
        {R"({"at": 12, "advance_clock": 1.5})", AdvanceClockAction{{12, 1}, 1.5}},
        {R"({"at": 12, "text": "PLAYER42"})", TextAction{{12, 1}, "PLAYER42"}},
        {R"({"at": 12, "text": "12.9"})", TextAction{{12, 1}, "12.9"}},
        {R"({"at": 12, "text": "jörð ID 名前 مرحبا"})", TextAction{{12, 1}, "jörð ID 名前 مرحبا"}},
        {R"({"at": 13, "screenshot": "shots/f.png"})", ScreenshotAction{{13, 1}, "shots/f.png"}},
        {R"({"at": 14, "dump": "f.json"})", DumpAction{{14, 1}, "f.json"}},
        {R"({"at": 15, "quit": true})", QuitAction{{15, 1}}},
        {R"({"at": 9223372036854775807, "quit": true})", QuitAction{{9223372036854775807LL, 1}}},
        {"  {\"at\":16,\"quit\":true}  \r", QuitAction{{16, 1}}},  // spaces and a CRLF ending
    };
    for (const ActionCase& c : cases) {
        // Adds the input line to any failure below, which would otherwise show only the position
        // in the loop body.
        SCOPED_TRACE(c.line);
        // The newline is added here, so the case that ends in \r reaches the parser with a full
        // CRLF ending.
        const ScriptResult result = ParseText(c.line + "\n");
        const auto* actions = std::get_if<std::vector<Action>>(&result);
        ASSERT_NE(actions, nullptr) << ErrorText(result);
        ASSERT_EQ(actions->size(), 1u);
        // The index says which kind of action came back. A wrong kind fails here with two readable
        // numbers, while the comparison below can only say true or false.
        EXPECT_EQ(actions->front().index(), c.expected.index());
        EXPECT_TRUE(actions->front() == c.expected);
    }
}

TEST(ScriptTest, SkippedLinesStillCountForLineNumbers) {
    const std::string text =
        "\xEF\xBB\xBF# a run of two swipes\n"
        "\n"
        "   \t\n"
        "// comment\n"
        "  # indented comment\r\n"
        "{\"at\": 3, \"swipe\": \"left\"}\r\n"
        "\n"
        "{\"at\": 4, \"swipe\": \"right\"}";  // no newline at the end
    const ScriptResult result = ParseText(text);
    const auto* actions = std::get_if<std::vector<Action>>(&result);
    ASSERT_NE(actions, nullptr) << ErrorText(result);
    ASSERT_EQ(actions->size(), 2u);
    EXPECT_EQ(SourceOf((*actions)[0]), (ActionSource{3, 6}));
    EXPECT_EQ(SourceOf((*actions)[1]), (ActionSource{4, 8}));

    // A script with nothing but comments and blank lines is valid and gives an empty list, not an
    // error.
    const ScriptResult empty = ParseText("# nothing to do\n\n");
    const auto* none = std::get_if<std::vector<Action>>(&empty);
    ASSERT_NE(none, nullptr) << ErrorText(empty);
    EXPECT_TRUE(none->empty());
}

TEST(ScriptTest, ActionsAreStablySortedByFrame) {
    // Frames 0 and 5 each occur three times with other frames between them, so a sort that does
    // not keep equal elements in order has room to show itself.
    const std::string text =
        "{\"at\": 5, \"key\": \"A\"}\n"     // line 1
        "{\"at\": 0, \"key\": \"W\"}\n"     // line 2
        "{\"at\": 5, \"key\": \"S\"}\n"     // line 3
        "{\"at\": 0, \"pause\": true}\n"    // line 4
        "{\"at\": 3, \"quit\": true}\n"     // line 5
        "{\"at\": 5, \"key\": \"D\"}\n"     // line 6
        "{\"at\": 0, \"pause\": false}\n";  // line 7
    const ScriptResult result = ParseText(text);
    const auto* actions = std::get_if<std::vector<Action>>(&result);
    ASSERT_NE(actions, nullptr) << ErrorText(result);
    std::vector<ActionSource> order;
    // Reduces each action to its frame and line, so that the order can be compared, and printed,
    // as plain pairs.
    for (const Action& action : *actions) order.push_back(SourceOf(action));
    const std::vector<ActionSource> expected = {{0, 2}, {0, 4}, {0, 7}, {3, 5}, {5, 1}, {5, 3}, {5, 6}};
    EXPECT_EQ(order, expected);
    // The pairs above cover the sources alone. These two checks show that the key travelled with
    // its source through the sort.
    EXPECT_TRUE((*actions)[4] == Action(KeyAction{{5, 1}, "A"}));
    EXPECT_TRUE((*actions)[6] == Action(KeyAction{{5, 6}, "D"}));
}

// The mention is looked for anywhere in the message, so wording around it may change without
// touching the table.
struct MalformedCase {
    std::string line;
    std::string mention;  // part of the message that shows the right fault was found
};

// Each bad line comes third, after a good line and a comment, so the reported line is 3.
TEST(ScriptTest, MalformedLinesReportFileLineAndFault) {
    const std::vector<MalformedCase> cases = {
        {R"({"at": 1, "swipe": "up")", "malformed JSON"},
        {R"(at 1 swipe up)", "malformed JSON"},
        {R"({"at": 1, "swipe": "up"} {"at": 2})", "malformed JSON"},
        {R"([1, "swipe"])", "object"},
        {R"("swipe")", "object"},
        {R"({"swipe": "up"})", "missing \"at\""},
        {R"({"at": -1, "swipe": "up"})", "\"at\" must not be negative"},
        {R"({"at": 1.5, "swipe": "up"})", "\"at\" must be an integer"},
        {R"({"at": 1.0, "swipe": "up"})", "\"at\" must be an integer"},
        {R"({"at": 1e3, "swipe": "up"})", "\"at\" must be an integer"},
        {R"({"at": "1", "swipe": "up"})", "\"at\" must be an integer"},
        {R"({"at": null, "swipe": "up"})", "\"at\" must be an integer"},
        {R"({"at": 18446744073709551615, "swipe": "up"})", "\"at\" is out of range"},
        {R"({"at": 1, "at": 2, "swipe": "up"})", "\"at\" appears twice"},
        {R"({"at": 1})", "no action"},
        {R"({"at": 1, "phase": "down"})", "no action"},
        {R"({"at": 1, "swipe": "up", "key": "A"})", "more than one action: \"swipe\" and \"key\""},
        {R"({"at": 1, "swipe": "up", "swipe": "down"})", "\"swipe\" appears twice"},
        {R"({"at": 1, "swipe": "up", "speed": 2})", "unknown member \"speed\""},
        {R"({"at": 1, "Swipe": "up"})", "unknown member \"Swipe\""},
        {R"({"at": 1, "swipe": "diagonal"})", "\"swipe\" must be up, down, left or right"},
        {R"({"at": 1, "swipe": "Up"})", "\"swipe\" must be up, down, left or right"},
        {R"({"at": 1, "swipe": 1})", "\"swipe\" must be a string"},
        {R"({"at": 1, "touch": [1], "phase": "down"})", "[x, y]"},
        {R"({"at": 1, "touch": [1, 2, 3], "phase": "down"})", "[x, y]"},
        {R"({"at": 1, "touch": {"x": 1, "y": 2}, "phase": "down"})", "[x, y]"},
        {R"({"at": 1, "touch": ["1", 2], "phase": "down"})", "\"touch\" x must be a number"},
        {R"({"at": 1, "touch": [1, null], "phase": "down"})", "\"touch\" y must be a number"},
        {R"({"at": 1, "touch": [1e39, 5], "phase": "down"})", "\"touch\" x must lie within -100000 and 100000"},
        {R"({"at": 1, "touch": [5, -100000.5], "phase": "down"})", "\"touch\" y must lie within -100000 and 100000"},
        {R"({"at": 1, "touch": [1e400, 5], "phase": "down"})", "number overflow"},  // JSON has no infinity
        {R"({"at": 1, "touch": [1, 2]})", "needs \"phase\""},
        {R"({"at": 1, "touch": [1, 2], "phase": "press"})", "\"phase\" must be down, move or up"},
        {R"({"at": 1, "touch": [1, 2], "phase": 0})", "\"phase\" must be a string"},
        {R"({"at": 1, "swipe": "up", "phase": "down"})", "\"phase\" belongs to \"touch\" only"},
        {R"({"at": 1, "key": ""})", "\"key\" must not be empty"},
        // Only the keys the program reads, spelled as the window reports them; the message lists them.
        {R"({"at": 1, "key": "F13"})",
         "unknown key \"F13\" (the keys are Left, Right, Up, Down, A, D, W, S, Return, Keypad Enter, Backspace)"},
        {R"({"at": 1, "key": "left"})", "unknown key \"left\""},
        {R"({"at": 1, "key": "F12"})", "unknown key \"F12\""},
        {R"({"at": 1, "key": "a"})", "unknown key \"a\""},
        {R"({"at": 1, "key": "   "})", "unknown key \"   \""},
        {R"({"at": 1, "key": "Left "})", "unknown key \"Left \""},
        {R"({"at": 1, "key": "Left-Shift"})", "unknown key \"Left-Shift\""},
        {R"({"at": 1, "key": 37})", "\"key\" must be a string"},
        {R"({"at": 1, "click": "btnMenu"})", "\"click\" must be SCREEN/OBJECT"},
        {R"({"at": 1, "click": "/btnMenu"})", "\"click\" must be SCREEN/OBJECT"},
        {R"({"at": 1, "click": "UIGame/"})", "\"click\" must be SCREEN/OBJECT"},
        {R"({"at": 1, "click": "UIGame//btnMenu"})", "\"click\" must be SCREEN/OBJECT"},
        {R"({"at": 1, "click": ""})", "\"click\" must not be empty"},
        {R"({"at": 1, "click": ["UIGame", "btnMenu"]})", "\"click\" must be a string"},
        {R"({"at": 1, "solve_face": false})", "\"solve_face\" must be true"},
        {R"({"at": 1, "solve_face": 1})", "\"solve_face\" must be true"},
        {R"({"at": 1, "solve_level": false})", "\"solve_level\" must be true"},
        {R"({"at": 1, "solve_level": "yes"})", "\"solve_level\" must be true"},
        {R"({"at": 1, "pause": "true"})", "\"pause\" must be true or false"},
        {R"({"at": 1, "pause": 1})", "\"pause\" must be true or false"},
        {R"({"at": 1, "advance_clock": -0.5})", "\"advance_clock\" must not be negative"},
        {R"({"at": 1, "advance_clock": "10"})", "\"advance_clock\" must be a number"},
        {R"({"at": 1, "advance_clock": true})", "\"advance_clock\" must be a number"},
        {R"({"at": 1, "text": ""})", "\"text\" must not be empty"},
        {R"({"at": 1, "text": 42})", "\"text\" must be a string"},
        {R"({"at": 1, "text": ["A", "B"]})", "\"text\" must be a string"},
        {R"({"at": 1, "text": "ID\n"})", "\"text\" must hold printable characters only"},
        {R"({"at": 1, "text": "a\tb"})", "\"text\" must hold printable characters only"},
        {R"({"at": 1, "text": "\u007f"})", "\"text\" must hold printable characters only"},
        {R"({"at": 1, "text": "A", "key": "Return"})", "more than one action: \"text\" and \"key\""},
        {R"({"at": 1, "screenshot": ""})", "\"screenshot\" must not be empty"},
        {R"({"at": 1, "screenshot": true})", "\"screenshot\" must be a string"},
        {R"({"at": 1, "dump": ""})", "\"dump\" must not be empty"},
        {R"({"at": 1, "dump": null})", "\"dump\" must be a string"},
        {R"({"at": 1, "quit": false})", "\"quit\" must be true"},
        {R"({"at": 1, "quit": null})", "\"quit\" must be true"},
    };
    for (const MalformedCase& c : cases) {
        SCOPED_TRACE(c.line);
        const ScriptResult result =
            ParseText("{\"at\": 0, \"swipe\": \"up\"}\n# then\n" + c.line + "\n" + "{\"at\": 2, \"quit\": 7}\n");
        const ScriptError* error = std::get_if<ScriptError>(&result);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->line, 3);
        EXPECT_EQ(error->file, "run.jsonl");
        EXPECT_NE(error->message.find(c.mention), std::string::npos) << error->message;
        // rfind with start position 0 can match only at the very beginning, so a result of 0 means
        // that the text starts with this prefix. The later tests use the same form.
        EXPECT_EQ(error->Text().rfind("run.jsonl:3: ", 0), 0u) << error->Text();
    }
}

// Gives each file test a folder under the system's temporary directory. The test's name and the
// process id are both in the folder's name, so tests running at the same time in separate
// processes do not meet.
class ScriptFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test info is null outside a running test; SetUp runs inside one, so the name can be
        // read here.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() /
              ("boxpaint-script-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        // The overload with an error code does not throw for a file system error, so a failed
        // clean-up does not fail the test. remove_all deletes a symbolic link itself and never
        // follows it, which matters for the link to /dev/zero.
        fs::remove_all(dir, ec);
    }
    // Binary mode keeps line endings and sizes exactly as given. The stream is a temporary, closed
    // at the end of its statement, so the text is on file before the path is returned. An existing
    // file of that name is replaced.
    fs::path Write(const std::string& name, const std::string& text) const {
        const fs::path file = dir / name;
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    fs::path dir;
};

TEST_F(ScriptFileTest, LoadsAFileAndNamesItInErrors) {
    // The quit stands first in the file but has the later frame, so the expected order below, {1,
    // 2} before {2, 1}, shows that loading sorts just as parsing does.
    const fs::path good = Write("good.jsonl", "{\"at\": 2, \"quit\": true}\n{\"at\": 1, \"solve_level\": true}\n");
    const ScriptResult loaded = LoadScript(good);
    const auto* actions = std::get_if<std::vector<Action>>(&loaded);
    ASSERT_NE(actions, nullptr) << ErrorText(loaded);
    ASSERT_EQ(actions->size(), 2u);
    EXPECT_TRUE((*actions)[0] == Action(SolveLevelAction{{1, 2}}));
    EXPECT_TRUE((*actions)[1] == Action(QuitAction{{2, 1}}));

    const fs::path bad = Write("bad.jsonl", "\n{\"at\": 1, \"swipe\": \"sideways\"}\n");
    EXPECT_EQ(ErrorText(LoadScript(bad)).rfind(bad.string() + ":2: ", 0), 0u) << ErrorText(LoadScript(bad));
}

TEST_F(ScriptFileTest, MissingFileOrFolderIsAnErrorNamingIt) {
    // The second path is the fixture's own folder: it exists, so a check for existence alone would
    // let it through.
    for (const fs::path& path : {dir / "absent.jsonl", dir}) {
        SCOPED_TRACE(path.string());
        const ScriptResult result = LoadScript(path);
        const ScriptError* error = std::get_if<ScriptError>(&result);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->file, path.string());
        // The colon follows the path directly, with no line number between, because the fault
        // belongs to the file as a whole.
        EXPECT_EQ(error->Text().rfind(path.string() + ": ", 0), 0u) << error->Text();
    }
}

// Devices, pipes and oversized files are refused unread: the loader must come back at once,
// not wait for a pipe's writer or read an endless device.
TEST_F(ScriptFileTest, OnlyRegularFilesUpToTheLimitAreRead) {
    const fs::path fifo = dir / "pipe.jsonl";
    // An assertion that stops the test, because without the pipe its case below would meet a
    // missing path and not a pipe.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path link = dir / "zero.jsonl";
    // The link sits in an ordinary folder under an ordinary name, so it is refused only if the
    // loader judges what the link leads to.
    fs::create_symlink("/dev/zero", link);
    const fs::path large = Write("large.jsonl", "");
    // One byte past the limit, the smallest size that must be refused.
    fs::resize_file(large, kMaxScriptBytes + 1);  // sparse: no need to write 16 MiB

    const std::vector<std::pair<fs::path, std::string>> cases = {
        {"/dev/zero", "is not a regular file"},
        {fifo, "is not a regular file"},
        {link, "is not a regular file"},
        {large, "is larger than 16 MiB"},
    };
    for (const auto& [path, mention] : cases) {
        SCOPED_TRACE(path.string());
        const ScriptResult result = LoadScript(path);
        const ScriptError* error = std::get_if<ScriptError>(&result);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->line, 0);
        EXPECT_EQ(error->Text().rfind(path.string() + ": ", 0), 0u) << error->Text();
        EXPECT_NE(error->message.find(mention), std::string::npos) << error->message;
    }

    // A file of exactly the limit is read: one comment line padded to the size.
    const fs::path limit = Write("limit.jsonl", "#" + std::string(kMaxScriptBytes - 1, ' '));
    // One # and kMaxScriptBytes - 1 spaces make exactly kMaxScriptBytes, so the limit itself is
    // allowed. As the text is a comment, success shows as an empty list.
    const ScriptResult atLimit = LoadScript(limit);
    const auto* actions = std::get_if<std::vector<Action>>(&atLimit);
    ASSERT_NE(actions, nullptr) << ErrorText(atLimit);
    EXPECT_TRUE(actions->empty());
}

// A dump or screenshot names a file in a folder that exists, as --dump-state must; the first
// line at fault is reported, whatever the frames, and no folder is made.
TEST_F(ScriptFileTest, DumpsAndScreenshotsGoOnlyIntoFoldersThatExist) {
    const std::string here = dir.string();
    const std::string missing = (dir / "nowhere").string();
    // An empty regular file, so that a path such as file/d.json below has a parent that exists but
    // is no folder.
    Write("file", "");
    struct Case {
        std::string text;
        int line;  // 0: accepted
        std::string mention;
    };
    const std::vector<Case> cases = {
        {"{\"at\": 1, \"dump\": \"" + here + "/d.json\"}\n{\"at\": 2, \"screenshot\": \"s.png\"}\n", 0, ""},
        {"{\"at\": 1, \"quit\": true}\n{\"at\": 9, \"dump\": \"" + missing + "/d.json\"}\n", 2,
         "\"dump\": the folder '" + missing + "' does not exist"},
        {"{\"at\": 9, \"screenshot\": \"" + missing + "/s.png\"}\n{\"at\": 1, \"dump\": \"" + missing + "/d.json\"}\n",
         1, "\"screenshot\": the folder"},
        {"{\"at\": 1, \"dump\": \"" + here + "/file/d.json\"}\n", 1, "is not a folder"},
        {"{\"at\": 1, \"dump\": \"" + here + "\"}\n", 1, "is a folder, not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case writes over the same run.jsonl, and opening it for writing empties it first,
        // so nothing of the case before remains.
        const ScriptResult result = LoadScript(Write("run.jsonl", c.text));
        if (c.line == 0) {
            EXPECT_TRUE(std::holds_alternative<std::vector<Action>>(result)) << ErrorText(result);
            continue;
        }
        const ScriptError* error = std::get_if<ScriptError>(&result);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->line, c.line);
        EXPECT_NE(error->message.find(c.mention), std::string::npos) << error->message;
    }
    // Checked after the loop, when three of the paths in the cases have named this folder.
    EXPECT_FALSE(fs::exists(dir / "nowhere"));
}

}  // namespace
