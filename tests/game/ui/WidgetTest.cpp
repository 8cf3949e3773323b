// The small widgets: camera and canvas fitting on three screen shapes, the three text mesh
// effects on glyph quads, the snapping scroll view, digits from sprites, the image switcher,
// the vibration door and the frame-rate overlay.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Registration.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/SpriteRenderer.h"
#include "engine/Texture.h"
#include "engine/Vibration.h"
#include "engine/World.h"
#include "game/core/CoreTestSupport.h"
#include "ui/widgets/ChangeImgTool55.h"
#include "ui/widgets/CircleText.h"
#include "ui/widgets/ImgNumberTool55.h"
#include "ui/widgets/ScrollTool55.h"
#include "ui/widgets/ShiPei155.h"
#include "ui/widgets/ShiPei55.h"
#include "ui/widgets/TextVerticalGradientThreeColor55.h"
#include "ui/widgets/TextVerticalGradientTwoColor55.h"
#include "core/Vibration55.h"
#include "ui/widgets/fps55.h"

namespace coretest {
namespace {

using engine::Color;
using engine::GameObject;
using engine::UIVertex;

// Most of the gradient tests below set no colours, so these pin the effects' defaults: red at the
// top, green at the bottom, and blue in the middle of the three-colour one.
constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

class WidgetTest : public CoreTest {
protected:
    // The screen size is static and outlives a test, so it is put back here and the tests below
    // change it freely. 426 x 693 has the same shape as the 852 x 1386 design case.
    ~WidgetTest() override { engine::Screen::SetSize(426, 693); }
    // The cast is unchecked, so the object must really have a RectTransform. The ones built here
    // get it from the `true` passed to Create.
    static engine::RectTransform& RectOf(GameObject& go) {
        return static_cast<engine::RectTransform&>(go.GetTransform());
    }
};

// ---- screen fitting

TEST_F(WidgetTest, GameCamerasGrowWithTallScreensAndNodesMoveOnlyAboveRatio19) {
    // Both cameras must end at 9.3 plus offsetSize, for example 9.3 + 2.2054 = 11.5054. At 1080 x
    // 1920 the cameras already grow while the node stays, so node movement has its own, higher
    // threshold, somewhere between r = 1.778 and r = 2.167.
    struct Case {
        int width, height;
        float offsetSize, orthographicSize, nodeY;
    };
    // offsetRate 2; the node starts at y = 1.
    const Case cases[] = {
        {1080, 1920, 0.6169f, 9.9169f, 1.0f},      // r = 1.778
        {1080, 2340, 2.2054f, 11.5054f, 2.1027f},  // r = 2.167: y * (2.2054 / 2 + 1)
        {852, 1386, 0.0f, 9.3f, 1.0f},             // the design shape
        {1080, 1080, 0.0f, 9.3f, 1.0f},            // wider than the design: never smaller than 9.3
    };
    for (const Case& c : cases) {
        engine::Screen::SetSize(c.width, c.height);
        GameObject* root = GameObject::Create("fit");
        auto* cam1 = GameObject::Create("cam1", &root->GetTransform())->AddComponent<engine::Camera>();
        auto* cam2 = GameObject::Create("cam2", &root->GetTransform())->AddComponent<engine::Camera>();
        GameObject* node = GameObject::Create("node", &root->GetTransform());
        node->GetTransform().SetLocalPosition({3, 1, 4});
        // The root is already active, so the references must be filled in between AddComponent and
        // the first Step, and the results are read after that frame.
        auto* fit = root->AddComponent<ShiPei55>();
        fit->Camera = cam1;
        fit->Camera2 = cam2;
        fit->arrSiPeinode = {node};
        fit->offsetRate = 2;
        Step();
        const std::string label = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_NEAR(fit->offsetSize, c.offsetSize, 1e-3) << label;
        EXPECT_NEAR(cam1->orthographicSize, c.orthographicSize, 1e-3) << label;
        EXPECT_NEAR(cam2->orthographicSize, c.orthographicSize, 1e-3) << label;
        EXPECT_NEAR(node->GetTransform().LocalPosition().y, c.nodeY, 1e-3) << label;
        // The node is scaled in y; its x must stay at the starting 3.
        EXPECT_EQ(node->GetTransform().LocalPosition().x, 3.0f) << label;
        // Removed at once, so the next case's resize meets no fitting component left over from
        // this one.
        runtime->GetWorld().DestroyImmediate(root);
    }
}

TEST_F(WidgetTest, CanvasesMatchHeightUnlessTheScreenIsMuchNarrowerThanTheDesign) {
    struct Case {
        int width, height;
        bool narrow;
    };
    // d is the screen's width over its height and s the design's, 426 / 693 = 0.6147. For 1080 x
    // 2340, d is 0.4615 and 0.6147 / 0.4615 = 1.332, above the limit; for 1920 x 1080 the quotient
    // is about 0.346.
    const Case cases[] = {
        {720, 1280, false},   // d = 0.5625, s / d = 1.093 < 1.1
        {1080, 2340, true},   // s / d = 1.332
        {1920, 1080, false},  // wider than the design
    };
    for (const Case& c : cases) {
        engine::Screen::SetSize(c.width, c.height);
        GameObject* root = GameObject::Create("ui", nullptr, true);
        // Unlike the previous test there is no Step here: the fitting happens while
        // SetActive(true) runs, so all references must be in place before that call.
        root->SetActive(false);  // references first, then wake
        auto* scaler = root->AddComponent<engine::CanvasScaler>();
        auto* bgScaler = GameObject::Create("bg", &root->GetTransform(), true)->AddComponent<engine::CanvasScaler>();
        GameObject* cam1 = GameObject::Create("cam1", &root->GetTransform());
        auto* camera = cam1->AddComponent<engine::Camera>();
        camera->orthographicSize = 9.3f;
        GameObject* cam2 = GameObject::Create("cam2", &root->GetTransform());
        cam2->GetTransform().SetLocalPosition({1, 2, -20});
        GameObject* bottom = GameObject::Create("bottom", &root->GetTransform());
        bottom->GetTransform().SetLocalPosition({5, -7, 3});
        auto* fit = root->AddComponent<ShiPei155>();
        fit->camera1 = camera;
        fit->camera2 = &cam2->GetTransform();
        fit->bottomBg = &bottom->GetTransform();
        fit->canvasBg = bgScaler;
        root->SetActive(true);
        const std::string label = std::to_string(c.width) + "x" + std::to_string(c.height);
        // The device size is static, shared by all instances, and holds the size the latest fit
        // has seen.
        EXPECT_EQ(ShiPei155::device_width, static_cast<float>(c.width)) << label;
        EXPECT_EQ(ShiPei155::device_height, static_cast<float>(c.height)) << label;
        // The root's own scaler is never handed to the component, yet it must get the same match
        // value as the background scaler that is.
        const float match = c.narrow ? 0.45f : 1.0f;
        EXPECT_EQ(scaler->matchWidthOrHeight, match) << label;
        EXPECT_EQ(bgScaler->matchWidthOrHeight, match) << label;
        // A narrow screen changes one number on each object: the second camera's z goes from -20
        // to -24.36, the orthographic size from 9.3 to 11.7 and the bottom's y from -7 to -10. The
        // other coordinates stay, and on the other shapes nothing moves.
        EXPECT_EQ(cam2->GetTransform().LocalPosition(), c.narrow ? glm::vec3(1, 2, -24.36f) : glm::vec3(1, 2, -20))
            << label;
        EXPECT_EQ(camera->orthographicSize, c.narrow ? 11.7f : 9.3f) << label;
        EXPECT_EQ(bottom->GetTransform().LocalPosition(), c.narrow ? glm::vec3(5, -10, 3) : glm::vec3(5, -7, 3))
            << label;
        runtime->GetWorld().DestroyImmediate(root);
    }
}

// ---- text mesh effects

// One glyph quad in the text's order: top-left, top-right, bottom-right, bottom-right,
// bottom-left, top-left; `x` is its left edge, 10 units wide and high from y = 0.
void AddGlyph(std::vector<UIVertex>& mesh, float x, Color color = engine::colors::White) {
    const glm::vec2 corners[6] = {{x, 10}, {x + 10, 10}, {x + 10, 0}, {x + 10, 0}, {x, 0}, {x, 10}};
    for (const glm::vec2& p : corners) {
        UIVertex v;
        v.position = glm::vec3(p, 0);
        // The texture coordinate is the position divided by 100, so a test can work out the
        // expected uv of an interpolated vertex from its position alone.
        v.uv0 = p / 100.0f;
        v.color = color;
        mesh.push_back(v);
    }
}

std::vector<Color> Colors(const std::vector<UIVertex>& mesh) {
    std::vector<Color> out;
    for (const UIVertex& v : mesh) out.push_back(v.color);
    return out;
}

TEST_F(WidgetTest, TwoColourGradientColoursTheTopAndBottomVerticesOfEveryGlyph) {
    std::vector<UIVertex> mesh;
    AddGlyph(mesh, 0);
    AddGlyph(mesh, 20);
    // ModifyMesh works in place, so a copy is needed to show that the gradient leaves the
    // positions alone.
    const std::vector<UIVertex> before = mesh;
    GameObject* go = GameObject::Create("label", nullptr, true);
    auto* gradient = go->AddComponent<TextVerticalGradientTwoColor55>();
    gradient->ModifyMesh(mesh);
    // In the quad's order, vertices 0, 1 and 5 lie on the top edge and 2, 3 and 4 on the bottom
    // edge. The pattern restarts with each six vertices, so the second glyph gets a full gradient
    // of its own.
    const std::vector<Color> glyph = {kRed, kRed, kGreen, kGreen, kGreen, kRed};
    std::vector<Color> expected = glyph;
    expected.insert(expected.end(), glyph.begin(), glyph.end());
    EXPECT_EQ(Colors(mesh), expected);
    for (std::size_t i = 0; i < mesh.size(); ++i) EXPECT_EQ(mesh[i].position, before[i].position);
}

// Here nobody calls ModifyMesh directly: Mesh() has to run the enabled effects itself. Changing
// colorTop before the first read and disabling the effect after it must both show in the next mesh
// returned.
TEST_F(WidgetTest, MeshEffectsRunOnTheGraphicsRebuildWhileEnabled) {
    GameObject* canvas = GameObject::Create("Canvas", nullptr, true);
    canvas->AddComponent<engine::Canvas>();
    GameObject* go = GameObject::Create("label", &canvas->GetTransform(), true);
    RectOf(*go).SetSizeDelta({100, 40});
    auto* image = go->AddComponent<engine::Image>();  // one quad in the glyphs' vertex order
    auto* gradient = go->AddComponent<TextVerticalGradientTwoColor55>();
    gradient->colorTop = kBlue;
    EXPECT_EQ(Colors(image->Mesh()), (std::vector<Color>{kBlue, kBlue, kGreen, kGreen, kGreen, kBlue}));
    // With the effect off, the quad must come back in the image's own white, so the gradient's
    // colours may not stick to a mesh kept from the earlier read.
    gradient->SetEnabled(false);
    EXPECT_EQ(Colors(image->Mesh()), std::vector<Color>(6, engine::colors::White));
}

TEST_F(WidgetTest, ThreeColourGradientSplitsEachGlyphAtHalfItsHeight) {
    std::vector<UIVertex> mesh;
    AddGlyph(mesh, 0);
    AddGlyph(mesh, 20);
    GameObject* go = GameObject::Create("label", nullptr, true);
    go->AddComponent<TextVerticalGradientThreeColor55>()->ModifyMesh(mesh);
    // Each six-vertex glyph becomes an upper and a lower quad of six vertices, so 2 x 6 turns into
    // 2 x 12 = 24. The size is asserted first because the loop below indexes up to 23.
    ASSERT_EQ(mesh.size(), 24u);
    // Corners of the second glyph, whose left edge is at x = 20. The middle points lie at y = 5,
    // half of its height of 10.
    const glm::vec3 tl{20, 10, 0}, tr{30, 10, 0}, mr{30, 5, 0}, ml{20, 5, 0}, br{30, 0, 0}, bl{20, 0, 0};
    const glm::vec3 order[12] = {tl, tr, mr, mr, ml, tl, ml, mr, br, br, bl, ml};
    const Color colours[12] = {kRed, kRed, kBlue, kBlue, kBlue, kRed, kBlue, kBlue, kGreen, kGreen, kGreen, kBlue};
    for (int i = 0; i < 12; ++i) {
        const UIVertex& v = mesh[static_cast<std::size_t>(12 + i)];  // the second glyph
        EXPECT_EQ(v.position, order[i]) << i;
        EXPECT_EQ(v.color, colours[i]) << i;
        // For the middle left point (20, 5) this expects (0.2, 0.05), the mean of (0.2, 0.1) above
        // it and (0.2, 0) below it.
        EXPECT_EQ(v.uv0, glm::vec2(order[i]) / 100.0f) << i;  // the middle ones averaged
    }
}

TEST_F(WidgetTest, ThreeColourGradientCanTintTheTextsOwnColours) {
    // Own colours: white at the top, black at the bottom-left, grey at the bottom-right.
    std::vector<UIVertex> mesh;
    AddGlyph(mesh, 0);
    const Color grey = Color(128, 128, 128, 255) / 255.0f;
    // The bottom-right corner occurs twice in a quad, at 2 and 3, and both copies must carry the
    // same colour. The bottom-left occurs once, at 4.
    mesh[2].color = mesh[3].color = grey;
    mesh[4].color = engine::colors::Black;
    GameObject* go = GameObject::Create("label", nullptr, true);
    auto* gradient = go->AddComponent<TextVerticalGradientThreeColor55>();
    gradient->MultiplyTextColor = true;
    gradient->ModifyMesh(mesh);
    // Colours are stored as floats, so they are compared as rounded 8-bit values.
    auto bytes = [](const Color& c) { return glm::ivec4(glm::round(c * 255.0f)); };
    // (a * b) / 256 on 8-bit channels; ML is the half-way blend of white and black, 127.
    EXPECT_EQ(bytes(mesh[0].color), glm::ivec4(254, 0, 0, 254));  // TL: white * red
    // The product is cut off, not rounded: 127 * 255 / 256 = 126.5 gives 126. Alpha goes the same
    // way, 255 * 255 / 256 = 254.004, so even opaque text ends at 254.
    EXPECT_EQ(bytes(mesh[4].color), glm::ivec4(0, 0, 126, 254));  // ML: (127,127,127,255) * blue
    // The blend is cut off as well: (255 + 128) / 2 = 191.5 becomes 191, and 191 * 255 / 256 =
    // 190.3 becomes 190.
    EXPECT_EQ(bytes(mesh[2].color), glm::ivec4(0, 0, 190, 254));  // MR: blend of white and grey (191) * blue
    EXPECT_EQ(bytes(mesh[8].color), glm::ivec4(0, 127, 0, 254));  // BR: grey * green
    EXPECT_EQ(bytes(mesh[10].color), glm::ivec4(0, 0, 0, 254));   // BL: black * green
}

// The six positions of glyph `g`.
std::vector<glm::vec3> GlyphAt(const std::vector<UIVertex>& mesh, std::size_t g) {
    // Valid for meshes with six vertices per glyph, such as the circle text's, and not for the
    // twelve per glyph that the three-colour gradient makes. The index is not checked.
    std::vector<glm::vec3> out;
    for (std::size_t i = g * 6; i < g * 6 + 6; ++i) out.push_back(mesh[i].position);
    return out;
}

void ExpectNear(const glm::vec3& a, const glm::vec3& b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-3) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3) << what;
}

