// The shaping cache: glyphs assembled from cached pieces are exactly the glyphs of shaping
// the whole run afresh, whatever the script, direction or markup; sizes, weights and fonts
// never share entries; the bounds hold; and a changed text shows its new layout.

#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "TextTestSupport.h"
#include "text/FontData.h"
#include "text/Shaper.h"
#include "text/TextLayout.h"
#include "text/Utf8.h"

namespace {

using namespace enginetest;
using engine::text::CacheLimits;

// Everything shaping decides about a text, in one comparable value.
using GlyphRow = std::tuple<int, int, int, int, int, bool, std::uint32_t, int, float, float, float>;
// Equality is the defaulted member-by-member comparison, so floats must match exactly, with no
// tolerance. Each row also carries its run's begin, end, level, slot, size and weight, so two
// results with the same glyphs still differ if the text was split into runs differently.
struct Shaped {
    std::vector<GlyphRow> glyphs;
    std::vector<float> advance;
    std::vector<bool> clusterStart;
    bool operator==(const Shaped&) const = default;
};

// Failures list the glyphs: run begin, glyph, cluster, advance, offsets.
[[maybe_unused]] void PrintTo(const Shaped& s, std::ostream* os) {
    // Prints part of each row only. A mismatch confined to advance, clusterStart or a run's end,
    // level, slot, size or weight shows two lists that read the same.
    for (const GlyphRow& g : s.glyphs)
        *os << "\n  " << std::get<0>(g) << ": " << std::get<6>(g) << " c" << std::get<7>(g) << " +" << std::get<8>(g)
            << " (" << std::get<9>(g) << ", " << std::get<10>(g) << ")";
}

// The cache and its limits are reached through free functions and outlive a fixture, so each test
// starts from an empty cache and puts the limits back when it ends.
class TextShapeCacheTest : public TextTest {
protected:
    // The initialiser reads the limits before a test body can change them; the destructor relies
    // on that copy.
    TextShapeCacheTest() : defaults(engine::text::ShapeCacheLimits()) { engine::text::ClearShapeCache(); }
    ~TextShapeCacheTest() override {
        engine::text::SetShapeCacheLimits(defaults);
        engine::text::ClearShapeCache();
    }

    static Shaped ShapeText(engine::Font& font, const std::string& utf8, int size, bool bold = false) {
        // Sizes and weights are given per decoded character, not per byte, so the text is decoded
        // first and both vectors take their length from the result.
        const std::u32string chars = engine::text::DecodeUtf8(utf8);
        const engine::text::ShapedText shaped = engine::text::Shape(
            font.Data(), chars, std::vector<int>(chars.size(), size), std::vector<bool>(chars.size(), bold));
        // Rows are copied out by value through run.glyphs, so a Shaped can still be compared after
        // the cache has been cleared or its limits changed.
        Shaped out{{}, shaped.advance, shaped.clusterStart};
        for (const engine::text::ShapedRun& run : shaped.runs)
            for (const engine::text::ShapedGlyph& g : *run.glyphs)
                out.glyphs.emplace_back(run.begin, run.end, run.level, run.slot, run.size, run.bold, g.glyph, g.cluster,
                                        g.advance, g.xOffset, g.yOffset);
        return out;
    }

    // With the cache off: every run shaped whole.
    Shaped ShapeFresh(engine::Font& font, const std::string& utf8, int size, bool bold = false) {
        // Saves the limits in force rather than using defaults, because the bounds test calls this
        // while its own small limits are set and goes on under them.
        const CacheLimits before = engine::text::ShapeCacheLimits();
        engine::text::SetShapeCacheLimits({});
        Shaped out = ShapeText(font, utf8, size, bold);
        engine::text::SetShapeCacheLimits(before);
        return out;
    }

    // These are running totals, so tests compare differences between two readings, not absolute
    // values.
    static std::uint64_t PieceMisses() { return engine::text::ShapePieceCounters().misses; }
    static std::uint64_t PieceHits() { return engine::text::ShapePieceCounters().hits; }

