/*
 * Finds where a label's links and underlines lie on screen lines and reports which link a click
 * hit. Both kinds of span go through PiecesOf, which cuts them into one horizontal piece per line.
 * Layout space has y growing downwards from the text's top left, while the label's local space has
 * y growing upwards, so vertical positions are subtracted from the origin.
 */
#include "engine/RichText.h"

#include <algorithm>
#include <limits>
#include <map>

#include "engine/Fields.h"
#include "engine/RectTransformUtility.h"
#include "text/TextLayout.h"
#include "text/Utf8.h"

namespace engine {

namespace {

// The pieces of a span of characters, one per line: [left, right] in layout space.
struct LinePiece {
    int line = 0;
    float left = 0, right = 0;
    int firstChar = 0;
};

// Each piece is the union of its characters' boxes, so it does not matter whether they run left to
// right or right to left. The map returns the pieces in line order, and `firstChar` is the lowest
// character index on the line.
std::vector<LinePiece> PiecesOf(const text::LayoutResult& layout, text::Span span) {
    std::map<int, LinePiece> byLine;
    for (int i = span.begin; i < span.end && i < static_cast<int>(layout.chars.size()); ++i) {
        const text::CharBox& box = layout.chars[static_cast<std::size_t>(i)];
        // A character without a line has no place to draw, and its negative index must not reach
        // `lines`.
        if (box.line < 0) continue;
        auto [it, added] = byLine.try_emplace(box.line, LinePiece{box.line, box.left, box.right, i});
        if (!added) {
            it->second.left = std::min(it->second.left, box.left);
            it->second.right = std::max(it->second.right, box.right);
        }
    }
    std::vector<LinePiece> pieces;
    for (const auto& [line, piece] : byLine)
        if (piece.right > piece.left) pieces.push_back(piece);
    return pieces;
}

}  // namespace

std::vector<RichTextLink> RichText::Links() {
    const auto layout = CurrentLayout();
    const glm::vec2 origin = TopLeft();
    std::vector<RichTextLink> links;
    for (const text::Span& span : layout->styled.links) {
        RichTextLink link;
        const auto begin = layout->styled.chars.begin();
        link.text = text::EncodeUtf8(std::u32string(begin + span.begin, begin + span.end));
        for (const LinePiece& piece : PiecesOf(*layout, span)) {
            const text::LineBox& line = layout->lines[static_cast<std::size_t>(piece.line)];
            // The rectangle starts at its lower edge: with origin.y 50 and a line from 0 to 20, y
            // is 30 and the height 20.
            link.rects.push_back(engine::Rect{origin.x + piece.left, origin.y - line.bottom, piece.right - piece.left,
                                              line.bottom - line.top});
        }
        // A link with no visible piece is kept without rectangles, so indices here match those of
        // `styled.links`.
        links.push_back(std::move(link));
    }
    return links;
}

RichTextElement RichText::ElementAt(glm::vec2 localPoint) {
    const std::vector<RichTextLink> links = Links();
    // A point on a link wins; otherwise the nearest link within the padding.
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < links.size(); ++i) {
        for (const engine::Rect& r : links[i].rects) {
            // Zero inside the rectangle's width, otherwise the gap to the nearer side: for x 10,
            // width 30 and a point at 45 it is 5.
            const float dx = std::max({r.x - localPoint.x, 0.0f, localPoint.x - (r.x + r.width)});
            const float dy = std::max({r.y - localPoint.y, 0.0f, localPoint.y - (r.y + r.height)});
            const float distance = std::max(dx, dy);
            // The larger of the two gaps counts, so the padding widens a rectangle with square
            // corners. On a tie the earlier link stays.
            if (distance <= linkPadding && distance < bestDistance) {
                best = static_cast<int>(i);
                bestDistance = distance;
            }
        }
    }
    RichTextElement element;
    if (best >= 0) {
        element.isHyperlink = true;
        element.text = links[static_cast<std::size_t>(best)].text;
        element.linkIndex = best;
    }
    return element;
}

void RichText::OnPointerClick(PointerEvent& event) {
    glm::vec2 local{0.0f};
    if (!RectTransformUtility::ScreenPointToLocalPoint(GetTransform(), event.position, event.camera, local)) return;
    // Listeners also hear clicks beside all links, with `isHyperlink` left as RichTextElement sets
    // it.
    onClick.Invoke(ElementAt(local));
}

void RichText::Awake() {
    // Wiring mistakes show when the label is built, not when it is first clicked.
    onClick.ResolvePersistentCalls();
}

void RichText::AppendDecorations(const text::LayoutResult& layout, glm::vec2 topLeft, std::vector<UIVertex>& out) {
    for (const text::Span& span : layout.styled.underlines) {
        for (const LinePiece& piece : PiecesOf(layout, span)) {
            const text::LineBox& line = layout.lines[static_cast<std::size_t>(piece.line)];
            // Measured downwards: with topLeft.y 100, baseline 16, offset 2 and thickness 1, the
            // quad spans 81 to 82.
            const float top = line.baseline + line.underlineOffset;
            const glm::vec2 min{topLeft.x + piece.left, topLeft.y - (top + line.underlineThickness)};
            const glm::vec2 max{topLeft.x + piece.right, topLeft.y - top};
            // Each line's piece has a single colour, that of its first character, even if the
            // colour changes further on.
            AddSolidQuad(out, min, max, CharColor(layout, piece.firstChar));
        }
    }
}

void RichText::Fields(FieldVisitor& v) {
    Text::Fields(v);
    v("linkPadding", linkPadding);
    onClick.Visit(v, "onClick");
}

}  // namespace engine