// A glyph turns as a rigid quad by its centre's x divided by the radius: 157.08 / 100 is a quarter
// turn. The circle's centre is at (0, -100), which is why the glyph at x = 0 does not move.
TEST_F(WidgetTest, CircleTextKeepsTheGlyphAtZeroUprightAndBendsTheOthersWhole) {
    const float quarter = 100.0f * std::numbers::pi_v<float> / 2.0f;  // a quarter of the circle of radius 100
    std::vector<UIVertex> mesh;
    AddGlyph(mesh, -5);            // centred on x = 0
    AddGlyph(mesh, quarter - 5);   // centred a quarter round to the right
    AddGlyph(mesh, -quarter - 5);  // and to the left
    const std::vector<UIVertex> before = mesh;
    GameObject* go = GameObject::Create("label", nullptr, true);
    auto* circle = go->AddComponent<CircleText>();
    circle->ModifyMesh(mesh);

    const std::vector<glm::vec3> top = GlyphAt(mesh, 0), original = GlyphAt(before, 0);
    for (int i = 0; i < 6; ++i)
        ExpectNear(top[static_cast<std::size_t>(i)], original[static_cast<std::size_t>(i)], "top");

    // Right: lying on its side, its top towards +x, centred at (100, 5 - 100).
    const std::vector<glm::vec3> right = GlyphAt(mesh, 1);
    // The glyph's centre lands at (100, -95). The top-left corner is (-5, 5) from the centre; a
    // clockwise quarter turn makes that (5, 5), which gives (105, -90).
    ExpectNear(right[0], {105, -90, 0}, "right TL");
    ExpectNear(right[2], {95, -100, 0}, "right BR");
    // Left: mirrored, its top towards -x.
    const std::vector<glm::vec3> left = GlyphAt(mesh, 2);
    // The turn is anticlockwise here and the centre is (-100, -95), so the same corner offset (-5,
    // 5) becomes (-5, -5), giving (-105, -100).
    ExpectNear(left[0], {-105, -100, 0}, "left TL");
    ExpectNear(left[2], {-95, -90, 0}, "left BR");
    // Every glyph keeps its shape: its first and last vertices stay one point, its sides 10.
    for (std::size_t g = 0; g < 3; ++g) {
        const std::vector<glm::vec3> q = GlyphAt(mesh, g);
        ExpectNear(q[0], q[5], "closed");
        ExpectNear(q[2], q[3], "closed");
        EXPECT_NEAR(glm::distance(q[0], q[1]), 10.0f, 1e-3);
        EXPECT_NEAR(glm::distance(q[1], q[2]), 10.0f, 1e-3);
    }
}

