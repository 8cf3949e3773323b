// The automation runner inside a headless application: script actions reach the input
// queue, the behaviours and the clock on the frames they name.

#include <sstream>

#include <gtest/gtest.h>

#include "Automation.h"
#include "Script.h"
#include "engine/Automation.h"
#include "engine/Behaviour.h"
#include "engine/Canvas.h"
#include "engine/Clock.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

namespace {

using boxpaint::app::Action;
using boxpaint::app::Automation;

// Records what a game behaviour would see of the input and the application's notifications.
class Observer : public engine::Behaviour {
public:
    // Entries are in call order and start with the frame count read at that moment. Within one
    // Update, touches come first, then the key going down, then the key going up, and the tests
    // compare whole lists.
    std::vector<std::string> seen;
    void Update() override {
        const auto frame = std::to_string(engine::Time::FrameCount());
        for (const engine::Touch& t : engine::Input::Current().Touches()) {
            // The phase's numeric value is the index here, so the names must stay in the order of
            // the phase enum.
            static const char* names[] = {"began", "moved", "stationary", "ended", "canceled"};
            // The casts cut the fraction off, so the expected coordinates are whole pixels.
            seen.push_back(frame + " touch " + names[static_cast<int>(t.phase)] + " " +
                           std::to_string(static_cast<int>(t.position.x)) + "," +
                           std::to_string(static_cast<int>(t.position.y)));
        }
        if (engine::Input::GetKeyDown("Left")) seen.push_back(frame + " key down");
        if (engine::Input::GetKeyUp("Left")) seen.push_back(frame + " key up");
    }
    void OnApplicationPause(bool paused) override {
        seen.push_back(std::to_string(engine::Time::FrameCount()) + (paused ? " pause" : " resume"));
    }
    void OnApplicationQuit() override {
        seen.push_back(std::to_string(engine::Time::FrameCount()) + " quit");
        // The value is stored from inside the quit notification, so it reaches the file only if
        // the preferences are saved after the behaviours have been told.
        engine::Prefs::SetString("quitAt", std::to_string(engine::Time::FrameCount()));
    }
};

// On a script error the failure is recorded with its text first; std::get then throws
// bad_variant_access, which ends the test instead of running it with no actions.
std::vector<Action> Parse(const std::string& text) {
    std::istringstream in(text);
    auto result = boxpaint::app::ParseScript(in, "test.jsonl");
    if (auto* error = std::get_if<boxpaint::app::ScriptError>(&result)) ADD_FAILURE() << error->Text();
    return std::get<std::vector<Action>>(result);
}

class AutomationTest : public ::testing::Test {
protected:
    // The test name in the folder name keeps the tests' preferences apart, and clearing the folder
    // first stops an earlier run's files from being read.
    AutomationTest() {
        engine::Log::SetEchoToStderr(false);
        dataDir = std::filesystem::temp_directory_path() /
                  ("boxpaint-automation-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
    }
    // The clock and the log echo are global, so they are put back for the next test. The
    // application is a local of the test body and is already gone when its folder is deleted here.
    ~AutomationTest() override {
        engine::Clock::UseSystemTime();
        engine::Log::SetEchoToStderr(true);
        std::filesystem::remove_all(dataDir);
    }
    // The frame count is only an upper bound: a quit action can end the run sooner.
    engine::ApplicationConfig Config(std::int64_t frames) {
        engine::ApplicationConfig c;
        c.headless = true;
        c.frameLimit = frames;
        c.runtime.dataDir = dataDir;
        return c;
    }
    std::filesystem::path dataDir;
};

TEST_F(AutomationTest, SwipeIsARealTouchSequenceFromTheScreenCentre) {
    engine::Application app(Config(8));
    auto* observer = engine::GameObject::Create("o")->AddComponent<Observer>();
    // The swipe starts at half of 400x600, which is 200,300. Four moves of 15 pixels take x to
    // 140, and the touch ends where the last move left it.
    Automation automation(app, Parse(R"({"at": 1, "swipe": "left"})"), {400, 600});
    app.Run([&](std::int64_t f) { automation.BeforeFrame(f); });
    // With a limit of 8, frames 0 to 7 run, so the quit notification sees frame count 8.
    EXPECT_EQ(observer->seen, (std::vector<std::string>{"1 touch began 200,300", "2 touch moved 185,300",
                                                        "3 touch moved 170,300", "4 touch moved 155,300",
                                                        "5 touch moved 140,300", "6 touch ended 140,300", "8 quit"}));
    EXPECT_TRUE(automation.Finished());
}

TEST_F(AutomationTest, KeysPauseQuitAndTheClockActOnTheirFrames) {
    engine::Clock::Inject(*engine::DateTime::ParseIso8601("2026-12-23T10:00:00"));
    engine::Application app(Config(100));
    auto* observer = engine::GameObject::Create("o")->AddComponent<Observer>();
    // The lines are not in frame order: the quit for frame 3 is written first and still acts last.
    // The two actions for frame 2 keep their written order, pause before resume.
    Automation automation(app, Parse(R"({"at": 3, "quit": true}
{"at": 0, "key": "Left"}
{"at": 2, "pause": true}
{"at": 2, "pause": false}
{"at": 1, "advance_clock": 3600})"),
                          {400, 600});
    app.Run([&](std::int64_t f) { automation.BeforeFrame(f); });
    // One key action gives both edges: down on its own frame and up on the next.
    EXPECT_EQ(observer->seen, (std::vector<std::string>{"0 key down", "1 key up", "2 pause", "2 resume", "3 quit"}));
    EXPECT_EQ(app.FramesRun(), 3);  // the quit comes before frame 3's update
    // One hour by the action plus three frames of game time.
    EXPECT_EQ(engine::Clock::Now().hour, 11);
    // 10:00:00 plus 3600 seconds is 11:00:00, and three frames add less than a second.
    EXPECT_EQ(engine::Clock::Now().second, 0);
    // Quitting saved the preferences: a new store on the same file reads the value.
    engine::Preferences reloaded(dataDir / "prefs.json");
    EXPECT_EQ(reloaded.GetString("quitAt", ""), "3");
}

TEST_F(AutomationTest, ActionsGoToTheirHandlerOrSayTheyAreNotAvailable) {
    engine::Application app(Config(2));
    // Handlers outlive a single application, so this one is cleared to make the missing-handler
    // case certain.
    engine::automation::ClearActionHandler("solve_face");
    std::vector<std::string> clicked;
    engine::automation::SetActionHandler("click", [&](const nlohmann::json& a) {
        clicked.push_back(a["click"].get<std::string>());
        return true;
    });
    // The warning count is cumulative, so only the difference across the run is checked.
    const int before = engine::Log::WarningCount();
    Automation automation(app, Parse(R"({"at": 0, "click": "UIGame/btnMenu"}
{"at": 1, "solve_face": true})"),
                          {400, 600});
    app.Run([&](std::int64_t f) { automation.BeforeFrame(f); });
    // The handler captures the local list by reference and must not remain registered after this
    // test returns.
    engine::automation::ClearActionHandler("click");
    EXPECT_EQ(clicked, std::vector<std::string>{"UIGame/btnMenu"});
    EXPECT_EQ(engine::Log::WarningCount() - before, 1);
    const auto lines = engine::Log::LastLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "[warning] solve_face: not available yet"), lines.end());
}

