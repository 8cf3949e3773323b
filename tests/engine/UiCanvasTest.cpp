// Canvases: the scaler's factor at the phone sizes we target, overlay and camera canvases
// covering the screen, drawing order of canvases and of their graphics.

#include <cmath>

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/Camera.h"
#include "engine/CanvasScaler.h"
#include "engine/Prefab.h"

namespace {

using namespace enginetest;
using engine::Canvas;
using engine::CanvasScaler;
using engine::GameObject;

// Builds canvases in the fixture's scene and checks where they end up and in which order they
// draw. The parameterised tests set screen size, render mode and camera first, run one frame with
// Step, then read the scale factor and placement back. Placement checks carry the corners of the
// canvas rectangle to world space and compare them with screen pixels, going through the camera
// where there is one. The ordering tests compare whole lists, so an extra entry fails just as a
// missing one does. The last two tests build their canvases from JSON and step no frame.
struct ScaleCase {
    const char* name;
    int width, height;
    float match;
    float scale;
};

class CanvasScalerTest : public UiTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScalerTest, ScalesTheReferenceResolutionToTheScreen) {
    const ScaleCase& c = GetParam();
    engine::Screen::SetSize(c.width, c.height);
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    // Match 0 follows the width and 1 the height. At 1080 x 2340 these give 1080/852 = 1.268 and
    // 2340/1386 = 1.688.
    scaler->matchWidthOrHeight = c.match;
    // A corner badge anchored at the top right.
    GameObject* badge = Element("Badge", canvasObject->GetTransform(), {0, 0}, {0, 0});
    // With both anchors in the corner, no offset and no size, the badge's position is the corner
    // itself, whatever the scale.
    RectOf(*badge).SetAnchorMin({1, 1});
    RectOf(*badge).SetAnchorMax({1, 1});
    // The factor and the rectangle checked below are those of a finished frame, so the screen
    // size, the scaler and the badge must all be in place before this.
    Step();

    EXPECT_NEAR(canvas->scaleFactor, c.scale, 1e-4f);
    const glm::vec2 size = RectOf(*canvasObject).GetRect().Size();
    // The rectangle is measured in canvas units, so it shrinks as the factor grows: at 1080 x 2340
    // with match 0 it is 852 wide and 2340 / 1.268 = 1846 high.
    EXPECT_NEAR(size.x, c.width / c.scale, 1e-2f);
    EXPECT_NEAR(size.y, c.height / c.scale, 1e-2f);
    // Overlay canvases lie in screen pixels: the rectangle covers the screen exactly.
    const engine::Rect r = RectOf(*canvasObject).GetRect();
    const glm::vec3 lo = canvasObject->GetTransform().TransformPoint({r.Min(), 0});
    const glm::vec3 hi = canvasObject->GetTransform().TransformPoint({r.Max(), 0});
    EXPECT_NEAR(lo.x, 0.0f, 1e-2f);
    EXPECT_NEAR(lo.y, 0.0f, 1e-2f);
    EXPECT_NEAR(hi.x, static_cast<float>(c.width), 1e-2f);
    EXPECT_NEAR(hi.y, static_cast<float>(c.height), 1e-2f);
    const glm::vec3 corner = badge->GetTransform().Position();
    EXPECT_NEAR(corner.x, static_cast<float>(c.width), 1e-2f);
    EXPECT_NEAR(corner.y, static_cast<float>(c.height), 1e-2f);
}

// The 426 x 693 screen is half the reference on both axes, so match must not matter there. On the
// tall screen the two ratios differ: the geometric mean is 1.463 and the plain average 1.478, far
// enough apart for the 1e-4 tolerance to tell them from each other.
INSTANTIATE_TEST_SUITE_P(
    Sizes, CanvasScalerTest,
    ::testing::Values(ScaleCase{"Half_Width", 426, 693, 0.0f, 0.5f}, ScaleCase{"Half_Height", 426, 693, 1.0f, 0.5f},
                      ScaleCase{"Reference", 852, 1386, 0.5f, 1.0f},
                      ScaleCase{"Tall_Width", 1080, 2340, 0.0f, 1080.0f / 852.0f},
                      ScaleCase{"Tall_Height", 1080, 2340, 1.0f, 2340.0f / 1386.0f},
                      // The blend is logarithmic: halfway is the geometric mean.
                      ScaleCase{"Tall_Half", 1080, 2340, 0.5f, std::sqrt(1080.0f / 852.0f * 2340.0f / 1386.0f)}),
    [](const auto& info) { return std::string(info.param.name); });

