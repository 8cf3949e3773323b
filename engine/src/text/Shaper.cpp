#include "text/Shaper.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include <fribidi.h>

#include "text/FontData.h"

namespace engine::text {

namespace {

using GlyphList = std::vector<ShapedGlyph>;

// A piece is a word or a run of spaces, a few hundred bytes: the bounds hold the words of
// many screens and stay small beside the glyph atlas.
constexpr CacheLimits kDefaultShapeCacheLimits{8192, std::size_t{4} << 20};

struct ShapeCache {
    LruCache<GlyphList> pieces{kDefaultShapeCacheLimits};
    CacheCounters runs;
    CacheCounters pieceCounters;
};

ShapeCache& Cache() {
    static ShapeCache cache;
    return cache;
}

bool IsParagraphEnd(char32_t c) { return c == U'\n' || c == 0x2029 || c == U'\r'; }

bool IsNeutralScript(hb_script_t s) {
    return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
}

// Characters that belong with the one before them whatever their properties say.
bool ClingsToPrevious(char32_t c, hb_unicode_general_category_t category) {
    return category == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
           category == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
           category == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK || c == 0x200C || c == 0x200D ||
           (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF);
}

bool Clings(char32_t c) { return ClingsToPrevious(c, hb_unicode_general_category(hb_unicode_funcs_get_default(), c)); }

// What HarfBuzz is given besides the characters; no OpenType features are ever set.
struct ShapeParams {
    Face* face = nullptr;
    int size = 0;  // pixels
    hb_script_t script = HB_SCRIPT_COMMON;
    hb_direction_t direction = HB_DIRECTION_LTR;
    hb_language_t language = HB_LANGUAGE_INVALID;
    bool synthetic = false;  // thickened outlines: wider advances
};

template <class T>
void AppendBytes(std::string& key, const T& value) {
    const std::size_t at = key.size();
    key.resize(at + sizeof(T));
    std::memcpy(key.data() + at, &value, sizeof(T));
}

// Everything the glyphs depend on: the face by its id (an address may be reused by a later
// face), the size and the segment properties, then the characters. Written into `key`.
void PieceKey(const ShapeParams& p, std::u32string_view text, std::string& key) {
    key.clear();
    AppendBytes(key, p.face->Id());
    AppendBytes(key, p.size);
    AppendBytes(key, p.script);
    AppendBytes(key, p.direction);
    AppendBytes(key, p.language);
    AppendBytes(key, static_cast<std::uint8_t>(p.synthetic));
    const std::size_t at = key.size();
    key.resize(at + text.size() * sizeof(char32_t));
    std::memcpy(key.data() + at, text.data(), text.size() * sizeof(char32_t));
}

// HarfBuzz's glyphs for `text` on its own, clusters relative to its start.
std::shared_ptr<GlyphList> ShapeFresh(const ShapeParams& p, std::u32string_view text) {
    // One buffer serves every run (main thread only); it keeps its memory between runs.
    static hb_buffer_t* const buffer = hb_buffer_create();
    hb_buffer_clear_contents(buffer);
    const int length = static_cast<int>(text.size());
    hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(text.data()), length, 0, length);
    hb_buffer_set_direction(buffer, p.direction);
    hb_buffer_set_script(buffer, p.script);
    hb_buffer_set_language(buffer, p.language);
    hb_shape(p.face->ShapingFont(p.size), buffer, nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    auto glyphs = std::make_shared<GlyphList>();
    glyphs->reserve(count);
    // Thickened outlines take as much more room as FreeType's own emboldening gives them.
    const float extra = p.synthetic ? std::max(static_cast<float>(p.size) / 24.0f, 0.25f) : 0.0f;
    for (unsigned i = 0; i < count; ++i) {
        ShapedGlyph g;
        g.glyph = infos[i].codepoint;
        g.cluster = static_cast<int>(infos[i].cluster);
        g.advance = static_cast<float>(positions[i].x_advance) / 64.0f;
        if (g.advance > 0.0f) g.advance += extra;
        g.xOffset = static_cast<float>(positions[i].x_offset) / 64.0f;
        g.yOffset = static_cast<float>(positions[i].y_offset) / 64.0f;
        glyphs->push_back(g);
    }
    return glyphs;
}

std::size_t BytesOf(const GlyphList& glyphs) {
    // The vector, its elements and the shared pointer's control block.
    return sizeof(GlyphList) + glyphs.capacity() * sizeof(ShapedGlyph) + 32;
}

// Characters HarfBuzz hides and lookups skip over, so that glyphs on both sides of one
// may still be read together.
bool IsDefaultIgnorable(char32_t c) {
    return c == 0x00AD || c == 0x034F || c == 0x061C || (c >= 0x115F && c <= 0x1160) || (c >= 0x17B4 && c <= 0x17B5) ||
           (c >= 0x180B && c <= 0x180F) || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x206F) || c == 0x3164 || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF || c == 0xFFA0 ||
           (c >= 0xFFF0 && c <= 0xFFF8) || (c >= 0x1BCA0 && c <= 0x1BCA3) || (c >= 0x1D173 && c <= 0x1D17A) ||
           (c >= 0xE0000 && c <= 0xE0FFF);
}

// Scripts HarfBuzz shapes with its default shaper, which looks at neighbouring characters
// only through lookups (others join, reorder or compose by their own rules).
bool ShapedByLookupsAlone(hb_script_t s) {
    return s == HB_SCRIPT_LATIN || s == HB_SCRIPT_GREEK || s == HB_SCRIPT_CYRILLIC || s == HB_SCRIPT_COMMON ||
           s == HB_SCRIPT_HAN || s == HB_SCRIPT_HIRAGANA || s == HB_SCRIPT_KATAKANA;
}

// Where a run may be cut into pieces that HarfBuzz shapes exactly as it shapes them in one:
// between two characters whose glyphs no applied lookup reads together, neither of them a
// mark, joiner or selector that clings to what precedes it, nor one that lookups skip. A
// run shaped by a script's own rules (joining, reordering) or right to left is cut only
// beside spaces, which those rules never reach across; a run with a fraction slash is not
// cut. The ends of the pieces, in order; one piece when there is no cut.
void PieceEnds(const ShapeParams& p, std::u32string_view text, std::vector<int>& ends) {
    ends.clear();
    const Face::LookupTies& ties = p.face->TiesFor(p.script, p.direction, p.language);
    if (!text.empty() && !ties.masks.empty() && text.find(U'\u2044') == std::u32string_view::npos) {
        const bool anywhere = ShapedByLookupsAlone(p.script) && p.direction == HB_DIRECTION_LTR;
        // The mask of a character's glyph; none for one that may not stand beside a cut.
        const auto maskOf = [&](char32_t c) -> std::optional<std::uint32_t> {
            if (Clings(c) || IsDefaultIgnorable(c)) return std::nullopt;
            return ties.Of(p.face->NominalGlyph(c));
        };
        std::optional<std::uint32_t> before = maskOf(text[0]);
        for (std::size_t i = 1; i < text.size(); ++i) {
            const std::optional<std::uint32_t> mask = maskOf(text[i]);
            if (before && mask && (*before & *mask) == 0 && (anywhere || text[i - 1] == U' ' || text[i] == U' '))
                ends.push_back(static_cast<int>(i));
            before = mask;
        }
    }
    ends.push_back(static_cast<int>(text.size()));
}

// The cached glyphs of a piece, shaped now if the cache has none.
std::shared_ptr<const GlyphList> FindOrShape(ShapeCache& cache, const ShapeParams& p, std::u32string_view piece,
                                             bool& found) {
    // One key buffer serves every lookup (main thread only); only a new entry copies it.
    static std::string key;
    PieceKey(p, piece, key);
    if (std::shared_ptr<const GlyphList> glyphs = cache.pieces.Find(key)) {
        ++cache.pieceCounters.hits;
        found = true;
        return glyphs;
    }
    ++cache.pieceCounters.misses;
    found = false;
    std::shared_ptr<const GlyphList> glyphs = ShapeFresh(p, piece);
    cache.pieces.Insert(key, glyphs, BytesOf(*glyphs));
    return glyphs;
}

// The glyphs of a run. Texts that change keep most of what they show (a counter's words and
// digits, a name in a sentence), so a run is shaped in the pieces PieceEnds finds, each kept
// in the cache; an unchanged piece is not shaped again. With the cache off, a run is shaped
// whole.
std::shared_ptr<const GlyphList> ShapeRun(FontData& font, const std::u32string& chars, const ShapedRun& run) {
    ShapeParams p;
    p.face = &font.FaceOf(run.slot, run.bold);
    p.size = run.size;
    p.script = run.script;
    p.direction = run.RightToLeft() ? HB_DIRECTION_RTL : HB_DIRECTION_LTR;
    p.language = LanguageForScript(run.script);
    p.synthetic = font.SyntheticBold(run.slot, run.bold);
    const std::u32string_view text(chars.data() + run.begin, static_cast<std::size_t>(run.end - run.begin));

    ShapeCache& cache = Cache();
    if (cache.pieces.GetLimits().entries == 0) {
        ++cache.runs.misses;
        return ShapeFresh(p, text);
    }
    // Pieces in logical order, each with its first character (main thread only).
    static std::vector<int> ends;
    PieceEnds(p, text, ends);
    bool found = false;
    if (ends.size() == 1) {
        std::shared_ptr<const GlyphList> glyphs = FindOrShape(cache, p, text, found);
        ++(found ? cache.runs.hits : cache.runs.misses);
        return glyphs;
    }

    static std::vector<std::pair<int, std::shared_ptr<const GlyphList>>> pieces;
    pieces.clear();
    bool allFound = true;
    std::size_t count = 0;
    int begin = 0;
    for (const int end : ends) {
        const auto piece = text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin));
        pieces.emplace_back(begin, FindOrShape(cache, p, piece, found));
        allFound = allFound && found;
        count += pieces.back().second->size();
        begin = end;
    }
    ++(allFound ? cache.runs.hits : cache.runs.misses);

    // HarfBuzz gives a right-to-left run's glyphs in visual order: its last piece first.
    if (p.direction == HB_DIRECTION_RTL) std::reverse(pieces.begin(), pieces.end());
    auto glyphs = std::make_shared<GlyphList>();
    glyphs->reserve(count);
    for (const auto& [first, list] : pieces)
        for (ShapedGlyph g : *list) {
            g.cluster += first;
            glyphs->push_back(g);
        }
    pieces.clear();  // holds no glyphs past the call
    return glyphs;
}

}  // namespace