TEST_F(WidgetTest, CircleTextSpacingAndZeroRadius) {
    const float quarter = 100.0f * std::numbers::pi_v<float> / 2.0f;
    std::vector<UIVertex> mesh;
    // The centre is at 78.54, an eighth of the circle. Doubled by spaceCoff it is 157.08, a
    // quarter, so the result must equal the right-hand glyph of the previous test.
    AddGlyph(mesh, quarter / 2 - 5);
    GameObject* go = GameObject::Create("label", nullptr, true);
    auto* circle = go->AddComponent<CircleText>();
    circle->spaceCoff = 2;  // half the distance along the line goes as far round the circle
    std::vector<UIVertex> bent = mesh;
    circle->ModifyMesh(bent);
    ExpectNear(GlyphAt(bent, 0)[0], {105, -90, 0}, "spaced");

    // An angle of x divided by a radius of 0 has no value, so the mesh must pass through
    // unchanged, which is compared exactly.
    circle->radius = 0;
    std::vector<UIVertex> straight = mesh;
    circle->ModifyMesh(straight);
    EXPECT_EQ(GlyphAt(straight, 0), GlyphAt(mesh, 0));
}

// ---- the snapping scroll view

class ScrollToolTest : public WidgetTest {
protected:
    // A 400 x 200 view whose 2000-unit content starts at the view's left edge, with items
    // every 100 units from the view's centre on (x = 200, 300, ...) or, vertically, every
    // 100 units downwards from y = 0.
    ScrollTool55* View(bool horizontal) {
        GameObject* canvas = GameObject::Create("Canvas", nullptr, true);
        canvas->AddComponent<engine::Canvas>();
        GameObject* view = GameObject::Create("view", &canvas->GetTransform(), true);
        RectOf(*view).SetSizeDelta({400, 200});
        GameObject* content = GameObject::Create("content", &view->GetTransform(), true);
        auto& rect = RectOf(*content);
        // Anchor and pivot are the same point, the left middle or the top middle, so the anchored
        // position is zero at the start of the content. Scrolling by n then reads as x = -n, or y
        // = +n when vertical.
        rect.SetAnchorMin(horizontal ? glm::vec2(0, 0.5f) : glm::vec2(0.5f, 1));
        rect.SetAnchorMax(rect.AnchorMin());
        rect.SetPivot(rect.AnchorMin());
        rect.SetSizeDelta(horizontal ? glm::vec2(2000, 200) : glm::vec2(400, 2000));
        for (int i = 0; i < 10; ++i) {
            GameObject* item = GameObject::Create("item" + std::to_string(i), &content->GetTransform(), true);
            auto& r = RectOf(*item);
            r.SetAnchorMin(rect.AnchorMin());
            r.SetAnchorMax(rect.AnchorMin());
            // The first 200 is half the view's width, so horizontally item i sits at the view's
            // centre when the scroll offset is 100 * i.
            r.SetAnchoredPosition(horizontal ? glm::vec2(200 + 100 * i, 0) : glm::vec2(0, -100 * i));
        }
        auto* tool = view->AddComponent<ScrollTool55>();
        tool->content = &rect;
        tool->horizontal = horizontal;
        tool->vertical = !horizontal;
        // With a count of 0 the Init of the first frame adds no items of its own to the ten built
        // above. It must be set before the Step below.
        tool->count = 0;
        Step();  // Init on the first frame
        return tool;
    }
    static glm::vec2 At(ScrollTool55& tool) { return tool.content->AnchoredPosition(); }
};

