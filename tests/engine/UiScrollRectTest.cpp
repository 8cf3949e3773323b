// Scroll views: dragging moves the content from where the drag began, inertia carries it on
// and dies down, the edges are elastic or clamped, and the normalized position reads and
// writes the scroll.

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/RectMask2D.h"
#include "engine/ScrollRect.h"

namespace {

using namespace enginetest;
using engine::ScrollMovementType;
using engine::ScrollRect;

// A 200 x 200 view at the screen's centre over a 200 x 1000 list whose top starts at the
// view's top; content y 0 shows the top, 800 the bottom.
class ScrollRectTest : public UiTest {
protected:
    ScrollRectTest() {
        engine::Image* view = ImageElement("Scroll", canvasObject->GetTransform(), {0, 0}, {200, 200});
        scroll = view->GetGameObject().AddComponent<ScrollRect>();
        engine::Image* list = ImageElement("Content", view->GetTransform(), {0, 0}, {200, 1000});
        engine::RectTransform& rect = RectOf(list->GetGameObject());
        rect.SetAnchorMin({0.5f, 1.0f});
        rect.SetAnchorMax({0.5f, 1.0f});
        rect.SetPivot({0.5f, 1.0f});
        scroll->content = &rect;
        scroll->horizontal = false;
        scroll->onValueChanged.AddListener([this](glm::vec2 v) { values.push_back(v); });
        Step();
    }
    float Y() const { return scroll->ContentPosition().y; }

    ScrollRect* scroll = nullptr;
    std::vector<glm::vec2> values;
};

TEST_F(ScrollRectTest, DragMovesTheContentFromWhereTheDragBegan) {
    Drag(ScreenCentre(), {3, 20}, 5, false);  // the drag begins at the first move (20 px)
    EXPECT_FLOAT_EQ(Y(), 80.0f);
    EXPECT_EQ(scroll->ContentPosition().x, 0.0f);  // horizontal scrolling is off
    EXPECT_TRUE(scroll->IsDragging());
    EXPECT_GT(scroll->Velocity().y, 0.0f);
    ASSERT_FALSE(values.empty());
    EXPECT_FLOAT_EQ(values.back().y, 1.0f - 80.0f / 800.0f);
}

TEST_F(ScrollRectTest, InertiaCarriesTheContentOnAndDiesDown) {
    Drag(ScreenCentre(), {0, 20}, 5);
    EXPECT_FALSE(scroll->IsDragging());
    const float released = Y();
    const float speed = scroll->Velocity().y;
    ASSERT_GT(speed, 100.0f);
    Step(10);
    EXPECT_GT(Y(), released + 10.0f);
    EXPECT_LT(scroll->Velocity().y, speed);
    Step(600);
    EXPECT_EQ(scroll->Velocity().y, 0.0f);
    const float rest = Y();
    Step(10);
    EXPECT_EQ(Y(), rest);
    // Without inertia the content stops where the finger left it.
    scroll->inertia = false;
    Drag(ScreenCentre(), {0, 20}, 5);
    const float stopped = Y();
    Step(30);
    EXPECT_EQ(Y(), stopped);
}

TEST_F(ScrollRectTest, PressStopsAMovingList) {
    Drag(ScreenCentre(), {0, 20}, 5);
    ASSERT_GT(scroll->Velocity().y, 0.0f);
    input().QueueTouch(0, ScreenCentre(), engine::TouchEvent::Down);
    Step();
    EXPECT_EQ(scroll->Velocity(), glm::vec2(0.0f));
    const float held = Y();
    Step(5);
    EXPECT_EQ(Y(), held);
}

TEST_F(ScrollRectTest, ElasticEdgeGivesWayAndSpringsBack) {
    Drag(ScreenCentre(), {0, -20}, 6, false);  // pull the top down by 100 past the edge
    EXPECT_LT(Y(), 0.0f);
    EXPECT_GT(Y(), -100.0f);  // less than the finger moved
    input().QueueTouch(0, ScreenCentre() + glm::vec2(0, -120), engine::TouchEvent::Up);
    Step(120);
    EXPECT_NEAR(Y(), 0.0f, 0.5f);
}

TEST_F(ScrollRectTest, ClampedEdgeHolds) {
    scroll->movementType = ScrollMovementType::Clamped;
    Drag(ScreenCentre(), {0, -20}, 6);
    EXPECT_EQ(Y(), 0.0f);
    // Flung hard towards the bottom, it stops at the end.
    scroll->SetVelocity({0, 50000});
    Step(60);
    EXPECT_FLOAT_EQ(Y(), 800.0f);
}

TEST_F(ScrollRectTest, NormalizedPositionReadsAndWritesTheScroll) {
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);  // at the top
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(Y(), 800.0f);
    scroll->SetNormalizedPosition({0.0f, 0.25f});
    EXPECT_FLOAT_EQ(Y(), 600.0f);
    values.clear();
    Step();
    ASSERT_EQ(values.size(), 1u);
    EXPECT_FLOAT_EQ(values[0].y, 0.25f);
    Step();
    EXPECT_EQ(values.size(), 1u);  // nothing changed since

    scroll->SetContentPosition({0, 400});
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.5f);
    scroll->SetVelocity({0, 500});
    scroll->StopMovement();
    Step(5);
    EXPECT_FLOAT_EQ(Y(), 400.0f);
}

TEST_F(ScrollRectTest, MaskedViewportHidesItemsOutsideItFromTouches) {
    engine::GameObject* view = &scroll->GetGameObject();
    view->AddComponent<engine::RectMask2D>();
    // A button far down the list, 300 below the view's top: outside the 200-high view.
    engine::Button* far = ButtonElement("far", scroll->content->GetTransform(), {0, 0}, {100, 40});
    RectOf(far->GetGameObject()).SetAnchorMin({0.5f, 1.0f});
    RectOf(far->GetGameObject()).SetAnchorMax({0.5f, 1.0f});
    RectOf(far->GetGameObject()).SetAnchoredPosition({0, -400});
    const glm::vec2 farPoint = ScreenCentre() + glm::vec2(0, 100 - 400);
    Tap(farPoint);
    EXPECT_TRUE(clicks.empty());
    engine::Rect clip;
    ASSERT_TRUE(engine::RectMask2D::ScreenClipRect(far->GetGameObject(), nullptr, clip));
    EXPECT_EQ(clip.Min(), ScreenCentre() - glm::vec2(100));
    EXPECT_EQ(clip.Max(), ScreenCentre() + glm::vec2(100));
    // Scrolled into the view, it takes the tap.
    scroll->SetContentPosition({0, 300});
    Tap(farPoint + glm::vec2(0, 300));
    EXPECT_EQ(clicks.size(), 1u);
}

}  // namespace
