// Frames of 3D content drawn by the GL renderer and read back: projection and placement,
// depth testing, camera order and clearing, transparency order, textures from PNG files and
// their filtering, the grey material, sprites, particles and trails.
// depth testing, instanced opaque meshes, camera order and clearing, transparency order,
// textures from PNG files, the grey material, sprites, particles and trails.

#include <cmath>
#include <fstream>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/ParticleSystem.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "engine/TrailRenderer.h"

namespace {

using namespace rendertest;
using engine::Color;

constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kWhite{1, 1, 1, 1}, kBlack{0, 0, 0, 1};
constexpr Color kBackground{0.2f, 0.2f, 0.2f, 1.0f};

class SceneRenderTest : public WindowTest {};

TEST_F(SceneRenderTest, PerspectiveCubesLandWhereTheProjectionPutsThem) {
    // Camera 5 units behind the origin looking along +z, 60 degrees vertically: at the front
    // faces (4.5 units away) 120 pixels of half-height span 4.5 * tan(30) = 2.598 units, so a
    // unit cube's front face is 2 * 23.1 pixels wide and one unit is 46.2 pixels.
    AddCamera({0, 0, -5}, kBackground);
    AddMesh("Cube", {0, 0, 0}, SolidMaterial(kRed));
    AddMesh("Cube", {1, 0, 0}, SolidMaterial(kGreen));    // one unit to the right
    AddMesh("Cube", {0, 1.2f, 0}, SolidMaterial(kBlue));  // above
    const auto frame = Draw();
    ASSERT_TRUE(frame);
    Keep(*frame, "perspective-cubes.png");
    ASSERT_EQ(frame->Width(), kWidth);
    ASSERT_EQ(frame->Height(), kHeight);
    const int cx = kWidth / 2, cy = kHeight / 2;
    EXPECT_TRUE(ColorNear(PixelAt(*frame, cx, cy), kRed));
    EXPECT_TRUE(ColorNear(PixelAt(*frame, cx - 18, cy), kRed));
    EXPECT_TRUE(ColorNear(PixelAt(*frame, cx, cy - 18), kRed));
    EXPECT_TRUE(ColorNear(PixelAt(*frame, cx - 30, cy), kBackground));  // left of the front face
    EXPECT_TRUE(ColorNear(PixelAt(*frame, cx, cy - 30), kBackground));  // below it
    EXPECT_TRUE(ColorNear(PixelAt(*frame, cx + 46, cy), kGreen));       // +x is to the right
    EXPECT_TRUE(ColorNear(PixelAt(*frame, cx, cy + 55), kBlue));        // +y is up
    EXPECT_TRUE(ColorNear(PixelAt(*frame, 2, 2), kBackground));
}

TEST_F(SceneRenderTest, NearerOpaqueGeometryHidesFartherWhateverTheDrawOrder) {
    AddCamera({0, 0, -5}, kBackground);
    // The farthest cube comes first in the tree and the middle one last.
    AddMesh("Cube", {0, 0, 3}, SolidMaterial(kGreen), glm::vec3(4.0f));
    AddMesh("Cube", {0, 0, 0}, SolidMaterial(kRed));
    AddMesh("Cube", {0, 0, 2.4f}, SolidMaterial(kBlue), glm::vec3(3.0f));
    const auto frame = Draw();
    Keep(*frame, "depth-test.png");
    EXPECT_TRUE(ColorNear(PixelAt(*frame, kWidth / 2, kHeight / 2), kRed));
    // Beside the red cube the blue one (nearer than the green) shows.
    EXPECT_TRUE(ColorNear(PixelAt(*frame, kWidth / 2 + 35, kHeight / 2), kBlue));
}

// Opaque meshes show only the faces turned to the camera; a mirrored one (a negative scale
// turns its winding around) still shows its front.
TEST_F(SceneRenderTest, OpaqueQuadsShowTheirFrontEvenMirroredAndNotTheirBack) {
    AddCamera({0, 0, -5}, kBackground);
    AddMesh("Quad", {-1.5f, 0, 0}, SolidMaterial(kRed));
    AddMesh("Quad", {0, 0, 0}, SolidMaterial(kGreen), {-1, 1, 1});
    AddMesh("Quad", {1.5f, 0, 0}, SolidMaterial(kBlue))->GetTransform().SetLocalEulerAngles({0, 180, 0});
    const auto frame = Draw();
    ASSERT_TRUE(frame);
    Keep(*frame, "culling.png");
    const int cx = kWidth / 2, cy = kHeight / 2, unit = 42;  // 5 units away a unit spans about 41.6 pixels
    EXPECT_TRUE(ColorNear(PixelAt(*frame, cx - static_cast<int>(1.5f * unit), cy), kRed));
    EXPECT_TRUE(ColorNear(PixelAt(*frame, cx, cy), kGreen));
    EXPECT_TRUE(ColorNear(PixelAt(*frame, cx + static_cast<int>(1.5f * unit), cy), kBackground));
}

// A one-texel checkerboard seen six times smaller than its texels: sampled from mipmaps it
// shows as even grey, sampled by the nearest texel as black and white.
struct FilterCase {
    const char* name;
    engine::FilterMode filter;
    bool grey;
};

class TextureFilterTest : public WindowTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(TextureFilterTest, MinifiedTexturesAreSampledAsTheirFilterSays) {
    AddCamera({0, 0, -5}, kBackground);
    auto material = SolidMaterial(kWhite);
    material->mainTexture = std::make_shared<engine::Texture>(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) material->mainTexture->SetPixel(x, y, (x + y) % 2 ? kWhite : kBlack);
    material->mainTexture->filter = GetParam().filter;
    AddMesh("Quad", {0, 0, 0}, material);  // about 42 pixels across
    const auto frame = Draw();
    ASSERT_TRUE(frame);
    int grey = 0, samples = 0;
    for (int y = -15; y <= 15; y += 3)
        for (int x = -15; x <= 15; x += 3) {
            const Color c = PixelAt(*frame, kWidth / 2 + x, kHeight / 2 + y);
            grey += std::abs(c.r - 0.5f) < 0.1f ? 1 : 0;
            ++samples;
        }
    if (GetParam().grey)
        EXPECT_EQ(grey, samples);
    else
        EXPECT_LT(grey, samples / 2);
}

INSTANTIATE_TEST_SUITE_P(Filters, TextureFilterTest,
                         ::testing::Values(FilterCase{"point", engine::FilterMode::Point, false},
                                           FilterCase{"mipmapped", engine::FilterMode::Mipmapped, true},
                                           FilterCase{"trilinear", engine::FilterMode::Trilinear, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// An orthographic camera 2 units high (120 pixels a unit) looking along +z at the origin.
engine::Camera* AddOrthographicCamera(const Color& background) {
    engine::Camera* camera = AddCamera({0, 0, -5}, background);
    camera->orthographic = true;
    camera->orthographicSize = 1.0f;
    return camera;
}

// Opaque instances of one mesh that differ only in placement and colour share one draw per
// handedness, however many materials they hold, and each shows its own colour.
TEST_F(SceneRenderTest, OpaqueQuadsOfOneMeshInManyColoursShareADrawAndKeepTheirColours) {
    AddOrthographicCamera(kBackground);
    // Four columns and six rows of cells 40 pixels apart; every other cell mirrored.
    constexpr int kColumns = 4, kRows = 6;
    const auto colorOf = [](int column, int row) {
        return Color(static_cast<float>(column) / (kColumns - 1), static_cast<float>(row) / (kRows - 1), 0.5f, 1.0f);
    };
    const auto pixelOf = [](int column, int row) { return glm::ivec2(20 + 40 * column, 20 + 40 * row); };
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            const glm::ivec2 at = pixelOf(column, row);
            const float mirror = (row + column) % 2 ? -1.0f : 1.0f;
            AddMesh("Quad", {(at.x - kWidth / 2) / 120.0f, (at.y - kHeight / 2) / 120.0f, 0},
                    SolidMaterial(colorOf(column, row)), {0.25f * mirror, 0.25f, 1.0f});
        }
    auto frame = Draw();
    Keep(*frame, "instanced-colours.png");
    EXPECT_EQ(platform.GetRenderer().GetStats().drawCalls, 2) << "one draw for each handedness";
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            const glm::ivec2 at = pixelOf(column, row);
            EXPECT_TRUE(ColorNear(PixelAt(*frame, at.x, at.y), colorOf(column, row))) << column << "," << row;
        }
    EXPECT_TRUE(ColorNear(PixelAt(*frame, 40, 40), kBackground)) << "between the cells";

    // A transparent quad drawn after them takes its colour from its own material alone.
    AddMesh("Quad", {(pixelOf(3, 5).x - kWidth / 2) / 120.0f, (pixelOf(3, 5).y - kHeight / 2) / 120.0f, -1},
            SolidMaterial({1, 1, 1, 0.5f}), {0.25f, 0.25f, 1.0f});
    frame = Draw();
    const glm::ivec2 covered = pixelOf(3, 5);
    EXPECT_TRUE(ColorNear(PixelAt(*frame, covered.x, covered.y), (colorOf(3, 5) + kWhite) * 0.5f, 4.0f / 255.0f));
}

// A run whose start in the instance buffer moves from one frame to the next (here an instance
// joins or leaves the second run) still draws its own instances.
TEST_F(SceneRenderTest, InstancedRunsFollowTheirInstancesWhenTheRunsChange) {
    AddOrthographicCamera(kBackground);
    // Six quads in a row of cells 24 pixels apart, each in its own colour; a texture offset
    // (invisible without a texture) puts the last ones in a run of their own.
    constexpr int kQuads = 6;
    const Color colors[kQuads] = {kRed, kGreen, kBlue, {1, 1, 0, 1}, {0, 1, 1, 1}, {1, 0, 1, 1}};
    std::vector<std::shared_ptr<engine::Material>> materials;
    for (int i = 0; i < kQuads; ++i) {
        materials.push_back(SolidMaterial(colors[i]));
        AddMesh("Quad", {(20 + 24 * i - kWidth / 2) / 120.0f, 0, 0}, materials.back(), {0.15f, 0.15f, 1.0f});
    }
    for (int split : {3, 2, 4}) {
        for (int i = 0; i < kQuads; ++i)
            materials[i]->mainTextureOffset = i < split ? glm::vec2(0.0f) : glm::vec2(0.5f, 0.0f);
        const auto frame = Draw();
        EXPECT_EQ(platform.GetRenderer().GetStats().drawCalls, 2) << "split at " << split;
        for (int i = 0; i < kQuads; ++i)
            EXPECT_TRUE(ColorNear(PixelAt(*frame, 20 + 24 * i, kHeight / 2), colors[i])) << i << ", split at " << split;
    }
}

// What does change the state of a draw (the texture, its placement, the grey shading) splits
// instances of one mesh into draws of their own; a colour alone does not.
struct DrawSplitCase {
    const char* name;
    void (*change)(engine::Material& second);
    int draws;
    Color secondLeft;  // the second quad a quarter from its left edge
};

void PrintTo(const DrawSplitCase& c, std::ostream* os) { *os << c.name; }

class DrawSplitTest : public SceneRenderTest, public ::testing::WithParamInterface<DrawSplitCase> {};

TEST_P(DrawSplitTest, InstancesSplitIntoDrawsWhereTheirDrawStateDiffers) {
    const DrawSplitCase& c = GetParam();
    // Its left half red, its right half green, repeated across.
    auto halves = std::make_shared<engine::Texture>(2, 1);
    halves->SetPixel(0, 0, kRed);
    halves->SetPixel(1, 0, kGreen);
    halves->filter = engine::FilterMode::Point;
    halves->wrap = engine::WrapMode::Repeat;
    auto first = SolidMaterial(kWhite);
    first->mainTexture = halves;
    auto second = first->Clone();
    c.change(*second);
    AddOrthographicCamera(kBackground);
    // Two quads 72 pixels wide centred 40 pixels left and right of the middle.
    AddMesh("Quad", {-1.0f / 3, 0, 0}, first, {0.6f, 0.6f, 1.0f});
    AddMesh("Quad", {1.0f / 3, 0, 0}, second, {0.6f, 0.6f, 1.0f});
    const auto frame = Draw();
    Keep(*frame, std::string("draw-split-") + c.name + ".png");
    EXPECT_EQ(platform.GetRenderer().GetStats().drawCalls, c.draws);
    const int cy = kHeight / 2;
    EXPECT_TRUE(ColorNear(PixelAt(*frame, 22, cy), kRed));
    EXPECT_TRUE(ColorNear(PixelAt(*frame, 58, cy), kGreen));
    EXPECT_TRUE(ColorNear(PixelAt(*frame, 102, cy), c.secondLeft));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawSplitTest,
    ::testing::Values(DrawSplitCase{"colour",
                                    [](engine::Material& m) {
                                        m.SetColor({0.5f, 0.5f, 1.0f, 1.0f});
                                    },
                                    1,
                                    {0.5f, 0.0f, 0.0f, 1.0f}},
                      DrawSplitCase{"texture",
                                    [](engine::Material& m) {
                                        m.mainTexture = std::make_shared<engine::Texture>(1, 1);
                                        m.mainTexture->SetPixel(0, 0, kBlue);
                                    },
                                    2, kBlue},
                      DrawSplitCase{"placement",
                                    [](engine::Material& m) {
                                        m.mainTextureOffset = {0.5f, 0.0f};
                                    },
                                    2, kGreen},
                      DrawSplitCase{
                          "gray", [](engine::Material& m) { m.shader = "gray"; }, 2, {0.299f, 0.299f, 0.299f, 1.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

struct CameraOrderCase {
    const char* name;
    float leftDepth, rightDepth;
    engine::CameraClear rightClear;
    Color expectedRightHalf;  // where the right camera's viewport lies
    Color expectedLeftHalf;
};

class CameraOrderTest : public SceneRenderTest, public ::testing::WithParamInterface<CameraOrderCase> {};

TEST_P(CameraOrderTest, CamerasDrawInIncreasingDepthAndClearTheirViewport) {
    const CameraOrderCase& c = GetParam();
    // A full-screen red camera and a camera over the right half whose clear varies; the
    // right camera sees a white cube, which the full-screen camera does not draw (layer 3).
    engine::Camera* full = AddCamera({0, 0, -5}, kRed, c.leftDepth);
    full->cullingMask = ~(1 << 3);
    engine::Camera* right = AddCamera({0, 0, -5}, kGreen, c.rightDepth);
    right->viewport = engine::Rect{0.5f, 0.0f, 0.5f, 1.0f};
    right->clearFlags = c.rightClear;
    right->cullingMask = 1 << 3;
    engine::MeshRenderer* cube = AddMesh("Cube", {0, 0, 0}, SolidMaterial(kWhite), glm::vec3(0.5f));
    cube->GetGameObject().SetLayer(3);
    const auto frame = Draw();
    Keep(*frame, std::string("camera-order-") + c.name + ".png");
    EXPECT_TRUE(ColorNear(PixelAt(*frame, kWidth * 3 / 4 + 30, kHeight - 10), c.expectedRightHalf));
    EXPECT_TRUE(ColorNear(PixelAt(*frame, kWidth / 4, kHeight / 2), c.expectedLeftHalf));
    // The right camera's view is centred on its own viewport.
    const Color atCube = PixelAt(*frame, kWidth * 3 / 4, kHeight / 2);
    EXPECT_TRUE(ColorNear(atCube, c.rightDepth > c.leftDepth ? kWhite : kRed));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CameraOrderTest,
    ::testing::Values(CameraOrderCase{"right_on_top", 0, 1, engine::CameraClear::SolidColor, kGreen, kRed},
                      CameraOrderCase{"right_below", 1, 0, engine::CameraClear::SolidColor, kRed, kRed},
                      CameraOrderCase{"right_depth_only", 0, 1, engine::CameraClear::Depth, kRed, kRed},
                      CameraOrderCase{"right_no_clear", 0, 1, engine::CameraClear::Nothing, kRed, kRed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneRenderTest, TransparentMeshesBlendBackToFront) {
    AddCamera({0, 0, -5}, kBlack);
    // The near quad comes first in the tree; sorting must still draw the far one first.
    AddMesh("Quad", {0, 0, 0}, SolidMaterial({1, 0, 0, 0.5f}));
    AddMesh("Quad", {0, 0, 1}, SolidMaterial({0, 0, 1, 0.5f}), glm::vec3(3.0f));
    const auto frame = Draw();
    Keep(*frame, "transparent-order.png");
    // Blue over black, then red over that: red 0.5, blue 0.25.
    EXPECT_TRUE(ColorNear(PixelAt(*frame, kWidth / 2, kHeight / 2), {0.5f, 0.0f, 0.25f, 1.0f}, 4.0f / 255.0f));
    EXPECT_TRUE(ColorNear(PixelAt(*frame, kWidth / 2 + 40, kHeight / 2), {0.0f, 0.0f, 0.5f, 1.0f}, 4.0f / 255.0f));
}

// A temporary asset root holding a PNG of four coloured quadrants (red top left, green top
// right, blue bottom left, white bottom right) and materials that use it.
class TextureRenderTest : public SceneRenderTest {
protected:
    void SetUp() override {
        SceneRenderTest::SetUp();
        // One folder per test: ctest runs tests of this fixture in parallel processes.
        root = std::filesystem::temp_directory_path() /
               ("boxpaint-render-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Resources" / "Textures");
        std::filesystem::create_directories(root / "Resources" / "Materials");
        engine::Texture png(64, 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                png.SetPixel(x, y, y < 32 ? (x < 32 ? kRed : kGreen) : (x < 32 ? kBlue : kWhite));
        ASSERT_TRUE(png.SavePng((root / "Resources/Textures/quadrants.png").string()));
        std::ofstream(root / "Resources/Materials/Quadrants.json") << R"({"mainTexture": "Textures/quadrants"})";
        std::ofstream(root / "Resources/Materials/GrayQuadrants.json")
            << R"({"shader": "gray", "mainTexture": "Textures/quadrants"})";
        runtime.GetResources().AddRootFirst(root);
    }
    void TearDown() override {
        std::filesystem::remove_all(root);
        SceneRenderTest::TearDown();
    }
    // An orthographic camera 2 units high and a quad filling its view.
    void AddFullScreenQuad(std::shared_ptr<engine::Material> material) {
        engine::Camera* camera = AddCamera({0, 0, -5}, kBlack);
        camera->orthographic = true;
        camera->orthographicSize = 1.0f;
        const float aspect = static_cast<float>(kWidth) / kHeight;
        AddMesh("Quad", {0, 0, 0}, std::move(material), {2.0f * aspect, 2.0f, 1.0f});
    }
    std::filesystem::path root;
};

TEST_F(TextureRenderTest, PngTexturesSampleUprightThroughMaterials) {
    auto material = engine::Resources::Load<engine::Material>("Materials/Quadrants");
    ASSERT_TRUE(material && material->mainTexture);
    AddFullScreenQuad(material);
    const auto frame = Draw();
    Keep(*frame, "texture-quadrants.png");
    EXPECT_TRUE(ColorNear(PixelAt(*frame, kWidth / 4, kHeight * 3 / 4), kRed));
    EXPECT_TRUE(ColorNear(PixelAt(*frame, kWidth * 3 / 4, kHeight * 3 / 4), kGreen));
    EXPECT_TRUE(ColorNear(PixelAt(*frame, kWidth / 4, kHeight / 4), kBlue));
    EXPECT_TRUE(ColorNear(PixelAt(*frame, kWidth * 3 / 4, kHeight / 4), kWhite));
}

TEST_F(TextureRenderTest, TextureOffsetAndScaleMoveTheImage) {
    auto material = engine::Resources::Load<engine::Material>("Materials/Quadrants");
    material->mainTexture->wrap = engine::WrapMode::Repeat;
    material->mainTextureOffset = {0.5f, 0.0f};  // half a turn to the right
    AddFullScreenQuad(material);
    const auto frame = Draw();
    EXPECT_TRUE(ColorNear(PixelAt(*frame, kWidth / 4, kHeight * 3 / 4), kGreen));
    EXPECT_TRUE(ColorNear(PixelAt(*frame, kWidth * 3 / 4, kHeight / 4), kBlue));
}

TEST_F(TextureRenderTest, TheGrayMaterialDrawsInGreyscale) {
    AddFullScreenQuad(engine::Resources::Load<engine::Material>("Materials/GrayQuadrants"));
    const auto frame = Draw();
    Keep(*frame, "texture-gray.png");
    const float red = 0.299f, green = 0.587f, blue = 0.114f;
    EXPECT_TRUE(ColorNear(PixelAt(*frame, kWidth / 4, kHeight * 3 / 4), {red, red, red, 1}));
    EXPECT_TRUE(ColorNear(PixelAt(*frame, kWidth * 3 / 4, kHeight * 3 / 4), {green, green, green, 1}));
    EXPECT_TRUE(ColorNear(PixelAt(*frame, kWidth / 4, kHeight / 4), {blue, blue, blue, 1}));
    EXPECT_TRUE(ColorNear(PixelAt(*frame, kWidth * 3 / 4, kHeight / 4), kWhite));
}

TEST_F(TextureRenderTest, SpritesKeepTheirSizeAndFlip) {
    engine::Camera* camera = AddCamera({0, 0, -5}, kBlack);
    camera->orthographic = true;
    camera->orthographicSize = 1.0f;  // 120 pixels a unit
    auto sprite = engine::Resources::Load<engine::Sprite>("Textures/quadrants");
    ASSERT_TRUE(sprite);
    sprite->pixelsPerUnit = 64.0f;  // one unit square
    auto* go = engine::GameObject::Create("Sprite");
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = sprite;
    auto frame = Draw();
    Keep(*frame, "sprite.png");
    const int cx = kWidth / 2, cy = kHeight / 2;
    EXPECT_TRUE(ColorNear(PixelAt(*frame, cx - 30, cy + 30), kRed));
    EXPECT_TRUE(ColorNear(PixelAt(*frame, cx + 30, cy - 30), kWhite));
    EXPECT_TRUE(ColorNear(PixelAt(*frame, cx + 70, cy), kBlack));  // beyond its half unit
    renderer->flipX = true;
    renderer->color = {1, 1, 1, 0.5f};
    frame = Draw();
    Keep(*frame, "sprite-flipped.png");
    EXPECT_TRUE(ColorNear(PixelAt(*frame, cx - 30, cy + 30), {0, 0.5f, 0, 1}));
    EXPECT_TRUE(ColorNear(PixelAt(*frame, cx + 30, cy + 30), {0.5f, 0, 0, 1}));
}

TEST_F(SceneRenderTest, ParticlesAreTintedByTheMaterial) {
    AddCamera({0, 0, -5}, kBlack);
    auto* go = engine::GameObject::Create("Sparks");
    auto* particles = go->AddComponent<engine::ParticleSystem>();
    particles->startSpeed = 0.0f;
    particles->startSize = 1.0f;
    particles->startLifetime = 100.0f;
    particles->emissionRate = 600.0f;
    particles->maxParticles = 3;
    particles->fadeOut = false;
    particles->startColor = {1.0f, 1.0f, 0.5f, 1.0f};
    particles->material = SolidMaterial(kWhite, "Particles/Alpha Blended");
    particles->material->SetColor("_TintColor", {0.0f, 1.0f, 1.0f, 1.0f});
    const auto frame = Draw(2);
    Keep(*frame, "particles.png");
    EXPECT_EQ(particles->ParticleCount(), 3);
    EXPECT_TRUE(ColorNear(PixelAt(*frame, kWidth / 2, kHeight / 2), {0.0f, 1.0f, 0.5f, 1.0f}));
    EXPECT_TRUE(ColorNear(PixelAt(*frame, kWidth / 2 + 40, kHeight / 2), kBlack));
}

TEST_F(SceneRenderTest, TrailsDrawARibbonAlongThePath) {
    AddCamera({0, 0, -5}, kBlack);
    auto* go = engine::GameObject::Create("Comet");
    auto* trail = go->AddComponent<engine::TrailRenderer>();
    trail->startColor = trail->endColor = {1, 1, 0, 1};
    trail->width = 0.4f;
    trail->time = 100.0f;
    for (int i = 0; i <= 10; ++i) {
        go->GetTransform().SetPosition({-1.0f + 0.2f * static_cast<float>(i), 0.0f, 0.0f});
        Draw();
    }
    const auto frame = Draw();
    Keep(*frame, "trail.png");
    EXPECT_GE(trail->Points().size(), 10u);
    // One unit is 41.6 pixels at 5 units; the ribbon is 0.4 units wide around y = 0.
    EXPECT_TRUE(ColorNear(PixelAt(*frame, kWidth / 2, kHeight / 2), {1, 1, 0, 1}));
    EXPECT_TRUE(ColorNear(PixelAt(*frame, kWidth / 2 - 30, kHeight / 2 + 5), {1, 1, 0, 1}));
    EXPECT_TRUE(ColorNear(PixelAt(*frame, kWidth / 2, kHeight / 2 + 20), kBlack));
    EXPECT_TRUE(ColorNear(PixelAt(*frame, kWidth / 2 + 60, kHeight / 2), kBlack));  // beyond its head
}

}  // namespace
