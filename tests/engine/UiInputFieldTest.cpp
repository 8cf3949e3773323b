// Input fields: a tap starts editing, typed text arrives through engine::Input up to the
// character limit, Backspace and Return edit and end, the caret blinks after the text, and a
// tap elsewhere ends editing.

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "engine/Time.h"

namespace {

using namespace enginetest;
using engine::InputField;

class InputFieldTest : public UiTest {
protected:
    InputFieldTest() {
        engine::Image* box = ImageElement("NameField", canvasObject->GetTransform(), {0, 0}, {240, 40});
        field = box->GetGameObject().AddComponent<InputField>();
        label = Element("Text", box->GetTransform(), {0, 0}, {220, 36})->AddComponent<engine::Text>();
        label->SetAlignment(engine::TextAnchor::MiddleLeft);
        label->SetFontSize(20);
        hint = Element("Placeholder", box->GetTransform(), {0, 0}, {220, 36})->AddComponent<engine::Text>();
        hint->SetText("Your name");
        field->textComponent = label;
        field->placeholder = hint;
        field->characterLimit = 5;
        field->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
        field->onEndEdit.AddListener([this](const std::string& s) { ends.push_back(s); });
        ButtonElement("btnOk", canvasObject->GetTransform(), {0, -200}, {100, 50});
        Step();
    }
    void Key(const char* name) {
        input().QueueKey(name, true);
        Step();
        input().QueueKey(name, false);
        Step();
    }

    InputField* field = nullptr;
    engine::Text* label = nullptr;
    engine::Text* hint = nullptr;
    Lines changes, ends;
};

TEST_F(InputFieldTest, TypingBackspaceAndReturn) {
    EXPECT_FALSE(field->IsFocused());
    input().QueueText("x");  // typed before the field is focused: not for it
    Tap(ScreenCentre());
    ASSERT_TRUE(field->IsFocused());
    EXPECT_TRUE(input().TextInputWanted());
    EXPECT_TRUE(field->GetText().empty());

    input().QueueText("hé");
    Step();
    input().QueueText("llo wörld");  // past the limit of five characters
    Step();
    EXPECT_EQ(field->GetText(), "héllo");
    EXPECT_EQ(label->GetText(), "héllo");
    EXPECT_FALSE(hint->Enabled());
    EXPECT_EQ(changes, (Lines{"hé", "héllo"}));

    Key("Backspace");  // removes the whole two-byte é when it is last
    Key("Backspace");
    Key("Backspace");
    Key("Backspace");
    EXPECT_EQ(field->GetText(), "h");
    Key("Backspace");
    Key("Backspace");  // nothing left to remove: no change
    EXPECT_EQ(field->GetText(), "");
    EXPECT_TRUE(hint->Enabled());
    EXPECT_EQ(changes.size(), 7u);

    input().QueueText("ok");
    Step();
    Key("Return");
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(input().TextInputWanted());
    EXPECT_EQ(ends, (Lines{"ok"}));
    input().QueueText("more");
    Step();
    EXPECT_EQ(field->GetText(), "ok");
}

TEST_F(InputFieldTest, CaretBlinksAfterTheText) {
    Tap(ScreenCentre());
    ASSERT_NE(field->Caret(), nullptr);
    auto caretX = [&] { return field->Caret()->GetTransform().Position().x; };
    const float emptyX = caretX();
    input().QueueText("abc");
    Step();
    EXPECT_GT(caretX(), emptyX + 10.0f);
    // Over a second it is seen both lit and dark.
    bool lit = false, dark = false;
    for (int i = 0; i < 70; ++i) {
        Step();
        (field->Caret()->Enabled() ? lit : dark) = true;
    }
    EXPECT_TRUE(lit);
    EXPECT_TRUE(dark);

    engine::GameObject* caret = &field->Caret()->GetGameObject();
    engine::Ref<engine::GameObject> caretRef(caret);
    field->DeactivateInputField();
    EXPECT_EQ(field->Caret(), nullptr);
    Step();
    EXPECT_FALSE(caretRef);  // gone with the editing
}

TEST_F(InputFieldTest, TapElsewhereEndsEditingAndALockedFieldStaysShut) {
    Tap(ScreenCentre());
    ASSERT_TRUE(field->IsFocused());
    Tap(ScreenCentre() + glm::vec2(0, -200));  // on the OK button
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, (Lines{""}));
    EXPECT_EQ(clicks.size(), 1u);  // the tap still reaches the button

    field->interactable = false;
    Tap(ScreenCentre());
    EXPECT_FALSE(field->IsFocused());
    field->interactable = true;
    field->SetText("too long text");
    EXPECT_EQ(field->GetText(), "too l");
}

}  // namespace