TEST_F(ScrollToolTest, ScrollByOffsetJumpsForTimeZeroAndGlidesToTheSamePlaceOtherwise) {
    ScrollTool55* jump = View(true);
    EXPECT_EQ(jump->halfContent, 200.0f);
    jump->ScrollByOffset(300, 0);
    EXPECT_EQ(At(*jump).x, -300.0f);
    // Item 3 is at 500 in the content, and 500 - 300 = 200 is the view's centre.
    Step(30);  // the item now at the centre is where the snap would go: nothing moves
    EXPECT_EQ(At(*jump).x, -300.0f);

    ScrollTool55* glide = View(true);
    // Half a second is about 30 frames: after 10 the content is still under way, and after 50 it
    // must have arrived and stopped.
    glide->ScrollByOffset(300, 0.5f);
    Step(10);
    EXPECT_LT(At(*glide).x, 0.0f);
    EXPECT_GT(At(*glide).x, -300.0f);
    Step(40);
    EXPECT_NEAR(At(*glide).x, -300.0f, 1e-3);
    EXPECT_FALSE(glide->m_Moving);
}

TEST_F(ScrollToolTest, LettingGoBetweenItemsSnapsToTheNearestOne) {
    ScrollTool55* tool = View(true);
    tool->ScrollByOffset(260, 0);  // item 3 is 40 from the centre, item 2 is 60
    // The jump itself does not snap; the tool finds the nearest item in the frames that follow and
    // starts moving towards it.
    Step(2);
    EXPECT_TRUE(tool->m_Moving);
    EXPECT_EQ(tool->m_MoveTargetPosition.x, -300.0f);
    // 40 / 150 is 0.27 seconds or 16 frames, so 60 leave ample room.
    Step(60);  // 40 units at 150 per second
    EXPECT_NEAR(At(*tool).x, -300.0f, 1e-3);
    EXPECT_FALSE(tool->m_Moving);
}