// ScaleFactorFor takes the screen size as an argument, so the modes are checked as plain
// arithmetic, without resizing the screen or running a frame.
TEST_F(UiTest, ScalerModesOtherThanMatch) {
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    const glm::vec2 tall(1080, 2340);
    // Expand takes the smaller ratio, 1.268 rather than 1.688, so the canvas is at least as large
    // as the reference on both axes: 852 x 1846.
    scaler->screenMatchMode = engine::ScreenMatchMode::Expand;
    EXPECT_FLOAT_EQ(scaler->ScaleFactorFor(tall), 1080.0f / 852.0f);
    // Shrink takes the larger ratio, so neither axis exceeds the reference: about 640 x 1386.
    scaler->screenMatchMode = engine::ScreenMatchMode::Shrink;
    EXPECT_FLOAT_EQ(scaler->ScaleFactorFor(tall), 2340.0f / 1386.0f);
    // In this mode the factor comes from the scaler's own field, and the match mode left over from
    // the lines above has no effect.
    scaler->uiScaleMode = engine::CanvasScaleMode::ConstantPixelSize;
    scaler->scaleFactor = 2.0f;
    EXPECT_FLOAT_EQ(scaler->ScaleFactorFor(tall), 2.0f);
}

// The parameter says whether the camera is orthographic.
class CameraCanvasTest : public UiTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CameraCanvasTest, CoversTheCamerasViewAtItsPlaneDistance) {
    engine::Screen::SetSize(1080, 2340);
    GameObject* eye = GameObject::Create("Camera");
    // The camera is moved and turned away from the axes so that a canvas which ignored its
    // position or its rotation would miss the screen corners.
    eye->GetTransform().SetPosition({2, 3, -15});
    eye->GetTransform().SetEulerAngles({20, 30, 0});
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->orthographic = GetParam();
    camera->orthographicSize = 7.0f;
    canvas->renderMode = engine::CanvasRenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    canvas->planeDistance = 12.0f;
    canvasObject->AddComponent<CanvasScaler>();
    Step();

    engine::Transform& t = canvasObject->GetTransform();
    const engine::Rect r = RectOf(*canvasObject).GetRect();
    // The round trip goes from canvas units to the world and back through the camera to pixels.
    // The z of the result is the distance in front of the camera, which is compared with
    // planeDistance below.
    const glm::vec3 lo = camera->WorldToScreenPoint(t.TransformPoint({r.Min(), 0}));
    const glm::vec3 hi = camera->WorldToScreenPoint(t.TransformPoint({r.Max(), 0}));
    EXPECT_NEAR(lo.x, 0.0f, 0.05f);
    EXPECT_NEAR(lo.y, 0.0f, 0.05f);
    EXPECT_NEAR(hi.x, 1080.0f, 0.05f);
    EXPECT_NEAR(hi.y, 2340.0f, 0.05f);
    EXPECT_NEAR(lo.z, 12.0f, 1e-3f);  // the plane stands planeDistance in front
    // Both directions have unit length, so a dot product of 1 means the canvas faces exactly the
    // way the camera looks.
    EXPECT_NEAR(glm::dot(t.Forward(), eye->GetTransform().Forward()), 1.0f, 1e-5f);
    EXPECT_EQ(canvas->DrawingCamera(), camera);
}

// The names become part of the test names and must differ. Making one branch a std::string gives
// the whole conditional that type, which the name generator has to return.
INSTANTIATE_TEST_SUITE_P(Projections, CameraCanvasTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("Orthographic") : "Perspective"; });

// The order is decided first by kind, camera canvases before overlays, then by camera depth, then
// by sorting order. BackHigh has order 9 and still comes before FrontLow with -3, because its
// camera's depth is -1 against 2.
TEST_F(UiTest, RootCanvasesInDrawOrder) {
    auto cameraWithDepth = [](const char* name, float depth) {
        auto* c = GameObject::Create(name)->AddComponent<engine::Camera>();
        c->depth = depth;
        return c;
    };
    engine::Camera* back = cameraWithDepth("Back", -1);
    engine::Camera* front = cameraWithDepth("Front", 2);
    auto makeCanvas = [](const char* name, engine::Camera* camera, int order) {
        auto* c = GameObject::Create(name, nullptr, true)->AddComponent<Canvas>();
        c->renderMode =
            camera ? engine::CanvasRenderMode::ScreenSpaceCamera : engine::CanvasRenderMode::ScreenSpaceOverlay;
        c->worldCamera = camera;
        c->sortingOrder = order;
        return c;
    };
    Canvas* overlayHigh = makeCanvas("OverlayHigh", nullptr, 5);
    Canvas* frontLow = makeCanvas("FrontLow", front, -3);
    Canvas* backHigh = makeCanvas("BackHigh", back, 9);
    Canvas* frontHigh = makeCanvas("FrontHigh", front, 4);
    Canvas* noCamera = makeCanvas("NoCamera", nullptr, 0);
    // The helper picks overlay mode when it gets no camera, so the mode is changed afterwards to
    // get a camera canvas without a camera.
    noCamera->renderMode = engine::CanvasRenderMode::ScreenSpaceCamera;  // draws as an overlay
    // This canvas sits below another one, so it is not a root and must be absent from the result.
    GameObject::Create("Nested", &canvasObject->GetTransform(), true)->AddComponent<Canvas>();
    // With order 100 it would come last if inactive objects were counted, so its absence shows
    // that they are skipped.
    Canvas* hidden = makeCanvas("Hidden", nullptr, 100);
    hidden->GetGameObject().SetActive(false);

    EXPECT_EQ(Canvas::RootCanvasesInDrawOrder(),
              (std::vector<Canvas*>{backHigh, frontLow, frontHigh, canvas, noCamera, overlayHigh}));
}

