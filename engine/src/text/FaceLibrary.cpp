/*
 * Opens font files, finds installed ones through fontconfig, and answers what text layout and
 * drawing ask of a face. The library caches a Face per file and face index, and both lookup by
 * family and lookup by path end in Open, so equal requests share one object. Each Face owns
 * HarfBuzz and FreeType handles, made on first use for a pixel size and kept until the face dies.
 * Faces take their own share of FreeType from the library when they first rasterize. The caches
 * have no locking.
 */
#include "text/FaceLibrary.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <fontconfig/fontconfig.h>
#include <hb-ot.h>

#include "engine/Log.h"

namespace engine::text {

namespace {

// Takes copies because both are lowercased in place. The cast to unsigned char is needed as
// tolower is undefined for negative char values.
bool SameFamily(std::string a, std::string b) {
    auto lower = [](std::string& s) {
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    };
    lower(a);
    lower(b);
    return a == b;
}

// Only these four names accept whatever fontconfig picks; any other name must be among the matched
// face's own names.
bool IsGenericFamily(const std::string& family) {
    return SameFamily(family, "sans-serif") || SameFamily(family, "serif") || SameFamily(family, "monospace") ||
           SameFamily(family, "sans");
}

// The first id is 1, so 0 is never given out.
std::uint64_t NextFaceId() {
    static std::uint64_t next = 0;
    return ++next;
}

// HarfBuzz returns an empty blob for a missing table, so the length tells. The blob is a reference
// that must be given back.
bool HasTable(hb_face_t* face, hb_tag_t tag) {
    hb_blob_t* blob = hb_face_reference_table(face, tag);
    const bool has = hb_blob_get_length(blob) > 0;
    hb_blob_destroy(blob);
    return has;
}

}  // namespace

// [SECTION] Face

Face::Face(std::string file, int index, hb_face_t* face)
    : m_id(NextFaceId()), m_file(std::move(file)), m_index(index), m_face(face), m_coverage(hb_font_create(face)) {
    // The coverage font keeps HarfBuzz's default scale, one em = upem units, so dividing by upem
    // gives ems. With upem 1000, an ascender of 800 and a descender of -200 become 0.8 and 0.2.
    // Values the face lacks keep the FaceMetrics defaults.
    const float upem = static_cast<float>(hb_face_get_upem(face));
    hb_font_extents_t extents{};
    if (hb_font_get_h_extents(m_coverage, &extents) && extents.ascender > 0) {
        m_metrics.ascent = static_cast<float>(extents.ascender) / upem;
        m_metrics.descent = static_cast<float>(-extents.descender) / upem;
        m_metrics.lineGap = static_cast<float>(extents.line_gap) / upem;
    }
    hb_position_t offset = 0;
    hb_position_t size = 0;
    // HarfBuzz counts upwards, so the sign is turned: an offset of -100 at upem 1000 becomes 0.1
    // below the baseline.
    if (hb_ot_metrics_get_position(m_coverage, HB_OT_METRICS_TAG_UNDERLINE_OFFSET, &offset))
        m_metrics.underlinePosition = static_cast<float>(-offset) / upem;
    if (hb_ot_metrics_get_position(m_coverage, HB_OT_METRICS_TAG_UNDERLINE_SIZE, &size) && size > 0)
        m_metrics.underlineThickness = static_cast<float>(size) / upem;
}

// The body runs before the members are destroyed, so m_freetype still holds FreeType up while its
// faces are closed. A size that failed is stored as nullptr, which FT_Done_Face merely refuses.
Face::~Face() {
    for (auto& [size, font] : m_shaping) hb_font_destroy(font);
    for (auto& [size, face] : m_raster) FT_Done_Face(face);
    hb_font_destroy(m_coverage);
    hb_face_destroy(m_face);
}

bool Face::HasGlyph(char32_t codepoint) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(m_coverage, codepoint, &glyph) && glyph != 0;
}

