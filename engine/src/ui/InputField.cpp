/*
 * A single-line text field that takes typed characters while it has focus and shows a blinking
 * caret at the end of the text. A click starts editing, and a line break, an enter key, a touch
 * elsewhere or disabling the field ends it. Changes made by typing or by the setters go through
 * ApplyText, which enforces the limit, refreshes the display and then notifies. The text is UTF-8,
 * so limits and deletion count code points, not bytes.
 */
#include "engine/InputField.h"

#include <cmath>

#include "engine/EventSystem.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {

namespace {

// Byte length of the UTF-8 sequence a lead byte starts (1 for stray bytes).
std::size_t SequenceLength(unsigned char lead) {
    // The tests must run from the largest lead byte down, since 0xF0 also passes the tests below
    // it.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

std::size_t CodePoints(const std::string& s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); i += SequenceLength(static_cast<unsigned char>(s[i]))) ++n;
    return n;
}

// The first `limit` code points of s.
std::string Truncated(const std::string& s, std::size_t limit) {
    std::size_t i = 0;
    for (std::size_t n = 0; i < s.size() && n < limit; ++n) i += SequenceLength(static_cast<unsigned char>(s[i]));
    // A sequence cut off at the end of the string can carry i past the end, hence the min.
    return s.substr(0, std::min(i, s.size()));
}

// Steps back over continuation bytes, whose top bits are 10, to the lead byte. For "a" followed by
// a three-byte character, i goes from 3 to 1 and "a" remains.
void RemoveLastCodePoint(std::string& s) {
    if (s.empty()) return;
    std::size_t i = s.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    s.erase(i);
}

bool IsUnder(const GameObject& object, const GameObject& ancestor) {
    return object.GetTransform().IsChildOf(&ancestor.GetTransform()) || &object == &ancestor;
}

}  // namespace

void InputField::SetText(std::string text) { ApplyText(std::move(text), true); }
void InputField::SetTextWithoutNotify(std::string text) { ApplyText(std::move(text), false); }

// The limit is applied before the comparison, so text that is cut back to the current value causes
// no notification. A limit of zero or less means no limit.
void InputField::ApplyText(std::string text, bool notify) {
    if (characterLimit > 0 && CodePoints(text) > static_cast<std::size_t>(characterLimit))
        text = Truncated(text, static_cast<std::size_t>(characterLimit));
    if (text == m_text) return;
    m_text = std::move(text);
    ShowText();
    // Called last, so listeners find the new text already stored and shown.
    if (notify) onValueChanged.Invoke(m_text);
}

void InputField::ShowText() {
    if (Text* t = textComponent.Get()) t->SetText(m_text);
    if (Graphic* p = placeholder.Get()) p->SetEnabled(m_text.empty());
    // Comes after the text component has the new text, because the caret position is read from its
    // lines.
    PlaceCaret();
}

void InputField::ActivateInputField() {
    if (m_focused || !IsInteractable()) return;
    m_focused = true;
    // Update ignores input in this frame, so that text typed before the click is not taken.
    m_focusFrame = Time::FrameCount();
    m_blinkStart = Time::UnscaledNow();
    Input::Current().StartTextInput();
    // The caret is a child of the text object, so the line positions reported by the text can be
    // used as they are.
    Transform* parent = textComponent ? &textComponent->GetTransform() : &GetTransform();
    GameObject* caret = GameObject::Create("Caret", parent, true);
    caret->SetLayer(GetGameObject().Layer());
    auto* image = caret->AddComponent<Image>();
    // The caret must not catch touches meant for the field or for what lies below it.
    image->raycastTarget = false;
    image->SetColor(caretColor);
    // Stored before PlaceCaret, which does nothing without it.
    m_caret = image;
    PlaceCaret();
}

void InputField::DeactivateInputField() { EndEditing(true); }

void InputField::EndEditing(bool notify) {
    if (!m_focused) return;
    // Cleared before the listeners run, so a nested call returns at once and a listener may give
    // the field focus again.
    m_focused = false;
    Input::Current().StopTextInput();
    if (Image* caret = m_caret.Get()) {
        caret->GetGameObject().SetActive(false);
        GetGameObject().GetWorld().Destroy(&caret->GetGameObject());
    }
    m_caret = nullptr;
    if (notify) onEndEdit.Invoke(m_text);
}

bool InputField::CaretVisible() const {
    if (!m_focused) return false;
    if (caretBlinkRate <= 0.0f) return true;
    const double period = 1.0 / caretBlinkRate;
    // The caret shows during the first half of each period, counted from the moment of focus. A
    // rate of 2 gives a period of 0.5 s, with 0.25 s on and 0.25 s off.
    return std::fmod(Time::UnscaledNow() - m_blinkStart, period) < period * 0.5;
}

