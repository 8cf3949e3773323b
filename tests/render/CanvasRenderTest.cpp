// Interface canvases drawn by the GL renderer: overlay canvases on top in screen pixels,
// camera canvases inside their camera's pass, hierarchy and sorting order, canvas-group
// alpha, the grey material, batching and blending, and GPU copies re-uploaded only when
// something changed.

#include "RenderTestSupport.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Graphic.h"
#include "engine/RawImage.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"

namespace {

using namespace rendertest;
using engine::Color;

constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kWhite{1, 1, 1, 1}, kBlack{0, 0, 0, 1};

class CanvasRenderTest : public WindowTest {
protected:
    engine::Canvas* AddCanvas(const std::string& name, engine::Camera* camera = nullptr, float planeDistance = 2.0f) {
        engine::GameObject* go = engine::GameObject::Create(name, nullptr, true);
        go->SetLayer(5);
        auto* canvas = go->AddComponent<engine::Canvas>();
        if (camera) {
            canvas->renderMode = engine::CanvasRenderMode::ScreenSpaceCamera;
            canvas->worldCamera = camera;
            canvas->planeDistance = planeDistance;
        }
        return canvas;
    }
    // A box of `size` canvas units, its centre `offset` from the canvas centre.
    engine::Graphic* AddBox(engine::Canvas& canvas, glm::vec2 offset, glm::vec2 size, const Color& color) {
        engine::GameObject* go = engine::GameObject::Create("Box", &canvas.GetTransform(), true);
        go->SetLayer(5);
        auto& rect = static_cast<engine::RectTransform&>(go->GetTransform());
        rect.SetAnchoredPosition(offset);
        rect.SetSizeDelta(size);
        auto* graphic = go->AddComponent<engine::Graphic>();
        graphic->color = color;
        return graphic;
    }
    // A picture of `size` canvas units filled with `texel`, tinted by `color`.
    engine::RawImage* AddPicture(engine::Canvas& canvas, glm::vec2 offset, glm::vec2 size, const Color& texel,
                                 const Color& color = kWhite) {
        engine::GameObject* go = engine::GameObject::Create("Picture", &canvas.GetTransform(), true);
        go->SetLayer(5);
        auto& rect = static_cast<engine::RectTransform&>(go->GetTransform());
        rect.SetAnchoredPosition(offset);
        rect.SetSizeDelta(size);
        auto texture = std::make_shared<engine::Texture>(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, texel);
        auto* image = go->AddComponent<engine::RawImage>();
        image->SetTexture(texture);
        image->color = color;
        return image;
    }
    static constexpr int cx = kWidth / 2, cy = kHeight / 2;
};

TEST_F(CanvasRenderTest, OverlayCanvasesDrawLastInScreenPixels) {
    AddCamera({0, 0, -5}, kRed);
    AddMesh("Cube", {0, 0, 0}, SolidMaterial(kBlue), glm::vec3(1.5f));  // 37 pixels around the middle
    engine::Canvas* canvas = AddCanvas("Overlay");
    AddBox(*canvas, {-40, 60}, {40, 40}, kWhite);
    engine::Graphic* faded = AddBox(*canvas, {0, 0}, {40, 40}, kWhite);
    faded->GetGameObject().AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    const auto frame = Draw();
    Keep(*frame, "canvas-overlay.png");
    EXPECT_TRUE(ColorNear(PixelAt(*frame, cx - 40, cy + 60), kWhite));
    EXPECT_TRUE(ColorNear(PixelAt(*frame, cx - 40 + 18, cy + 60 + 18), kWhite));  // inside its 20-pixel half
    EXPECT_TRUE(ColorNear(PixelAt(*frame, cx - 40 + 24, cy + 60), kRed));
    EXPECT_TRUE(ColorNear(PixelAt(*frame, cx, cy), {0.5f, 0.5f, 1.0f, 1.0f}));  // half white over the cube
    EXPECT_TRUE(ColorNear(PixelAt(*frame, cx + 30, cy), kBlue));
}

TEST_F(CanvasRenderTest, LaterSiblingsAndHigherSortingOrdersDrawOnTop) {
    AddCamera({0, 0, -5}, kBlack);
    engine::Canvas* low = AddCanvas("Low");
    engine::Graphic* first = AddBox(*low, {0, 0}, {60, 60}, kRed);
    AddBox(*low, {10, 0}, {60, 60}, kGreen);
    engine::Canvas* high = AddCanvas("High");
    high->sortingOrder = 1;
    AddBox(*high, {0, 60}, {40, 40}, kBlue);
    AddBox(*low, {0, 60}, {40, 40}, kWhite);  // under the blue box: its canvas sorts lower
    auto frame = Draw();
    Keep(*frame, "canvas-order.png");
    EXPECT_TRUE(ColorNear(PixelAt(*frame, cx, cy), kGreen));
    EXPECT_TRUE(ColorNear(PixelAt(*frame, cx - 25, cy), kRed));
    EXPECT_TRUE(ColorNear(PixelAt(*frame, cx, cy + 60), kBlue));
    first->GetTransform().SetAsLastSibling();
    frame = Draw();
    EXPECT_TRUE(ColorNear(PixelAt(*frame, cx, cy), kRed));
    high->sortingOrder = -1;
    frame = Draw();
    EXPECT_TRUE(ColorNear(PixelAt(*frame, cx, cy + 60), kWhite));
}

TEST_F(CanvasRenderTest, CameraCanvasesDrawInTheirCamerasPassOverItsScene) {
    engine::Camera* camera = AddCamera({0, 0, -5}, kBlack, 0.0f);
    // A cube nearer than the canvas plane: the interface still draws over it.
    AddMesh("Cube", {0, 0, -3}, SolidMaterial(kBlue), glm::vec3(0.5f));
    engine::Canvas* canvas = AddCanvas("CameraCanvas", camera, 4.0f);
    AddBox(*canvas, {0, 0}, {120, 40}, kGreen);
    // A later camera clearing the right half covers that part of the canvas.
    engine::Camera* later = AddCamera({0, 0, -5}, kRed, 1.0f);
    later->viewport = engine::Rect{0.5f, 0.0f, 0.5f, 1.0f};
    later->cullingMask = 0;
    const auto frame = Draw();
    Keep(*frame, "canvas-camera.png");
    EXPECT_TRUE(ColorNear(PixelAt(*frame, cx - 40, cy), kGreen));
    EXPECT_TRUE(ColorNear(PixelAt(*frame, cx - 2, cy), kGreen));  // over the cube
    EXPECT_TRUE(ColorNear(PixelAt(*frame, cx - 40, cy + 30), kBlack));
    EXPECT_TRUE(ColorNear(PixelAt(*frame, cx + 40, cy), kRed));
}

TEST_F(CanvasRenderTest, TheGrayMaterialOfTheAssetsTurnsGraphicsGrey) {
    runtime.GetResources().AddRootFirst(std::filesystem::path(BOXPAINT_TEST_DATA) / ".." / ".." / "assets");
    auto gray = engine::Resources::Load<engine::Material>("shader/gray");
    ASSERT_TRUE(gray);
    AddCamera({0, 0, -5}, kBlack);
    engine::Canvas* canvas = AddCanvas("Overlay");
    AddBox(*canvas, {-30, 0}, {40, 40}, kRed)->material = gray;
    AddBox(*canvas, {30, 0}, {40, 40}, kRed);
    const auto frame = Draw();
    Keep(*frame, "canvas-gray.png");
    EXPECT_TRUE(ColorNear(PixelAt(*frame, cx - 30, cy), {0.299f, 0.299f, 0.299f, 1}));
    EXPECT_TRUE(ColorNear(PixelAt(*frame, cx + 30, cy), kRed));
}

TEST_F(CanvasRenderTest, UnchangedTexturesAndMeshesAreNotUploadedAgain) {
    AddCamera({0, 0, -5}, kBlack);
    auto texture = std::make_shared<engine::Texture>(8, 8);
    auto material = SolidMaterial(kWhite);
    material->mainTexture = texture;
    auto mesh = std::make_shared<engine::Mesh>(*engine::Mesh::Quad());
    engine::MeshRenderer* quad = AddMesh("Quad", {0, 0, 0}, material);
    quad->customMesh = mesh;
    engine::Canvas* canvas = AddCanvas("Overlay");
    engine::Graphic* a = AddBox(*canvas, {-30, 60}, {20, 20}, kRed);
    AddBox(*canvas, {30, 60}, {20, 20}, kGreen);
    const engine::GlRenderer::Stats& stats = platform.GetRenderer().GetStats();

    Draw(3);
    const auto base = stats;
    Draw(2);
    EXPECT_EQ(stats.textureUploads, base.textureUploads);
    EXPECT_EQ(stats.meshUploads, base.meshUploads);

    a->SetColor(kBlue);
    texture->SetPixel(0, 0, kRed);
    mesh->vertices[0].color = kRed;
    mesh->MarkChanged();
    auto frame = Draw(2);
    EXPECT_EQ(stats.textureUploads, base.textureUploads + 1);
    EXPECT_EQ(stats.meshUploads, base.meshUploads + 1);
    EXPECT_TRUE(ColorNear(PixelAt(*frame, cx - 30, cy + 60), kBlue));
}

// Consecutive graphics with the same texture share a draw; another texture in between splits
// the run, and the hierarchy order stays what the eye sees.
TEST_F(CanvasRenderTest, GraphicsWithOneTextureShareADrawInHierarchyOrder) {
    AddCamera({0, 0, -5}, kBlack);
    engine::Canvas* canvas = AddCanvas("Overlay");
    AddBox(*canvas, {0, 0}, {60, 60}, kRed);
    AddBox(*canvas, {20, 0}, {60, 60}, kGreen);
    engine::Graphic* top = AddBox(*canvas, {40, 0}, {60, 60}, kBlue);
    const engine::GlRenderer::Stats& stats = platform.GetRenderer().GetStats();
    auto frame = Draw();
    EXPECT_EQ(stats.drawCalls, 1);
    EXPECT_TRUE(ColorNear(PixelAt(*frame, cx - 20, cy), kRed));
    EXPECT_TRUE(ColorNear(PixelAt(*frame, cx + 5, cy), kGreen));
    EXPECT_TRUE(ColorNear(PixelAt(*frame, cx + 25, cy), kBlue));

    // A picture between the green and the blue box.
    AddPicture(*canvas, {20, 40}, {60, 60}, kWhite);
    top->GetTransform().SetAsLastSibling();
    frame = Draw();
    Keep(*frame, "canvas-batches.png");
    EXPECT_EQ(stats.drawCalls, 3);
    EXPECT_TRUE(ColorNear(PixelAt(*frame, cx + 5, cy + 20), kWhite));  // over the green box
    EXPECT_TRUE(ColorNear(PixelAt(*frame, cx + 25, cy + 20), kBlue));  // under the blue one
}

// Opaque pictures draw without blending and must still cover; pictures with see-through
// pixels, or faded by their colour, still blend.
TEST_F(CanvasRenderTest, OpaqueAndSeeThroughPicturesShowWhatIsBehindCorrectly) {
    AddCamera({0, 0, -5}, kRed);
    engine::Canvas* canvas = AddCanvas("Overlay");
    AddPicture(*canvas, {-60, 0}, {40, 40}, kBlue);
    AddPicture(*canvas, {0, 0}, {40, 40}, {0, 0, 1, 0.5f});
    AddPicture(*canvas, {60, 0}, {40, 40}, kBlue, {1, 1, 1, 0.5f});
    const auto frame = Draw();
    Keep(*frame, "canvas-opaque.png");
    EXPECT_TRUE(ColorNear(PixelAt(*frame, cx - 60, cy), kBlue));
    EXPECT_TRUE(ColorNear(PixelAt(*frame, cx, cy), {0.5f, 0, 0.5f, 1}));
    EXPECT_TRUE(ColorNear(PixelAt(*frame, cx + 60, cy), {0.5f, 0, 0.5f, 1}));
}

// A background camera's canvas under a scene camera that keeps its colour: the picture is
// the same, but the background is not drawn where the scene's opaque geometry covers it.
TEST_F(CanvasRenderTest, ABackgroundIsDrawnOnlyWhereTheSceneLeavesItVisible) {
    engine::Camera* back = AddCamera({0, 0, -5}, kBlack, 0.0f);
    back->cullingMask = 1 << 5;
    engine::Canvas* canvas = AddCanvas("Background", back, 4.0f);
    AddBox(*canvas, {0, 0}, {kWidth + 20, kHeight + 20}, kGreen);
    AddBox(*canvas, {-50, 0}, {40, 40}, {1, 1, 1, 0.5f});
    engine::Camera* front = AddCamera({0, 0, -5}, kBlack, 1.0f);
    front->clearFlags = engine::CameraClear::Depth;
    front->cullingMask = ~(1 << 5);
    AddMesh("Cube", {0, 0, 0}, SolidMaterial(kRed));  // about 46 x 46 pixels in the middle
    engine::GlRenderer& renderer = platform.GetRenderer();
    renderer.CountPixels(true);
    const auto frame = Draw();
    renderer.CountPixels(false);
    Keep(*frame, "canvas-background.png");
    EXPECT_TRUE(ColorNear(PixelAt(*frame, cx, cy), kRed));
    EXPECT_TRUE(ColorNear(PixelAt(*frame, 3, 3), kGreen));
    EXPECT_TRUE(ColorNear(PixelAt(*frame, cx - 50, cy), {0.5f, 1, 0.5f, 1}));
    // Every pixel once and the faded box's again; drawing the background under the cube as
    // well would add its 2000-odd pixels.
    const std::int64_t screen = std::int64_t{kWidth} * kHeight;
    EXPECT_GE(renderer.GetStats().pixels, screen + 40 * 40);
    EXPECT_LE(renderer.GetStats().pixels, screen + 40 * 40 + 200);
}

}  // namespace
