// The SDL window backend as a player meets it: mouse and touch-screen fingers become
// touches with y up, keys arrive by their SDL names, text only while an input field asks
// for it, a resize changes the screen size, and closing the window quits the application.

#include <SDL.h>

#include "RenderTestSupport.h"
#include "engine/Behaviour.h"
#include "engine/Input.h"

namespace {

using namespace rendertest;

// Feeds made-up events into SDL's own queue, so the tests go through the backend's real polling
// and translation without any device. Events pushed before a Frame() call show in the input state
// after it.
class WindowInputTest : public WindowTest {
protected:
    // Polling comes before the step, so the step already sees the events of its own frame.
    void Frame() {
        platform.PollEvents(runtime);
        runtime.Step(1.0 / 60.0);
    }
    // SDL_PushEvent copies the event and returns 1 when it was queued, 0 when a filter dropped it
    // and a negative value on error. A failed ASSERT leaves only this helper; the calling test
    // runs on, marked as failed.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    // Takes window pixels with y down from the top, as SDL reports them; the backend does the
    // flip.
    static void PushMouseButton(Uint32 type, Uint8 button, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    static void PushMouseMotion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        Push(e);
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, with y down, not as
    // pixels.
    static void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    // Only the key code is filled in; the scancode stays zero, so these tests cover lookup by key
    // code.
    static void PushKey(Uint32 type, SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat ? 1 : 0;
        Push(e);
    }
    static void PushText(const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The event holds a small fixed array: longer text is cut to fit and always ends in a
        // null.
        SDL_strlcpy(e.text.text, text, sizeof e.text.text);
        Push(e);
    }
    // Binding here is sound because the base class, which holds the runtime, is built before this
    // member.
    engine::Input& input = runtime.GetInput();
};

TEST_F(WindowInputTest, TheLeftMouseButtonIsFingerZeroWithYUp) {
    PushMouseMotion(5, 5);  // moves without a button are no touch
    PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
    Frame();
    ASSERT_EQ(input.Touches().size(), 1u);
    EXPECT_EQ(input.Touches()[0].fingerId, 0);
    EXPECT_EQ(input.Touches()[0].phase, engine::TouchPhase::Began);
    EXPECT_EQ(input.Touches()[0].position, glm::vec2(10, kHeight - 20));
    PushMouseMotion(30, 40);
    PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 30, 40);  // other buttons are ignored
    Frame();
    ASSERT_EQ(input.Touches().size(), 1u);
    EXPECT_EQ(input.Touches()[0].phase, engine::TouchPhase::Moved);
    // From (10, 20) to (30, 40) the mouse goes right and down, which with y up is +20 and -20.
    EXPECT_EQ(input.Touches()[0].deltaPosition, glm::vec2(20, -20));
    PushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 40);
    Frame();
    ASSERT_EQ(input.Touches().size(), 1u);
    EXPECT_EQ(input.Touches()[0].phase, engine::TouchPhase::Ended);
    // An ended touch stays in the list for one frame so that it can be seen, and is gone in the
    // next.
    Frame();
    EXPECT_TRUE(input.Touches().empty());
}

