#pragma once
// Lays a text out in a rectangle: markup, shaping, line breaking (with a visible hyphen
// where a line breaks at a soft hyphen), bidi reordering of each line, alignment, truncation
// and best fit. Coordinates are units of the text's space from
// the rectangle's top-left corner with y growing downwards (the work itself is done in
// screen pixels, then scaled back). Results are cached by everything that decides
// them (text, font, size, style, rectangle size, settings), so setting a text to what it
// already shows costs a lookup; the cache is bounded in entries and bytes, least recently
// used first out.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "text/Markup.h"
#include "text/Shaper.h"

namespace engine::text {

class FontData;

struct LayoutSettings {
    std::string text;
    MarkupMode markup = MarkupMode::None;
    int fontSize = 14;
    bool bold = false;
    bool italic = false;
    float width = 0.0f;  // the rectangle
    float height = 0.0f;
    int horizontalAlign = 0;  // 0 left, 1 centre, 2 right
    int verticalAlign = 0;    // 0 top, 1 middle, 2 bottom
    bool wrap = true;
    bool truncate = true;
    float lineSpacing = 1.0f;
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
    // Screen pixels per unit of the text's space (its canvas's scale factor): glyphs are
    // rasterized at fontSize * pixelScale so that each atlas texel covers one screen pixel.
    float pixelScale = 1.0f;
};

struct PlacedGlyph {
    int charIndex = 0;  // first character of the glyph's cluster
    float left = 0, top = 0, right = 0, bottom = 0;
    int atlasX = 0, atlasY = 0, atlasWidth = 0, atlasHeight = 0;  // pixels, y from the top
    float baseline = 0;                                           // for slanting italic glyphs about it
    bool italic = false;
};

struct LineBox {
    int begin = 0;  // characters
    int end = 0;
    float top = 0, bottom = 0, baseline = 0;
    float left = 0, right = 0;  // drawn extent (trailing spaces excluded)
    float underlineOffset = 0;  // below the baseline
    float underlineThickness = 1;
    bool hyphenated = false;  // broken at a soft hyphen: ends with a hyphen, counted in the width
};

struct CharBox {
    int line = -1;  // -1: cut off by truncation
    float left = 0, right = 0;
};

struct LayoutResult {
    StyledText styled;
    std::vector<PlacedGlyph> glyphs;  // logical order of their characters
    std::vector<LineBox> lines;
    std::vector<CharBox> chars;  // one per shown character
    float width = 0;             // widest line
    float height = 0;            // from the first line's top to the last line's bottom
    int fontSize = 0;            // the size used (best fit chooses it), in the text's units
    std::uint64_t atlasResets = 0;
};

std::shared_ptr<const LayoutResult> Layout(FontData& font, const LayoutSettings& settings);

CacheCounters& LayoutCacheCounters();
void ClearLayoutCache();

}  // namespace engine::text
