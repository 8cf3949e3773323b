#pragma once
// A fixture for tests that play the real executable headless on an automation script: a
// temporary folder of its own (removed afterwards), a stored record for the start, the script
// written as run.jsonl and played, and readers of the state dumps the script asked for.

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/LevelOneTaps.h"
#include "support/ProgramRun.h"

namespace testsupport {

class ScriptedRun : public ::testing::Test {
protected:
    using json = nlohmann::json;

    // The folder is `boxpaint-<name>-<pid>-<test>` in the temporary directory (the process id
    // keeps two builds' runs of the same test apart); the game's data folder inside it is made
    // by the game, or by StoreRecord.
    explicit ScriptedRun(const std::string& name)
        : dir(std::filesystem::temp_directory_path() /
              ("boxpaint-" + name + "-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~ScriptedRun() override { std::filesystem::remove_all(dir); }

    std::string Path(const std::string& name) const { return (dir / name).string(); }

    // A stored record for the next start, as the game keeps it in data/prefs.json; `values`
    // holds further stored values beside it.
    void StoreRecord(const json& record, json values = json::object()) const {
        values["LocalData"] = {{"string", record.dump()}};
        std::filesystem::create_directories(dir / "data");
        std::ofstream(dir / "data" / "prefs.json") << json{{"values", values}, {"version", 1}}.dump(2);
    }

    // Writes the script in frame order (lines of one frame keep their order, so taps from
    // several builders can be mixed) and plays it: `boxpaint --headless <options>` on this
    // folder's data, with `environment` (assignments ending in a space) before the command.
    ProgramRun Play(std::vector<std::string> script, const std::string& options,
                    const std::string& environment = "") const {
        std::stable_sort(script.begin(), script.end(), [](const std::string& a, const std::string& b) {
            return json::parse(a)["at"].get<int>() < json::parse(b)["at"].get<int>();
        });
        {
            std::ofstream out(dir / "run.jsonl");
            for (const std::string& line : script) out << line << "\n";
        }
        return RunProgram(environment + BOXPAINT_BINARY,
                          "--headless " + options + " --data-dir " + Path("data") + " --script " + Path("run.jsonl"));
    }

    // Script lines: a state dump into `name` in this folder, a click on SCREEN/OBJECT.
    std::string Dump(int frame, const std::string& name) const { return DumpLine(frame, Path(name)); }
    static std::string Click(int frame, const std::string& target) { return ClickLine(frame, target); }

    json Read(const std::string& name) const {
        std::ifstream in(dir / name);
        return json::parse(in);
    }
    std::string Text(const std::string& name) const {
        std::ifstream in(dir / name);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The screens a dump shows on `layer`, and whether `screen` is among them.
    static std::vector<std::string> Visible(const json& dump, const std::string& layer) {
        return dump["screens"]["visible"][layer].get<std::vector<std::string>>();
    }
    static bool Visible(const json& dump, const std::string& layer, const std::string& screen) {
        const std::vector<std::string> names = Visible(dump, layer);
        return std::find(names.begin(), names.end(), screen) != names.end();
    }
    // How often `what` stands in `text`.
    static int Count(const std::string& text, const std::string& what) {
        int n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }
    // How often the dump's ad calls hold `call` at `position`.
    static int AdCalls(const json& dump, const std::string& call, int position) {
        int n = 0;
        for (const json& entry : dump["ads"])
            if (entry["call"] == call && entry["position"] == position) ++n;
        return n;
    }

    std::filesystem::path dir;
};

}  // namespace testsupport
