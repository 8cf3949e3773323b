/*
 * Turns marked-up UTF-8 into the characters to show, one style for each, and the ranges of links
 * and underlines. ParseMarkup scans the bytes once and collects plain stretches; at a piece of
 * markup it first emits the stretch before it, then changes the open state that the next stretch
 * is styled from. ParseTag only judges a tag's body and leaves that state alone, so a rejected tag
 * simply stays in the stretch as text.
 */
#include "text/Markup.h"

#include <charconv>

#include "text/Utf8.h"

namespace engine::text {

namespace {

enum class TagKind { Color, Bold, Italic, Size };

// `kind` has no default, so whoever creates a Tag must name one; ParseTag overwrites it when it
// succeeds.
struct Tag {
    TagKind kind;
    bool closing = false;
    Color color{1.0f};
    int size = 0;
};

// Parses the tag whose text (without the angle brackets) is `body`.
bool ParseTag(std::string_view body, Tag& tag) {
    if (!body.empty() && body.front() == '/') {
        tag.closing = true;
        body.remove_prefix(1);
        if (body == "color")
            tag.kind = TagKind::Color;
        else if (body == "b")
            tag.kind = TagKind::Bold;
        else if (body == "i")
            tag.kind = TagKind::Italic;
        else if (body == "size")
            tag.kind = TagKind::Size;
        else
            return false;
        return true;
    }
    if (body == "b") {
        tag.kind = TagKind::Bold;
        return true;
    }
    if (body == "i") {
        tag.kind = TagKind::Italic;
        return true;
    }
    const std::size_t eq = body.find('=');
    if (eq == std::string_view::npos) return false;
    const std::string_view name = body.substr(0, eq);
    std::string_view value = body.substr(eq + 1);
    // Quotes are dropped only as a matching pair, so "20" in quotes gives 20. The size check keeps
    // a lone quote from counting as both ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (name == "color") {
        auto color = ParseHtmlColor(value);
        if (!color) return false;
        tag.kind = TagKind::Color;
        tag.color = *color;
        return true;
    }
    if (name == "size") {
        int size = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), size);
        // The whole value must be a number from 1 to 1000: "12px" fails because parsing stops at
        // the p. Zero is refused, as CharStyle uses it for the text's own size.
        if (ec != std::errc{} || end != value.data() + value.size() || size <= 0 || size > 1000) return false;
        tag.kind = TagKind::Size;
        tag.size = size;
        return true;
    }
    return false;
}

}  // namespace

StyledText ParseMarkup(std::string_view utf8, MarkupMode mode) {
    StyledText out;
    out.chars.reserve(utf8.size());
    out.styles.reserve(utf8.size());

    // Each kind of tag has its own stack or depth, so closing one kind leaves the others open:
    // after <b><i></b> the text is still italic.
    std::vector<Color> colors;
    std::vector<int> sizes;
    int bold = 0;
    int italic = 0;
    // -1 means no open marker, since 0 is a valid start.
    int underlineStart = -1;
    int linkStart = -1;

    auto current = [&] {
        CharStyle s;
        if (!colors.empty()) {
            s.color = colors.back();
            s.hasColor = true;
        }
        if (!sizes.empty()) s.size = sizes.back();
        s.bold = bold > 0;
        s.italic = italic > 0;
        s.underline = underlineStart >= 0;
        // The open link is pushed to `links` only when it closes, so the present size is the index
        // it will get.
        s.link = linkStart >= 0 ? static_cast<int>(out.links.size()) : -1;
        return s;
    };
    auto emit = [&](std::string_view piece) {
        const CharStyle style = current();
        for (char32_t cp : DecodeUtf8(piece)) {
            out.chars.push_back(cp);
            out.styles.push_back(style);
        }
    };
    const auto position = [&] { return static_cast<int>(out.chars.size()); };

    std::size_t i = 0;
    std::size_t plainStart = 0;
    // Does not move `plainStart`; the caller must set it past the markup, or the same text would
    // be emitted twice.
    auto flush = [&](std::size_t upTo) {
        if (upTo > plainStart) emit(utf8.substr(plainStart, upTo - plainStart));
    };
    // Going byte by byte is sound because '<' and '#' never occur inside a multi-byte UTF-8
    // sequence, so stretches are cut between characters.
    while (i < utf8.size()) {
        const char c = utf8[i];
        if (mode != MarkupMode::None && c == '<') {
            const std::size_t close = utf8.find('>', i + 1);
            // A fresh Tag for each attempt, so `closing` set by a failed parse does not carry
            // over.
            Tag tag{TagKind::Bold};
            if (close != std::string_view::npos && ParseTag(utf8.substr(i + 1, close - i - 1), tag)) {
                const bool open =
                    (tag.kind == TagKind::Color && !colors.empty()) || (tag.kind == TagKind::Size && !sizes.empty()) ||
                    (tag.kind == TagKind::Bold && bold > 0) || (tag.kind == TagKind::Italic && italic > 0);
                if (!tag.closing || open) {
                    flush(i);  // the text before the tag keeps the style before it
                    const int step = tag.closing ? -1 : 1;
                    if (tag.kind == TagKind::Color) {
                        if (tag.closing)
                            colors.pop_back();
                        else
                            colors.push_back(tag.color);
                    } else if (tag.kind == TagKind::Size) {
                        if (tag.closing)
                            sizes.pop_back();
                        else
                            sizes.push_back(tag.size);
                    } else if (tag.kind == TagKind::Bold) {
                        bold += step;
                    } else {
                        italic += step;
                    }
                    i = close + 1;
                    plainStart = i;
                    continue;
                }
            }
        }
        if (mode == MarkupMode::TagsAndMarkers && c == '#' && i + 1 < utf8.size() &&
            (utf8[i + 1] == 'u' || utf8[i + 1] == 'h')) {
            // Must come before position(), which counts emitted characters only. In "a#ub#u" the
            // first marker emits "a" and starts at 1, the second emits "b" and records [1, 2).
            flush(i);
            if (utf8[i + 1] == 'u') {
                if (underlineStart < 0) {
                    underlineStart = position();
                } else {
                    out.underlines.push_back({underlineStart, position()});
                    underlineStart = -1;
                }
            } else if (linkStart < 0) {
                linkStart = position();
            } else {
                out.links.push_back({linkStart, position()});
                linkStart = -1;
            }
            i += 2;
            plainStart = i;
            continue;
        }
        ++i;
    }
    // The last stretch is emitted while open markers still count, so its characters get their
    // underline and link styles.
    flush(utf8.size());
    // An unclosed marker runs to the end of the text.
    if (underlineStart >= 0) out.underlines.push_back({underlineStart, position()});
    if (linkStart >= 0) out.links.push_back({linkStart, position()});
    return out;
}

}  // namespace engine::text