TEST_F(WindowInputTest, FingersAreNumberedFromOneAndReuseFreedNumbers) {
    PushFinger(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
    PushFinger(SDL_FINGERDOWN, 99, 0.25f, 0.5f);
    Frame();
    ASSERT_EQ(input.Touches().size(), 2u);
    EXPECT_EQ(input.Touches()[0].fingerId, 1);
    // A quarter of the way down from the top is three quarters up from the bottom.
    EXPECT_EQ(input.Touches()[0].position, glm::vec2(kWidth * 0.5f, kHeight * 0.75f));
    EXPECT_EQ(input.Touches()[1].fingerId, 2);
    PushFinger(SDL_FINGERUP, 77, 0.5f, 0.25f);
    PushFinger(SDL_FINGERMOTION, 12345, 0.1f, 0.1f);  // never went down: dropped
    Frame();
    // The first frame reports the lifted finger as ended; the second drops it, and number 1 is
    // free by then.
    Frame();
    PushFinger(SDL_FINGERDOWN, 55, 0.0f, 1.0f);
    Frame();
    ASSERT_EQ(input.Touches().size(), 2u);
    // Touches stand in order of arrival, not of number: the finger still down keeps its 2 and
    // moves to the front, and the new one follows with 1.
    EXPECT_EQ(input.Touches()[0].fingerId, 2);
    EXPECT_EQ(input.Touches()[1].fingerId, 1);  // the number 77 gave back
    EXPECT_EQ(input.Touches()[1].position, glm::vec2(0, 0));
}

// The name is both the expected key name and the suffix of the test's name, where gtest takes only
// letters, digits and underscores; a key name with a space would need another suffix.
struct KeyCase {
    SDL_Keycode key;
    const char* name;
};

class WindowKeyTest : public WindowInputTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(WindowKeyTest, KeysArriveByTheirSdlNames) {
    PushKey(SDL_KEYDOWN, GetParam().key);
    Frame();
    EXPECT_TRUE(input.KeyPressedThisFrame(GetParam().name));
    PushKey(SDL_KEYDOWN, GetParam().key, true);  // auto-repeat is no new press
    Frame();
    EXPECT_TRUE(input.KeyHeld(GetParam().name));
    EXPECT_FALSE(input.KeyPressedThisFrame(GetParam().name));
    PushKey(SDL_KEYUP, GetParam().key);
    Frame();
    EXPECT_TRUE(input.KeyReleasedThisFrame(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(Keys, WindowKeyTest,
                         ::testing::Values(KeyCase{SDLK_LEFT, "Left"}, KeyCase{SDLK_a, "A"},
                                           KeyCase{SDLK_RETURN, "Return"}, KeyCase{SDLK_SPACE, "Space"},
                                           KeyCase{SDLK_BACKSPACE, "Backspace"}, KeyCase{SDLK_F1, "F1"},
                                           KeyCase{SDLK_7, "7"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowInputTest, TextArrivesOnlyWhileAnInputFieldAsksForIt) {
    Frame();
    EXPECT_FALSE(SDL_IsTextInputActive());
    // Pushed straight into the queue, the text reaches the backend although text input is off, so
    // this checks that it is dropped there.
    PushText("x");
    Frame();
    EXPECT_EQ(input.TextThisFrame(), "");
    input.StartTextInput();
    Frame();
    EXPECT_TRUE(SDL_IsTextInputActive());
    // The two bytes after the h are one UTF-8 letter, which must come through whole; texts of one
    // frame are joined in order.
    PushText("h\xc3\xa9");
    PushText("!");
    Frame();
    EXPECT_EQ(input.TextThisFrame(), "h\xc3\xa9!");
    Frame();
    EXPECT_EQ(input.TextThisFrame(), "");
    input.StopTextInput();
    Frame();
    EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(WindowInputTest, AResizeChangesTheScreenAndTheFrameSize) {
    Frame();
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, 200, 120);
    // The window system may apply a new size late, so this polls for up to 100 rounds of 10 ms; if
    // the size never comes, the checks below fail instead of the test hanging.
    for (int i = 0; i < 100 && engine::Screen::Width() != 200; ++i) {
        SDL_Delay(10);
        Frame();
    }
    EXPECT_EQ(engine::Screen::Width(), 200);
    EXPECT_EQ(engine::Screen::Height(), 120);
    // Frame() does not present, so a frame has to be presented at the new size before it is
    // captured.
    platform.Present(runtime);
    const auto frame = platform.CaptureFrame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->Width(), 200);
    EXPECT_EQ(frame->Height(), 120);
}

class QuitRecorder : public engine::Behaviour {
public:
    void OnApplicationQuit() override { ++quits; }
    int quits = 0;
};

TEST(WindowApplicationTest, ClosingTheWindowQuitsAsTheApplicationDoes) {
    engine::Log::SetEchoToStderr(false);
    engine::ApplicationConfig config;
    config.windowWidth = 100;
    config.windowHeight = 100;
    config.vsync = false;
    // A fallback only: if the close were ignored, the run would still end, and the frame count
    // below would be wrong.
    config.frameLimit = 100;
    engine::Application app(config);
    ASSERT_TRUE(app.HasWindow());
    auto* recorder = engine::GameObject::Create("Recorder")->AddComponent<QuitRecorder>();
    // The close is queued during frame 2 and polled before the next one, so frames 0, 1 and 2 make
    // the count of 3.
    app.Run([](std::int64_t frame) {
        if (frame != 2) return;
        SDL_Event e{};
        e.type = SDL_QUIT;
        SDL_PushEvent(&e);
    });
    EXPECT_EQ(app.FramesRun(), 3);  // the close is seen before frame 3
    EXPECT_EQ(recorder->quits, 1);
    engine::Log::SetEchoToStderr(true);
}

}  // namespace