TEST_F(ScrollToolTest, ADragIsNotSnappedUntilItEndsAndThenGoesToTheNearestItem) {
    // Set before the canvas exists, so that the view's centre is at (200, 300) in pixels and the
    // touch below lands on it.
    engine::Screen::SetSize(400, 600);
    GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    ScrollTool55* tool = View(true);
    tool->GetGameObject().AddComponent<engine::Image>();  // what the pointer hits
    engine::Input& input = runtime->GetInput();
    glm::vec2 at{200, 300};  // the view's centre on the overlay canvas
    input.QueueTouch(0, at, engine::TouchEvent::Down);
    Step();
    for (int i = 0; i < 7; ++i) {
        at.x -= 20;
        input.QueueTouch(0, at, engine::TouchEvent::Move);
        Step();
        // The content passes between items during the drag, where a released view would snap, so
        // this shows that dragging holds the snap back.
        EXPECT_FALSE(tool->m_Moving) << i;
    }
    EXPECT_TRUE(tool->isDraging);
    const float dragged = At(*tool).x;
    // The pointer moves 7 x 20 = 140 pixels. The bounds do not demand exactly that distance; they
    // only make sure item 1 is the nearest at release, which holds for offsets between 50 and 150.
    EXPECT_LT(dragged, -100.0f);  // nearer item 1 (offset 100) than item 2 (offset 200)
    EXPECT_GT(dragged, -150.0f);
    input.QueueTouch(0, at, engine::TouchEvent::Up);
    Step(60);
    EXPECT_FALSE(tool->isDraging);
    EXPECT_NEAR(At(*tool).x, -100.0f, 1e-3);
}

