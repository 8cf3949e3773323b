#include "text/Shaper.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include <fribidi.h>

#include "text/FontData.h"

namespace engine::text {

namespace {

using GlyphList = std::vector<ShapedGlyph>;

struct ShapeCache {
    std::unordered_map<std::string, std::shared_ptr<const GlyphList>> entries;
    CacheCounters counters;
};

ShapeCache& Cache() {
    static ShapeCache cache;
    return cache;
}

// Entries kept before the cache starts afresh; texts of an interface repeat, so a simple
// bound keeps memory flat without bookkeeping per entry.
constexpr std::size_t kMaxShapeEntries = 8192;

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

std::shared_ptr<const GlyphList> ShapeRun(FontData& font, const std::u32string& chars, const ShapedRun& run) {
    Face& face = font.FaceOf(run.slot, run.bold);
    const bool synthetic = font.SyntheticBold(run.slot, run.bold);
    const hb_direction_t direction = run.RightToLeft() ? HB_DIRECTION_RTL : HB_DIRECTION_LTR;

    std::string key;
    const std::size_t length = static_cast<std::size_t>(run.end - run.begin);
    key.resize(sizeof(Face*) + 4 * sizeof(int) + length * sizeof(char32_t));
    char* p = key.data();
    const Face* facePtr = &face;
    const int header[4] = {run.size, static_cast<int>(run.script), static_cast<int>(direction), synthetic ? 1 : 0};
    std::memcpy(p, &facePtr, sizeof facePtr);
    std::memcpy(p + sizeof facePtr, header, sizeof header);
    std::memcpy(p + sizeof facePtr + sizeof header, chars.data() + run.begin, length * sizeof(char32_t));

    ShapeCache& cache = Cache();
    if (auto it = cache.entries.find(key); it != cache.entries.end()) {
        ++cache.counters.hits;
        return it->second;
    }
    ++cache.counters.misses;

    // One buffer serves every run (main thread only); it keeps its memory between runs.
    static hb_buffer_t* const buffer = hb_buffer_create();
    hb_buffer_clear_contents(buffer);
    hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(chars.data() + run.begin),
                        static_cast<int>(length), 0, static_cast<int>(length));
    hb_buffer_set_direction(buffer, direction);
    hb_buffer_set_script(buffer, run.script);
    hb_buffer_set_language(buffer, LanguageForScript(run.script));
    hb_shape(face.ShapingFont(run.size), buffer, nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    auto glyphs = std::make_shared<GlyphList>();
    glyphs->reserve(count);
    // Thickened outlines take as much more room as FreeType's own emboldening gives them.
    const float extra = synthetic ? std::max(static_cast<float>(run.size) / 24.0f, 0.25f) : 0.0f;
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

    if (cache.entries.size() >= kMaxShapeEntries) cache.entries.clear();
    cache.entries.emplace(std::move(key), glyphs);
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

CacheCounters& ShapeCacheCounters() { return Cache().counters; }

void ClearShapeCache() { Cache().entries.clear(); }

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