    CacheLimits defaults;
};

// The two texts of a case differ in a few characters, as in "Level 12" and "Level 11", so shaping
// one leaves pieces the other can use without having met it whole.
struct CacheCase {
    const char* name;
    const char* text;
    const char* sharesWords;  // shaped first, so that the text is assembled from pieces of it
};

// Spaces around marks, digits in right-to-left text, runs of spaces, joined Arabic words,
// Thai and Devanagari marks, ideographs, every direction change, and characters that tie
// their neighbours together without a lookup of their own (fraction slash, soft hyphen).
const CacheCase kCases[] = {
    {"latin", "Level 12 of 300  done ", "Level 11 of 300  done "},
    {"kerning", "AV Ta WAVE To", "AV Tb WAVE To"},
    {"arabic", "المستوى ١٢ من ٣٠٠", "المستوى ١٣ من ٣٠٠"},
    {"arabicMarks", "مَرْحَبًا بِكُمْ", "مَرْحَبًا بِكَ"},
    {"thai", "ระดับ 12 ผ่านแล้ว", "ระดับ 13 ผ่านแล้ว"},
    {"devanagari", "स्तर 12 पूरा हुआ", "स्तर 13 पूरा हुआ"},
    {"spaceThenMark", "क ि र ्", "क ि र"},
    {"cjk", "レベル 12 クリア 日本語", "レベル 13 クリア 日本語"},
    {"mixedDirection", "Score 12 نقاط 34 done", "Score 13 نقاط 35 done"},
    {"rightToLeftWithLatin", "اللاعب Player 7 فاز", "اللاعب Player 8 فاز"},
    {"emojiJoiners", "a \u200d b \ufe0f c", "a \u200d b c"},
    {"fractionsAndSoftHyphens", "1\u20442 cup, A\u00adV T\u00ado 3\u20444 AV1", "1\u20443 cup, A\u00adV 3\u20445 AV2"},
    {"hangulJamo", "\u1100\u1161\u11a8 \u1102\u1161 12", "\u1100\u1161 \u1102\u1161\u11a8 13"},
};

TEST_F(TextShapeCacheTest, CachedGlyphsAreExactlyFreshGlyphs) {
    for (const CacheCase& c : kCases) {
        for (const int size : {17, 32}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(size));
            // The reference is made before the cache is primed, so switching the cache off and on
            // does not fall between storing the shared pieces and using them.
            const Shaped fresh = ShapeFresh(*normal, c.text, size);
            // Without this, two empty results would compare equal and the case would prove
            // nothing.
            ASSERT_FALSE(fresh.glyphs.empty());
            // The result is dropped: the call is there to fill the cache. The next call meets the
            // text for the first time, and the one after it repeats the same text.
            ShapeText(*normal, c.sharesWords, size);
            EXPECT_EQ(ShapeText(*normal, c.text, size), fresh) << "assembled from pieces of another text";
            EXPECT_EQ(ShapeText(*normal, c.text, size), fresh) << "found whole";
            EXPECT_EQ(ShapeText(*black, c.text, size), ShapeFresh(*black, c.text, size)) << "another font";
            EXPECT_EQ(ShapeText(*normal, c.text, size, true), ShapeFresh(*normal, c.text, size, true)) << "bold";
        }
    }
}

TEST_F(TextShapeCacheTest, WhatAChangedTextKeepsIsNotShapedAgain) {
    ShapeText(*normal, "Coins: 12 of 300", 24);
    const std::uint64_t misses = PieceMisses();
    const std::uint64_t hits = PieceHits();
    ShapeText(*normal, "Coins: 13 of 300", 24);
    // In "13" the 1 was seen in "12" and the 3 in "300", so the changed number adds no miss.
    EXPECT_EQ(PieceMisses(), misses) << "the digits stand alone and are known already";
    EXPECT_GT(PieceHits(), hits);
    ShapeText(*normal, "Coins: 13 of 300 gems", 24);
    // The space before "gems" is known from the earlier spaces, which leaves the word itself as
    // the single new piece.
    EXPECT_EQ(PieceMisses(), misses + 1) << "only the new word";
}

TEST_F(TextShapeCacheTest, SizesWeightsAndFontsNeverShareEntries) {
    struct Variant {
        engine::Font* font;
        int size;
        bool bold;
    };
    // Entries differ from the first in size, in weight or in font, and the last in both font and
    // size, so leaving any one of these out of the cache key would let two variants meet.
    const std::vector<Variant> variants{{normal.get(), 20, false},
                                        {normal.get(), 40, false},
                                        {normal.get(), 20, true},
                                        {black.get(), 20, false},
                                        {black.get(), 40, false}};
    const std::string text = "Level 12 المستوى";
    // Pieces a text repeats itself (its spaces) are found in the cache even when it is new.
    const auto hitsAlone = [&](const Variant& v) {
        engine::text::ClearShapeCache();
        // Read after the clear, so the difference covers just the shaping call below.
        const std::uint64_t hits = PieceHits();
        ShapeText(*v.font, text, v.size, v.bold);
        return PieceHits() - hits;
    };
    std::vector<std::uint64_t> alone;
    // Baselines are taken for all variants first, because each measurement clears the cache.
    for (const Variant& v : variants) alone.push_back(hitsAlone(v));
    engine::text::ClearShapeCache();
    for (std::size_t i = 0; i < variants.size(); ++i) {
        const Variant& v = variants[i];
        SCOPED_TRACE(v.font->Name() + " " + std::to_string(v.size) + (v.bold ? " bold" : ""));
        const std::uint64_t hits = PieceHits();
        const Shaped shaped = ShapeText(*v.font, text, v.size, v.bold);
        // The loop does not call ClearShapeCache between variants, so finding an earlier variant's
        // entry would raise the difference above the baseline. ShapeFresh runs after this reading
        // and cannot disturb it.
        EXPECT_EQ(PieceHits() - hits, alone[i]) << "nothing found from the variants shaped before";
        EXPECT_EQ(shaped, ShapeFresh(*v.font, text, v.size, v.bold));
    }
    // Sizes differ in the glyphs' advances, fonts in the glyphs themselves.
    EXPECT_NE(ShapeText(*normal, text, 20), ShapeText(*normal, text, 40));
    EXPECT_NE(ShapeText(*normal, text, 20), ShapeText(*black, text, 20));
}