// The walk is depth first: a, its child a1, then b and what lies under b. Order of creation agrees
// with sibling order here.
TEST_F(UiTest, GraphicsDrawParentsFirstThenSiblingsInOrder) {
    engine::Image* a = ImageElement("A", canvasObject->GetTransform(), {0, 0}, {10, 10});
    engine::Image* a1 = ImageElement("A1", a->GetTransform(), {0, 0}, {10, 10});
    engine::Image* b = ImageElement("B", canvasObject->GetTransform(), {0, 0}, {10, 10});
    // Two ways of being switched off are covered: the whole object inactive here, and just the
    // component disabled on the next line.
    ImageElement("Off", canvasObject->GetTransform(), {0, 0}, {10, 10})->GetGameObject().SetActive(false);
    ImageElement("Disabled", canvasObject->GetTransform(), {0, 0}, {10, 10})->SetEnabled(false);
    GameObject* nested = Element("Nested", b->GetTransform(), {0, 0}, {10, 10});
    // A nested canvas does not cut the walk short. Its graphics are collected by the root, at the
    // place where the nested object stands.
    auto* nestedCanvas = nested->AddComponent<Canvas>();
    engine::Image* inNested = ImageElement("InNested", nested->GetTransform(), {0, 0}, {10, 10});

    std::vector<engine::Graphic*> out;
    canvas->CollectGraphics(out);
    EXPECT_EQ(out, (std::vector<engine::Graphic*>{a, a1, b, inNested}));
    EXPECT_EQ(nestedCanvas->RootCanvas(), canvas);
    EXPECT_FALSE(nestedCanvas->IsRootCanvas());

    nestedCanvas->SetEnabled(false);  // a switched-off nested canvas hides its subtree
    out.clear();
    canvas->CollectGraphics(out);
    EXPECT_EQ(out, (std::vector<engine::Graphic*>{a, a1, b}));
}

TEST_F(UiTest, CameraCanvasFromSceneJson) {
    const auto roots = engine::BuildScene(nlohmann::json::parse(R"({"objects": [
        {"name": "Main Camera", "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 5}]},
        {"name": "UIRoot", "layer": 5, "rect": {},
         "components": [{"type": "Canvas", "renderMode": 1, "worldCamera": "/Main Camera", "planeDistance": 50},
                        {"type": "CanvasScaler", "matchWidthOrHeight": 1}]}]})"),
                                          "test");
    // The list is indexed below, so a wrong size has to end the test here.
    ASSERT_EQ(roots.size(), 2u);
    auto* built = roots[1]->GetComponent<Canvas>();
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->DrawingCamera(), roots[0]->GetComponent<engine::Camera>());
    // Match 1 follows the height, and the fixture's screen is 600 high, giving about 0.433. No
    // frame has run, so the factor must be ready when BuildScene returns.
    EXPECT_FLOAT_EQ(built->scaleFactor, 600.0f / 1386.0f);
    EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

TEST_F(UiTest, ACameraInsideItsOwnCanvasLeavesTheCanvasInPlace) {
    const auto roots = engine::BuildScene(nlohmann::json::parse(R"({"objects": [
        {"name": "UIRoot", "layer": 5, "rect": {},
         "components": [{"type": "Canvas", "renderMode": 1, "worldCamera": "UICamera", "planeDistance": 50}],
         "children": [{"name": "UICamera", "components": [{"type": "Camera", "orthographic": true}]}]}]})"),
                                          "test");
    ASSERT_EQ(roots.size(), 1u);
    // This local hides the fixture's canvas of the same name; the calls below go to the one built
    // from JSON.
    auto* canvas = roots[0]->GetComponent<Canvas>();
    // The camera is a child of the canvas, so moving the canvas moves the camera as well.
    // Repeating the call makes such a drift add up, and also shows that the error is logged once
    // and not on each call.
    for (int i = 0; i < 3; ++i) canvas->UpdateRootPlacement();
    // Without the guard each placement pushes the canvas, and its camera with it, 50 on.
    EXPECT_FLOAT_EQ(roots[0]->GetTransform().Position().z, 0.0f);
    EXPECT_EQ(engine::Log::ErrorCount(), 1);
}

}  // namespace
