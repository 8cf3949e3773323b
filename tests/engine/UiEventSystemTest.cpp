// The event system: taps reach the topmost element's handlers, canvas groups gate them, drags
// cancel clicks, "over the interface" answers, and the "click" automation action taps for real.

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/Automation.h"
#include "engine/Camera.h"
#include "engine/CanvasGroup.h"

namespace {

using namespace enginetest;
using engine::GameObject;

// Sends touches through the input queue, steps frames and checks which handlers the event system
// called. Button clicks arrive in the fixture's list of clicked objects, which tests clear between
// taps so that each expectation stands alone. Most layouts stack elements around the screen
// centre, so that drawing order, canvas groups or raycast flags decide who gets the tap. Small
// probe behaviours record drags and the answers about touches over the interface. The click action
// tests run the same path from a named object, with the tap spread over two frames.
class EventSystemTest : public UiTest {};

TEST_F(EventSystemTest, TapOnButtonClicksOnceWithTheButtonsObject) {
    engine::Button* button = ButtonElement("btnPlay", canvasObject->GetTransform(), {0, 0}, {100, 60});
    ButtonElement("btnOther", canvasObject->GetTransform(), {0, 150}, {100, 60});
    // The button is 100 x 60 around the centre, so it reaches 50 sideways and 30 up. An offset of
    // (40, 20) is inside, and the 60 used further down is outside.
    Tap(ScreenCentre() + glm::vec2(40, 20));
    // The extra frames would bring out a second click if the tap were handled again.
    Step(3);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], &button->GetGameObject());

    clicks.clear();
    Tap(ScreenCentre() + glm::vec2(60, 0));  // just beside it
    EXPECT_TRUE(clicks.empty());
}

TEST_F(EventSystemTest, AFullyTransparentButtonIsAnInvisibleHotSpot) {
    // A hot spot: its graphic has zero alpha, so nothing of it shows, and it still takes taps.
    engine::Button* button = ButtonElement("btnHidden", canvasObject->GetTransform(), {0, 0}, {100, 60});
    auto* image = button->GetGameObject().GetComponent<engine::Image>();
    // Zero alpha in the colour alone does not take the graphic out of raycasts. A canvas group at
    // zero alpha has its own switch for that, tested further down.
    image->SetColor({1, 1, 1, 0});
    for (const engine::UIVertex& v : image->Mesh()) EXPECT_EQ(v.color.a, 0.0f);
    Tap(ScreenCentre());
    Step(3);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], &button->GetGameObject());
}

TEST_F(EventSystemTest, PressTintsTheButtonsGraphicAndReleaseFadesBack) {
    engine::Button* button = ButtonElement("btn", canvasObject->GetTransform(), {0, 0}, {100, 60});
    auto* image = button->GetGameObject().GetComponent<engine::Image>();
    image->SetColor({1.0f, 0.5f, 1.0f, 1.0f});
    // Kept as a copy to compare with: the drawn colour is the image's own colour multiplied by
    // this tint.
    const engine::Color pressed = button->pressedColor;
    input().QueueTouch(0, ScreenCentre(), engine::TouchEvent::Down);
    Step();
    EXPECT_TRUE(button->IsPressed());
    // The first frame delivers the press, and this one catches the tint on its way, so red must
    // lie strictly between 1 and the pressed value.
    Step();
    EXPECT_LT(image->Mesh()[0].color.r, 1.0f);  // fading
    EXPECT_GT(image->Mesh()[0].color.r, pressed.r);
    // Enough frames for the fade to finish, so the colour can be compared exactly. Green is 0.5 of
    // its own times the tint's green.
    Step(10);
    EXPECT_EQ(image->Mesh()[0].color, engine::Color(pressed.r, 0.5f * pressed.g, pressed.b, 1.0f));
    EXPECT_EQ(image->color, engine::Color(1.0f, 0.5f, 1.0f, 1.0f));  // its own colour is untouched
    input().QueueTouch(0, ScreenCentre(), engine::TouchEvent::Up);
    // The release is handled and the tint runs back to white, so the image shows its own colour
    // again.
    Step(12);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(image->Mesh()[0].color, engine::Color(1.0f, 0.5f, 1.0f, 1.0f));
    button->interactable = false;
    Step(12);
    EXPECT_EQ(button->CurrentTint(), button->disabledColor);
}