hb_font_t* Face::ShapingFont(int pixelSize) {
    auto it = m_shaping.find(pixelSize);
    if (it != m_shaping.end()) return it->second;
    hb_font_t* font = hb_font_create(m_face);
    // At 16 pixels one em is 1024 units; an advance of 500 in a 1000-unit face comes out as 512,
    // or 8 pixels.
    hb_font_set_scale(font, pixelSize * 64, pixelSize * 64);
    m_shaping.emplace(pixelSize, font);
    return font;
}

FT_Face Face::RasterFace(int pixelSize) {
    auto it = m_raster.find(pixelSize);
    if (it != m_raster.end()) return it->second;
    FT_Face face = nullptr;
    // Taken only when a raster face is first needed, so a face used just for shaping or coverage
    // never starts FreeType.
    if (!m_freetype) m_freetype = FaceLibrary::Get().SharedFreeType();
    if (!m_freetype || FT_New_Face(m_freetype.get(), m_file.c_str(), m_index, &face) != 0) {
        Log::Error("Font: FreeType cannot open ", m_file);
        face = nullptr;
    } else {
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    }
    // A failure is stored too, so the error is logged once per size and the file is not tried
    // again.
    m_raster.emplace(pixelSize, face);
    return face;
}

hb_codepoint_t Face::NominalGlyph(char32_t codepoint) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(m_coverage, codepoint, &glyph) ? glyph : 0;
}

