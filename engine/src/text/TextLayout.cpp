#include "text/TextLayout.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <numeric>

#include "text/FontData.h"
#include "text/LineBreak.h"

namespace engine::text {

// [SECTION] cache
// [SECTION] measuring: shaping and line breaking at one size
// [SECTION] placing: bidi reordering, alignment, glyph quads
// [SECTION] Layout

namespace {

// [SECTION] cache

// A few kilobytes a text: the bounds hold the texts of many screens.
constexpr CacheLimits kDefaultLayoutCacheLimits{2048, std::size_t{8} << 20};

struct LayoutCache {
    LruCache<LayoutResult> entries{kDefaultLayoutCacheLimits};
    CacheCounters counters;
};

LayoutCache& Cache() {
    static LayoutCache cache;
    return cache;
}

template <class T>
std::size_t BytesOf(const std::vector<T>& v) {
    return v.capacity() * sizeof(T);
}

std::size_t BytesOf(const LayoutResult& r) {
    return sizeof(LayoutResult) + 32 + r.styled.chars.capacity() * sizeof(char32_t) + BytesOf(r.styled.styles) +
           BytesOf(r.styled.links) + BytesOf(r.styled.underlines) + BytesOf(r.glyphs) + BytesOf(r.lines) +
           BytesOf(r.chars);
}

template <class T>
void AppendBytes(std::string& key, const T& value) {
    const std::size_t at = key.size();
    key.resize(at + sizeof(T));
    std::memcpy(key.data() + at, &value, sizeof(T));
}

std::string CacheKey(const FontData& font, const LayoutSettings& s) {
    std::string key;
    key.reserve(s.text.size() + 80);
    AppendBytes(key, font.Id());
    AppendBytes(key, font.Resets());
    const int ints[] = {static_cast<int>(s.markup),
                        s.fontSize,
                        s.bold,
                        s.italic,
                        s.horizontalAlign,
                        s.verticalAlign,
                        s.wrap,
                        s.truncate,
                        s.bestFit,
                        s.minSize,
                        s.maxSize};
    AppendBytes(key, ints);
    const float floats[] = {s.width, s.height, s.lineSpacing, s.pixelScale};
    AppendBytes(key, floats);
    key += s.text;
    return key;
}

// [SECTION] measuring: shaping and line breaking at one size

struct Measured {
    ShapedText shaped;
    std::vector<int> runOf;       // per character, -1 for line feeds
    std::vector<LineBox> lines;   // top/bottom/baseline from the first line's top; right = width
    std::vector<int> contentEnd;  // per line: end without trailing spaces
    float width = 0;
    float height = 0;
    bool brokeInsideWord = false;
};

// `s` holds the rectangle in pixels; `size` is in the text's units.
Measured Measure(FontData& font, const StyledText& styled, const LayoutSettings& s, int size) {
    Measured m;
    const std::size_t n = styled.chars.size();
    std::vector<int> sizes(n);
    std::vector<bool> bold(n);
    const auto pixels = [&](float units) { return std::max(1, static_cast<int>(std::lround(units * s.pixelScale))); };
    const int basePixels = pixels(static_cast<float>(size));
    for (std::size_t i = 0; i < n; ++i) {
        const CharStyle& st = styled.styles[i];
        // Sizes set by tags scale with the size best fit chooses.
        sizes[i] = st.size > 0 ? pixels(static_cast<float>(st.size) * static_cast<float>(size) /
                                        static_cast<float>(std::max(s.fontSize, 1)))
                               : basePixels;
        bold[i] = s.bold || st.bold;
    }
    m.shaped = Shape(font, styled.chars, sizes, bold);
    m.runOf.assign(n, -1);
    for (std::size_t r = 0; r < m.shaped.runs.size(); ++r)
        for (int k = m.shaped.runs[r].begin; k < m.shaped.runs[r].end; ++k)
            m.runOf[static_cast<std::size_t>(k)] = static_cast<int>(r);

    const std::u32string& chars = styled.chars;
    const std::vector<float>& advance = m.shaped.advance;
    const std::vector<bool>& clusterStart = m.shaped.clusterStart;
    const bool wrap = s.wrap && s.width > 0.0f;
    const float maxWidth = s.width + 0.01f;
    // The width of the hyphen a line shows when it breaks after the soft hyphen at `k`.
    const auto hyphenWidth = [&](int k) {
        const int r = m.runOf[static_cast<std::size_t>(k)];
        if (r < 0) return 0.0f;
        const HyphenGlyph hyphen = ShapeHyphen(font, m.shaped.runs[static_cast<std::size_t>(r)]);
        return hyphen.slot < 0 ? 0.0f : hyphen.glyph.advance;
    };
    // A line may end before `k` (its characters from the line's start measuring `width`)
    // when the text breaks there and, after a soft hyphen, the line still fits with its hyphen.
    const auto fitsBreak = [&](int k, float width) {
        const char32_t before = chars[static_cast<std::size_t>(k) - 1];
        return before != kSoftHyphen || !wrap || width + hyphenWidth(k - 1) <= maxWidth;
    };

    for (const Paragraph& para : m.shaped.paragraphs) {
        if (para.begin == para.end) {
            m.lines.push_back(LineBox{para.begin, para.end});
            continue;
        }
        const std::vector<bool> breaks = LineBreakOpportunities(std::u32string_view(chars).substr(
            static_cast<std::size_t>(para.begin), static_cast<std::size_t>(para.end - para.begin)));
        const auto breakBefore = [&](int i) { return breaks[static_cast<std::size_t>(i - para.begin)]; };
        int lineStart = para.begin;
        int lastBreak = -1;
        float width = 0.0f;
        int i = para.begin;
        while (i < para.end) {
            const auto at = static_cast<std::size_t>(i);
            if (!clusterStart[at]) {
                ++i;
                continue;
            }
            if (i > lineStart && breakBefore(i) && fitsBreak(i, width)) lastBreak = i;
            if (!wrap || IsBreakingSpace(chars[at])) {
                width += advance[at];
                ++i;
                continue;
            }
            if (i > lineStart && width + advance[at] > maxWidth) {
                int cut = lastBreak > lineStart ? lastBreak : i;
                // A cut that is no break the line can take (none there, or a soft hyphen
                // whose hyphen would not fit) breaks the word, without a hyphen.
                const bool forced = cut == i && !(breakBefore(i) && fitsBreak(i, width));
                if (forced) {
                    m.brokeInsideWord = true;
                    // A word cut for want of room still never starts a line with a
                    // character that may not start one: the cut moves back before it.
                    while (cut > lineStart + 1 && (!clusterStart[static_cast<std::size_t>(cut)] ||
                                                   NoBreakBefore(chars[static_cast<std::size_t>(cut)])))
                        --cut;
                    if (!clusterStart[static_cast<std::size_t>(cut)] ||
                        NoBreakBefore(chars[static_cast<std::size_t>(cut)]))
                        cut = i;
                }
                LineBox broken{lineStart, cut};
                broken.hyphenated = !forced && chars[static_cast<std::size_t>(cut) - 1] == kSoftHyphen;
                m.lines.push_back(broken);
                lineStart = cut;
                lastBreak = -1;
                width = 0.0f;
                for (int k = cut; k < i; ++k) {
                    if (!clusterStart[static_cast<std::size_t>(k)]) continue;
                    if (k > cut && breakBefore(k) && fitsBreak(k, width)) lastBreak = k;
                    width += advance[static_cast<std::size_t>(k)];
                }
                continue;  // the same character again, on the new line
            }
            width += advance[at];
            ++i;
        }
        m.lines.push_back(LineBox{lineStart, para.end});
    }

    const FaceMetrics metrics = font.PrimaryMetrics();
    float top = 0.0f;
    for (std::size_t l = 0; l < m.lines.size(); ++l) {
        LineBox& line = m.lines[l];
        int end = line.end;
        while (end > line.begin && IsBreakingSpace(chars[static_cast<std::size_t>(end) - 1])) --end;
        m.contentEnd.push_back(end);
        float width = 0.0f;
        for (int k = line.begin; k < end; ++k) width += advance[static_cast<std::size_t>(k)];
        if (line.hyphenated) width += hyphenWidth(line.end - 1);
        int lineSize = line.begin == line.end ? basePixels : 0;
        for (int k = line.begin; k < line.end; ++k) lineSize = std::max(lineSize, sizes[static_cast<std::size_t>(k)]);
        const float px = static_cast<float>(lineSize);
        const float ascent = std::ceil(metrics.ascent * px);
        const float descent = std::ceil(metrics.descent * px);
        line.top = top;
        line.baseline = top + ascent;
        line.bottom = top + ascent + descent;
        line.left = 0.0f;
        line.right = width;
        line.underlineOffset = std::max(1.0f, std::round(metrics.underlinePosition * px));
        line.underlineThickness = std::max(1.0f, std::round(metrics.underlineThickness * px));
        m.width = std::max(m.width, width);
        m.height = line.bottom;
        top += (ascent + descent + std::round(metrics.lineGap * px)) * s.lineSpacing;
    }
    return m;
}

bool Fits(const Measured& m, const LayoutSettings& s) {
    if (m.brokeInsideWord) return false;
    if (m.height > s.height + 0.5f) return false;
    if (!s.wrap && m.width > s.width + 0.5f) return false;
    return true;
}

// [SECTION] placing: bidi reordering, alignment, glyph quads

struct Segment {
    int run = 0;
    int begin = 0;
    int end = 0;
    int level = 0;
};

// Visual order of a line's pieces: from the highest level down to the lowest odd one,
// every maximal sequence at that level or above is reversed.
void ReorderVisually(std::vector<Segment>& segments) {
    if (segments.empty()) return;
    int highest = 0;
    int lowestOdd = 255;
    for (const Segment& seg : segments) {
        highest = std::max(highest, seg.level);
        if (seg.level & 1) lowestOdd = std::min(lowestOdd, seg.level);
    }
    for (int level = highest; level >= lowestOdd; --level) {
        std::size_t i = 0;
        while (i < segments.size()) {
            if (segments[i].level < level) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < segments.size() && segments[j].level >= level) ++j;
            std::reverse(segments.begin() + static_cast<std::ptrdiff_t>(i),
                         segments.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
        }
    }
}

bool IsInvisible(char32_t c) {
    return IsBreakingSpace(c) || c == 0x00A0 || c == 0x202F || c == 0x2007 || c == kSoftHyphen || c < 0x20;
}

void Place(FontData& font, const LayoutSettings& s, const Measured& m, LayoutResult& out) {
    const std::u32string& chars = out.styled.chars;
    out.glyphs.clear();
    out.lines.clear();
    out.chars.assign(chars.size(), CharBox{});

    // Truncation keeps the lines that fit whole.
    std::size_t kept = m.lines.size();
    if (s.truncate) {
        kept = 0;
        while (kept < m.lines.size() && m.lines[kept].bottom <= s.height + 0.5f) ++kept;
    }
    const float usedHeight = kept > 0 ? m.lines[kept - 1].bottom : 0.0f;
    const float alignY = s.verticalAlign == 0 ? 0.0f : (s.height - usedHeight) * (s.verticalAlign == 1 ? 0.5f : 1.0f);
    const float offsetY = std::round(alignY);

    for (std::size_t l = 0; l < kept; ++l) {
        const LineBox& measured = m.lines[l];
        const int contentEnd = m.contentEnd[l];
        const float lineWidth = measured.right;
        const float alignX =
            s.horizontalAlign == 0 ? 0.0f : (s.width - lineWidth) * (s.horizontalAlign == 1 ? 0.5f : 1.0f);
        const float offsetX = std::round(alignX);

        LineBox line = measured;
        line.top += offsetY;
        line.bottom += offsetY;
        line.baseline += offsetY;
        line.left = offsetX;
        line.right = offsetX + lineWidth;
        const int lineIndex = static_cast<int>(out.lines.size());
        out.lines.push_back(line);

        std::vector<Segment> segments;
        for (int k = measured.begin; k < contentEnd;) {
            const int r = m.runOf[static_cast<std::size_t>(k)];
            if (r < 0) {
                ++k;
                continue;
            }
            const ShapedRun& run = m.shaped.runs[static_cast<std::size_t>(r)];
            const int end = std::min(run.end, contentEnd);
            segments.push_back(Segment{r, k, end, run.level});
            k = end;
        }
        ReorderVisually(segments);

        float pen = offsetX;
        // Character `ci` covers the pen's next `advance` (a cluster's glyphs add up).
        const auto cover = [&](int ci, float advance) {
            CharBox& box = out.chars[static_cast<std::size_t>(ci)];
            if (box.line < 0) {
                box = CharBox{lineIndex, pen, pen + advance};
            } else {
                box.left = std::min(box.left, pen);
                box.right = std::max(box.right, pen + advance);
            }
        };
        // Draws a glyph of character `ci` at the pen and moves the pen on.
        const auto draw = [&](int ci, int slot, bool bold, int size, const ShapedGlyph& g) {
            cover(ci, g.advance);
            const CharStyle& style = out.styled.styles[static_cast<std::size_t>(ci)];
            const GlyphImage image = font.Glyph(slot, bold, size, g.glyph);
            if (image.width > 0 && image.height > 0) {
                PlacedGlyph placed;
                placed.charIndex = ci;
                placed.left = pen + g.xOffset + static_cast<float>(image.left);
                placed.top = line.baseline - g.yOffset - static_cast<float>(image.top);
                placed.right = placed.left + static_cast<float>(image.width);
                placed.bottom = placed.top + static_cast<float>(image.height);
                placed.atlasX = image.x;
                placed.atlasY = image.y;
                placed.atlasWidth = image.width;
                placed.atlasHeight = image.height;
                placed.baseline = line.baseline;
                placed.italic = s.italic || style.italic;
                out.glyphs.push_back(placed);
            }
            pen += g.advance;
        };
        // A line broken at a soft hyphen shows a hyphen in its place (where the shaper left
        // the invisible character, or at the end of its piece if it left none).
        const int hyphenAt = line.hyphenated ? measured.end - 1 : -1;
        bool hyphenDrawn = false;
        const auto drawHyphen = [&](const ShapedRun& run) {
            const HyphenGlyph hyphen = ShapeHyphen(font, run);
            if (hyphen.slot >= 0) draw(hyphenAt, hyphen.slot, run.bold, run.size, hyphen.glyph);
            hyphenDrawn = true;
        };
        for (const Segment& seg : segments) {
            const ShapedRun& run = m.shaped.runs[static_cast<std::size_t>(seg.run)];
            for (const ShapedGlyph& g : *run.glyphs) {
                const int ci = run.begin + g.cluster;
                if (ci < seg.begin || ci >= seg.end) continue;
                if (ci == hyphenAt) {
                    if (!hyphenDrawn) drawHyphen(run);
                    continue;
                }
                if (IsInvisible(chars[static_cast<std::size_t>(ci)])) {
                    cover(ci, g.advance);
                    pen += g.advance;
                } else {
                    draw(ci, run.slot, run.bold, run.size, g);
                }
            }
            if (!hyphenDrawn && hyphenAt >= seg.begin && hyphenAt < seg.end) drawHyphen(run);
        }
        // Characters inside a cluster share its box; trailing spaces sit at the line's end.
        for (int k = measured.begin; k < measured.end; ++k) {
            CharBox& box = out.chars[static_cast<std::size_t>(k)];
            if (box.line >= 0) continue;
            if (k >= contentEnd) {
                box = CharBox{lineIndex, line.right, line.right};
                continue;
            }
            int start = k;
            while (start > measured.begin && !m.shaped.clusterStart[static_cast<std::size_t>(start)]) --start;
            box = out.chars[static_cast<std::size_t>(start)];
            box.line = lineIndex;
        }
        // The line feed that ends the paragraph (both characters of "\r\n").
        for (int k = measured.end; k < static_cast<int>(chars.size()) && k < measured.end + 2; ++k) {
            const char32_t c = chars[static_cast<std::size_t>(k)];
            if (c != U'\n' && c != U'\r' && c != 0x2029) break;
            out.chars[static_cast<std::size_t>(k)] = CharBox{lineIndex, line.right, line.right};
            if (c != U'\r') break;
        }
    }
    std::stable_sort(out.glyphs.begin(), out.glyphs.end(),
                     [](const PlacedGlyph& a, const PlacedGlyph& b) { return a.charIndex < b.charIndex; });
    out.width = 0.0f;
    for (const LineBox& line : out.lines) out.width = std::max(out.width, line.right - line.left);
    out.height = usedHeight;
}

// From screen pixels back to the text's units (atlas rectangles stay in texels).
void ScaleBack(LayoutResult& r, float k) {
    for (PlacedGlyph& g : r.glyphs) {
        g.left *= k;
        g.right *= k;
        g.top *= k;
        g.bottom *= k;
        g.baseline *= k;
    }
    for (LineBox& line : r.lines) {
        line.top *= k;
        line.bottom *= k;
        line.baseline *= k;
        line.left *= k;
        line.right *= k;
        line.underlineOffset *= k;
        line.underlineThickness *= k;
    }
    for (CharBox& c : r.chars) {
        c.left *= k;
        c.right *= k;
    }
    r.width *= k;
    r.height *= k;
}

}  // namespace

// [SECTION] Layout

CacheCounters& LayoutCacheCounters() { return Cache().counters; }

void ClearLayoutCache() { Cache().entries.Clear(); }

std::shared_ptr<const LayoutResult> Layout(FontData& font, const LayoutSettings& settings) {
    LayoutCache& cache = Cache();
    std::string key = CacheKey(font, settings);
    if (std::shared_ptr<const LayoutResult> found = cache.entries.Find(key)) {
        ++cache.counters.hits;
        return found;
    }
    ++cache.counters.misses;

    auto result = std::make_shared<LayoutResult>();
    result->styled = ParseMarkup(settings.text, settings.markup);
    // The work is done in screen pixels.
    LayoutSettings px = settings;
    px.pixelScale = std::clamp(settings.pixelScale > 0.0f ? settings.pixelScale : 1.0f, 0.125f, 8.0f);
    px.width = settings.width * px.pixelScale;
    px.height = settings.height * px.pixelScale;
    int size = std::max(settings.fontSize, 1);
    if (settings.bestFit) {
        int low = std::max(1, std::min(settings.minSize, settings.maxSize));
        int high = std::max(low, settings.maxSize);
        size = low;
        while (low <= high) {
            const int mid = (low + high) / 2;
            if (Fits(Measure(font, result->styled, px, mid), px)) {
                size = mid;
                low = mid + 1;
            } else {
                high = mid - 1;
            }
        }
    }
    result->fontSize = size;
    const Measured measured = Measure(font, result->styled, px, size);
    // Placing may fill the atlas up and start it afresh; then every placed glyph is stale.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::uint64_t resets = font.Resets();
        Place(font, px, measured, *result);
        result->atlasResets = font.Resets();
        if (font.Resets() == resets) break;
    }
    if (px.pixelScale != 1.0f) ScaleBack(*result, 1.0f / px.pixelScale);
    if (result->atlasResets != font.Resets()) return result;  // too big for any atlas: not cached
    key = CacheKey(font, settings);                           // the resets count may have moved on
    cache.entries.Insert(std::move(key), result, BytesOf(*result));
    return result;
}

}  // namespace engine::text