// A player's keyboard: text typed while no field is focused goes nowhere (with a warning);
// once a tap has focused the field, typed text and Return edit it as the window's keys would.
TEST_F(AutomationTest, TextIsTypedIntoTheFocusedInputField) {
    engine::Application app(Config(12));
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    engine::GameObject* canvas = engine::GameObject::Create("Canvas", nullptr, true);
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* box = engine::GameObject::Create("PlayerId", &canvas->GetTransform(), true);
    // The cast is unchecked and holds only while the object's transform really is a RectTransform.
    static_cast<engine::RectTransform&>(box->GetTransform()).SetSizeDelta({240, 40});
    box->AddComponent<engine::Image>();
    auto* field = box->AddComponent<engine::InputField>();
    engine::GameObject* label = engine::GameObject::Create("Text", &box->GetTransform(), true);
    static_cast<engine::RectTransform&>(label->GetTransform()).SetSizeDelta({220, 36});
    field->textComponent = label->AddComponent<engine::Text>();
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](const std::string& text) { ended.push_back(text); });

    // The box keeps its default position on the canvas, so the tap is aimed at the middle of the
    // screen. Twice this point is the full screen size, which is what the automation is given.
    const glm::vec2 centre{engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.5f};
    const std::string at = "[" + std::to_string(centre.x) + ", " + std::to_string(centre.y) + "]";
    const int before = engine::Log::WarningCount();
    // Frame 1 types before the tap of frame 2, so "early" is dropped. Frames 6 and 7 append to
    // each other, Return on frame 8 ends the edit and the focus, and "late" on frame 10 is dropped
    // again.
    Automation automation(app, Parse(R"({"at": 1, "text": "early"}
{"at": 2, "touch": )" + at + R"(, "phase": "down"}
{"at": 2, "touch": )" + at + R"(, "phase": "up"}
{"at": 6, "text": "PLAYER"}
{"at": 7, "text": "42 é"}
{"at": 8, "key": "Return"}
{"at": 10, "text": "late"})"),
                          centre * 2.0f);
    app.Run([&](std::int64_t f) { automation.BeforeFrame(f); });
    EXPECT_EQ(field->GetText(), "PLAYER42 é");
    // A single entry shows that the end of the edit is reported once, with the joined text, and
    // not once per typed piece.
    EXPECT_EQ(ended, std::vector<std::string>{"PLAYER42 é"});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(engine::Log::WarningCount() - before, 2);  // "early" and "late"
    const auto lines = engine::Log::LastLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "[warning] text: no input field is focused; \"early\" was not typed"),
              lines.end());
}

}  // namespace
