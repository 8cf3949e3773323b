// The slider: it grows and paints its start tile, slides cell by cell (one 0.02 s step each)
// until a wall, an obstacle or the face's border stops it, painting every tile it enters,
// offers the skip after five moves that painted nothing, and starts afresh when reused.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BoxTestSupport.h"
#include "engine/Ease.h"

namespace {

using puzzletest::Item;
using puzzletest::LevelText;

constexpr glm::vec2 kRight{1, 0};
constexpr glm::vec2 kLeft{-1, 0};
constexpr glm::vec2 kUp{0, 1};
constexpr glm::vec2 kDown{0, -1};

class Slider : public puzzletest::PuzzleTest {
protected:
    // The slider stands on the tile of cell (x, y).
    void ExpectLanded(const HuaKuai55& slider, int x, int y) const {
        const glm::vec3 at = slider.GetTransform().LocalPosition();
        const glm::vec3 tile = house->planAt(x, y)->GetTransform().LocalPosition();
        EXPECT_NEAR(at.x, tile.x, 1e-4f);
        EXPECT_NEAR(at.y, tile.y, 1e-4f);
        EXPECT_NEAR(at.z, tile.z, 1e-4f);
    }
};

TEST_F(Slider, ASwipeSlidesToTheBorderPaintingEveryTileEnteredOneStepAtATime) {
    // A front face 5 wide and 2 high, the slider at its left edge.
    PutLevel(0, LevelText(5, 2, 1, {{1, 0, 2}}));
    Play(0);
    ASSERT_NE(gm->HuaKuai, nullptr);
    EXPECT_TRUE(house->planAt(0, 2)->hasBePaint);
    EXPECT_EQ(gm->hasPaint, 1);
    const int slides = Played("slide1");

    HuaKuai55* slider = gm->HuaKuai;
    slider->HuaKuaiMove(kRight, true);
    // A step takes 0.02 s: one frame of 1/60 s does not reach the next tile, two do.
    Step();
    EXPECT_FALSE(house->planAt(1, 2)->hasBePaint);
    Step();
    EXPECT_TRUE(house->planAt(1, 2)->hasBePaint);
    int frames = 2;
    int before = gm->hasPaint;
    while (slider->isMove && frames < 100) {
        Step();
        ++frames;
        EXPECT_LE(gm->hasPaint - before, 1) << "more than one cell in a frame";
        before = gm->hasPaint;
    }
    EXPECT_FALSE(slider->isMove);
    EXPECT_EQ(slider->P, glm::vec2(4, 2));
    EXPECT_EQ(gm->hasPaint, 5);
    for (int x = 0; x < 5; ++x) EXPECT_TRUE(house->planAt(x, 2)->hasBePaint) << x;
    for (int x = 0; x < 5; ++x) EXPECT_FALSE(house->planAt(x, 3)->hasBePaint) << x;
    EXPECT_EQ(Played("slide1"), slides + 1);
    EXPECT_EQ(slider->noPaint, 0);
    ExpectLanded(*slider, 4, 2);
    // The bounce brings the block back to its natural scale.
    Step(20);
    EXPECT_EQ(slider->GetTransform().LocalScale(), glm::vec3(1));
}

class SliderPace : public Slider, public ::testing::WithParamInterface<double> {};

TEST_P(SliderPace, TheStepChainKeepsAnEvenPaceAtAnyFrameRate) {
    // Each step starts where the previous one's time ran out, so after t seconds of a slide
    // the block stands exactly t / 0.02 cells along (eased within the cell), and a tile is
    // painted in the frame its cell is reached, in the order of the slide.
    const double fps = GetParam();
    PutLevel(0, LevelText(7, 2, 1, {{1, 0, 2}}));
    Play(0);
    HuaKuai55* slider = gm->HuaKuai;
    ASSERT_NE(slider, nullptr);
    const float cellWidth =
        house->planAt(1, 2)->GetTransform().LocalPosition().x - house->planAt(0, 2)->GetTransform().LocalPosition().x;
    ASSERT_GT(cellWidth, 0.0f);
    const int painted = gm->hasPaint;
    slider->HuaKuaiMove(kRight, true);
    const double dt = 1.0 / fps;
    for (int frame = 1; slider->isMove && frame < 200; ++frame) {
        runtime->Step(dt);
        const double cells = frame * dt / HuaKuai55::kStepTime;
        const int whole = std::min(static_cast<int>(cells), 6);
        const double fraction = whole == 6 ? 0.0 : cells - whole;
        const float x0 = house->planAt(whole, 2)->GetTransform().LocalPosition().x;
        const float expected = x0 + cellWidth * engine::Evaluate(engine::Ease::OutQuad, static_cast<float>(fraction));
        EXPECT_NEAR(slider->GetTransform().LocalPosition().x, expected, 0.002f * cellWidth) << "frame " << frame;
        EXPECT_EQ(gm->hasPaint - painted, whole) << "frame " << frame;
        for (int x = 1; x <= 6; ++x) EXPECT_EQ(house->planAt(x, 2)->hasBePaint, x <= whole) << x;
    }
    EXPECT_FALSE(slider->isMove);
    EXPECT_EQ(slider->P, glm::vec2(6, 2));
    ExpectLanded(*slider, 6, 2);
}

// 60 fps: under one cell a frame; 47: just over one; 24: two cells end in some frames.
INSTANTIATE_TEST_SUITE_P(FrameRates, SliderPace, ::testing::Values(60.0, 47.0, 24.0));

TEST_F(Slider, ASwipeIntoTheBorderMakesNoStepAndNoSound) {
    PutLevel(0, LevelText(3, 2, 2, {{1, 0, 2}}));
    Play(0);
    HuaKuai55* slider = gm->HuaKuai;
    const int slides = Played("slide1");
    for (glm::vec2 d : {kLeft, kDown}) {
        slider->HuaKuaiMove(d, true);
        EXPECT_FALSE(slider->isMove);
        EXPECT_EQ(slider->P, glm::vec2(0, 2));
    }
    EXPECT_EQ(Played("slide1"), slides);
    EXPECT_EQ(slider->noPaint, 0);
    EXPECT_EQ(gm->hasPaint, 1);
}

TEST_F(Slider, ObstaclesAndTheNeighbouringFacesStopTheSlide) {
    // Front 4 wide, 3 high (rows 3..5); a crate at (2, 4); right face to the right of x 3,
    // back face below row 3.
    PutLevel(0, LevelText(4, 3, 2, {{1, 0, 4}, {2, 2, 4}}));
    Play(0);
    struct Case {
        glm::vec2 d;
        glm::vec2 end;
    };
    for (const Case& c : std::vector<Case>{
             {kRight, {1, 4}},  // the crate
             {kUp, {1, 5}},     // the top border
             {kRight, {3, 5}},  // the right face's first column is not this face's
             {kDown, {3, 3}},   // the back face's top row is not this face's
             {kLeft, {0, 3}},
         }) {
        Swipe(c.d);
        ASSERT_NE(gm->HuaKuai, nullptr);
        EXPECT_EQ(gm->HuaKuai->P, c.end);
        EXPECT_EQ(gm->HuaKuai->dir, dirEunm::font);
    }
    EXPECT_FALSE(house->planAt(2, 4)->hasBePaint);
    EXPECT_FALSE(house->planAt(4, 5)->hasBePaint);
    EXPECT_FALSE(house->planAt(3, 2)->hasBePaint);
    EXPECT_EQ(gm->hasPaint, PaintedOn(dirEunm::font));
}

TEST_F(Slider, FiveMovesThatPaintNothingOfferTheSkip) {
    PutLevel(0, LevelText(3, 2, 2, {{1, 0, 2}}));
    Play(0);
    Swipe(kRight);  // paints (1, 2), (2, 2)
    EXPECT_EQ(gm->HuaKuai->noPaint, 0);
    const std::vector<glm::vec2> overPainted = {kLeft, kRight, kLeft, kRight, kLeft};
    for (std::size_t i = 0; i < overPainted.size(); ++i) {
        EXPECT_FALSE(ui->hasShowSkip) << "before move " << i + 1;
        Swipe(overPainted[i]);
        EXPECT_EQ(gm->HuaKuai->noPaint, static_cast<int>(i) + 1);
    }
    EXPECT_TRUE(ui->hasShowSkip);
    // Blocked swipes are no moves; a move that paints starts the count again.
    Swipe(kLeft);
    EXPECT_EQ(gm->HuaKuai->noPaint, 5);
    Swipe(kUp);
    EXPECT_EQ(gm->HuaKuai->noPaint, 0);
}

TEST_F(Slider, ASwipeDuringASlideIsDroppedAndOneDuringTheGrowthCompletesIt) {
    PutLevel(0, LevelText(4, 2, 2, {{1, 0, 2}}));
    record.level = 0;
    gm->LoadGame();
    gm->startGame();
    HuaKuai55* slider = gm->HuaKuai;
    ASSERT_NE(slider, nullptr);
    EXPECT_FALSE(house->planAt(0, 2)->hasBePaint);  // still growing

    slider->HuaKuaiMove(kRight, true);
    EXPECT_TRUE(house->planAt(0, 2)->hasBePaint);  // the growth completed first
    EXPECT_EQ(gm->hasPaint, 1);
    Step();
    slider->HuaKuaiMove(kUp, true);  // during the slide
    StepUntil([&] { return !slider->isMove; });
    EXPECT_EQ(slider->P, glm::vec2(3, 2));
    EXPECT_FALSE(house->planAt(0, 3)->hasBePaint);
    EXPECT_EQ(gm->hasPaint, 4);
}

TEST_F(Slider, ASliderOfAFaceNoLongerShownRemovesItselfAndIsReusedFresh) {
    PutLevel(0, LevelText(3, 2, 2, {{1, 0, 2}, {1, 3, 2}}));
    Play(0);
    HuaKuai55* slider = gm->HuaKuai;
    const glm::vec3 initScale = slider->initScale;
    engine::Transform* body = slider->cubContent;
    slider->noPaint = 4;

    gm->showingDir = dirEunm::right;
    slider->HuaKuaiMove(kRight, true);
    EXPECT_EQ(gm->HuaKuai, nullptr);
    EXPECT_EQ(slider->P, glm::vec2(0, 2));
    Step(60);
    EXPECT_FALSE(slider->GetGameObject().ActiveSelf());  // back in its pool

    house->creatorHuaKuai();
    ASSERT_EQ(gm->HuaKuai, slider);
    EXPECT_TRUE(slider->GetGameObject().ActiveSelf());
    EXPECT_EQ(slider->dir, dirEunm::right);
    EXPECT_EQ(slider->P, glm::vec2(3, 2));
    EXPECT_EQ(slider->noPaint, 0);
    EXPECT_EQ(slider->initScale, initScale);
    EXPECT_EQ(slider->cubContent, body);
    Step(30);
    EXPECT_EQ(slider->GetTransform().LocalScale(), initScale);
    EXPECT_TRUE(house->planAt(3, 2)->hasBePaint);
}

}  // namespace
