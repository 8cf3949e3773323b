// One frame of a scene with a perspective cube and a canvas holding an image, a filled
// image at 0.5, a text, a button and a masked image: each lands where it should, the filled
// image only on its filled half, the mask cutting its child off.

#include <nlohmann/json.hpp>

#include "RenderTestSupport.h"
#include "engine/Prefab.h"
#include "engine/World.h"

namespace rendertest {
namespace {

const char* kScene = R"({"objects": [
  {"name": "Camera", "transform": {"position": [0, 0, -5]},
   "components": [{"type": "Camera", "backgroundColor": [0, 0, 0, 1], "cullingMask": -33}]},
  {"name": "Cube", "transform": {"position": [0, 1, 0], "rotation": [0, 0, 0], "scale": [1.2, 1.2, 1.2]},
   "components": [{"type": "MeshRenderer", "mesh": "Cube"}]},
  {"name": "Canvas", "layer": 5, "rect": {}, "components": [{"type": "Canvas"}],
   "children": [
    {"name": "Image", "layer": 5, "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
       "anchoredPosition": [10, 10], "sizeDelta": [40, 40]},
     "components": [{"type": "Image", "color": [0, 1, 0, 1]}]},
    {"name": "Filled", "layer": 5, "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
       "anchoredPosition": [60, 10], "sizeDelta": [80, 40]},
     "components": [{"type": "Image", "color": [0, 0, 1, 1], "imageType": 3, "fillMethod": 0, "fillAmount": 0.5}]},
    {"name": "Button", "layer": 5, "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
       "anchoredPosition": [10, 60], "sizeDelta": [60, 30]},
     "components": [{"type": "Image", "color": [1, 0.5, 0, 1]}, {"type": "Button"}]},
    {"name": "Label", "layer": 5, "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
       "anchoredPosition": [80, 55], "sizeDelta": [70, 40]},
     "components": [{"type": "Text", "text": "HH", "fontSize": 20, "color": [1, 1, 1, 1], "alignment": 4}]},
    {"name": "Mask", "layer": 5, "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
       "anchoredPosition": [100, 100], "sizeDelta": [20, 20]},
     "components": [{"type": "RectMask2D"}],
     "children": [{"name": "Inside", "layer": 5, "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
         "anchoredPosition": [0, 0], "sizeDelta": [50, 20]},
       "components": [{"type": "Image", "color": [1, 0, 1, 1]}]}]}]}]})";

using ToolkitSceneRenderTest = WindowTest;

TEST_F(ToolkitSceneRenderTest, CubeAndInterfaceElementsLandWhereTheyShould) {
    engine::BuildScene(nlohmann::json::parse(kScene), "toolkit scene");
    auto* cube = engine::World::Current().Find("Cube")->GetComponent<engine::MeshRenderer>();
    cube->material = SolidMaterial({1, 0, 0, 1});
    auto frame = Draw(2);
    Keep(*frame, "toolkit-scene.png");

    // The cube faces the camera: its front face is at the centre of its projection.
    auto* camera = engine::World::Current().Find("Camera")->GetComponent<engine::Camera>();
    const glm::vec3 centre = camera->WorldToScreenPoint({0, 1, -0.6f});
    EXPECT_TRUE(ColorNear(PixelAt(*frame, static_cast<int>(centre.x), static_cast<int>(centre.y)), {1, 0, 0, 1}));
    EXPECT_TRUE(ColorNear(PixelAt(*frame, 5, kHeight - 5), {0, 0, 0, 1}));  // background

    EXPECT_TRUE(ColorNear(PixelAt(*frame, 30, 30), {0, 1, 0, 1}));                    // image
    EXPECT_TRUE(ColorNear(PixelAt(*frame, 70, 30), {0, 0, 1, 1}));                    // filled half
    EXPECT_TRUE(ColorNear(PixelAt(*frame, 130, 30), {0, 0, 0, 1}));                   // empty half
    EXPECT_TRUE(ColorNear(PixelAt(*frame, 40, 75), {1, 0.5f, 0, 1}, 6.0f / 255.0f));  // button
    EXPECT_TRUE(ColorNear(PixelAt(*frame, 110, 110), {1, 0, 1, 1}));                  // inside the mask
    EXPECT_TRUE(ColorNear(PixelAt(*frame, 140, 110), {0, 0, 0, 1}));                  // cut off by the mask

    // The text: bright glyph pixels inside its rectangle, none just outside it.
    int lit = 0;
    for (int y = 55; y < 95; ++y)
        for (int x = 80; x < 150; ++x) lit += PixelAt(*frame, x, y).r > 0.8f ? 1 : 0;
    EXPECT_GT(lit, 60);
    for (int x = 80; x < 150; ++x) EXPECT_LT(PixelAt(*frame, x, 98).r, 0.2f) << x;
}

}  // namespace
}  // namespace rendertest
