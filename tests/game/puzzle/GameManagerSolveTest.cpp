// The puzzle's automation: swipes sent as touches move the slider the way the solver's face
// terms mean on every face, "solve_face" finishes exactly the face shown, "solve_level" plays
// a level of the pack to its win, and the "level" dump member follows the play.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoxTestSupport.h"
#include "engine/Automation.h"
#include "engine/Time.h"
#include "puzzle/PuzzleAutomation.h"
#include "puzzle/TouchControl55.h"
#include "puzzle/TouchTool55.h"

namespace {

using puzzletest::Item;
using puzzletest::LevelText;

// Steps the level controller every frame, as the scene root does.
class LoopDriver : public engine::Behaviour {
public:
    void Update() override {
        if (App::GameManager) App::GameManager->Update(engine::Time::DeltaTime());
    }
};

class Solve : public puzzletest::PuzzleTest {
protected:
    Solve() {
        RegisterPuzzleCore();
        engine::World& world = runtime->GetWorld();
        world.BeginBuild();
        engine::GameObject* input = engine::GameObject::Create("Touch");
        input->AddComponent<TouchTool55>();
        input->AddComponent<TouchControl55>();
        input->AddComponent<LoopDriver>();
        world.EndBuild();
        Step();
    }
    ~Solve() override {
        engine::automation::ClearActionHandler("solve_face");
        engine::automation::ClearActionHandler("solve_level");
        engine::automation::ClearDumpProvider("level");
    }
    // Plays until `done` or the solver gives up; generous for the pack's largest levels.
    template <class Fn>
    bool PlayUntil(Fn done) {
        return StepUntil([&] { return done() || !puzzle::Solver()->Busy(); }, 60 * 300) && done();
    }
};

TEST_F(Solve, SwipesSentAsTouchesMoveTheSliderTheWayTheSolverMeansOnEveryFace) {
    // A 3 x 3 x 3 box with a slider in the middle of every face.
    PutLevel(0, LevelText(3, 3, 3, {{1, 1, 4}, {1, 4, 4}, {1, 1, 1}, {1, 4, 1}}));
    const std::vector<levels::Swipe> swipes = {levels::Swipe::up, levels::Swipe::left, levels::Swipe::down,
                                               levels::Swipe::right};
    for (int face = 0; face < 4; ++face) {
        SCOPED_TRACE("face " + std::to_string(face));
        house->recycleAll();
        record.smallLevel.clear();
        for (int f = 0; f <= face; ++f) record.smallLevel.push_back(f);
        Play(0);
        ASSERT_NE(gm->HuaKuai, nullptr);
        ASSERT_EQ(static_cast<int>(gm->HuaKuai->dir), face);
        const auto board = puzzle::LiveFaceBoard(*gm, gm->showingDir);
        ASSERT_TRUE(board);
        const levels::Cell origin = puzzle::FaceOrigin(*gm, gm->showingDir);
        for (levels::Swipe swipe : swipes) {
            HuaKuai55* slider = gm->HuaKuai;
            ASSERT_NE(slider, nullptr) << "before " << levels::SwipeName(swipe) << " showing "
                                       << static_cast<int>(gm->showingDir) << " win " << gm->isWin << " hasPaint "
                                       << gm->hasPaint;
            const levels::Cell from{static_cast<int>(slider->P.x) - origin.x, static_cast<int>(slider->P.y) - origin.y};
            const levels::Cell to = board->Slide(from, swipe);
            ASSERT_NE(to, from);  // every swipe of the list moves
            puzzle::Solver()->SendSwipe(swipe);
            StepUntil([&] { return !puzzle::Solver()->Sending() && !slider->isMove; });
            Step(3);
            EXPECT_EQ(slider->P, glm::vec2(to.x + origin.x, to.y + origin.y)) << levels::SwipeName(swipe);
        }
    }
}

TEST_F(Solve, SolveFaceFinishesTheFaceShownAndStops) {
    // Front 3 x 2 with a crate, so that the way round takes more than one swipe.
    PutLevel(0, LevelText(3, 2, 2, {{1, 0, 2}, {2, 1, 2}, {1, 3, 2}, {1, 0, 0}, {1, 3, 0}}));
    Play(0);
    ASSERT_TRUE(engine::automation::RunAction("solve_face", {{"solve_face", true}}));
    ASSERT_TRUE(PlayUntil([&] { return gm->showingDir == dirEunm::right; }));
    EXPECT_EQ(PaintedOn(dirEunm::font), 5);
    EXPECT_TRUE(StepUntil([&] { return !puzzle::Solver()->Busy(); }));
    Step(120);
    EXPECT_EQ(gm->showingDir, dirEunm::right);
    EXPECT_FALSE(gm->isWin);
    EXPECT_EQ(PaintedOn(dirEunm::right), 1);  // the new slider's start tile only
}

TEST_F(Solve, AFaceThatCannotBeFinishedIsRefused) {
    // Crates in the front's lower corners: the tile between them is reached only by a swipe
    // down from the top middle, where the slider starts. (A face that cannot be finished from
    // its start is not loaded at all.) A first swipe right leaves that tile for good.
    PutLevel(0, LevelText(3, 2, 1, {{1, 1, 3}, {2, 0, 2}, {2, 2, 2}}));
    Play(0);
    HuaKuai55* slider = gm->HuaKuai;
    ASSERT_NE(slider, nullptr);
    puzzle::Solver()->SendSwipe(levels::Swipe::right);
    StepUntil([&] { return !puzzle::Solver()->Sending() && !slider->isMove; });
    Step(3);
    ASSERT_EQ(slider->P, glm::vec2(2, 3));
    ClearLog();
    EXPECT_FALSE(engine::automation::RunAction("solve_face", {{"solve_face", true}}));
    EXPECT_GE(LinesContaining("cannot be finished"), 1);
    EXPECT_FALSE(puzzle::Solver()->Busy());
}

TEST_F(Solve, SolveLevelPlaysALevelOfThePackToItsWinPlanningEachFaceOnce) {
    for (int level : {0, 57, 200}) {
        SCOPED_TRACE("level " + std::to_string(level));
        house->recycleAll();
        record = GameData();
        Play(level);
        ClearLog();
        ASSERT_TRUE(engine::automation::RunAction("solve_level", {{"solve_level", true}}));
        ASSERT_TRUE(PlayUntil([&] { return gm->isWin; }));
        EXPECT_EQ(record.level, level + 1);
        for (int face = 0; face < 4; ++face) {
            if (gm->mianOf(static_cast<dirEunm>(face)).huaKuaiP) {
                EXPECT_EQ(LinesContaining("solve: face " + std::to_string(face) + " in "), 1) << "face " << face;
            }
        }
        const nlohmann::json dump = engine::automation::DumpMember("level", nullptr);
        EXPECT_EQ(dump["level"], level + 1);
        EXPECT_EQ(dump["isWin"], true);
        EXPECT_EQ(dump["frame"], engine::Time::FrameCount());
        for (const char* key : {"showingDir", "hasPaint", "interval", "isPlayAnction", "time"})
            EXPECT_TRUE(dump.contains(key)) << key;
    }
}

}  // namespace
