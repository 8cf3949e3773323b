#pragma once
// InputField: a Selectable that edits a single line of text. A click on it starts editing:
// the platform's text input is switched on (engine::Input::StartTextInput), typed text is
// appended, Backspace removes the last character, Return (or a click elsewhere) ends editing
// and fires onEndEdit. Every change fires onValueChanged. While editing, a blinking caret
// (a thin quad) stands after the text.
//   textComponent  the Text child that shows the text (rich text is switched off on it)
//   placeholder    a Graphic child shown while the text is empty
//   characterLimit the most characters (code points) the text may hold; 0 for no limit

#include <cstdint>
#include <string>

#include "engine/Event.h"
#include "engine/Image.h"
#include "engine/Selectable.h"
#include "engine/Text.h"

namespace engine {

class InputField : public Selectable, public PointerClickHandler {
public:
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;
    float caretBlinkRate = 0.85f;  // blinks a second
    float caretWidth = 2.0f;
    Color caretColor{0.2f, 0.2f, 0.2f, 1.0f};
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& GetText() const { return m_text; }
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);

    bool IsFocused() const { return m_focused; }
    void ActivateInputField();
    // Ends editing and fires onEndEdit (switching the field off ends it without the event).
    void DeactivateInputField();
    // The caret while editing (nullptr otherwise), and whether it is lit now.
    Image* Caret() const { return m_caret.Get(); }
    bool CaretVisible() const;

    void OnPointerClick(PointerEvent& event) override;
    void Awake() override;
    void OnDisable() override;
    void Update() override;
    void Fields(FieldVisitor& v) override;

private:
    void ApplyText(std::string text, bool notify);
    void EndEditing(bool notify);
    void ShowText();
    void PlaceCaret();
    std::string m_text;
    bool m_focused = false;
    std::int64_t m_focusFrame = -1;
    double m_blinkStart = 0.0;
    Ref<Image> m_caret;
};

}  // namespace engine