TEST_F(EventSystemTest, ReleaseElsewhereIsNoClick) {
    ButtonElement("btn", canvasObject->GetTransform(), {0, 0}, {100, 60});
    input().QueueTouch(0, ScreenCentre(), engine::TouchEvent::Down);
    Step();
    // Moves without a drag handler never start a drag; the release decides.
    input().QueueTouch(0, ScreenCentre() + glm::vec2(0, 200), engine::TouchEvent::Up);
    // The release is 200 above the centre and the button ends at 30, so press and release lie on
    // different targets.
    Step(2);
    EXPECT_TRUE(clicks.empty());
}

// The three flags are the conditions a button depends on. The last field is the expected outcome,
// not an input.
struct GateCase {
    const char* name;
    bool interactable;
    bool groupInteractable;
    bool enabled;
    bool clicks;
};

class ButtonGateTest : public UiTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(ButtonGateTest, OnlyAUsableButtonClicks) {
    const GateCase& c = GetParam();
    GameObject* panel = Element("Panel", canvasObject->GetTransform(), {0, 0}, {300, 300});
    // The group sits on the button's parent, so this also shows that a group gates what is below
    // it in the hierarchy.
    panel->AddComponent<engine::CanvasGroup>()->interactable = c.groupInteractable;
    engine::Button* button = ButtonElement("btn", panel->GetTransform(), {0, 0}, {100, 60});
    button->interactable = c.interactable;
    button->SetEnabled(c.enabled);
    Tap(ScreenCentre());
    EXPECT_EQ(clicks.size(), c.clicks ? 1u : 0u);
}

// Each row after the first switches off one condition and leaves the others on, so a failure
// points to the gate that broke.
INSTANTIATE_TEST_SUITE_P(Cases, ButtonGateTest,
                         ::testing::Values(GateCase{"Usable", true, true, true, true},
                                           GateCase{"NotInteractable", false, true, true, false},
                                           GateCase{"GroupForbids", true, false, true, false},
                                           GateCase{"Disabled", true, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both buttons cover the centre and the later one is on top. Being unusable stops its click but
// does not let the tap fall through to the larger button.
TEST_F(EventSystemTest, NotInteractableButtonStillTakesTheTapFromWhatIsBelow) {
    ButtonElement("below", canvasObject->GetTransform(), {0, 0}, {200, 200});
    engine::Button* above = ButtonElement("above", canvasObject->GetTransform(), {0, 0}, {100, 100});
    above->interactable = false;
    Tap(ScreenCentre());
    EXPECT_TRUE(clicks.empty());
}

TEST_F(EventSystemTest, LaterSiblingAndHigherCanvasAreOnTop) {
    ButtonElement("first", canvasObject->GetTransform(), {0, 0}, {100, 100});
    engine::Button* second = ButtonElement("second", canvasObject->GetTransform(), {0, 0}, {100, 100});
    Tap(ScreenCentre());
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], &second->GetGameObject());

    // A second overlay canvas with a higher sorting order covers the first, whatever its place.
    GameObject* topObject = GameObject::Create("TopCanvas", nullptr, true);
    // First place among the roots would put this canvas below the other if hierarchy order
    // decided, so the win can come from the sorting order alone.
    topObject->GetTransform().SetSiblingIndex(0);
    topObject->AddComponent<engine::Canvas>()->sortingOrder = 10;
    engine::Button* top = ButtonElement("top", topObject->GetTransform(), {0, 0}, {50, 50});
    clicks.clear();
    Tap(ScreenCentre());
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], &top->GetGameObject());
}

// The outcome is the opposite of the flag: a group that blocks keeps the tap from the button
// below.
struct GroupCase {
    const char* name;
    bool blocksRaycasts;
    bool buttonBelowClicks;
};

