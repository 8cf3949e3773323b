// The box: tile placement on the four faces, roof and ground, tile painting and colours,
// the shown and hidden look of obstacles, broken content, and taking the box down and up
// again through the pools.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "BoxTestSupport.h"
#include "engine/Color.h"
#include "engine/MeshRenderer.h"
#include "puzzle/ToolOne55.h"

namespace {

using puzzletest::Item;
using puzzletest::LevelText;

// Compares each component within 1e-4, which absorbs float rounding from the transforms; the label
// tells which case of a loop failed.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Reads the tile's own material, so the colour is that of this tile and not of a material shared
// with its neighbours.
engine::Color ColorOf(const PlanOne55& plan) {
    return plan.renderNode->GetGameObject().GetComponent<engine::MeshRenderer>()->OwnMaterial()->GetColor();
}

class Box : public puzzletest::PuzzleTest {};

TEST_F(Box, TilesStandOnTheOutlineOfTheBoxTurnedOutward) {
    // A box 2 wide, 1 high and 2 deep has an outline of 2 + 2 + 2 + 2 = 8 columns' width at one
    // row, hence the eight tiles expected below.
    PutLevel(0, LevelText(2, 1, 2, {{1, 0, 1}}));
    gm->LoadGame();

    int tiles = 0;
    for (const auto& [x, column] : house->dicPlan) tiles += static_cast<int>(column.size());
    EXPECT_EQ(tiles, 8);
    struct Case {
        int x, y;
        glm::vec3 pivot;
        dirEunm face;
    };
    // The grid is laid out in two bands. The upper rows hold front then right, the lower rows back
    // then left, so with height 1 the cell (3, 1) is on the right face and (0, 0) on the back.
    // Those two share a pivot because they meet at the same edge of the box.
    for (const Case& c : std::vector<Case>{{0, 1, {-0.5f, 0.5f, -0.5f}, dirEunm::font},
                                           {1, 1, {0.5f, 0.5f, -0.5f}, dirEunm::font},
                                           {3, 1, {0.5f, 0.5f, 0.5f}, dirEunm::right},
                                           {0, 0, {0.5f, 0.5f, 0.5f}, dirEunm::back},
                                           {2, 0, {-0.5f, 0.5f, 0.5f}, dirEunm::left}}) {
        const std::string what = std::to_string(c.x) + "," + std::to_string(c.y);
        PlanOne55* plan = house->planAt(c.x, c.y);
        ASSERT_NE(plan, nullptr) << what;
        EXPECT_EQ(plan->dir, c.face) << what;
        ExpectNear(plan->GetTransform().LocalPosition(), c.pivot, what);
    }

    // The visible squares of a wider box lie on its outline, each face's on its own side.
    house->recycleAll();
    PutLevel(1, LevelText(4, 3, 2, {{1, 0, 3}, {2, 3, 5}}));  // the crate makes the front solvable
    record.level = 1;
    gm->LoadGame();
    const glm::vec3 size(4, 3, 2);
    for (const auto& [x, column] : house->dicPlan) {
        for (const auto& [y, plan] : column) {
            // Measured in the house's local space, so the check holds whichever way the box is
            // turned.
            const glm::vec3 square = house->GetTransform().InverseTransformPoint(plan->renderNode->Position());
            const glm::vec3 pivot = HouseOne55::PlanLocalPosition(x, y, size);
            const std::string what = std::to_string(x) + "," + std::to_string(y);
            EXPECT_NEAR(square.y, pivot.y, 1e-4f) << what;
            // Only the axis a face looks along is fixed, at half the box's size: with depth 2 the
            // front squares lie at z = -1 and the back ones at z = 1.
            switch (plan->dir) {
                case dirEunm::font:
                    EXPECT_NEAR(square.z, -size.z / 2, 1e-4f) << what;
                    break;
                case dirEunm::right:
                    EXPECT_NEAR(square.x, size.x / 2, 1e-4f) << what;
                    break;
                case dirEunm::back:
                    EXPECT_NEAR(square.z, size.z / 2, 1e-4f) << what;
                    break;
                case dirEunm::left:
                    EXPECT_NEAR(square.x, -size.x / 2, 1e-4f) << what;
                    break;
            }
        }
    }
    // The last tile of one face and the first of the next share their pivot at the edge.
    ExpectNear(HouseOne55::PlanLocalPosition(3, 3, size), HouseOne55::PlanLocalPosition(4, 3, size), "front/right");
}

TEST_F(Box, EveryFaceTurnedToTheCameraShowsItsGridRightwardsAndUpwards) {
    PutLevel(0, LevelText(3, 2, 4, {{1, 0, 2}}));
    gm->LoadGame();
    for (dirEunm face : {dirEunm::font, dirEunm::right, dirEunm::back, dirEunm::left}) {
        SCOPED_TRACE("face " + std::to_string(static_cast<int>(face)));
        gm->showingDir = face;
        mapManage->restRotation();
        // The minimum is taken over the tiles of all four faces, so matching it proves that the
        // face under test is the one turned to the camera, not merely that it is flat.
        float nearest = 1e9f;  // the world z of the squares closest to the camera (on -z)
        for (const auto& [x, column] : house->dicPlan)
            for (const auto& [y, plan] : column) nearest = std::min(nearest, plan->renderNode->Position().z);
        for (const auto& [x, column] : house->dicPlan) {
            for (const auto& [y, plan] : column) {
                if (plan->dir != face) continue;
                const glm::vec3 square = plan->renderNode->Position();
                EXPECT_NEAR(square.z, nearest, 1e-4f) << x << "," << y;
                // A neighbour in the grid may belong to another face, which points elsewhere, so
                // its direction is checked too. With width 3, column 2 is the last of the front
                // and column 3 already lies on the right face.
                if (PlanOne55* next = house->planAt(x + 1, y); next && next->dir == face) {
                    EXPECT_NEAR(next->renderNode->Position().x - square.x, 1.0f, 1e-4f) << x << "," << y;
                }
                // The same holds upwards: with height 2, the cell above (0, 1) on the back face is
                // (0, 2), which is on the front.
                if (PlanOne55* above = house->planAt(x, y + 1); above && above->dir == face) {
                    EXPECT_NEAR(above->renderNode->Position().y - square.y, 1.0f, 1e-4f) << x << "," << y;
                }
            }
        }
    }
}

TEST_F(Box, RoofAndGroundFitTheLevelSize) {
    PutLevel(0, LevelText(3, 4, 2, {{1, 0, 4}, {2, 2, 7}}));  // the crate makes the front solvable
    gm->LoadGame();
    engine::Transform* roof = nullptr;
    engine::Transform* ground = nullptr;
    for (engine::Transform* child : house->GetTransform().Children()) {
        if (child->GetGameObject().Name() == HouseOne55::kRoof) roof = child;
        if (child->GetGameObject().Name() == HouseOne55::kGround) ground = child;
    }
    ASSERT_NE(roof, nullptr);
    ASSERT_NE(ground, nullptr);
    // The roof reaches 0.5 beyond the box in total on each horizontal axis (3 + 0.5 and 2 + 0.5)
    // and sits at the box's height of 4.
    ExpectNear(roof->LocalScale(), {3.5f, 1, 2.5f}, "roof scale");
    ExpectNear(roof->LocalPosition(), {0, 4, 0}, "roof position");
    // The ground adds 1.4 on each horizontal axis. It is 0.1 thick and centred at -0.05, so its
    // top is at y = 0, where the box stands.
    ExpectNear(ground->LocalScale(), {4.4f, 0.1f, 3.4f}, "ground scale");
    ExpectNear(ground->LocalPosition(), {0, -0.05f, 0}, "ground position");
}

TEST_F(Box, PaintingATileReportsOnceAndObstaclesBlockIt) {
    // Level 2 uses colour index 2; a crate (id 2) covers front (1, 2).
    PutLevel(2, LevelText(3, 2, 2, {{1, 0, 2}, {2, 1, 2}}));
    record.level = 2;
    gm->LoadGame();
    const engine::Color wall = *engine::ParseHtmlColor(gm->arrQiangColor[2]);

    PlanOne55* free = house->planAt(2, 3);
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(ColorOf(*free), engine::colors::White);
    EXPECT_TRUE(free->changeColor(true));
    EXPECT_EQ(gm->hasPaint, 1);
    EXPECT_TRUE(free->hasBePaint);
    EXPECT_EQ(ColorOf(*free), wall);
    // A true result means that this call painted the tile for the first time. A second painting
    // gives false and leaves hasPaint alone, otherwise a tile crossed twice would count twice.
    EXPECT_FALSE(free->changeColor(true));
    EXPECT_EQ(gm->hasPaint, 1);
    // Clearing a tile does not lower hasPaint either: the count is still 1 in the checks that
    // follow.
    EXPECT_FALSE(free->changeColor(false));  // cleared again, not a painting
    EXPECT_FALSE(free->hasBePaint);
    EXPECT_EQ(ColorOf(*free), engine::colors::White);

    PlanOne55* covered = house->planAt(1, 2);
    EXPECT_FALSE(covered->canMove);
    EXPECT_EQ(covered->addId, 2);
    // A covered tile wears the wall colour from the start, although it was not painted and does
    // not count.
    EXPECT_EQ(ColorOf(*covered), wall);
    EXPECT_FALSE(covered->changeColor(true));
    EXPECT_EQ(gm->hasPaint, 1);

    // Restoring a finished face shows the colour without a report.
    PlanOne55* restored = house->planAt(0, 3);
    // Unlike changeColor, this marks the tile as painted without adding to hasPaint.
    restored->ChangeHasPaiontColor();
    EXPECT_TRUE(restored->hasBePaint);
    EXPECT_EQ(ColorOf(*restored), wall);
    EXPECT_EQ(gm->hasPaint, 1);
}

TEST_F(Box, ObstaclesShowInFullOnlyOnTheFaceShownUntilTheLevelIsWon) {
    // A crate on each of the front, right and back faces.
    PutLevel(0, LevelText(2, 2, 2, {{1, 0, 2}, {2, 1, 3}, {1, 2, 2}, {2, 3, 3}, {1, 0, 0}, {2, 1, 1}, {1, 2, 0}}));
    gm->LoadGame();
    gm->startGame();
    // Returns the whole scale of the obstacle's first child, not just x. Only the front, right and
    // back faces may be asked for: the left face has no crate, and at() throws for a missing key.
    auto xScale = [&](dirEunm face) {
        const std::vector<ToolOne55*>& tools = house->dicMianTool.at(static_cast<int>(face));
        EXPECT_EQ(tools.size(), 1u);
        return tools.front()->GetTransform().GetChild(0)->LocalScale();
    };
    const glm::vec3 front = xScale(dirEunm::font);
    // An obstacle shown in full has equal x and y scale. A hidden one has x set to 10 and keeps
    // its y, so front.y serves as the full value in the checks below.
    EXPECT_FLOAT_EQ(front.x, front.y);
    EXPECT_FLOAT_EQ(xScale(dirEunm::right).x, 10.0f);
    EXPECT_FLOAT_EQ(xScale(dirEunm::back).x, 10.0f);
    EXPECT_FLOAT_EQ(xScale(dirEunm::right).y, front.y);  // only x changes

    gm->showingDir = dirEunm::right;
    house->refreshMian(0.4f);
    // The change is given a duration of 0.4, so frames have to pass before the final scales can be
    // read.
    Step(40);
    EXPECT_FLOAT_EQ(xScale(dirEunm::font).x, 10.0f);
    EXPECT_FLOAT_EQ(xScale(dirEunm::right).x, front.y);

    gm->isWin = true;
    // With a duration of 0 the scales are checked without a step in between, and the win overrides
    // showingDir for all three faces.
    house->refreshMian(0);
    for (dirEunm face : {dirEunm::font, dirEunm::right, dirEunm::back}) EXPECT_FLOAT_EQ(xScale(face).x, front.y);
}

TEST_F(Box, BrokenContentIsLoggedAndSkipped) {
    // Id 12 covers the cell below its anchor: none below the bottom row.
    // The level flow passes such a file over; the box keeps its own guard for content handed
    // to it directly.
    const std::string text = LevelText(2, 2, 2, {{1, 0, 2}, {2, 9, 9}, {12, 1, 0}, {1, 2, 0}});
    PutLevel(0, text);
    // The level flow refuses the file, so the lines below prepare the data and build the box by
    // hand.
    EXPECT_FALSE(gm->SetMapJson(0));
    MapData data = nlohmann::json::parse(text).get<MapData>();
    gm->mapData = gm->ChuLiExtraP(data);
    gm->size = glm::vec3(2, 2, 2);
    gm->InitMapMian(gm->mapData);
    // The tiles come first, because placing obstacles marks the tiles they cover.
    house->creatorMapBg(gm->size);
    house->creatorMap(gm->mapData);
    const std::vector<std::string> errors = Errors();
    EXPECT_NE(std::find(errors.begin(), errors.end(), "神马情况"), errors.end());
    EXPECT_NE(std::find(errors.begin(), errors.end(), "编关错误？？"), errors.end());
    EXPECT_FALSE(house->planAt(1, 0)->canMove);  // the anchor is still covered
    // The id 12 obstacle is kept on the back face even though the cell below its anchor does not
    // exist.
    EXPECT_EQ(house->dicMianTool.at(static_cast<int>(dirEunm::back)).size(), 1u);
    // A 2 by 2 by 2 box has columns 0 to 3 and rows 0 to 3, so the crate at (9, 9) is dropped. The
    // id 1 entry on the front does not count as an obstacle here.
    EXPECT_EQ(house->dicMianTool.count(static_cast<int>(dirEunm::font)), 0u);
}

TEST_F(Box, TakingTheBoxDownParksEveryPieceAndTheNextBoxReusesThem) {
    PutLevel(0, LevelText(3, 2, 2, {{1, 0, 2}, {2, 1, 3}}));
    gm->LoadGame();
    gm->startGame();
    Step(30);
    ASSERT_NE(gm->HuaKuai, nullptr);
    std::set<engine::GameObject*> before;
    // Object addresses are kept because they identify the pieces: finding the same ones in the
    // next box proves reuse rather than new creation.
    for (const auto& [x, column] : house->dicPlan)
        for (const auto& [y, plan] : column) before.insert(&plan->GetGameObject());
    engine::GameObject* crate = &house->dicMianTool.at(0).front()->GetGameObject();

    house->recycleAll();
    EXPECT_FALSE(house->checkDicPlan(0, 2));
    // The manager's pointer has to be cleared along with the box, or it would keep referring to a
    // piece that is already parked.
    EXPECT_EQ(gm->HuaKuai, nullptr);
    for (engine::GameObject* tile : before) EXPECT_FALSE(tile->ActiveSelf());
    EXPECT_FALSE(crate->ActiveSelf());
    // Covers every child of the house, so the roof and the ground may not stay visible either.
    for (engine::Transform* child : house->GetTransform().Children()) EXPECT_FALSE(child->GetGameObject().ActiveSelf());

    gm->LoadGame();
    std::set<engine::GameObject*> after;
    for (const auto& [x, column] : house->dicPlan)
        for (const auto& [y, plan] : column) {
            after.insert(&plan->GetGameObject());
            // Reused tiles must come back unpainted, since a leftover mark would make changeColor
            // refuse to count them in the new level.
            EXPECT_FALSE(plan->hasBePaint);
        }
    // Equal sets mean that no tile was created and none was left over: both boxes need (3 + 2) * 2
    // * 2 = 20 tiles.
    EXPECT_EQ(after, before);
    EXPECT_EQ(&house->dicMianTool.at(0).front()->GetGameObject(), crate);
    EXPECT_TRUE(house->checkDicPlan(0, 2));
    // Width 3 plus depth 2 gives columns 0 to 4, so column 5 is the first one outside the grid.
    EXPECT_FALSE(house->checkDicPlan(5, 0));
}

}  // namespace
