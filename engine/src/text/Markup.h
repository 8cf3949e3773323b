#pragma once
// Markup inside texts. Tags (when rich text is on): <color=#rrggbb>, <color=#rrggbbaa>,
// <color=name> ... </color>, <b> ... </b>, <i> ... </i>, <size=N> ... </size>. Tags nest;
// a tag that does not parse, or a closing tag with nothing open, stays as text. Markers
// (rich-text labels only): a pair of "#u" underlines what it encloses, a pair of "#h" makes
// it a hyperlink. Markup is removed from the shown text; every shown character keeps the
// style in force where it stood.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"

namespace engine::text {

enum class MarkupMode { None, Tags, TagsAndMarkers };

struct CharStyle {
    Color color{1.0f};
    bool hasColor = false;
    int size = 0;  // 0: the text's own size
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int link = -1;  // index into StyledText::links

    bool SameShaping(const CharStyle& o) const { return size == o.size && bold == o.bold; }
};

// A range of shown characters [begin, end), as code point indices.
struct Span {
    int begin = 0;
    int end = 0;
};

struct StyledText {
    std::u32string chars;
    std::vector<CharStyle> styles;  // one per character
    std::vector<Span> links;
    std::vector<Span> underlines;
};

StyledText ParseMarkup(std::string_view utf8, MarkupMode mode);

}  // namespace engine::text
