#pragma once
// Font faces shared by the whole process: a face file is opened once however many fonts
// list it. HarfBuzz shapes with its own OpenType functions (unhinted advances, the same at
// every size); FreeType rasterizes, with one FreeType face per pixel size.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

namespace engine::text {

// Vertical metrics in ems (multiply by the pixel size); descent is positive downwards.
struct FaceMetrics {
    float ascent = 0.8f;
    float descent = 0.2f;
    float lineGap = 0.0f;
    float underlinePosition = 0.1f;  // below the baseline
    float underlineThickness = 0.05f;
};

class Face {
public:
    Face(std::string file, int index, hb_face_t* face);
    ~Face();
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    // Unique for the process's lifetime, unlike the object's address.
    std::uint64_t Id() const { return m_id; }
    const std::string& File() const { return m_file; }
    int Index() const { return m_index; }
    const std::string& Family() const { return m_family; }
    void SetFamily(std::string family) { m_family = std::move(family); }
    int Weight() const { return m_weight; }
    void SetWeight(int weight) { m_weight = weight; }

    bool HasGlyph(char32_t codepoint) const;
    const FaceMetrics& Metrics() const { return m_metrics; }
    // A HarfBuzz font whose positions are in 1/64 pixel at this pixel size.
    hb_font_t* ShapingFont(int pixelSize);
    // A FreeType face set to this pixel size; nullptr when FreeType cannot read the file.
    FT_Face RasterFace(int pixelSize);
    // Which glyphs HarfBuzz's lookups read together, for one set of segment properties:
    // each glyph's mask has a bit for every applied GSUB or GPOS lookup that reads it
    // (lookups share bits modulo 32, which only ties more). Two neighbouring glyphs whose
    // masks share no bit are read together by no lookup, so text cut between them shapes
    // alike in two pieces. Marks (by GDEF) and missing glyphs tie to everything; a face
    // with AAT or legacy kerning tables, or random alternates, ties everything, since those
    // cannot be read so. Lookups of fractions are left out (they apply only around U+2044,
    // where texts are never cut). Worked out once per set of properties.
    struct LookupTies {
        std::vector<std::uint32_t> masks;  // by glyph; empty: everything is tied
        std::uint32_t Of(hb_codepoint_t glyph) const {
            return glyph != 0 && glyph < masks.size() ? masks[glyph] : ~std::uint32_t{0};
        }
    };
    const LookupTies& TiesFor(hb_script_t script, hb_direction_t direction, hb_language_t language);
    // The face's own glyph for a character (no shaping); 0 when it has none.
    hb_codepoint_t NominalGlyph(char32_t codepoint) const;

private:
    std::uint64_t m_id;
    std::string m_file;
    int m_index;
    std::string m_family;
    int m_weight = 400;
    hb_face_t* m_face;
    hb_font_t* m_coverage;  // at the face's own units, for cmap lookups
    FaceMetrics m_metrics;
    std::map<int, hb_font_t*> m_shaping;
    std::map<int, FT_Face> m_raster;
    std::map<std::tuple<hb_script_t, hb_direction_t, hb_language_t>, LookupTies> m_ties;
    // Keeps FreeType up while this face's raster faces live: a face held by a static font
    // may outlive the library object at process exit.
    std::shared_ptr<FT_LibraryRec_> m_freetype;
};

class FaceLibrary {
public:
    static FaceLibrary& Get();
    ~FaceLibrary();

    // The face of a family as fontconfig knows it, only if the family really matches (a
    // generic name like "sans-serif" takes what fontconfig chooses). `bold` asks for a bold
    // weight of the family; `index` >= 0 overrides the face index in a collection.
    std::shared_ptr<Face> FindFamily(const std::string& family, bool bold, int index = -1);
    // A face of a file; nullptr if it cannot be read as a font.
    std::shared_ptr<Face> Open(const std::string& file, int index);
    // fontconfig's fallback order for a family: the best match first, then every installed
    // face that adds characters, as (file, face index, family) triples.
    struct Candidate {
        std::string file;
        int index = 0;
        std::string family;
    };
    std::vector<Candidate> FallbackOrder(const std::string& family);

    FT_Library FreeType();
    // The same, shared: FreeType stops when the library object and every face holding it
    // are gone.
    std::shared_ptr<FT_LibraryRec_> SharedFreeType();

private:
    FaceLibrary() = default;
    std::shared_ptr<FT_LibraryRec_> m_freetype;
    bool m_fontconfigReady = false;
    std::map<std::pair<std::string, int>, std::shared_ptr<Face>> m_faces;
    std::map<std::string, std::shared_ptr<Face>> m_families;  // "family|bold|index"
};

}  // namespace engine::text