TEST_F(ScrollToolTest, ScrollToIndexCentresTheItemAndScalesFallOffFromTheCentre) {
    ScrollTool55* tool = View(true);
    tool->ScrollToIndex(4, 0);  // item 4 at x = 600: offset 400
    // Centring subtracts half the view's width: 600 - 200 = 400.
    EXPECT_EQ(At(*tool).x, -400.0f);
    const engine::Transform& content = *tool->content;
    // The scale is 1 less the distance from the centre over halfContent, and the second argument
    // is its lower limit. Item 5 gives 1 - 100 / 200 = 0.5, above its limit of 0.2; item 9 is 500
    // away, which would be negative, so 0.7 applies.
    EXPECT_EQ(tool->GetScale(*content.GetChild(4), 0.5f), 1.0f);
    EXPECT_EQ(tool->GetScale(*content.GetChild(5), 0.2f), 0.5f);  // 100 from the centre of a 200 half
    EXPECT_EQ(tool->GetScale(*content.GetChild(9), 0.7f), 0.7f);
    tool->ScrollToIndex(0, 0);  // an offset below 0 is 0
    EXPECT_EQ(At(*tool).x, 0.0f);

    ScrollTool55* vertical = View(false);
    EXPECT_EQ(vertical->halfContent, 100.0f);
    vertical->ScrollToIndex(3, 0);  // item 3 at y = -300
    EXPECT_EQ(At(*vertical), glm::vec2(0, 300));
}