const Face::LookupTies& Face::TiesFor(hb_script_t script, hb_direction_t direction, hb_language_t language) {
    const auto key = std::make_tuple(script, direction, language);
    if (const auto it = m_ties.find(key); it != m_ties.end()) return it->second;
    // The empty entry goes into the map first: each early return below then caches "everything is
    // tied". References into a std::map survive later insertions, so callers may keep the result.
    LookupTies& ties = m_ties[key];
    for (const hb_tag_t table : {HB_TAG('k', 'e', 'r', 'n'), HB_TAG('k', 'e', 'r', 'x'), HB_TAG('m', 'o', 'r', 'x'),
                                 HB_TAG('m', 'o', 'r', 't')})
        if (HasTable(m_face, table)) return ties;
    const hb_tag_t fractions[] = {HB_TAG('f', 'r', 'a', 'c'), HB_TAG('n', 'u', 'm', 'r'), HB_TAG('d', 'n', 'o', 'm'),
                                  HB_TAG_NONE};
    const hb_tag_t random[] = {HB_TAG('r', 'a', 'n', 'd'), HB_TAG_NONE};

    hb_segment_properties_t props = HB_SEGMENT_PROPERTIES_DEFAULT;
    props.direction = direction;
    props.script = script;
    props.language = language;
    // The plan tells which lookups HarfBuzz would apply for these properties with no user
    // features.
    hb_shape_plan_t* plan = hb_shape_plan_create_cached(m_face, &props, nullptr, 0, nullptr);
    std::vector<std::uint32_t> masks(hb_face_get_glyph_count(m_face), 0);
    hb_set_t* lookups = hb_set_create();
    hb_set_t* fractionOnly = hb_set_create();
    hb_set_t* others = hb_set_create();
    std::vector<std::pair<hb_set_t*, hb_set_t*>> substitutions;  // what each lookup reads, what it writes
    bool readable = true;
    for (const hb_tag_t table : {HB_OT_TAG_GSUB, HB_OT_TAG_GPOS}) {
        hb_set_clear(lookups);
        hb_ot_shape_plan_collect_lookups(plan, table, lookups);
        hb_set_clear(others);
        hb_ot_layout_collect_lookups(m_face, table, nullptr, nullptr, random, others);
        // Random alternates in either table leave the result empty at the end, though the loop
        // still runs through.
        if (!hb_set_is_empty(others)) readable = false;
        // The lookups only fractions use: those of every other feature are kept.
        hb_set_clear(fractionOnly);
        hb_ot_layout_collect_lookups(m_face, table, nullptr, nullptr, fractions, fractionOnly);
        hb_tag_t tags[256];
        unsigned count = 256;
        hb_ot_layout_table_get_feature_tags(m_face, table, 0, &count, tags);
        for (unsigned i = 0; i < count; ++i) {
            if (tags[i] == fractions[0] || tags[i] == fractions[1] || tags[i] == fractions[2]) continue;
            const hb_tag_t one[] = {tags[i], HB_TAG_NONE};
            hb_set_clear(others);
            hb_ot_layout_collect_lookups(m_face, table, nullptr, nullptr, one, others);
            // A lookup shared with another feature must stay. If frac uses lookups 4 and 5 and
            // liga uses 5, only 4 remains fraction-only and is dropped.
            hb_set_subtract(fractionOnly, others);
        }
        if (count == 256) hb_set_clear(fractionOnly);  // more features than read: keep every lookup
        hb_set_subtract(lookups, fractionOnly);
        for (hb_codepoint_t lookup = HB_SET_VALUE_INVALID; hb_set_next(lookups, &lookup);) {
            hb_set_t* input = hb_set_create();
            hb_set_t* output = hb_set_create();
            // One set serves for the glyphs before, at and after the match, so context glyphs
            // count as read just like the replaced ones.
            hb_ot_layout_lookup_collect_glyphs(m_face, table, lookup, input, input, input, output);
            // GPOS bits are shifted by 16 to lessen clashes with GSUB: GSUB lookup 3 takes bit 3,
            // GPOS lookup 3 takes bit 19, and GPOS lookup 20 wraps to (20 + 16) % 32 = 4.
            const std::uint32_t bit = std::uint32_t{1} << (lookup % 32 + (table == HB_OT_TAG_GPOS ? 16 : 0)) % 32;
            for (const hb_set_t* set : {input, output})
                for (hb_codepoint_t g = HB_SET_VALUE_INVALID; hb_set_next(set, &g);)
                    if (g < masks.size()) masks[g] |= bit;
            substitutions.emplace_back(input, output);
        }
    }
    if (hb_ot_layout_has_glyph_classes(m_face))
        for (hb_codepoint_t g = 0; g < masks.size(); ++g)
            if (hb_ot_layout_get_glyph_class(m_face, g) == HB_OT_LAYOUT_GLYPH_CLASS_MARK) masks[g] = ~std::uint32_t{0};
    // A glyph is tied to whatever the glyphs it may be substituted by are tied to: until
    // nothing changes, the glyphs a lookup reads take the masks of those it writes.
    for (bool changed = true; changed;) {
        changed = false;
        for (const auto& [input, output] : substitutions) {
            std::uint32_t written = 0;
            for (hb_codepoint_t g = HB_SET_VALUE_INVALID; hb_set_next(output, &g);)
                if (g < masks.size()) written |= masks[g];
            for (hb_codepoint_t g = HB_SET_VALUE_INVALID; hb_set_next(input, &g);)
                if (g < masks.size() && (masks[g] | written) != masks[g]) {
                    masks[g] |= written;
                    changed = true;
                }
        }
    }
    for (auto& [input, output] : substitutions) {
        hb_set_destroy(input);
        hb_set_destroy(output);
    }
    hb_set_destroy(others);
    hb_set_destroy(fractionOnly);
    hb_set_destroy(lookups);
    hb_shape_plan_destroy(plan);
    if (readable) ties.masks = std::move(masks);
    return ties;
}

// [SECTION] FaceLibrary

FaceLibrary& FaceLibrary::Get() {
    static FaceLibrary library;
    return library;
}

// Faces still held elsewhere keep their own share of FreeType, so the reset stops it only when no
// such face is left.
FaceLibrary::~FaceLibrary() {
    m_families.clear();
    m_faces.clear();
    m_freetype.reset();
    // Frees fontconfig's parsed configuration, which leak checkers would report otherwise.
    if (m_fontconfigReady) FcFini();
}

FT_Library FaceLibrary::FreeType() { return SharedFreeType().get(); }

std::shared_ptr<FT_LibraryRec_> FaceLibrary::SharedFreeType() {
    if (!m_freetype) {
        FT_Library library = nullptr;
        if (FT_Init_FreeType(&library) != 0) {
            // Nothing is stored on failure, so the next call tries again.
            Log::Error("Font: FreeType did not start");
            return nullptr;
        }
        m_freetype.reset(library, [](FT_Library l) { FT_Done_FreeType(l); });
    }
    return m_freetype;
}