TEST_F(TextShapeCacheTest, TheBoundsHoldAndTheGlyphsStayRight) {
    // Each pair makes a different bound the tight one: 16 entries with 1048576 bytes to spare,
    // then 3000 bytes with room for 10000 entries.
    for (const CacheLimits limits : {CacheLimits{16, std::size_t{1} << 20}, CacheLimits{10000, 3000}}) {
        SCOPED_TRACE(std::to_string(limits.entries) + " entries, " + std::to_string(limits.bytes) + " bytes");
        engine::text::SetShapeCacheLimits(limits);
        for (int i = 0; i < 200; ++i) {
            const std::string text = "word" + std::to_string(i) + " and " + std::to_string(i * 7);
            ShapeText(*normal, text, 24);
            // Checked after every text, so going over a bound in passing fails too, not just the
            // final state.
            const CacheLimits use = engine::text::ShapeCacheUse();
            ASSERT_LE(use.entries, limits.entries);
            ASSERT_LE(use.bytes, limits.bytes);
        }
        // An empty cache would meet both bounds trivially, so something must have been kept.
        EXPECT_GT(engine::text::ShapeCacheUse().entries, 0u);
        // This is the loop's text for i = 3, as 3 * 7 = 21, shaped again after 196 later texts
        // have competed for room.
        EXPECT_EQ(ShapeText(*normal, "word3 and 21", 24), ShapeFresh(*normal, "word3 and 21", 24));
    }
}

TEST_F(TextShapeCacheTest, MarkupTextsLayOutAsWithoutTheCache) {
    const char* texts[] = {"<color=#ff0000>Level</color> <b>12</b> of <size=30>300</size>",
                           "<b>Bonus</b> x3 <color=yellow>مكافأة</color> ٤٥", "<i>ระดับ</i> 12 <b>स्तर</b> 13 日本"};
    for (const char* markup : texts) {
        SCOPED_TRACE(markup);
        engine::text::LayoutSettings s;
        s.text = markup;
        s.markup = engine::text::MarkupMode::Tags;
        s.fontSize = 22;
        s.width = 180;
        s.height = 200;
        const auto placed = [&] {
            // Dropping the stored layout makes Layout work the text out again; otherwise the later
            // calls could return the first result without using the shape cache.
            engine::text::ClearLayoutCache();
            std::vector<std::tuple<int, float, float, int, int>> out;
            for (const engine::text::PlacedGlyph& g : engine::text::Layout(normal->Data(), s)->glyphs)
                out.emplace_back(g.charIndex, g.left, g.top, g.atlasX, g.atlasY);
            return out;
        };
        engine::text::SetShapeCacheLimits({});
        const auto fresh = placed();
        // From here the first placed() runs with the cache back on and the second can reuse what
        // it stored.
        engine::text::SetShapeCacheLimits(defaults);
        ASSERT_FALSE(fresh.empty());
        EXPECT_EQ(placed(), fresh);
        EXPECT_EQ(placed(), fresh) << "from the cache";
    }
}

// A label's mesh after a change equals the mesh of a label made with the new settings.
TEST_F(TextShapeCacheTest, ChangingATextUpdatesItsLayout) {
    const auto positions = [](engine::Text& label) {
        std::vector<glm::vec3> out;
        for (const engine::UIVertex& v : label.Mesh()) out.push_back(v.position);
        return out;
    };
    engine::Text* label = MakeText("Level 12", {300, 60}, normal, 22);
    // Positions are copied out of the mesh, so they stay as they were when the label changes.
    const auto before = positions(*label);
    label->SetText("Level 13");
    engine::Text* twin = MakeText("Level 13", {300, 60}, normal, 22);
    // Comparing with the twin alone would miss a fault that left both labels with the old layout;
    // this shows the change took effect.
    EXPECT_NE(positions(*label), before);
    EXPECT_EQ(positions(*label), positions(*twin));

    label->SetFontSize(30);
    // The twin follows to size 30 but keeps the first font, so at the end it differs from the
    // label in font alone.
    twin->SetFontSize(30);
    EXPECT_EQ(positions(*label), positions(*MakeText("Level 13", {300, 60}, normal, 30)));
    label->SetFont(black);
    EXPECT_EQ(positions(*label), positions(*MakeText("Level 13", {300, 60}, black, 30)));
    EXPECT_NE(positions(*label), positions(*twin));
}

}  // namespace