TEST_F(ScrollToolTest, InitBuildsTheItemsAndRefusesAViewThatScrollsBothWays) {
    // The item prefab names its component by type, so the UI types must be registered before Init
    // builds items from it.
    game::RegisterUi();
    PutResource("Prefab/ElectionChild.json",
                R"({"name": "ElectionChild", "rect": {}, "components": [{"type": "skinChildOne55"}]})");
    ScrollTool55* tool = View(true);
    tool->count = 3;
    // Called by hand because the Init of the first frame has already run, inside View, with a
    // count of 0.
    tool->Init();
    ASSERT_EQ(tool->arrSkinChildOne.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        skinChildOne55* item = tool->arrSkinChildOne[static_cast<std::size_t>(i)].Get();
        EXPECT_EQ(item->index, i);
        EXPECT_EQ(item->scrollTool.Get(), tool);
        EXPECT_EQ(item->GetTransform().Parent(), tool->content.Get());
    }
    // Checked before the second view is set up, so the single error expected at the end must come
    // from that view.
    EXPECT_TRUE(Errors().empty());

    ScrollTool55* both = View(true);
    both->vertical = true;
    both->count = 3;
    both->Init();
    // The refusal comes before any item is built; it does not leave a partly filled list behind.
    EXPECT_TRUE(both->arrSkinChildOne.empty());
    EXPECT_EQ(Errors(), (std::vector<std::string>{"only vertical or horizontal!"}));
}

// ---- digits, images, vibration, frame rate

class ImgNumberTest : public WidgetTest {
protected:
    ImgNumberTest() {
        // Sprites exist for 1 and 2 alone; the test of a missing digit relies on there being none
        // for 3.
        for (const char* digit : {"1", "2"}) {
            const std::string dir = (root / "assets" / "Resources" / "number").string();
            std::filesystem::create_directories(dir);
            engine::Texture(4, 4).SavePng(dir + "/" + digit + ".png");
        }
        number = GameObject::Create("num");
        // Kept inactive while it is assembled, because the tool looks for its digit child on
        // waking and the child must be there by then.
        number->SetActive(false);
        GameObject* digit = GameObject::Create("numOne", &number->GetTransform());
        digit->AddComponent<engine::SpriteRenderer>();
        tool = number->AddComponent<ImgNumberTool55>();
        number->SetActive(true);  // finds "numOne" when it wakes
    }
    std::vector<float> Xs() const {
        std::vector<float> out;
        for (const engine::Transform* child : number->GetTransform().Children())
            if (child->GetGameObject().ActiveSelf()) out.push_back(child->LocalPosition().x);
        return out;
    }
    GameObject* number = nullptr;
    ImgNumberTool55* tool = nullptr;
};

TEST_F(ImgNumberTest, DigitsAreCentredAndLongNumbersShrink) {
    struct Case {
        const char* text;
        std::vector<float> xs;
        float scaleXZ;
    };
    // Digits are 0.25 apart around zero, x = (i - (n - 1) / 2) * 0.25, so "12" gives -0.125 and
    // 0.125. Five digits take 5 * 0.25 = 1.25, and 1 / 1.25 = 0.8 scales x and z while y stays 1.
    // The closing "2" checks that the scale returns to 1.
    const Case cases[] = {
        {"1", {0.0f}, 1.0f},
        {"12", {-0.125f, 0.125f}, 1.0f},
        {"121", {-0.25f, 0.0f, 0.25f}, 1.0f},
        {"12121", {-0.5f, -0.25f, 0.0f, 0.25f, 0.5f}, 0.8f},  // 1.25 wide for 1: 0.8
        {"2", {0.0f}, 1.0f},                                  // shorter again: the rest switch off
    };
    for (const Case& c : cases) {
        tool->setNum(c.text);
        EXPECT_EQ(Xs(), c.xs) << c.text;
        EXPECT_EQ(number->GetTransform().LocalScale(), glm::vec3(c.scaleXZ, 1, c.scaleXZ)) << c.text;
    }
    // Still five after the one-digit "2": the digit objects made for the longest number are kept
    // for reuse, not destroyed.
    EXPECT_EQ(number->GetTransform().ChildCount(), 5);
}

TEST_F(ImgNumberTest, EachDigitShowsItsSpriteAndAMissingOneStaysEmpty) {
    tool->setNum("213");
    const engine::Transform& t = number->GetTransform();
    auto spriteOf = [&](int i) {
        return t.GetChild(i)->GetGameObject().GetComponent<engine::SpriteRenderer>()->sprite;
    };
    ASSERT_NE(spriteOf(0), nullptr);
    ASSERT_NE(spriteOf(1), nullptr);
    EXPECT_NE(spriteOf(0), spriteOf(1));
    // The pool is keyed by the digit's text and holds the very sprite that is shown.
    EXPECT_EQ(spriteOf(0), tool->imgPool.at("2"));
    EXPECT_EQ(spriteOf(2), nullptr);  // no "number/3"
    // The digit without a sprite stays active, so it keeps its place in the row.
    EXPECT_TRUE(t.GetChild(2)->GetGameObject().ActiveSelf());
}

