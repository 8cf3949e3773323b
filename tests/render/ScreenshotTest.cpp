// Screenshots: the "screenshot" action and --screenshot write the frame drawn last as a
// PNG (kept among the build's artefacts); headless runs have no frame and say so.

#include <sys/wait.h>

#include <cstdio>
#include <fstream>

#include "RenderTestSupport.h"
#include "engine/Automation.h"
#include "support/ProgramRun.h"

namespace {

using namespace rendertest;
namespace fs = std::filesystem;

using RunResult = testsupport::ProgramRun;

RunResult RunBoxpaint(const std::string& args) { return testsupport::RunProgram(BOXPAINT_BINARY, args); }

// Each test gets its own folder, named after the running test, and log echo to stderr is off for
// as long as the fixture lives.
class ScreenshotTest : public ::testing::Test {
protected:
    ScreenshotTest() {
        engine::Log::SetEchoToStderr(false);
        dir = fs::temp_directory_path() /
              ("boxpaint-shot-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was killed never reaches the destructor, so its files may still lie here; a
        // stale end.png would fail the headless test, which checks that the file is absent.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~ScreenshotTest() override {
        fs::remove_all(dir);
        engine::Log::SetEchoToStderr(true);
    }
    // Holds the data folder, the script and the headless outputs. Pictures meant to be kept go to
    // ArtefactDir() instead, as this folder goes with the test.
    fs::path dir;
};

TEST_F(ScreenshotTest, TheActionAndTheApplicationWriteTheFrameDrawnLast) {
    engine::ApplicationConfig config;
    config.windowWidth = 120;
    config.windowHeight = 200;
    config.vsync = false;
    // Four frames are numbered 0 to 3, so the callback's frame 3 is the last one drawn.
    config.frameLimit = 4;
    engine::Application app(config);
    ASSERT_TRUE(app.HasWindow());
    const engine::Color background{0.0f, 0.0f, 1.0f, 1.0f};
    AddCamera({0, 0, -5}, background);
    engine::MeshRenderer* cube = AddMesh("Cube", {0, 0, 0}, SolidMaterial({1, 0, 0, 1}));
    const fs::path early = ArtefactDir() / "action-frame1.png", last = ArtefactDir() / "application-last.png";
    // Artefacts outlive a run, so without this an old picture could be loaded and hide a failed
    // write.
    fs::remove(early);
    fs::remove(last);
    // Starts as true so that the check below also fails if the callback never runs for frame 0.
    bool before = true;
    // The callback runs before its frame is drawn: at frame 0 there is nothing to save, and at
    // frame 2 the action saves frame 1, with the cube still in the middle.
    app.Run([&](std::int64_t frame) {
        if (frame == 0) before = engine::automation::RunAction("screenshot", {{"screenshot", early.string()}});
        if (frame == 2) {
            EXPECT_TRUE(engine::automation::RunAction("screenshot", {{"screenshot", early.string()}}));
        }
        if (frame == 3) cube->GetTransform().SetPosition({10, 0, 0});  // out of view in the last frame
    });
    EXPECT_FALSE(before);  // nothing drawn yet before the first frame
    ASSERT_TRUE(app.SaveScreenshot(last.string()));

    const auto mid = engine::Texture::LoadPng(early.string());
    const auto end = engine::Texture::LoadPng(last.string());
    ASSERT_TRUE(mid && end);
    EXPECT_EQ(end->Width(), 120);
    EXPECT_EQ(end->Height(), 200);
    // (60, 100) is the centre of the 120x200 frame: the cube covers it in the early picture, and
    // only background is left once the cube has moved.
    EXPECT_TRUE(ColorNear(PixelAt(*mid, 60, 100), {1, 0, 0, 1}));
    EXPECT_TRUE(ColorNear(PixelAt(*end, 60, 100), background));
}

TEST_F(ScreenshotTest, TheBinaryDrawsASceneFileAndWritesItsLastFrame) {
    const fs::path shot = ArtefactDir() / "boxpaint-render-cube.png";
    fs::remove(shot);
    const RunResult r = RunBoxpaint("--window 120x200 --frames 5 --assets " + std::string(BOXPAINT_TEST_DATA) +
                                    "/render --scene Scenes/RenderCube --data-dir " + (dir / "data").string() +
                                    " --screenshot " + shot.string());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("screenshot: wrote"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    const auto frame = engine::Texture::LoadPng(shot.string());
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->Width(), 120);
    ASSERT_EQ(frame->Height(), 200);
    // The red cube in the middle, the grey background, and the green badge of the
    // interface camera's canvas 20 pixels below the top.
    EXPECT_TRUE(ColorNear(PixelAt(*frame, 60, 100), {1, 0, 0, 1}));
    EXPECT_TRUE(ColorNear(PixelAt(*frame, 5, 5), {0.1f, 0.1f, 0.1f, 1}));
    // Rows count from the bottom, so 20 pixels below the top is y = 180, while y = 195 lies above
    // the badge and shows background.
    EXPECT_TRUE(ColorNear(PixelAt(*frame, 60, 180), {0, 1, 0, 1}));
    EXPECT_TRUE(ColorNear(PixelAt(*frame, 60, 195), {0.1f, 0.1f, 0.1f, 1}));
}

TEST_F(ScreenshotTest, HeadlessRunsSayThatNoFrameExists) {
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the program starts.
    std::ofstream(dir / "run.jsonl") << "{\"at\": 1, \"screenshot\": \"" << (dir / "mid.png").string() << "\"}\n";
    const RunResult r = RunBoxpaint("--headless --frames 3 --data-dir " + (dir / "data").string() + " --script " +
                                    (dir / "run.jsonl").string() + " --screenshot " + (dir / "end.png").string());
    // A screenshot without a frame is only a warning: the run still ends with status 0.
    ASSERT_EQ(r.status, 0) << r.output;
    std::size_t warnings = 0;
    for (std::size_t at = r.output.find("screenshot: no frame exists"); at != std::string::npos;
         at = r.output.find("screenshot: no frame exists", at + 1))
        ++warnings;
    // One warning comes from the script's action at frame 1, the other from --screenshot at the
    // end.
    EXPECT_EQ(warnings, 2u) << r.output;
    EXPECT_FALSE(fs::exists(dir / "mid.png"));
    EXPECT_FALSE(fs::exists(dir / "end.png"));
}

}  // namespace