class CanvasGroupRaycastTest : public UiTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(CanvasGroupRaycastTest, InvisibleGroupLetsTheTapThroughOnlyWhenItDoesNotBlock) {
    engine::Button* button = ButtonElement("btn", canvasObject->GetTransform(), {0, 0}, {100, 60});
    // A full-screen panel above the button, faded out.
    GameObject* cover = Element("Cover", canvasObject->GetTransform(), {0, 0}, {400, 600});
    auto* group = cover->AddComponent<engine::CanvasGroup>();
    group->alpha = 0.0f;
    group->blocksRaycasts = GetParam().blocksRaycasts;
    // The group has no graphic of its own. This image is what a raycast can hit, and it is under
    // the group's control.
    ImageElement("Shade", cover->GetTransform(), {0, 0}, {400, 600});
    Tap(ScreenCentre());
    EXPECT_EQ(clicks.size(), GetParam().buttonBelowClicks ? 1u : 0u);
    // In the blocking case the list is empty, so its first entry may be read in the other case
    // alone.
    if (GetParam().buttonBelowClicks) {
        EXPECT_EQ(clicks[0], &button->GetGameObject());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CanvasGroupRaycastTest,
                         ::testing::Values(GroupCase{"DoesNotBlock", false, true}, GroupCase{"Blocks", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Records drag events and whether the touch was over the interface when it began.
class DragProbe : public engine::Behaviour, public engine::DragHandler {
public:
    // Just y is logged, cut to a whole number, because the drags in the test below move straight
    // up. The entries read like "begin@312".
    void OnBeginDrag(engine::PointerEvent& e) override { log.push_back("begin@" + std::to_string(int(e.position.y))); }
    void OnDrag(engine::PointerEvent& e) override { log.push_back("drag+" + std::to_string(int(e.delta.y))); }
    void OnEndDrag(engine::PointerEvent&) override { log.push_back("end"); }
    std::vector<std::string> log;
};

TEST_F(EventSystemTest, DragStartsPastTheThresholdAndCancelsTheClick) {
    engine::Button* button = ButtonElement("btn", canvasObject->GetTransform(), {0, 0}, {200, 200});
    // The touch starts on the button, which has no drag handler, so the event has to climb to the
    // canvas to find this one.
    auto* probe = canvasObject->AddComponent<DragProbe>();  // a drag handler up the hierarchy
    // It was created after the button and would cover it, so it is moved to the first place,
    // behind it.
    ImageElement("Backdrop", canvasObject->GetTransform(), {0, 0}, {400, 600})->GetTransform().SetAsFirstSibling();

    Drag(ScreenCentre(), {0, 4}, 2);  // 8 px: no drag, still a click
    EXPECT_TRUE(probe->log.empty());
    EXPECT_EQ(clicks.size(), 1u);

    clicks.clear();
    Drag(ScreenCentre(), {0, 6}, 3);  // 6, 12 (drag begins), 18
    // The centre is at y = 300, so the drag begins at 300 + 12. The move that crosses the
    // threshold is reported as a drag too, which gives two entries of 6 for 12 and 18.
    EXPECT_EQ(probe->log, (Lines{"begin@312", "drag+6", "drag+6", "end"}));
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(button->IsPressed());  // the drag took the press away from the button
}

// Asks the event system, as game code does in its Update, whether each new touch is over
// the interface.
class OverProbe : public engine::Behaviour {
public:
    // Looking at touches in their first phase alone gives one answer per tap, however many frames
    // the finger stays down.
    void Update() override {
        for (const engine::Touch& t : engine::Input::Current().Touches())
            if (t.phase == engine::TouchPhase::Began)
                answers.push_back(engine::EventSystem::IsPointerOverGameObject(t.fingerId));
    }
    std::vector<bool> answers;
};

TEST_F(EventSystemTest, TouchOverAnElementAboveTheWorldIsOverTheInterface) {
    GameObject* eye = GameObject::Create("Camera");
    eye->GetTransform().SetPosition({0, 0, -10});
    auto* camera = eye->AddComponent<engine::Camera>();
    // An object in the world is not an interface element, so it must not turn an answer into true.
    GameObject::Create("Box")->GetTransform().SetPosition({0, 0, 0});  // world content under the centre
    canvas->renderMode = engine::CanvasRenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    canvas->planeDistance = 5.0f;
    ImageElement("Badge", canvasObject->GetTransform(), {0, 0}, {80, 80});
    auto* probe = GameObject::Create("Probe")->AddComponent<OverProbe>();

    // The badge reaches 40 from the centre: (30, -30) is on it, (60, 0) is beside it. The third
    // tap uses finger 3, so the answer has to be looked up by the touch's own id.
    Tap(ScreenCentre() + glm::vec2(30, -30));
    Tap(ScreenCentre() + glm::vec2(60, 0));
    Tap({10, 10}, 3);
    EXPECT_EQ(probe->answers, (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(engine::EventSystem::IsPointerOverGameObject(7));  // no such touch
}

TEST_F(EventSystemTest, OverlayIsAboveCameraCanvasInRaycasts) {
    GameObject* eye = GameObject::Create("Camera");
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->orthographic = true;
    GameObject* worldUi = GameObject::Create("WorldUi", nullptr, true);
    auto* cameraCanvas = worldUi->AddComponent<engine::Canvas>();
    cameraCanvas->renderMode = engine::CanvasRenderMode::ScreenSpaceCamera;
    cameraCanvas->worldCamera = camera;
    cameraCanvas->sortingOrder = 50;  // sorting orders never lift a camera canvas above overlays
    engine::Image* low = ImageElement("Low", worldUi->GetTransform(), {0, 0}, {100, 100});
    engine::Image* high = ImageElement("High", canvasObject->GetTransform(), {0, 0}, {100, 100});
    // Hits come topmost first. The call needs no touch and no frame, so it reflects the elements
    // as they stand at this moment.
    const auto hits = engine::EventSystem::RaycastAll(ScreenCentre());
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].graphic, high);
    EXPECT_EQ(hits[1].graphic, low);
    // A hit carries the camera its canvas is drawn through.
    EXPECT_EQ(hits[1].camera, camera);
    // Taking the image out of raycasts leaves the overlay's hit alone, again without a frame in
    // between.
    low->raycastTarget = false;
    EXPECT_EQ(engine::EventSystem::RaycastAll(ScreenCentre()).size(), 1u);
}

// [SECTION] the click action

class ClickActionTest : public UiTest {
protected:
    // Two buttons share one name: menu lies inside UIGame, one level down in Panel, and decoy lies
    // outside it. A lookup that ignored the first part of the path could tap the wrong one.
    ClickActionTest() {
        screen = Element("UIGame", canvasObject->GetTransform(), {0, 0}, {400, 600});
        GameObject* panel = Element("Panel", screen->GetTransform(), {0, -200}, {400, 200});
        menu = ButtonElement("btnMenu", panel->GetTransform(), {120, 0}, {80, 80});
        decoy = ButtonElement("btnMenu", canvasObject->GetTransform(), {-150, 250}, {60, 60});
    }
    GameObject* screen = nullptr;
    engine::Button* menu = nullptr;
    engine::Button* decoy = nullptr;
};

TEST_F(ClickActionTest, TapsTheNamedObjectThroughInput) {
    Step();
    // The short path leaves out Panel, so the object is found at any depth below the screen
    // object. Both spellings must reach the same button.
    for (const char* target : {"UIGame/btnMenu", "UIGame/Panel/btnMenu"}) {
        clicks.clear();
        ASSERT_TRUE(engine::automation::RunAction("click", {{"click", target}})) << target;
        EXPECT_TRUE(clicks.empty());  // nothing happens before the frames run
        // The action queues the touch. This frame shows it as Began, and the next one ends it and
        // produces the click.
        Step();
        ASSERT_EQ(engine::Input::Current().Touches().size(), 1u);
        EXPECT_EQ(engine::Input::Current().Touches()[0].phase, engine::TouchPhase::Began);
        Step();
        EXPECT_EQ(engine::Input::Current().Touches()[0].phase, engine::TouchPhase::Ended);
        ASSERT_EQ(clicks.size(), 1u) << target;
        EXPECT_EQ(clicks[0], &menu->GetGameObject()) << target;
    }
    // The second button of the same name must not cause a warning either.
    EXPECT_EQ(engine::Log::WarningCount(), 0);
}

TEST_F(ClickActionTest, TapsThroughTheCanvasCamera) {
    GameObject* eye = GameObject::Create("Camera");
    eye->GetTransform().SetPosition({3, 1, -20});
    eye->GetTransform().SetEulerAngles({0, 10, 0});
    auto* camera = eye->AddComponent<engine::Camera>();
    canvas->renderMode = engine::CanvasRenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    // The canvas stands in front of a moved and turned camera, so the tap hits if the button's
    // position is projected through that camera.
    ASSERT_TRUE(engine::automation::RunAction("click", {{"click", "UIGame/btnMenu"}}));
    // One frame for the press and one for the release.
    Step(2);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], &menu->GetGameObject());
}

TEST_F(ClickActionTest, MissingOrInactiveObjectWarnsAndTheRunGoesOn) {
    // The parent, Panel, is switched off and the button itself is left alone, so the action has to
    // consider the whole chain of parents.
    menu->GetGameObject().GetTransform().Parent()->GetGameObject().SetActive(false);
    // The cases are an inactive object, a missing name inside an existing screen, and a missing
    // screen. In the last one the active decoy must not be taken instead.
    for (const char* target : {"UIGame/btnMenu", "UIGame/nothing", "NoScreen/btnMenu"}) {
        // Read anew on each pass, so the check below asks for exactly one more warning per failed
        // action.
        const int warnings = engine::Log::WarningCount();
        EXPECT_FALSE(engine::automation::RunAction("click", {{"click", target}})) << target;
        EXPECT_EQ(engine::Log::WarningCount(), warnings + 1) << target;
    }
    // Two frames are as long as a tap takes, so a touch queued by mistake would show up as a
    // click.
    Step(2);
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(engine::Input::Current().Touches().empty());
}

}  // namespace