HyphenGlyph ShapeHyphen(FontData& font, const ShapedRun& run) {
    static const std::u32string kHyphen = U"-";
    HyphenGlyph out;
    out.slot = font.SlotHas(run.slot, kHyphen[0]) ? run.slot : font.SlotFor(kHyphen[0]);
    if (out.slot < 0) return out;
    ShapedRun hyphen = run;
    hyphen.begin = 0;
    hyphen.end = 1;
    hyphen.slot = out.slot;
    const std::shared_ptr<const GlyphList> glyphs = ShapeRun(font, kHyphen, hyphen);
    if (glyphs->empty()) {
        out.slot = -1;
        return out;
    }
    out.glyph = glyphs->front();
    return out;
}

CacheCounters& ShapeCacheCounters() { return Cache().runs; }

CacheCounters& ShapePieceCounters() { return Cache().pieceCounters; }

void ClearShapeCache() { Cache().pieces.Clear(); }

void SetShapeCacheLimits(CacheLimits limits) { Cache().pieces.SetLimits(limits); }

CacheLimits ShapeCacheLimits() { return Cache().pieces.GetLimits(); }

CacheLimits ShapeCacheUse() { return {Cache().pieces.Size(), Cache().pieces.Bytes()}; }

hb_language_t LanguageForScript(hb_script_t script) {
    const char* tag = nullptr;
    switch (script) {
        case HB_SCRIPT_ARABIC:
            tag = "ar";
            break;
        case HB_SCRIPT_DEVANAGARI:
            tag = "hi";
            break;
        case HB_SCRIPT_THAI:
            tag = "th";
            break;
        case HB_SCRIPT_HANGUL:
            tag = "ko";
            break;
        case HB_SCRIPT_HIRAGANA:
        case HB_SCRIPT_KATAKANA:
            tag = "ja";
            break;
        default:
            return HB_LANGUAGE_INVALID;
    }
    return hb_language_from_string(tag, -1);
}