TEST_F(WidgetTest, ImageSwitcherShowsASpriteAtItsNativeSizeAndIgnoresNegativeIndices) {
    GameObject* canvas = GameObject::Create("Canvas", nullptr, true);
    canvas->AddComponent<engine::Canvas>();
    GameObject* go = GameObject::Create("img", &canvas->GetTransform(), true);
    auto* image = go->AddComponent<engine::Image>();
    RectOf(*go).SetSizeDelta({10, 10});
    auto* tool = go->AddComponent<ChangeImgTool55>();
    for (float width : {64.0f, 128.0f}) {
        auto sprite = std::make_shared<engine::Sprite>();
        // The sprite has no texture; the rectangle's width and height alone give the native size
        // expected below.
        sprite->rect = {0, 0, width, 32};
        tool->arrSprite.push_back(sprite);
    }
    tool->ChangImg(-1);
    EXPECT_EQ(image->sprite, nullptr);
    EXPECT_EQ(RectOf(*go).SizeDelta(), glm::vec2(10, 10));
    tool->ChangImg(1);
    EXPECT_EQ(image->sprite, tool->arrSprite[1]);
    EXPECT_EQ(RectOf(*go).SizeDelta(), glm::vec2(128, 32));
    tool->ChangImg(2);  // past the list: an error line, nothing changes
    EXPECT_EQ(image->sprite, tool->arrSprite[1]);
    // One error for both bad calls together: the index past the end is reported, the negative one
    // is ignored silently.
    EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(WidgetTest, VibrationGoesToTheEnginesServiceAndTheDesktopIsNotAndroid) {
    EXPECT_FALSE(Vibration55::isAndroid());
    // The request list is static, so requests left from earlier would shift the indices checked
    // below.
    engine::Vibration::ClearRequests();
    Vibration55::Vibrate();
    Vibration55::Vibrate(20);
    Vibration55::Vibrate({0, 100, 50, 100}, 1);
    Vibration55::Cancel();
    using Kind = engine::VibrationRequest::Kind;
    const auto requests = engine::Vibration::Requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].kind, Kind::Default);
    EXPECT_EQ(requests[1].kind, Kind::Duration);
    EXPECT_EQ(requests[1].milliseconds, 20);
    EXPECT_EQ(requests[2].kind, Kind::Pattern);
    EXPECT_EQ(requests[2].pattern, (std::vector<std::int64_t>{0, 100, 50, 100}));
    EXPECT_EQ(requests[2].repeat, 1);
    EXPECT_EQ(requests[3].kind, Kind::Cancel);
}

TEST_F(WidgetTest, FrameRateIsMeasuredOverTwoSecondsAndShownInOrange) {
    engine::Screen::SetSize(1080, 1920);
    GameObject* go = GameObject::Create("fps");
    auto* counter = go->AddComponent<fps55>();
    Step(60);
    EXPECT_EQ(counter->m_FPS, 0.0f);  // nothing measured before 2 s
    // 140 frames are about 2.33 seconds. The measurement falls due at 2 seconds, after which the
    // timer starts over and holds about 0.33.
    Step(80);
    EXPECT_NEAR(counter->m_FPS, 60.0f, 0.01f);
    EXPECT_LT(counter->timePassed, 1.0f);  // restarted
    engine::Text* label = counter->Label();
    ASSERT_NE(label, nullptr);
    // Searching backwards from position 0 can match at the very start alone, so this is a prefix
    // test. The prefix has five characters, which substr(5) skips to reach the number.
    EXPECT_EQ(label->GetText().rfind("FPS: ", 0), 0u);
    EXPECT_NEAR(std::stof(label->GetText().substr(5)), counter->m_FPS, 1e-3);
    EXPECT_EQ(label->color, Color(1, 0.5f, 0, 1));
    EXPECT_EQ(label->FontSize(), 40);
    EXPECT_EQ(RectOf(label->GetGameObject()).AnchoredPosition(), glm::vec2(500, -200));
    EXPECT_EQ(RectOf(label->GetGameObject()).SizeDelta(), glm::vec2(200, 200));

    // The label sits on an overlay object of its own, so the counter has to pass on being switched
    // off and being destroyed.
    engine::GameObject* overlay = &label->GetTransform().Parent()->GetGameObject();
    go->SetActive(false);
    EXPECT_FALSE(overlay->ActiveSelf());
    // Taken while the overlay is alive: the raw pointer would dangle after the destruction,
    // whereas the Ref tests false. Destroy takes effect with the following Step.
    engine::Ref<engine::GameObject> overlayRef(overlay);
    runtime->GetWorld().Destroy(go);
    Step();
    EXPECT_FALSE(overlayRef);  // the overlay goes with its counter
}

}  // namespace
}  // namespace coretest
