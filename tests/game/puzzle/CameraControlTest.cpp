// The camera of the box: distances that fit the box to the screen, the three views and the
// glide between them, and a field of view that frames the smallest and the largest levels.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "core/App.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "puzzle/CameraControl55.h"
#include "puzzle/GameManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class CameraControlTest : public ::testing::Test {
protected:
    CameraControlTest() {
        engine::Log::SetEchoToStderr(false);
        engine::Screen::SetSize(852, 1386);
        runtime = std::make_unique<engine::Runtime>();
        gm = std::make_unique<GameManager>();
        App::GameManager = gm.get();
        engine::World& world = runtime->GetWorld();
        world.BeginBuild();
        camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
        control = engine::GameObject::Create("CameraControl")->AddComponent<CameraControl55>();
        control->cameraNode = &camera->GetTransform();
        world.EndBuild();
    }
    ~CameraControlTest() override {
        runtime.reset();
        App::GameManager = nullptr;
        gm.reset();
        engine::Screen::SetSize(426, 693);
        engine::Log::SetEchoToStderr(true);
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) runtime->Step(kFrame);
    }
    glm::vec3 CameraPosition() const { return camera->GetTransform().Position(); }
    glm::vec3 CameraForward() const { return camera->GetTransform().Forward(); }

    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<GameManager> gm;
    engine::Camera* camera = nullptr;
    CameraControl55* control = nullptr;
};

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CameraControlTest, WakingRegistersAndGivesTheCameraItsFieldOfView) {
    EXPECT_EQ(gm->CameraControl, control);
    EXPECT_FLOAT_EQ(camera->fieldOfView, control->fieldOfView);
    EXPECT_FALSE(camera->orthographic);
}

struct FitCase {
    int screenW, screenH;
    glm::vec3 size;
    float base;
    float expected;
};

TEST_F(CameraControlTest, DistanceFollowsTheLargerOfWidthAndHeightAndTheScreenShape) {
    const FitCase cases[] = {
        {852, 1386, {3, 4, 3}, -19.5f, -13.0f},      // height decides: 4 * 19.5 / 6
        {852, 1386, {10, 4, 4}, -19.5f, -33.15f},    // width 10: 10 * 19.5 / 5, 15 % closer
        {852, 1386, {4, 4, 10}, -19.5f, -33.15f},    // the depth counts as width too
        {852, 1386, {8, 4, 4}, -19.5f, -31.2f},      // 8 cells: no reduction
        {852, 1386, {9, 4, 4}, -19.5f, -29.835f},    // 9 cells: the reduction starts
        {852, 1386, {3, 9, 3}, -28.0f, -42.0f},      // a tall box in the menu view
        {1080, 2340, {3, 4, 3}, -19.5f, -17.3146f},  // taller screen: r = 2.1667 / 1.6268
        {1704, 1386, {3, 4, 3}, -19.5f, -13.0f},     // twice as wide: the design distance, not closer
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screenW << "x" << c.screenH << " box " << c.size.x << "," << c.size.y
                                        << "," << c.size.z);
        engine::Screen::SetSize(c.screenW, c.screenH);
        gm->size = c.size;
        EXPECT_NEAR(control->getShiPei(c.base, 123.0f), c.expected, 1e-3f);
    }
}

struct ViewCase {
    glm::vec3 size;
    float menuZ, gameZ, victoryZ;
};

// Distances worked out by hand for a small and the largest box.
const ViewCase kViews[] = {
    {{3, 3, 3}, -16.8f, -11.7f, -21.0f},
    {{10, 7, 10}, -47.6f, -33.15f, -59.5f},
};

TEST_F(CameraControlTest, MenuViewAtOnceIsLevelAndTwoUnitsAboveTheMiddle) {
    for (const ViewCase& v : kViews) {
        SCOPED_TRACE(testing::Message() << "box width " << v.size.x);
        gm->size = v.size;
        control->setMainCameta(true);
        EXPECT_FALSE(control->isRun);
        ExpectNear(CameraPosition(), {0, v.size.y * 0.5f + 2, v.menuZ}, 1e-4f);
        ExpectNear(CameraForward(), {0, 0, 1}, 1e-5f);
    }
}

