#pragma once
// RichText: a text label with hyperlinks. Besides the tags of Text (rich text is on by
// default), a pair of "#u" underlines what it encloses and a pair of "#h" makes it a
// hyperlink; the markers are not shown. A click on the label (the event system calls
// OnPointerClick) fires onClick with the element clicked: a hyperlink with its displayed
// text, or the plain label.
//
//   "Agree the  <color=#ffffff>#u#hPrivacy Policy#h#u </color> & ..." underlines
//   "Privacy Policy" in white; a click on it reports {isHyperlink: true, text: "Privacy Policy"}.
//
// In templates: "onClick": [{"target": "../..", "method": "OnClickLink"}] calls a method
// registered with RegisterMethod<T>("OnClickLink", &T::OnClickLink), taking
// (const RichTextElement&).

#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/PointerEvents.h"
#include "engine/Text.h"

namespace engine {

struct RichTextElement {
    bool isHyperlink = false;
    std::string text;    // the link's displayed text; empty for the plain label
    int linkIndex = -1;  // which link of the label, in reading order
};

// A hyperlink of the laid-out label: its text and the rectangles it covers (one per line
// it spans), in the label's local space.
struct RichTextLink {
    std::string text;
    std::vector<engine::Rect> rects;
};

class RichText : public Text, public PointerClickHandler {
public:
    Event<const RichTextElement&> onClick;

    // Links of the current layout, in reading order.
    std::vector<RichTextLink> Links();
    // The element under a point of the label's local space.
    RichTextElement ElementAt(glm::vec2 localPoint);

    void OnPointerClick(PointerEvent& event) override;
    void Awake() override;
    void Fields(FieldVisitor& v) override;

    // Extra distance (local units) around a link that still counts as on it: links are
    // small targets for fingers.
    float linkPadding = 4.0f;

protected:
    bool ReadsMarkers() const override { return true; }
    void AppendDecorations(const text::LayoutResult& layout, glm::vec2 topLeft, std::vector<UIVertex>& out) override;
};

}  // namespace engine