void InputField::PlaceCaret() {
    Image* caret = m_caret.Get();
    if (!caret) return;
    auto& rect = static_cast<RectTransform&>(caret->GetTransform());
    float x = 0.0f, top = 0.0f, bottom = 0.0f;
    Text* t = textComponent.Get();
    const std::vector<TextLineInfo> lines = t ? t->Lines() : std::vector<TextLineInfo>{};
    if (!lines.empty() && !m_text.empty()) {
        const TextLineInfo& line = lines.back();
        x = line.right;
        top = line.top;
        bottom = line.bottom;
    } else {
        // No text: where the first character would go, by the alignment.
        const engine::Rect r = t && t->Rect() ? t->Rect()->GetRect() : engine::Rect{};
        const int alignment = t ? static_cast<int>(t->Alignment()) : 0;
        const float height = (t ? static_cast<float>(t->FontSize()) : 14.0f) * 1.2f;
        // The alignment value is read as a 3 x 3 grid, row by row from the top: 5 is column 2, row
        // 1, the middle of the right side.
        const int column = alignment % 3, row = alignment / 3;
        x = column == 0 ? r.x : column == 1 ? r.x + r.width * 0.5f : r.x + r.width;
        // In a rectangle with y = 0 and height 40, font size 20 gives a line height of 24. The top
        // row then has its centre at 28 and the caret spans 16 to 40.
        const float centre = row == 0   ? r.y + r.height - height * 0.5f
                             : row == 1 ? r.y + r.height * 0.5f
                                        : r.y + height * 0.5f;
        top = centre + height * 0.5f;
        bottom = centre - height * 0.5f;
    }
    rect.SetAnchorMin(glm::vec2(0.5f));
    rect.SetAnchorMax(glm::vec2(0.5f));
    // This pivot puts the caret's left edge at x and its middle at the given height.
    rect.SetPivot(glm::vec2(0.0f, 0.5f));
    rect.SetSizeDelta({caretWidth, top - bottom});
    rect.SetLocalPosition({x, (top + bottom) * 0.5f, 0.0f});
    caret->SetVerticesDirty();
}

void InputField::OnPointerClick(PointerEvent&) { ActivateInputField(); }

void InputField::Update() {
    Selectable::Update();
    if (!m_focused) return;
    Input& input = Input::Current();
    if (Image* caret = m_caret.Get()) caret->SetEnabled(CaretVisible());
    if (Time::FrameCount() == m_focusFrame) return;  // what came before the click is not for us
    // A touch that begins anywhere else ends editing.
    for (const Touch& touch : input.Touches()) {
        if (touch.phase != TouchPhase::Began) continue;
        const std::vector<UiRaycastHit> hits = EventSystem::RaycastAll(touch.position);
        // Hits on the field's own children, such as the text or the placeholder, count as the
        // field itself.
        if (hits.empty() || !IsUnder(*hits.front().gameObject, GetGameObject())) {
            DeactivateInputField();
            // Text typed in this same frame is dropped.
            return;
        }
    }
    // Edits go to a copy that is applied once, so a frame with several characters notifies at most
    // once.
    std::string text = m_text;
    bool done = false;
    const std::string& typed = input.TextThisFrame();
    for (std::size_t i = 0; i < typed.size();) {
        // A sequence cut off at the end of the input is limited to the bytes that are there.
        const std::size_t length = std::min(SequenceLength(static_cast<unsigned char>(typed[i])), typed.size() - i);
        const char first = typed[i];
        if (first == '\n' || first == '\r') {
            done = true;
            break;
        }
        // Skips control characters and delete. The cast matters: where char is signed, the bytes
        // of non-ASCII characters would be negative and fail the comparison.
        if (static_cast<unsigned char>(first) >= 0x20 && first != 0x7F &&
            (characterLimit <= 0 || CodePoints(text) < static_cast<std::size_t>(characterLimit)))
            text.append(typed, i, length);
        i += length;
    }
    if (input.KeyPressedThisFrame("Backspace")) RemoveLastCodePoint(text);
    // Applied before editing ends, so onEndEdit receives the final text.
    ApplyText(std::move(text), true);
    if (done || input.KeyPressedThisFrame("Return") || input.KeyPressedThisFrame("Keypad Enter"))
        DeactivateInputField();
}

void InputField::Awake() {
    // Typed tags must appear as typed instead of changing the style.
    if (Text* t = textComponent.Get()) t->SetSupportRichText(false);
    ShowText();
    // Resolving now reports wrong paths at start-up rather than at the first edit.
    onValueChanged.ResolvePersistentCalls();
    onEndEdit.ResolvePersistentCalls();
}

void InputField::OnDisable() {
    // Disabling drops the focus and the caret without calling onEndEdit.
    EndEditing(false);
    Selectable::OnDisable();
}

void InputField::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    v("textComponent", textComponent);
    v("placeholder", placeholder);
    // Loading writes the text directly, without the limit or a notification; Awake then shows it.
    v("text", m_text);
    v("characterLimit", characterLimit);
    v("caretBlinkRate", caretBlinkRate);
    v("caretWidth", caretWidth);
    v("caretColor", caretColor);
    onValueChanged.Visit(v, "onValueChanged");
    onEndEdit.Visit(v, "onEndEdit");
}

}  // namespace engine
