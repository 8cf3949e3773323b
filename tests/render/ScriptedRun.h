#pragma once
// A run of the real program in a window under a script of automation actions: a screenshot and
// a state dump at the recorded frames, read back as frames that a test picks by their state.
// The runs step by a fixed 1/60 s a frame (--fps 60), so a slow machine sees the same frames.

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "RenderTestSupport.h"
#include "engine/Texture.h"
#include "support/ProgramRun.h"

namespace rendertest {

// `Frame` is an aggregate whose first members are `int at`, `nlohmann::json state` and
// `std::shared_ptr<engine::Texture> picture`; a test adds its own readings of the state.
template <typename Frame>
class ScriptedRun {
public:
    // `name` names the temporary folder (with the test's name and the process id, so that runs
    // of other build trees at the same time stay apart) and the kept pictures (`name-*.png`);
    // `options` are the program's options besides the window, the data folder and the script.
    ScriptedRun(const std::string& name, std::string options, int width, int height)
        : dir(std::filesystem::temp_directory_path() /
              ("boxpaint-" + name + "-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
               "-" + std::to_string(getpid()))),
          m_name(name),
          m_options(std::move(options)),
          m_width(width),
          m_height(height) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "data");
    }
    ~ScriptedRun() { std::filesystem::remove_all(dir); }
    ScriptedRun(const ScriptedRun&) = delete;
    ScriptedRun& operator=(const ScriptedRun&) = delete;

    void Action(int at, const std::string& member, const nlohmann::json& value) {
        script.push_back(nlohmann::json{{"at", at}, {member, value}}.dump());
    }
    // A screenshot and a state dump at every `step`-th frame from `from` to `to`.
    void Record(int from, int to, int step = 1) {
        for (int at = from; at <= to; at += step) {
            Action(at, "screenshot", Path(at, ".png"));
            Action(at, "dump", Path(at, ".json"));
            recorded.push_back(at);
        }
    }
    // Runs the program with the script, quitting one frame after the last action, and reads
    // the recorded frames back (the program orders the actions by frame itself).
    void Play() {
        int last = 0;
        for (const std::string& line : script) last = std::max(last, nlohmann::json::parse(line).at("at").get<int>());
        Action(last + 1, "quit", true);
        std::ofstream out(dir / "run.jsonl");
        for (const std::string& line : script) out << line << "\n";
        out.close();
        const auto run = testsupport::RunProgram(
            BOXPAINT_BINARY, m_options + " --fps 60 --window " + std::to_string(m_width) + "x" +
                                 std::to_string(m_height) + " --data-dir " + (dir / "data").string() + " --script " +
                                 (dir / "run.jsonl").string() + arguments);
        ASSERT_EQ(run.status, 0) << run.output;
        output = run.output;
        for (int at : recorded) {
            std::ifstream in(Path(at, ".json"));
            ASSERT_TRUE(in) << "no state dump at frame " << at << "\n" << output;
            Frame frame{at, nlohmann::json::parse(in), engine::Texture::LoadPng(Path(at, ".png"))};
            ASSERT_TRUE(frame.picture) << "no screenshot at frame " << at << "\n" << output;
            ASSERT_EQ(frame.picture->Width(), m_width);
            ASSERT_EQ(frame.picture->Height(), m_height);
            frames.push_back(std::move(frame));
        }
    }
    // Keeps a frame's picture among the build's artefacts as `<name>-<picture>.png`.
    void Keep(const Frame& frame, const std::string& picture) const {
        EXPECT_TRUE(frame.picture->SavePng((ArtefactDir() / (m_name + "-" + picture + ".png")).string()));
    }
    std::string Path(int at, const std::string& extension) const {
        return (dir / ("f" + std::to_string(at) + extension)).string();
    }

    std::filesystem::path dir;
    std::string arguments;  // more options for the run, each after a space
    std::vector<std::string> script;
    std::vector<int> recorded;
    std::vector<Frame> frames;
    std::string output;  // what the last run printed

private:
    std::string m_name, m_options;
    int m_width, m_height;
};

}  // namespace rendertest