std::shared_ptr<Face> FaceLibrary::Open(const std::string& file, int index) {
    const auto key = std::make_pair(file, index);
    if (auto it = m_faces.find(key); it != m_faces.end()) return it->second;
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(file.c_str());
    if (!blob) return nullptr;
    const unsigned count = hb_face_count(blob);
    // A count of 0 still lets index 0 through; data that is no font is then turned away by the
    // glyph count below.
    if (index < 0 || static_cast<unsigned>(index) >= std::max(count, 1u)) {
        hb_blob_destroy(blob);
        return nullptr;
    }
    hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(index));
    hb_blob_destroy(blob);  // the face keeps its own reference
    if (hb_face_get_glyph_count(face) == 0) {
        hb_face_destroy(face);
        return nullptr;
    }
    auto opened = std::make_shared<Face>(file, index, face);
    // Only successes are cached, so a file that failed is read again on the next call.
    m_faces.emplace(key, opened);
    return opened;
}

// Asks fontconfig for its best match, checks that the match bears the requested name, and opens
// its file through Open. The answer is cached even when it is null, so a family missing at first
// stays missing for the process.
std::shared_ptr<Face> FaceLibrary::FindFamily(const std::string& family, bool bold, int index) {
    const std::string key = family + "|" + (bold ? "b" : "r") + "|" + std::to_string(index);
    if (auto it = m_families.find(key); it != m_families.end()) return it->second;

    if (!m_fontconfigReady) m_fontconfigReady = FcInit() == FcTrue;
    std::shared_ptr<Face> found;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (bold) FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_BOLD);
    // FcFontMatch needs both substitutions done on the pattern beforehand.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    if (match) {
        // fontconfig offers some face even for an unknown family, so the names must be compared. A
        // face may list several names; one equal name is enough, and the first becomes its family.
        bool familyMatches = IsGenericFamily(family);
        FcChar8* name = nullptr;
        std::string matchedFamily;
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
            const std::string candidate(reinterpret_cast<const char*>(name));
            if (i == 0) matchedFamily = candidate;
            if (SameFamily(candidate, family)) familyMatches = true;
        }
        FcChar8* file = nullptr;
        int faceIndex = 0;
        int weight = FC_WEIGHT_REGULAR;
        FcPatternGetInteger(match, FC_INDEX, 0, &faceIndex);
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
        if (familyMatches && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            found = Open(reinterpret_cast<const char*>(file), index >= 0 ? index : faceIndex);
            if (found) {
                // Open may return a face that others already hold, and they see the new family and
                // weight as well. The weight moves to the OpenType scale, where fontconfig's
                // regular is 400 and its bold 700.
                found->SetFamily(matchedFamily);
                found->SetWeight(FcWeightToOpenType(weight));
            }
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    m_families.emplace(key, found);
    return found;
}

std::vector<FaceLibrary::Candidate> FaceLibrary::FallbackOrder(const std::string& family) {
    if (!m_fontconfigReady) m_fontconfigReady = FcInit() == FcTrue;
    std::vector<Candidate> out;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // Trimmed: a face whose characters the faces before it already cover is left out.
    FcFontSet* set = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
    if (set) {
        for (int i = 0; i < set->nfont; ++i) {
            FcChar8* file = nullptr;
            FcChar8* name = nullptr;
            int index = 0;
            // Entries without a file cannot be opened and are passed over.
            if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
            FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
            Candidate c{reinterpret_cast<const char*>(file), index, {}};
            if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &name) == FcResultMatch)
                c.family = reinterpret_cast<const char*>(name);
            out.push_back(std::move(c));
        }
        // The file and name pointers belong to the set, so the candidates had to copy them into
        // strings before this.
        FcFontSetDestroy(set);
    }
    FcPatternDestroy(pattern);
    return out;
}

}  // namespace engine::text
