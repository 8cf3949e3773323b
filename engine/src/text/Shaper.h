#pragma once
// Itemizes a text and shapes it. Paragraphs end at line feeds; FriBidi gives each character
// its embedding level (odd: right to left) with the paragraph direction taken from its
// first strong character; HarfBuzz's script property splits runs by script (punctuation,
// digits and spaces join the script around them), and each run takes the first face of the
// font that has its characters. Each run is shaped by HarfBuzz with its script, direction
// and a language for scripts that have one.
//
// Shaped glyphs are kept in one cache shared by every text, bounded in entries and bytes,
// least recently used first out, keyed by face, pixel size, script, direction, language,
// weight and characters. A run is looked up in pieces, cut only where the face's lookups
// read nothing across the cut (so the pieces' glyphs are exactly the whole run's): a text
// that changes shapes only the words and digits it did not show before.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <hb.h>

#include "text/LruCache.h"

namespace engine::text {

class FontData;

struct ShapedGlyph {
    std::uint32_t glyph = 0;
    int cluster = 0;       // first character of the glyph's cluster, relative to the run
    float advance = 0.0f;  // pixels
    float xOffset = 0.0f;
    float yOffset = 0.0f;  // up
};

struct ShapedRun {
    int begin = 0;  // characters of the text, logical order
    int end = 0;
    int level = 0;  // bidi embedding level
    int slot = 0;   // face of the font
    int size = 0;   // pixels
    bool bold = false;
    hb_script_t script = HB_SCRIPT_COMMON;
    // In visual order (HarfBuzz's output order: reversed for right-to-left runs).
    std::shared_ptr<const std::vector<ShapedGlyph>> glyphs;
    bool RightToLeft() const { return (level & 1) != 0; }
};

struct Paragraph {
    int begin = 0;  // characters, without the line feed that ends it
    int end = 0;
    int baseLevel = 0;
};

struct ShapedText {
    std::vector<ShapedRun> runs;  // logical order; line feeds belong to no run
    std::vector<Paragraph> paragraphs;
    std::vector<std::uint8_t> levels;  // per character
    std::vector<float> advance;        // per character: its cluster's width on its first character
    std::vector<bool> clusterStart;    // per character: a line may only break before these
};

struct CacheCounters {
    std::uint64_t hits = 0;
    std::uint64_t misses = 0;
};

// `sizes` and `bold` give each character's pixel size and weight.
ShapedText Shape(FontData& font, const std::u32string& chars, const std::vector<int>& sizes,
                 const std::vector<bool>& bold);

// The hyphen shown at the end of a line broken at a soft hyphen of `run`: a hyphen-minus in
// the run's face, size and direction (or in the first face that has one). `slot` is -1 when
// no face has it; the glyph's cluster is 0.
struct HyphenGlyph {
    int slot = -1;
    ShapedGlyph glyph;
};
HyphenGlyph ShapeHyphen(FontData& font, const ShapedRun& run);

// Runs found whole in the cache (hits) and runs of which some piece had to be shaped.
CacheCounters& ShapeCacheCounters();
// Pieces found and pieces shaped.
CacheCounters& ShapePieceCounters();
void ClearShapeCache();
// Bounds of the cache; {0, 0} turns it off, and runs are then shaped whole every time.
void SetShapeCacheLimits(CacheLimits limits);
CacheLimits ShapeCacheLimits();
// What the cache holds now.
CacheLimits ShapeCacheUse();

// HarfBuzz's language for a script whose shaping depends on it; HB_LANGUAGE_INVALID otherwise.
hb_language_t LanguageForScript(hb_script_t script);

}  // namespace engine::text
