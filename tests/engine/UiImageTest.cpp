// Image meshes (simple, sliced, filled horizontally and radially), raycasts on the filled
// part only, native size, and raw images.

#include <cmath>

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/RawImage.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/Tweens.h"

namespace {

using namespace enginetest;
using engine::FillMethod;
using engine::Image;
using engine::ImageType;
using engine::UIVertex;

// Area covered by a triangle list (in the rectangle's units).
float Area(const std::vector<UIVertex>& mesh) {
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < mesh.size(); i += 3) {
        const glm::vec2 a(mesh[i].position), b(mesh[i + 1].position), c(mesh[i + 2].position);
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

glm::vec2 MinOf(const std::vector<UIVertex>& mesh) {
    glm::vec2 m(1e9f);
    for (const UIVertex& v : mesh) m = glm::min(m, glm::vec2(v.position));
    return m;
}

glm::vec2 MaxOf(const std::vector<UIVertex>& mesh) {
    glm::vec2 m(-1e9f);
    for (const UIVertex& v : mesh) m = glm::max(m, glm::vec2(v.position));
    return m;
}

std::shared_ptr<engine::Sprite> MakeSprite(int w, int h, int texW, int texH) {
    auto texture = std::make_shared<engine::Texture>(texW, texH);
    auto sprite = engine::Sprite::FromTexture(texture);
    sprite->rect = engine::Rect{0, 0, static_cast<float>(w), static_cast<float>(h)};
    return sprite;
}

class ImageTest : public UiTest {
protected:
    Image* image = ImageElement("Image", canvasObject->GetTransform(), {0, 0}, {200, 100});
    // A screen point at an offset (canvas units = pixels here) from the image's centre.
    bool Hits(glm::vec2 offset) const { return image->Raycast(ScreenCentre() + offset, nullptr); }
};

TEST_F(ImageTest, SimpleImageIsOneQuadInTheDocumentedOrder) {
    image->SetSprite(MakeSprite(32, 16, 64, 64));
    const auto& mesh = image->Mesh();
    ASSERT_EQ(mesh.size(), 6u);
    const glm::vec2 expected[6] = {{-100, 50}, {100, 50}, {100, -50}, {100, -50}, {-100, -50}, {-100, 50}};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(glm::vec2(mesh[i].position), expected[i]) << i;
    // The sprite covers the lower-left quarter of its texture.
    EXPECT_EQ(mesh[0].uv0, glm::vec2(0.0f, 0.25f));
    EXPECT_EQ(mesh[2].uv0, glm::vec2(0.5f, 0.0f));
    EXPECT_EQ(image->MainTexture(), image->sprite->texture);
}

TEST_F(ImageTest, HorizontalFillAtHalfDrawsAndHitsTheFilledHalfOnly) {
    image->type = ImageType::Filled;
    image->fillMethod = FillMethod::Horizontal;
    image->SetFillAmount(0.5f);
    const auto& mesh = image->Mesh();
    ASSERT_EQ(mesh.size(), 6u);
    EXPECT_EQ(MinOf(mesh), glm::vec2(-100, -50));
    EXPECT_EQ(MaxOf(mesh), glm::vec2(0, 50));
    EXPECT_FLOAT_EQ(mesh[1].uv0.x, 0.5f);
    EXPECT_TRUE(Hits({-50, 0}));
    EXPECT_FALSE(Hits({50, 0}));

    image->fillOrigin = 1;  // from the right
    image->SetVerticesDirty();
    EXPECT_EQ(MinOf(image->Mesh()), glm::vec2(0, -50));
    EXPECT_FALSE(Hits({-50, 0}));
    EXPECT_TRUE(Hits({50, 0}));

    image->SetFillAmount(0.0f);
    EXPECT_TRUE(image->Mesh().empty());
    EXPECT_FALSE(Hits({50, 0}));
}

struct RadialCase {
    const char* name;
    int origin;
    bool clockwise;
    float amount;
    glm::vec2 inside;  // offsets from the centre, as fractions of the half size
    glm::vec2 outside;
};

class RadialFillTest : public ImageTest, public ::testing::WithParamInterface<RadialCase> {};

TEST_P(RadialFillTest, RadialFillCoversItsShareAndHitsOnlyIt) {
    const RadialCase& c = GetParam();
    image->type = ImageType::Filled;
    image->fillMethod = FillMethod::Radial360;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    image->SetFillAmount(c.amount);
    const auto& mesh = image->Mesh();
    EXPECT_EQ(mesh.size() % 3, 0u);
    EXPECT_NEAR(Area(mesh), 200.0f * 100.0f * c.amount, 1.0f);
    const glm::vec2 half(100, 50);
    EXPECT_TRUE(Hits(c.inside * half));
    EXPECT_FALSE(Hits(c.outside * half));
}

INSTANTIATE_TEST_SUITE_P(Cases, RadialFillTest,
                         ::testing::Values(
                             // From the bottom, clockwise, half: the left half.
                             RadialCase{"BottomClockwiseHalf", 0, true, 0.5f, {-0.5f, 0.1f}, {0.5f, 0.1f}},
                             // From the bottom, counter-clockwise, half: the right half.
                             RadialCase{"BottomCounterHalf", 0, false, 0.5f, {0.5f, 0.1f}, {-0.5f, 0.1f}},
                             // From the top, clockwise, a quarter: the upper-right quarter.
                             RadialCase{"TopClockwiseQuarter", 2, true, 0.25f, {0.5f, 0.5f}, {-0.5f, 0.5f}},
                             // From the right, counter-clockwise, three quarters: all but the lower-right quarter.
                             RadialCase{"RightCounterThreeQuarters", 1, false, 0.75f, {-0.5f, -0.5f}, {0.5f, -0.5f}},
                             // Full: the whole rectangle and nothing beyond it.
                             RadialCase{"Full", 3, true, 1.0f, {0.9f, -0.9f}, {1.2f, 0.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageTest, DirectlyWrittenFieldsAndColourTweensReachTheMesh) {
    EXPECT_EQ(MaxOf(image->Mesh()), glm::vec2(100, 50));  // built once
    image->type = ImageType::Filled;
    image->fillMethod = FillMethod::Vertical;
    image->fillAmount = 0.25f;  // no setter: noticed at the end of the frame
    Step();
    EXPECT_EQ(MaxOf(image->Mesh()), glm::vec2(100, -25));
    engine::Tweens::Color(*image, {1, 0, 0, 1}, 0.1f);
    Step(12);
    EXPECT_EQ(image->Mesh()[0].color, engine::Color(1, 0, 0, 1));
}

TEST_F(ImageTest, SlicedImageKeepsItsBorders) {
    auto sprite = MakeSprite(40, 40, 40, 40);
    sprite->border = {10, 10, 10, 10};
    sprite->pixelsPerUnit = 200.0f;  // a pixel is half a canvas unit
    image->SetSprite(sprite);
    image->type = ImageType::Sliced;
    const auto& mesh = image->Mesh();
    ASSERT_EQ(mesh.size(), 9u * 6u);
    // The top-left patch: 5 units wide and high, its uvs a quarter of the sprite.
    EXPECT_EQ(glm::vec2(mesh[0].position), glm::vec2(-100, 50));
    EXPECT_EQ(glm::vec2(mesh[2].position), glm::vec2(-95, 45));
    EXPECT_EQ(mesh[2].uv0, glm::vec2(0.25f, 0.75f));
    image->fillCenter = false;
    image->SetVerticesDirty();
    EXPECT_EQ(image->Mesh().size(), 8u * 6u);
}

TEST_F(ImageTest, NativeSizeAndPreserveAspect) {
    auto sprite = MakeSprite(64, 32, 64, 32);
    sprite->pixelsPerUnit = 50.0f;
    image->SetSprite(sprite);
    engine::RectTransform& rect = RectOf(image->GetGameObject());
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    image->SetNativeSize();
    EXPECT_EQ(rect.AnchorMax(), rect.AnchorMin());
    EXPECT_EQ(rect.GetRect().Size(), glm::vec2(128, 64));

    rect.SetSizeDelta({100, 100});
    image->preserveAspect = true;
    image->SetVerticesDirty();
    EXPECT_EQ(MinOf(image->Mesh()), glm::vec2(-50, -25));
    EXPECT_EQ(MaxOf(image->Mesh()), glm::vec2(50, 25));
}

TEST_F(ImageTest, RawImageShowsItsUvRect) {
    auto* raw = Element("Raw", canvasObject->GetTransform(), {0, 0}, {10, 10})->AddComponent<engine::RawImage>();
    raw->SetTexture(std::make_shared<engine::Texture>(8, 8));
    raw->SetUvRect({0.25f, 0.5f, 0.5f, 0.25f});
    const auto& mesh = raw->Mesh();
    ASSERT_EQ(mesh.size(), 6u);
    EXPECT_EQ(mesh[0].uv0, glm::vec2(0.25f, 0.75f));  // top-left
    EXPECT_EQ(mesh[2].uv0, glm::vec2(0.75f, 0.5f));   // bottom-right
    EXPECT_EQ(raw->MainTexture(), raw->texture);
}

}  // namespace