ShapedText Shape(FontData& font, const std::u32string& chars, const std::vector<int>& sizes,
                 const std::vector<bool>& bold) {
    ShapedText out;
    const int n = static_cast<int>(chars.size());
    out.levels.assign(chars.size(), 0);
    out.advance.assign(chars.size(), 0.0f);
    out.clusterStart.assign(chars.size(), true);
    if (font.Slots().empty()) return out;

    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    std::vector<hb_script_t> scripts(chars.size(), HB_SCRIPT_COMMON);
    std::vector<int> slots(chars.size(), 0);

    int paragraphStart = 0;
    for (int i = 0; i <= n; ++i) {
        if (i < n && !IsParagraphEnd(chars[static_cast<std::size_t>(i)])) continue;
        Paragraph para{paragraphStart, i, 0};
        const int length = i - paragraphStart;
        if (length > 0) {
            const auto* text = reinterpret_cast<const FriBidiChar*>(chars.data() + paragraphStart);
            std::vector<FriBidiCharType> types(static_cast<std::size_t>(length));
            std::vector<FriBidiBracketType> brackets(static_cast<std::size_t>(length));
            std::vector<FriBidiLevel> levels(static_cast<std::size_t>(length));
            fribidi_get_bidi_types(text, length, types.data());
            fribidi_get_bracket_types(text, length, types.data(), brackets.data());
            FriBidiParType direction = FRIBIDI_PAR_ON;
            if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction, levels.data()) >
                0) {
                para.baseLevel = FRIBIDI_IS_RTL(direction) ? 1 : 0;
                for (int k = 0; k < length; ++k)
                    out.levels[static_cast<std::size_t>(paragraphStart + k)] =
                        static_cast<std::uint8_t>(levels[static_cast<std::size_t>(k)]);
            }
        }
        out.paragraphs.push_back(para);
        if (i < n) {
            out.levels[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(para.baseLevel);
            // "\r\n" ends one paragraph, not two.
            if (chars[static_cast<std::size_t>(i)] == U'\r' && i + 1 < n &&
                chars[static_cast<std::size_t>(i) + 1] == U'\n')
                ++i;
        }
        paragraphStart = i + 1;
    }

    // Scripts: neutral characters take the script before them (or after, at the start).
    hb_script_t last = HB_SCRIPT_COMMON;
    for (int i = 0; i < n; ++i) {
        hb_script_t s = hb_unicode_script(unicode, chars[static_cast<std::size_t>(i)]);
        if (IsNeutralScript(s)) s = last;
        scripts[static_cast<std::size_t>(i)] = s;
        if (!IsNeutralScript(s)) last = s;
    }
    hb_script_t next = HB_SCRIPT_COMMON;
    for (int i = n - 1; i >= 0; --i) {
        hb_script_t& s = scripts[static_cast<std::size_t>(i)];
        if (IsNeutralScript(s))
            s = next;
        else
            next = s;
    }

    // Faces: the first face that has the character; neutral characters and marks stay in
    // the face of their neighbours when it has them, so runs do not break at every space.
    for (int i = 0; i < n; ++i) {
        const char32_t c = chars[static_cast<std::size_t>(i)];
        const hb_script_t own = hb_unicode_script(unicode, c);
        const bool clings = ClingsToPrevious(c, hb_unicode_general_category(unicode, c));
        int slot = -1;
        if (i > 0 && (clings || IsNeutralScript(own)) && font.SlotHas(slots[static_cast<std::size_t>(i) - 1], c))
            slot = slots[static_cast<std::size_t>(i) - 1];
        if (slot < 0 && clings && i > 0) slot = slots[static_cast<std::size_t>(i) - 1];
        if (slot < 0 && IsNeutralScript(own)) {
            for (int k = i + 1; k < n; ++k) {
                const char32_t after = chars[static_cast<std::size_t>(k)];
                if (IsNeutralScript(hb_unicode_script(unicode, after))) continue;
                const int candidate = font.SlotFor(after);
                if (font.SlotHas(candidate, c)) slot = candidate;
                break;
            }
        }
        if (slot < 0) slot = font.SlotFor(c);
        if (slot < 0) slot = i > 0 ? slots[static_cast<std::size_t>(i) - 1] : 0;  // shown as the face's missing glyph
        slots[static_cast<std::size_t>(i)] = slot;
    }

    // Runs: maximal spans with one level, script, face, size and weight.
    for (const Paragraph& para : out.paragraphs) {
        int start = para.begin;
        for (int i = para.begin + 1; i <= para.end; ++i) {
            const auto a = static_cast<std::size_t>(start);
            const auto b = static_cast<std::size_t>(i);
            const bool split = i == para.end || out.levels[a] != out.levels[b] || scripts[a] != scripts[b] ||
                               slots[a] != slots[b] || sizes[a] != sizes[b] || bold[a] != bold[b];
            if (!split) continue;
            ShapedRun run;
            run.begin = start;
            run.end = i;
            run.level = out.levels[a];
            run.slot = slots[a];
            run.size = std::max(sizes[a], 1);
            run.bold = bold[a];
            run.script = scripts[a];
            run.glyphs = ShapeRun(font, chars, run);
            for (int k = run.begin; k < run.end; ++k) out.clusterStart[static_cast<std::size_t>(k)] = false;
            for (const ShapedGlyph& g : *run.glyphs) {
                const auto at = static_cast<std::size_t>(run.begin + g.cluster);
                out.clusterStart[at] = true;
                out.advance[at] += g.advance;
            }
            out.runs.push_back(std::move(run));
            start = i;
        }
    }
    return out;
}

}  // namespace engine::text
