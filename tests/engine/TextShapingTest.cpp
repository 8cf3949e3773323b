// Shaping: the engine's glyphs for Hindi and Arabic match what HarfBuzz gives when asked
// directly with the same face, runs go in the right direction, Arabic joins and reads right
// to left with its digits kept in order, and the mesh follows the reading order.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <hb.h>

#include "TextTestSupport.h"
#include "text/FontData.h"
#include "text/Shaper.h"
#include "text/Utf8.h"

namespace {

using namespace enginetest;

struct DirectShape {
    std::vector<std::uint32_t> glyphs;
    std::vector<std::uint32_t> clusters;
    hb_direction_t direction = HB_DIRECTION_INVALID;
};

// HarfBuzz on its own: the face file, the text, and the properties it guesses itself.
DirectShape ShapeDirectly(const engine::Font::FaceInfo& face, int size, const std::string& utf8) {
    hb_blob_t* blob = hb_blob_create_from_file(face.file.c_str());
    hb_face_t* hbFace = hb_face_create(blob, static_cast<unsigned>(face.index));
    hb_font_t* font = hb_font_create(hbFace);
    hb_font_set_scale(font, size * 64, size * 64);
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf8(buffer, utf8.c_str(), -1, 0, -1);
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(font, buffer, nullptr, 0);
    DirectShape out;
    out.direction = hb_buffer_get_direction(buffer);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    for (unsigned i = 0; i < count; ++i) {
        out.glyphs.push_back(infos[i].codepoint);
        out.clusters.push_back(infos[i].cluster);
    }
    hb_buffer_destroy(buffer);
    hb_font_destroy(font);
    hb_face_destroy(hbFace);
    hb_blob_destroy(blob);
    return out;
}

// Each character's own glyph from the face's character map, with no shaping at all.
std::vector<std::uint32_t> NominalGlyphs(const engine::Font::FaceInfo& face, const std::u32string& chars) {
    hb_blob_t* blob = hb_blob_create_from_file(face.file.c_str());
    hb_face_t* hbFace = hb_face_create(blob, static_cast<unsigned>(face.index));
    hb_font_t* font = hb_font_create(hbFace);
    std::vector<std::uint32_t> out;
    for (char32_t c : chars) {
        hb_codepoint_t glyph = 0;
        hb_font_get_nominal_glyph(font, c, &glyph);
        out.push_back(glyph);
    }
    hb_font_destroy(font);
    hb_face_destroy(hbFace);
    hb_blob_destroy(blob);
    return out;
}

class TextShapingTest : public TextTest {
protected:
    engine::text::ShapedText ShapeWithEngine(engine::Font& font, const std::u32string& chars, int size = 32) {
        return engine::text::Shape(font.Data(), chars, std::vector<int>(chars.size(), size),
                                   std::vector<bool>(chars.size(), false));
    }
    static std::vector<std::uint32_t> GlyphIds(const engine::text::ShapedRun& run) {
        std::vector<std::uint32_t> ids;
        for (const auto& g : *run.glyphs) ids.push_back(g.glyph);
        return ids;
    }
};

struct HindiCase {
    const char* name;
    const char* text;
};

class HindiShapingTest : public TextShapingTest, public ::testing::WithParamInterface<HindiCase> {};

TEST_P(HindiShapingTest, GlyphsAreHarfBuzzsNotTheCharactersOwn) {
    const std::string text = GetParam().text;
    const std::u32string chars = engine::text::DecodeUtf8(text);
    // The game's "Arial Black" font has no Devanagari of its own: the fallback serves it.
    const engine::text::ShapedText shaped = ShapeWithEngine(*black, chars);
    ASSERT_EQ(shaped.runs.size(), 1u) << "one script, one face, spaces included";
    const engine::text::ShapedRun& run = shaped.runs[0];
    EXPECT_EQ(black->Faces()[static_cast<std::size_t>(run.slot)].family, "Noto Sans Devanagari");
    EXPECT_FALSE(run.RightToLeft());

    const DirectShape direct = ShapeDirectly(black->Faces()[static_cast<std::size_t>(run.slot)], 32, text);
    EXPECT_EQ(direct.direction, HB_DIRECTION_LTR);
    EXPECT_EQ(GlyphIds(run), direct.glyphs);
    // Shaping reorders vowel signs and forms conjuncts: the glyphs are not the characters'
    // own glyphs one by one.
    EXPECT_NE(direct.glyphs, NominalGlyphs(black->Faces()[static_cast<std::size_t>(run.slot)], chars));

    // The mesh has one quad per inked glyph: every glyph but the spaces'.
    engine::Text* label = MakeText(text, {600, 80}, black, 32);
    const std::size_t spaces = static_cast<std::size_t>(std::count(chars.begin(), chars.end(), U' '));
    EXPECT_EQ(label->Mesh().size(), (direct.glyphs.size() - spaces) * 6);
}

INSTANTIATE_TEST_SUITE_P(LinkTexts, HindiShapingTest,
                         ::testing::Values(HindiCase{"Privacy", "गोपनीयता नीति"}, HindiCase{"Terms", "उपयोग की शर्तें"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextShapingTest, ArabicIsShapedRightToLeftAndJoined) {
    const std::string word = "المستوى";
    const std::u32string chars = engine::text::DecodeUtf8(word);
    const engine::text::ShapedText shaped = ShapeWithEngine(*normal, chars);
    ASSERT_EQ(shaped.runs.size(), 1u);
    const engine::text::ShapedRun& run = shaped.runs[0];
    EXPECT_TRUE(run.RightToLeft());
    const engine::Font::FaceInfo face = normal->Faces()[static_cast<std::size_t>(run.slot)];
    EXPECT_EQ(face.family, "Noto Sans Arabic");

    const DirectShape direct = ShapeDirectly(face, 32, word);
    EXPECT_EQ(direct.direction, HB_DIRECTION_RTL);
    EXPECT_EQ(GlyphIds(run), direct.glyphs);
    // HarfBuzz gives right-to-left glyphs in visual order: the last character's first.
    EXPECT_GT(direct.clusters.front(), direct.clusters.back());

    // Joined forms differ from the letters shaped one by one.
    int differing = 0;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const DirectShape alone = ShapeDirectly(face, 32, engine::text::EncodeUtf8(chars.substr(i, 1)));
        const auto it = std::find(direct.clusters.begin(), direct.clusters.end(), static_cast<std::uint32_t>(i));
        if (it != direct.clusters.end() &&
            direct.glyphs[static_cast<std::size_t>(it - direct.clusters.begin())] != alone.glyphs[0])
            ++differing;
    }
    EXPECT_GE(differing, 3);
}

TEST_F(TextShapingTest, DigitsInsideArabicKeepTheirOrder) {
    engine::Text* label = MakeText("المستوى 12", {600, 80}, normal, 32);
    const std::vector<engine::TextCharInfo> chars = label->Characters();
    ASSERT_EQ(chars.size(), 10u);
    const engine::TextCharInfo& one = chars[8];
    const engine::TextCharInfo& two = chars[9];
    EXPECT_LT(one.left, two.left) << "12, not 21";
    // In a right-to-left line the number that ends the text stands at its left, and the
    // word reads from the right: its first letter is rightmost.
    for (int i = 0; i < 7; ++i) EXPECT_GT(chars[static_cast<std::size_t>(i)].left, two.left) << i;
    EXPECT_GT(chars[0].left, chars[1].left);
    EXPECT_GT(chars[1].left, chars[6].left);

    // The mesh follows the reading order: the word's quads run leftwards, then the digits'.
    const std::vector<Quad> quads = QuadsOf(label->Mesh());
    ASSERT_GE(quads.size(), 4u);
    const Quad& lastDigit = quads.back();
    const Quad& firstDigit = quads[quads.size() - 2];
    EXPECT_LT(firstDigit.Centre().x, lastDigit.Centre().x);
    EXPECT_GT(quads.front().Centre().x, firstDigit.Centre().x);
    EXPECT_GT(quads.front().Centre().x, quads[1].Centre().x);
}

TEST_F(TextShapingTest, MixedScriptsSplitIntoRunsByFace) {
    const std::u32string chars = engine::text::DecodeUtf8("Hi ไทย हिंदी 日本 عربي");
    const engine::text::ShapedText shaped = ShapeWithEngine(*normal, chars);
    std::vector<std::string> families;
    for (const auto& run : shaped.runs) families.push_back(normal->Faces()[static_cast<std::size_t>(run.slot)].family);
    const std::vector<std::string> expected{"Noto Sans", "Noto Sans Thai", "Noto Sans Devanagari", "Noto Sans CJK JP",
                                            "Noto Sans Arabic"};
    EXPECT_EQ(families, expected);
    // No glyph is the missing-glyph box.
    for (const auto& run : shaped.runs)
        for (const auto& g : *run.glyphs) EXPECT_NE(g.glyph, 0u);
}

TEST_F(TextShapingTest, UnchangedRunsAreShapedOnce) {
    const std::u32string chars = engine::text::DecodeUtf8("cache me if you can");
    engine::Text::ResetCacheStats();
    ShapeWithEngine(*normal, chars, 31);
    const engine::TextCacheStats first = engine::Text::CacheStats();
    ShapeWithEngine(*normal, chars, 31);
    const engine::TextCacheStats second = engine::Text::CacheStats();
    EXPECT_EQ(first.shapeMisses, 1u);
    EXPECT_EQ(second.shapeMisses, 1u);
    EXPECT_EQ(second.shapeHits, first.shapeHits + 1);
}

}  // namespace