TEST_F(CameraControlTest, GameAndVictoryViewsGlideAShareOfTheWayEachFrameAndStopThere) {
    for (const ViewCase& v : kViews) {
        SCOPED_TRACE(testing::Message() << "box width " << v.size.x);
        gm->size = v.size;
        const float middle = v.size.y * 0.5f;
        control->setMainCameta(true);
        const glm::vec3 menu = CameraPosition();

        control->reSetCameta();
        const glm::vec3 game(0, middle, v.gameZ);
        EXPECT_TRUE(control->isRun);
        Step(1);
        ExpectNear(CameraPosition(), menu + (game - menu) * 0.1f, 1e-4f);
        Step(300);
        EXPECT_FALSE(control->isRun);
        EXPECT_LT(glm::distance(CameraPosition(), game), 0.01f);
        ExpectNear(CameraForward(), {0, 0, 1}, 1e-3f);

        control->runVictoryCamera();
        const glm::vec3 from = CameraPosition();
        const glm::vec3 victory(0, middle + 13, v.victoryZ);
        Step(1);
        ExpectNear(CameraPosition(), from + (victory - from) * 0.05f, 1e-4f);
        Step(600);
        EXPECT_FALSE(control->isRun);
        EXPECT_LT(glm::distance(CameraPosition(), victory), 0.01f);
        // Looking down at the middle of the box.
        ExpectNear(CameraForward(), glm::normalize(glm::vec3(0, middle, 0) - CameraPosition()), 1e-3f);

        control->setMainCameta(false);  // back to the menu by a glide
        EXPECT_TRUE(control->isRun);
        Step(300);
        EXPECT_LT(glm::distance(CameraPosition(), menu), 0.01f);
        ExpectNear(CameraForward(), {0, 0, 1}, 1e-3f);
    }
}

// The corners of the box, turned by `yaw` degrees about the vertical axis; withSlab adds
// the roof (0.5 wider and deeper than the walls) and the ground slab (1.4 wider and deeper).
std::vector<glm::vec3> BoxCorners(const glm::vec3& size, float yaw, bool withSlab) {
    const float rad = glm::radians(yaw);
    const float c = std::cos(rad), s = std::sin(rad);
    std::vector<glm::vec3> out;
    for (float y : {-0.1f, size.y + 0.2f}) {
        const float grow = !withSlab ? 0.0f : y < 0 ? 1.4f : 0.5f;
        for (float sx : {-0.5f, 0.5f})
            for (float sz : {-0.5f, 0.5f}) {
                const float x = sx * (size.x + grow), z = sz * (size.z + grow);
                out.push_back({x * c + z * s, y, -x * s + z * c});
            }
    }
    return out;
}

TEST_F(CameraControlTest, FieldOfViewFramesTheSmallestAndTheLargestBoxWithAMargin) {
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    const float margin = 0.04f;  // of the screen, on every side
    for (const glm::vec3 size : {glm::vec3(3, 3, 3), glm::vec3(10, 7, 10), glm::vec3(9, 9, 9), glm::vec3(7, 9, 7)}) {
        gm->size = size;
        for (bool game : {true, false}) {
            if (game) {
                control->reSetCameta();
                Step(400);
            } else {
                control->setMainCameta(true);
            }
            // Straight on with roof and slab; during a quarter turn the walls.
            for (float yaw : {0.0f, 30.0f, 45.0f}) {
                SCOPED_TRACE(testing::Message() << (game ? "game" : "menu") << " view, box " << size.x << "x" << size.y
                                                << "x" << size.z << ", yaw " << yaw);
                for (const glm::vec3& corner : BoxCorners(size, yaw, yaw == 0.0f)) {
                    const glm::vec3 p = camera->WorldToScreenPoint(corner);
                    EXPECT_GT(p.z, 0.0f);
                    EXPECT_GE(p.x, margin * w);
                    EXPECT_LE(p.x, (1 - margin) * w);
                    EXPECT_GE(p.y, margin * h);
                    EXPECT_LE(p.y, (1 - margin) * h);
                }
            }
            if (game) {
                // The face being played fills a good part of the width.
                const float left = camera->WorldToScreenPoint({-size.x * 0.5f, 0, -size.z * 0.5f}).x;
                const float right = camera->WorldToScreenPoint({size.x * 0.5f, 0, -size.z * 0.5f}).x;
                EXPECT_GT((right - left) / w, 0.5f) << "box " << size.x;
            }
        }
    }
}

}  // namespace
