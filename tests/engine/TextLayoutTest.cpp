// Text layout and mesh: six vertices per glyph in Graphic's order and in reading order,
// mesh modifiers, alignment, wrapping, truncation, Thai word breaks, soft hyphens, best fit, preferred
// sizes, rich-text tags and the layout cache.

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TextTestSupport.h"
#include "engine/Canvas.h"
#include "engine/Outline.h"
#include "engine/Prefab.h"
#include "engine/Texture.h"
#include "text/Utf8.h"

namespace {

using namespace enginetest;
using engine::HorizontalWrapMode;
using engine::TextAnchor;
using engine::VerticalWrapMode;

// The fixture for the plain tests here and the base of the two parameterized ones, which share
// LineTexts through it.
class TextLayoutTest : public TextTest {
protected:
    // The shown text of each line, trailing spaces dropped.
    static std::vector<std::string> LineTexts(engine::Text& label) {
        // The firstChar and endChar of a line count characters, not bytes, so the text is decoded
        // before it is cut. Cutting the UTF-8 string by these numbers would split Thai or Japanese
        // characters.
        const std::u32string shown = engine::text::DecodeUtf8(label.DisplayText());
        std::vector<std::string> out;
        for (const engine::TextLineInfo& line : label.Lines()) {
            // The end is exclusive: a line with firstChar 8 and endChar 14 holds six characters.
            // Only plain spaces are trimmed afterwards, so a soft hyphen at the end of a line
            // stays visible to the tests.
            std::u32string piece = shown.substr(static_cast<std::size_t>(line.firstChar),
                                                static_cast<std::size_t>(line.endChar - line.firstChar));
            while (!piece.empty() && piece.back() == U' ') piece.pop_back();
            out.push_back(engine::text::EncodeUtf8(piece));
        }
        return out;
    }
};

TEST_F(TextLayoutTest, MeshHasSixVerticesPerGlyphInQuadOrderAndReadingOrder) {
    engine::Text* label = MakeText("AB cd", {300, 60}, normal, 32);
    label->color = engine::Color(0.2f, 0.4f, 0.6f, 0.8f);
    label->SetVerticesDirty();
    const std::vector<engine::UIVertex>& mesh = label->Mesh();
    // Four of the five characters have ink, so 24 vertices are expected. The assertion also keeps
    // QuadsOf and the loop from working on a mesh of the wrong shape.
    ASSERT_EQ(mesh.size(), 4u * 6u) << "the space has no quad";
    const auto atlas = label->MainTexture();
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas, normal->Atlas());

    // Starts far to the left so that the first glyph passes the reading-order check.
    float previousRight = -1e9f;
    for (const Quad& q : QuadsOf(mesh)) {
        const auto& v = q.v;
        // top-left, top-right, bottom-right, bottom-right, bottom-left, top-left
        EXPECT_EQ(v[0].position, v[5].position);
        // The two triangles of a quad repeat the corners of their shared diagonal. These are
        // compared exactly, as even a tiny difference could open a seam between the triangles.
        EXPECT_EQ(v[2].position, v[3].position);
        EXPECT_EQ(v[0].position.x, v[4].position.x);
        EXPECT_EQ(v[1].position.x, v[2].position.x);
        EXPECT_EQ(v[0].position.y, v[1].position.y);
        EXPECT_EQ(v[2].position.y, v[4].position.y);
        EXPECT_LT(v[0].position.x, v[1].position.x);
        // In the label's space y grows upwards, so the top edge has the larger y.
        EXPECT_GT(v[0].position.y, v[4].position.y);
        // uv (0, 0) is the atlas's bottom-left: the top of a glyph has the larger v.
        EXPECT_GT(v[0].uv0.y, v[4].uv0.y);
        EXPECT_LT(v[0].uv0.x, v[1].uv0.x);
        for (int k = 0; k < 6; ++k) EXPECT_EQ(v[k].color, label->color);
        // Neighbouring glyphs may overlap a little, hence the allowance of 4; a glyph out of order
        // would lie much further back.
        EXPECT_GT(q.Min().x, previousRight - 4.0f) << "glyphs follow each other left to right";
        previousRight = q.Max().x;

        // The glyph's ink is in the atlas where its uvs point, as big as the quad.
        const int ax0 = static_cast<int>(std::lround(v[0].uv0.x * static_cast<float>(atlas->Width())));
        // A uv is a whole texel divided by the atlas size. The product can land just below the
        // integer, so it is rounded and not truncated.
        const int ax1 = static_cast<int>(std::lround(v[1].uv0.x * static_cast<float>(atlas->Width())));
        // GetPixel counts rows from the top while v counts from the bottom, hence 1 - v. In an
        // atlas 512 high, v = 0.75 means row 128.
        const int ay0 = static_cast<int>(std::lround((1.0f - v[0].uv0.y) * static_cast<float>(atlas->Height())));
        const int ay1 = static_cast<int>(std::lround((1.0f - v[4].uv0.y) * static_cast<float>(atlas->Height())));
        // The quad is as wide as its patch of the atlas, one texel per unit, so the glyph is drawn
        // without being stretched.
        EXPECT_FLOAT_EQ(static_cast<float>(ax1 - ax0), v[1].position.x - v[0].position.x);
        EXPECT_FLOAT_EQ(static_cast<float>(ay1 - ay0), v[0].position.y - v[4].position.y);
        // Keeps the strongest alpha of the patch. Most texels of a letter's box are empty or soft
        // at the edges, so an average would say little, but one nearly solid texel shows that the
        // uvs point at ink.
        float coverage = 0.0f;
        for (int y = ay0; y < ay1; ++y)
            for (int x = ax0; x < ax1; ++x) coverage = std::max(coverage, atlas->GetPixel(x, y).a);
        EXPECT_GT(coverage, 0.9f);
    }
}

// A modifier that colours vertices purely by their place within a group of six. It gives a clean
// two-colour result only if the stream it receives consists of whole quads in the order tested
// above.
class TopBottomColours : public engine::MeshModifier {
public:
    void ModifyMesh(std::vector<engine::UIVertex>& vertices) override {
        seen = vertices.size();
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            // Corners 0, 1 and 5 are the top ones and 2, 3 and 4 the bottom ones. Vertex 11, for
            // example, is corner 5 of the second quad and turns red.
            const std::size_t k = i % 6;
            vertices[i].color = (k == 0 || k == 1 || k == 5) ? engine::Color(1, 0, 0, 1) : engine::Color(0, 0, 1, 1);
        }
    }
    // Zero until ModifyMesh runs, so a modifier that was never called fails the count in the test.
    std::size_t seen = 0;
};

TEST_F(TextLayoutTest, MeshModifiersSeeTheGlyphStream) {
    engine::Text* label = MakeText("Gradient", {300, 60}, normal, 32);
    auto* modifier = label->GetGameObject().AddComponent<TopBottomColours>();
    const std::vector<engine::UIVertex>& mesh = label->Mesh();
    // Eight letters give 48 vertices: the modifier gets the finished glyph stream of the whole
    // label in one call.
    EXPECT_EQ(modifier->seen, 8u * 6u);
    // The colours are read back from the label's mesh, which shows that the modifier's changes
    // reach what is drawn and are not made on a discarded copy.
    for (const Quad& q : QuadsOf(mesh)) {
        EXPECT_EQ(q.v[0].color, engine::Color(1, 0, 0, 1));  // top
        EXPECT_EQ(q.v[4].color, engine::Color(0, 0, 1, 1));  // bottom
    }
}

TEST_F(TextLayoutTest, AnOutlineDrawsEightShiftedCopiesInItsColourBehindTheGlyphs) {
    engine::Text* label = MakeText("Hi", {300, 60}, normal, 32);
    // Half alpha on the text and full alpha on the outline make it visible below which of the two
    // alphas a copy carries: 1.0 * 0.5 = 0.5.
    label->SetColor({1, 1, 1, 0.5f});
    // Taken by value. Mesh() hands out a reference to the label's own vertices, which the outline
    // is about to change, and the plain mesh is needed for comparison.
    const std::vector<engine::UIVertex> plain = label->Mesh();
    ASSERT_EQ(plain.size(), 2u * 6u);
    auto* outline = label->GetGameObject().AddComponent<engine::Outline>();
    outline->effectColor = {0.1f, 0.2f, 0.3f, 1.0f};
    outline->effectDistance = {2, -3};
    const std::vector<engine::UIVertex>& mesh = label->Mesh();
    // Eight copies and the original: 9 * 12 = 108 vertices for "Hi".
    ASSERT_EQ(mesh.size(), 9u * plain.size());
    // The glyphs themselves come last, unchanged, so they are drawn on top.
    for (std::size_t i = 0; i < plain.size(); ++i) {
        // The originals start at vertex 8 * 12 = 96. Later triangles cover earlier ones, so their
        // place at the end decides what is on top.
        EXPECT_EQ(mesh[8 * plain.size() + i].position, plain[i].position);
        EXPECT_EQ(mesh[8 * plain.size() + i].color, plain[i].color);
    }
    // Each copy is the whole mesh moved by one of the eight offsets, in the outline's colour
    // with the glyph's alpha.
    std::set<std::pair<float, float>> offsets;
    // The offsets are gathered in a set, so the order of the copies is left open, while two copies
    // with the same offset would leave the set too small and fail the comparison.
    for (std::size_t copy = 0; copy < 8; ++copy) {
        // The first vertex gives the copy's offset, and every other vertex of that copy is then
        // held to it, which rules out a copy that is scaled or distorted.
        const glm::vec3 shift = mesh[copy * plain.size()].position - plain[0].position;
        offsets.insert({shift.x, shift.y});
        for (std::size_t i = 0; i < plain.size(); ++i) {
            const engine::UIVertex& v = mesh[copy * plain.size() + i];
            EXPECT_EQ(v.position - plain[i].position, shift);
            EXPECT_EQ(v.uv0, plain[i].uv0);
            EXPECT_EQ(v.color, engine::Color(0.1f, 0.2f, 0.3f, 0.5f));
        }
    }
    // Each combination of -2, 0 and 2 across with -3, 0 and 3 down, except (0, 0), which is the
    // place of the glyphs themselves.
    const std::set<std::pair<float, float>> expected{{-2, -3}, {0, -3}, {2, -3}, {-2, 0},
                                                     {2, 0},   {-2, 3}, {0, 3},  {2, 3}};
    EXPECT_EQ(offsets, expected);
}

// Pairs an anchor with its meaning on each axis, written out by hand, so the expected positions
// are not derived from the numeric value of the enum.
struct AlignCase {
    const char* name;
    TextAnchor anchor;
    int horizontal;  // 0 left, 1 centre, 2 right
    int vertical;    // 0 top, 1 middle, 2 bottom
};

class TextAlignmentTest : public TextLayoutTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignmentTest, LinesSitWhereTheAnchorSays) {
    const AlignCase& c = GetParam();
    // Two lines of different width. With equal widths, a block aligned as a whole could not be
    // told from lines aligned one by one.
    engine::Text* label = MakeText("Short\nA longer line", {300, 200}, normal, 24);
    label->SetAlignment(c.anchor);
    const engine::Rect r = label->Rect()->GetRect();
    const std::vector<engine::TextLineInfo> lines = label->Lines();
    ASSERT_EQ(lines.size(), 2u);
    for (const engine::TextLineInfo& line : lines) {
        const float expectedLeft = c.horizontal == 0   ? r.x
                                   : c.horizontal == 1 ? r.x + (r.width - (line.right - line.left)) * 0.5f
                                                       : r.x + r.width - (line.right - line.left);
        EXPECT_NEAR(line.left, expectedLeft, 1.0f);
    }
    // Confirms that the two lines really differ in width, without which the horizontal checks
    // would prove less.
    EXPECT_LT(lines[0].right - lines[0].left, lines[1].right - lines[1].left);
    const float blockTop = lines.front().top;
    const float blockBottom = lines.back().bottom;
    // Vertically the block of lines moves as one. For a box from -100 to 100 and a block 60 high,
    // its top is expected at 100, at 100 - 140 * 0.5 = 30, or at -100 + 60 = -40.
    const float expectedTop = c.vertical == 0   ? r.y + r.height
                              : c.vertical == 1 ? r.y + r.height - (r.height - (blockTop - blockBottom)) * 0.5f
                                                : r.y + (blockTop - blockBottom);
    EXPECT_NEAR(blockTop, expectedTop, 1.0f);
    EXPECT_GT(lines[0].baseline, lines[1].baseline);
}

// Six of the nine anchors, chosen so that each horizontal and each vertical position occurs twice.
// The lambda turns the name into the test's suffix, which GoogleTest requires to be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Anchors, TextAlignmentTest,
                         ::testing::Values(AlignCase{"UpperLeft", TextAnchor::UpperLeft, 0, 0},
                                           AlignCase{"UpperCenter", TextAnchor::UpperCenter, 1, 0},
                                           AlignCase{"MiddleRight", TextAnchor::MiddleRight, 2, 1},
                                           AlignCase{"MiddleCenter", TextAnchor::MiddleCenter, 1, 1},
                                           AlignCase{"LowerLeft", TextAnchor::LowerLeft, 0, 2},
                                           AlignCase{"LowerRight", TextAnchor::LowerRight, 2, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The lines member holds what LineTexts must return, so its entries have no trailing spaces. The
// widths in the cases are tuned to the measures of this font at size 20 and need adjusting if
// either changes.
struct WrapCase {
    const char* name;
    const char* text;
    glm::vec2 size;
    HorizontalWrapMode horizontal;
    VerticalWrapMode vertical;
    std::vector<std::string> lines;
};

class TextWrapTest : public TextLayoutTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(TextWrapTest, LinesBreakAndTruncateAsSet) {
    const WrapCase& c = GetParam();
    engine::Text* label = MakeText(c.text, c.size, normal, 20);
    label->SetHorizontalOverflow(c.horizontal);
    label->SetVerticalOverflow(c.vertical);
    // Compares the number of lines as well as their text, so a line that should have been
    // truncated also shows up here.
    EXPECT_EQ(LineTexts(*label), c.lines);
    const engine::Rect r = label->Rect()->GetRect();
    for (const engine::TextLineInfo& line : label->Lines()) {
        // Only a wrapping label promises to stay within the right edge; an overflowing one may run
        // past it, as the one-line case does in its 90-wide box.
        if (c.horizontal == HorizontalWrapMode::Wrap) {
            EXPECT_LE(line.right, r.x + r.width + 0.5f);
        }
        // Likewise, the lower edge binds only a truncating label. The half unit on both edges
        // absorbs rounding.
        if (c.vertical == VerticalWrapMode::Truncate) {
            EXPECT_GE(line.bottom, r.y - 0.5f);
        }
    }
}

// Noto Sans at 20 pixels: "one two" is about 70 wide, "three four" about 100.
INSTANTIATE_TEST_SUITE_P(Cases, TextWrapTest,
                         ::testing::Values(WrapCase{"WrapsAtSpaces",
                                                    "one two three four",
                                                    {90, 200},
                                                    HorizontalWrapMode::Wrap,
                                                    VerticalWrapMode::Overflow,
                                                    {"one two", "three", "four"}},
                                           WrapCase{"OverflowKeepsOneLine",
                                                    "one two three four",
                                                    {90, 200},
                                                    HorizontalWrapMode::Overflow,
                                                    VerticalWrapMode::Overflow,
                                                    {"one two three four"}},
                                           WrapCase{"LineFeedsBreakEvenWhenOverflowing",
                                                    "one\n\ntwo",
                                                    {90, 200},
                                                    HorizontalWrapMode::Overflow,
                                                    VerticalWrapMode::Overflow,
                                                    {"one", "", "two"}},
                                           WrapCase{"TruncateDropsLinesThatDoNotFit",
                                                    "one two three four",
                                                    {90, 60},
                                                    HorizontalWrapMode::Wrap,
                                                    VerticalWrapMode::Truncate,
                                                    {"one two", "three"}},
                                           WrapCase{"VerticalOverflowKeepsThemAll",
                                                    "one two three four",
                                                    {90, 30},
                                                    HorizontalWrapMode::Wrap,
                                                    VerticalWrapMode::Overflow,
                                                    {"one two", "three", "four"}},
                                           WrapCase{"AWordWiderThanTheLineIsCut",
                                                    "abcdefghijklmnop",
                                                    {60, 200},
                                                    HorizontalWrapMode::Wrap,
                                                    VerticalWrapMode::Overflow,
                                                    {"abcde", "fghijkl", "mnop"}},
                                           // "ab x-" fits, "ab x-y" does not: a hyphen
                                           // between letters may end a line, one before a
                                           // number stays with it.
                                           WrapCase{"AHyphenBetweenLettersMayEndALine",
                                                    "ab x-y",
                                                    {50, 200},
                                                    HorizontalWrapMode::Wrap,
                                                    VerticalWrapMode::Overflow,
                                                    {"ab x-", "y"}},
                                           WrapCase{"AHyphenBeforeANumberStaysWithIt",
                                                    "ab 3-5",
                                                    {52, 200},
                                                    HorizontalWrapMode::Wrap,
                                                    VerticalWrapMode::Overflow,
                                                    {"ab", "3-5"}},
                                           WrapCase{"IdeographsBreakBetweenCharacters",
                                                    "日本語の文章です。",
                                                    {70, 200},
                                                    HorizontalWrapMode::Wrap,
                                                    VerticalWrapMode::Overflow,
                                                    {"日本語", "の文章", "です。"}},
                                           // A katakana word is one word: cut only for want of
                                           // room, and never before the long vowel mark "ー".
                                           WrapCase{"AKatakanaWordIsCutNeverBeforeItsLongVowelMark",
                                                    "プライバシーポリシー",
                                                    {70, 200},
                                                    HorizontalWrapMode::Wrap,
                                                    VerticalWrapMode::Overflow,
                                                    {"プライ", "バシー", "ポリ", "シー"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextLayoutTest, ThaiWrapsAtWordBoundaries) {
    // ภาษา|ไทย|เป็น|ภาษา|ที่|สวย|งาม: the starts of the words, in characters.
    const std::string text = "ภาษาไทยเป็นภาษาที่สวยงาม";
    // Running totals of the word lengths 4, 3, 4, 4, 3, 3 and 3. Vowel signs and tone marks count
    // as characters of their own, which is why the short third word takes four.
    const std::vector<int> wordStarts{0, 4, 7, 11, 15, 18, 21};
    // Several widths push the break to different words, so a correct break at one width cannot
    // pass by luck. The check accepts any word start and does not fix which one is used.
    for (float width : {60.0f, 90.0f, 130.0f}) {
        engine::Text* label = MakeText(text, {width, 400}, normal, 24);
        label->SetVerticalOverflow(VerticalWrapMode::Overflow);
        const std::vector<engine::TextLineInfo> lines = label->Lines();
        // With a single line the boundary check would pass trivially, since 0 is a word start.
        ASSERT_GE(lines.size(), 2u) << width;
        for (const engine::TextLineInfo& line : lines) {
            EXPECT_NE(std::find(wordStarts.begin(), wordStarts.end(), line.firstChar), wordStarts.end())
                << "a line starts inside a word at " << line.firstChar << " (width " << width << ")";
            EXPECT_LE(line.right - line.left, width + 0.5f);
        }
        // The last word starts at 21 and has three characters, so the text ends at 24. With the
        // box set to overflow, nothing may be lost at the bottom.
        EXPECT_EQ(lines.back().endChar, 24);
    }
}

TEST_F(TextLayoutTest, ThaiClustersMeasureWhatTheyDrawSoCentredThaiSitsInTheMiddle) {
    // Marks above and below their consonant, stacked tone marks, sara am (shaped as two
    // glyphs) and leading vowels: a cluster's marks add no width of their own, so a centred
    // line's drawn ink sits in the middle of the box, at the game's canvas scales.
    const char* texts[] = {"นโยบายความเป็นส่วนตัว", "ข้อตกลงผู้ใช้", "น้ำ", "กำลังโหลด", "ปู่", "เป็นส่วนตัว"};
    for (const float scale : {0.5f, 1.0f}) {
        for (const char* text : texts) {
            SCOPED_TRACE(std::string(text) + " at scale " + std::to_string(scale));
            // The canvas is built by hand and gets its scale before the label exists, so the first
            // layout already uses that scale.
            engine::GameObject* canvasObject = engine::GameObject::Create("Canvas", nullptr, true);
            canvasObject->AddComponent<engine::Canvas>()->scaleFactor = scale;
            engine::GameObject* go = engine::GameObject::Create("Label", &canvasObject->GetTransform(), true);
            RectOf(*go).SetSizeDelta({600, 78});
            auto* label = go->AddComponent<engine::Text>();
            label->SetFont(normal);
            label->SetFontSize(34);
            label->SetAlignment(TextAnchor::MiddleCenter);
            label->SetText(text);
            Step();
            const std::vector<engine::TextLineInfo> lines = label->Lines();
            // The whole text has to fit on one line, because the sums below measure a single line
            // from its left end to its right end.
            ASSERT_EQ(lines.size(), 1u);
            const float width = lines[0].right - lines[0].left;
            // The characters' boxes tile the line: its width is theirs, counted once each.
            float covered = 0.0f, lastRight = lines[0].left;
            // Adds up the length covered by the boxes without counting an overlap twice. Boxes
            // 0..10, 0..10 and 10..18 add 10, 0 and 8, which makes 18. A gap between boxes leaves
            // the sum short of the line's width, so both gaps and extra width are caught.
            for (const engine::TextCharInfo& c : label->Characters()) {
                if (c.right > lastRight) covered += c.right - std::max(c.left, lastRight);
                lastRight = std::max(lastRight, c.right);
            }
            EXPECT_NEAR(covered, width, 0.01f);
            // The limits start inverted so that the first quad sets both of them.
            float inkLeft = 1e9f, inkRight = -1e9f;
            for (const Quad& q : QuadsOf(label->Mesh())) {
                inkLeft = std::min(inkLeft, q.Min().x);
                inkRight = std::max(inkRight, q.Max().x);
            }
            // Side bearings keep the ink a little inside the advances, never far.
            EXPECT_LE(width - (inkRight - inkLeft), 5.0f);
            // A negative difference means that the ink sticks out beyond the measured width, which
            // marks and overhanging strokes may do by up to 3 units.
            EXPECT_GE(width - (inkRight - inkLeft), -3.0f);
            // The box is centred on x = 0, so the middle of the ink should be there too. If a mark
            // added width of its own, the line would measure too wide and its ink would be pushed
            // off centre.
            EXPECT_NEAR((inkLeft + inkRight) / 2.0f, 0.0f, 1.5f) << "ink " << inkLeft << ".." << inkRight;
        }
    }
}

TEST_F(TextLayoutTest, BestFitTakesTheLargestSizeThatFits) {
    const std::string text = "The quick brown fox jumps over the lazy dog";
    engine::Text* label = MakeText(text, {200, 60}, normal, 14);
    label->SetResizeTextForBestFit(true);
    label->SetResizeTextMinSize(6);
    label->SetResizeTextMaxSize(60);
    // The size chosen by the fit, not the 14 that was set. Being strictly between the limits, it
    // comes from the search and not from clamping.
    const int size = label->FontSizeUsed();
    EXPECT_GT(size, 6);
    EXPECT_LT(size, 60);
    const std::vector<engine::TextLineInfo> lines = label->Lines();
    ASSERT_FALSE(lines.empty());
    // The text is plain ASCII, so its byte count equals its character count and can be compared
    // with endChar.
    EXPECT_EQ(lines.back().endChar, static_cast<int>(text.size())) << "nothing cut off";

    // One pixel more and it no longer fits.
    engine::Text* bigger = MakeText(text, {200, 60}, normal, size + 1);
    // The second label has no best fit and keeps its fixed size. Since it already needs more than
    // 60 in height, the size found above was the largest possible and not merely one that fits.
    EXPECT_GT(bigger->PreferredHeight(), 60.0f);

    // A roomy box takes the maximum; a tiny one the minimum.
    label->Rect()->SetSizeDelta({2000, 2000});
    // The same label is used again, so this also checks that a change of the box alone makes the
    // fit run anew.
    EXPECT_EQ(label->FontSizeUsed(), 60);
    label->Rect()->SetSizeDelta({20, 5});
    // Even the minimum cannot fit a box of 20 by 5. The search stops at the lower limit and does
    // not go below it.
    EXPECT_EQ(label->FontSizeUsed(), 6);
}

TEST_F(TextLayoutTest, BestFitShrinksAKatakanaWordBeforeBreakingIt) {
    // Two lines would take a larger size, but only by breaking inside the word.
    engine::Text* label = MakeText("プライバシーポリシー", {150, 60}, normal, 30);
    label->SetResizeTextForBestFit(true);
    label->SetResizeTextMinSize(8);
    label->SetResizeTextMaxSize(30);
    // One line shows that the fit gave up the larger size that a break inside the word would have
    // allowed.
    ASSERT_EQ(label->Lines().size(), 1u);
    EXPECT_GT(label->FontSizeUsed(), 8);
    // Smaller than the maximum, so the word did have to shrink; at 30 it would be too wide for the
    // box.
    EXPECT_LT(label->FontSizeUsed(), 30);
    // Kana and ideographs around it still break between characters.
    engine::Text* sentence = MakeText("プライバシーポリシーに同意します", {150, 60}, normal, 30);
    sentence->SetResizeTextForBestFit(true);
    sentence->SetResizeTextMinSize(8);
    sentence->SetResizeTextMaxSize(30);
    EXPECT_EQ(sentence->Lines().size(), 2u);
    // The katakana word fills characters 0 to 9, so index 10 is the first one behind it.
    EXPECT_EQ(sentence->Lines()[1].firstChar, 10) << "the second line starts after the word";
}

TEST_F(TextLayoutTest, ASoftHyphenIsInvisibleUnlessALineBreaksThereThenItShowsAHyphen) {
    const std::string word = "Datenschutzbestimmungen";
    const std::string soft = "Daten\u00ADschutz\u00ADbestimmungen";
    // Measures a text in a box far wider than it needs, to get the widths from which the boxes
    // below are built.
    const auto width = [&](const std::string& text) {
        return MakeText(text, {1000, 100}, normal, 20)->PreferredWidth();
    };

    // On one line the soft hyphens draw nothing and take no room.
    engine::Text* plain = MakeText(word, {1000, 100}, normal, 20);
    engine::Text* oneLine = MakeText(soft, {1000, 100}, normal, 20);
    ASSERT_EQ(oneLine->Lines().size(), 1u);
    const std::vector<Quad> plainQuads = QuadsOf(plain->Mesh());
    const std::vector<Quad> softQuads = QuadsOf(oneLine->Mesh());
    // The assertion comes first because the loop indexes both lists with the same counter.
    ASSERT_EQ(softQuads.size(), plainQuads.size());
    for (std::size_t i = 0; i < softQuads.size(); ++i) {
        EXPECT_EQ(softQuads[i].Min(), plainQuads[i].Min()) << i;
        EXPECT_EQ(softQuads[i].Max(), plainQuads[i].Max()) << i;
    }
    EXPECT_FLOAT_EQ(oneLine->PreferredWidth(), plain->PreferredWidth());

    // Where the word does not fit, the line breaks after the last soft hyphen that leaves
    // room for the hyphen, and shows it: the line is drawn as "Datenschutz-" would be.
    const float withHyphen = width("Datenschutz-");
    const float withoutHyphen = width("Datenschutz");
    // The hyphen has to be more than 2 wide so that a box one unit narrower than "Datenschutz-"
    // still has room for "Datenschutz". The narrower case below depends on it.
    ASSERT_GT(withHyphen, withoutHyphen + 2.0f);
    // Room for the wider of the two pieces and one unit more, so that the second line does not
    // break again and exactly two lines remain.
    engine::Text* broken = MakeText(soft, {std::max(withHyphen, width("bestimmungen")) + 1.0f, 100}, normal, 20);
    // The shown text keeps the soft hyphens as characters, including the one where the line
    // breaks. The visible hyphen appears only in the mesh and in the measured width.
    EXPECT_EQ(LineTexts(*broken), (std::vector<std::string>{"Daten\u00ADschutz\u00AD", "bestimmungen"}));
    const std::vector<engine::TextLineInfo> lines = broken->Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NEAR(lines[0].right - lines[0].left, withHyphen, 0.01f) << "the hyphen counts in the line's width";
    const std::vector<Quad> hyphenated = QuadsOf(MakeText("Datenschutz-", {1000, 100}, normal, 20)->Mesh());
    const std::vector<Quad> quads = QuadsOf(broken->Mesh());
    // The word alone has 23 quads, so 24 are expected: the soft hyphen at the break draws one, and
    // the other one draws nothing.
    ASSERT_EQ(quads.size(), plainQuads.size() + 1) << "one hyphen more";
    // "Datenschutz-" has 12 quads, so index 11 is the glyph right after the "z", where the hyphen
    // must come in the broken label before the quads of the second line.
    const Quad& hyphen = quads[hyphenated.size() - 1];
    const Quad& expected = hyphenated.back();
    EXPECT_NEAR(hyphen.Max().x - hyphen.Min().x, expected.Max().x - expected.Min().x, 0.01f);
    EXPECT_NEAR(hyphen.Max().y - hyphen.Min().y, expected.Max().y - expected.Min().y, 0.01f);
    // Measured from the first glyph of each label, because the two boxes have different widths and
    // absolute positions would not agree.
    EXPECT_NEAR(hyphen.Min().x - quads[0].Min().x, expected.Min().x - hyphenated.front().Min().x, 0.01f)
        << "the hyphen ends the first line";
    const std::vector<engine::TextCharInfo> chars = broken->Characters();
    // Counted in characters and not quads: "Daten" is 0 to 4, the first soft hyphen 5, "schutz" 6
    // to 11 and the second soft hyphen 12.
    EXPECT_EQ(chars[12].line, 0);
    EXPECT_NEAR(chars[12].right, lines[0].right, 0.01f) << "the soft hyphen's box is the hyphen's";

    // One pixel too narrow for "Datenschutz-" (though "Datenschutz" fits): the earlier soft
    // hyphen takes the break.
    engine::Text* narrower = MakeText(soft, {withHyphen - 1.0f, 100}, normal, 20);
    // Makes sure the case tests what it should: the letters alone would fit, and only the hyphen
    // that has to be shown does not.
    ASSERT_GT(withHyphen - 1.0f, withoutHyphen);
    const std::vector<std::string> narrowerLines = LineTexts(*narrower);
    ASSERT_FALSE(narrowerLines.empty());
    // Only the first line is fixed here. How the rest breaks in this width is left open, apart
    // from the limit on each line's width checked next.
    EXPECT_EQ(narrowerLines[0], "Daten\u00AD");
    for (const engine::TextLineInfo& line : narrower->Lines()) EXPECT_LE(line.right - line.left, withHyphen - 0.5f);

    // No line starts with a soft hyphen, even beside Thai or ideographs, where lines break
    // between characters.
    for (const std::string text : {"ภาษาไทย\u00ADภาษาไทย\u00ADภาษาไทย", "日本語\u00AD日本語\u00AD日本語"}) {
        // The box is narrow enough to force several breaks, and vertical overflow keeps all lines
        // so that each start can be looked at.
        engine::Text* label = MakeText(text, {60, 400}, normal, 20);
        label->SetVerticalOverflow(VerticalWrapMode::Overflow);
        const std::u32string shown = engine::text::DecodeUtf8(label->DisplayText());
        ASSERT_GE(label->Lines().size(), 2u) << text;
        for (const engine::TextLineInfo& line : label->Lines())
            EXPECT_NE(shown[static_cast<std::size_t>(line.firstChar)], U'\u00AD') << text;
    }
}

TEST_F(TextLayoutTest, BestFitTakesASecondLineAtASoftHyphenBeforeShrinkingALongWord) {
    // A label of the settings popup: one line of the whole word takes a far smaller size.
    const auto fitted = [&](const std::string& text) {
        // Builds both labels with the same box, font and size limits, so that the soft hyphens are
        // the only difference between them.
        engine::Text* label = MakeText(text, {266, 78}, black, 34);
        label->SetAlignment(TextAnchor::MiddleCenter);
        label->SetResizeTextForBestFit(true);
        label->SetResizeTextMinSize(17);
        label->SetResizeTextMaxSize(34);
        return label;
    };
    engine::Text* whole = fitted("Datenschutzbestimmungen");
    engine::Text* soft = fitted("Daten\u00ADschutz\u00ADbestimmungen");
    EXPECT_EQ(whole->Lines().size(), 1u);
    ASSERT_EQ(soft->Lines().size(), 2u);
    // Guards the gain itself: a second line is only worth taking if the letters become clearly
    // larger, here by at least 6 sizes.
    EXPECT_GE(soft->FontSizeUsed(), whole->FontSizeUsed() + 6);
    for (const engine::TextLineInfo& line : soft->Lines()) {
        EXPECT_LE(line.right - line.left, 266.0f);
        // The box is centred on x = 0. The first line ends in a shown hyphen that must count in
        // its width, or the line would sit too far to the right.
        EXPECT_NEAR((line.left + line.right) / 2.0f, 0.0f, 1.0f) << "each line centred";
    }
}

TEST_F(TextLayoutTest, PreferredSizesMeasureTheText) {
    engine::Text* label = MakeText("one two three four", {90, 40}, normal, 20);
    // Measured while the label still wraps at 90. The result exceeds the box, so the preferred
    // width ignores wrapping and means the text on one line.
    const float oneLine = label->PreferredWidth();
    EXPECT_GT(oneLine, 90.0f);
    label->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    const std::vector<engine::TextLineInfo> lines = label->Lines();
    ASSERT_EQ(lines.size(), 1u);
    // With wrapping off, the laid-out line must have the very width that was predicted, so the
    // measuring and the layout agree.
    EXPECT_FLOAT_EQ(oneLine, lines[0].right - lines[0].left);

    // Back to wrapping, since the preferred height depends on it: in a width of 90 the text takes
    // the lines "one two", "three" and "four", as in the wrap cases.
    label->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    engine::Text* single = MakeText("one", {90, 20}, normal, 20);
    // The allowance of 3 leaves about one unit a line for rounding and for the space between
    // lines.
    EXPECT_NEAR(label->PreferredHeight(), 3 * single->PreferredHeight(), 3.0f) << "three lines of one height";
}

TEST_F(TextLayoutTest, RichTextTagsStyleAndVanish) {
    engine::Text* label = MakeText("<color=#ff0000>red</color> <b>bold</b> <size=48>big</size> <color=lime>x</color>",
                                   {600, 100}, normal, 24);
    label->color = engine::Color(0.5f, 0.5f, 0.5f, 0.5f);
    EXPECT_EQ(label->DisplayText(), "red bold big x");
    const std::vector<Quad> quads = QuadsOf(label->Mesh());
    // Letters without the three spaces: 3 + 4 + 3 + 1 = 11. So the first "b" of "bold" is quad 3,
    // the "b" of "big" is quad 7 and the "x" is quad 10.
    ASSERT_EQ(quads.size(), 11u);
    // The tag replaces red, green and blue only. The alpha of 0.5 still comes from the label, so a
    // faded label fades its coloured words too.
    EXPECT_EQ(quads[0].v[0].color, engine::Color(1, 0, 0, 0.5f)) << "tag colour, the text's alpha";
    EXPECT_EQ(quads[3].v[0].color, label->color);
    EXPECT_EQ(quads[10].v[0].color, engine::Color(0, 1, 0, 0.5f));
    // "big" at 48 pixels stands taller than "bold" at 24.
    const float boldHeight = quads[3].Max().y - quads[3].Min().y;  // "b"
    const float bigHeight = quads[7].Max().y - quads[7].Min().y;   // "b" of big
    // Twice the size should give about twice the height; 1.7 leaves room for rounding to whole
    // pixels and for the bold face of the smaller letter.
    EXPECT_GT(bigHeight, boldHeight * 1.7f);

    // The bold "b" is wider than a normal one.
    engine::Text* plain = MakeText("b", {600, 100}, normal, 24);
    const Quad plainB = QuadsOf(plain->Mesh())[0];
    EXPECT_GT(quads[3].Max().x - quads[3].Min().x, plainB.Max().x - plainB.Min().x);
}

TEST_F(TextLayoutTest, MalformedTagsStayAsTextAndRichTextCanBeOff) {
    engine::Text* label = MakeText("<colour=red>a</b> <color=#zzzzzz>b <size=-3>c", {600, 100}, normal, 24);
    // Four ways to be wrong: an unknown tag name, a closing tag that was never opened, a colour
    // that is not hexadecimal and a negative size. Each stays in the text character by character.
    EXPECT_EQ(label->DisplayText(), "<colour=red>a</b> <color=#zzzzzz>b <size=-3>c");
    label->SetText("<b>x</b>");
    label->SetSupportRichText(false);
    EXPECT_EQ(label->DisplayText(), "<b>x</b>");
    // With rich text off, the brackets, the slash and the letters all draw: 8 characters and none
    // of them a space.
    EXPECT_EQ(label->Mesh().size(), 8u * 6u);
}

TEST_F(TextLayoutTest, UnchangedTextsAreNotLaidOutAgain) {
    engine::Text* label = MakeText("Cached label", {300, 60}, normal, 22);
    label->Mesh();
    // The revision number stands for the built mesh, so an equal number later means that no
    // rebuild took place.
    const std::uint64_t revision = label->MeshRevision();
    label->SetText("Cached label");
    // Mesh() would carry out any pending rebuild, so the revision is compared only after this
    // call.
    label->Mesh();
    EXPECT_EQ(label->MeshRevision(), revision) << "setting the same text changes nothing";

    // The counters belong to the class and cover all labels, so the work done so far must be
    // cleared before the second label is measured.
    engine::Text::ResetCacheStats();
    engine::Text* twin = MakeText("Cached label", {300, 60}, normal, 22);
    twin->Mesh();
    const engine::TextCacheStats stats = engine::Text::CacheStats();
    // The twin is a different object with the same text, box, font and size. It finds the stored
    // layout, so the cache is shared between labels and not kept in each one.
    EXPECT_EQ(stats.layoutMisses, 0u);
    EXPECT_GE(stats.layoutHits, 1u);
    EXPECT_EQ(stats.shapeMisses, 0u);

    label->SetText("Changed label");
    label->Mesh();
    EXPECT_NE(label->MeshRevision(), revision);
    // Counted since the reset above: the twin added no miss, so the one miss belongs to the
    // changed text.
    EXPECT_EQ(engine::Text::CacheStats().layoutMisses, 1u);
}

// The largest alpha of the atlas texels a quad's uvs cover.
float InkUnder(const Quad& q, const engine::Texture& atlas) {
    // Corner 0 is the top left, corner 1 the top right and corner 4 the bottom left, which
    // together give the patch of the atlas.
    const int x0 = static_cast<int>(q.v[0].uv0.x * static_cast<float>(atlas.Width()));
    const int x1 = static_cast<int>(q.v[1].uv0.x * static_cast<float>(atlas.Width()));
    // Turns v upside down as in the first test, because rows are read from the top.
    const int y0 = static_cast<int>((1.0f - q.v[0].uv0.y) * static_cast<float>(atlas.Height()));
    const int y1 = static_cast<int>((1.0f - q.v[4].uv0.y) * static_cast<float>(atlas.Height()));
    // Stays 0 if the patch has no texels, so an empty quad fails the callers' checks.
    float ink = 0.0f;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) ink = std::max(ink, atlas.GetPixel(x, y).a);
    return ink;
}

TEST_F(TextLayoutTest, GlyphsAreRasterizedAtTheCanvasScale) {
    engine::GameObject* canvasObject = engine::GameObject::Create("Canvas", nullptr, true);
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    // At this scale, size 64 in the canvas covers only 32 pixels on the screen.
    canvas->scaleFactor = 0.5f;
    engine::GameObject* go = engine::GameObject::Create("Label", &canvasObject->GetTransform(), true);
    RectOf(*go).SetSizeDelta({400, 100});
    auto* label = go->AddComponent<engine::Text>();
    label->SetFont(normal);
    label->SetFontSize(64);
    label->SetText("H");
    Step();
    // Gives the width of the glyph in atlas texels and in canvas units. The atlas size is read
    // anew at each call, since it may have changed between the two measurements.
    auto texelsOf = [&] {
        const Quad q = QuadsOf(label->Mesh())[0];
        return std::pair{(q.v[1].uv0.x - q.v[0].uv0.x) * static_cast<float>(normal->Atlas()->Width()),
                         q.Max().x - q.Min().x};
    };
    const auto [halfTexels, halfWidth] = texelsOf();
    const std::uint64_t revision = label->MeshRevision();

    canvas->scaleFactor = 1.0f;
    // Runs a frame between changing the scale and measuring again, as was done before the first
    // measurement.
    Step();
    const auto [fullTexels, fullWidth] = texelsOf();
    EXPECT_NE(label->MeshRevision(), revision) << "a new scale rebuilds the glyphs";
    // For a letter 40 units wide this means 20 texels at scale 0.5 and 40 at scale 1. Drawing from
    // 40 texels at half scale would shrink the glyph on screen and blur it.
    EXPECT_NEAR(halfTexels * 2.0f, fullTexels, 2.0f) << "half the screen pixels, half the texels";
    EXPECT_NEAR(halfWidth, fullWidth, 2.0f) << "the same size in the canvas";
    EXPECT_NEAR(halfTexels, halfWidth * 0.5f, 0.01f) << "one texel per screen pixel";
}

TEST_F(TextLayoutTest, TextsFollowTheAtlasWhenItGrows) {
    // Its mesh is built while the atlas is still small, so its uvs are fractions of the old size.
    engine::Text* early = MakeText("Early", {400, 100}, normal, 40);
    early->Mesh();
    // The epoch and the width are noted now to prove later that the atlas really was replaced and
    // enlarged.
    const std::uint64_t epoch = normal->AtlasEpoch();
    const int width = normal->Atlas()->Width();

    // Enough large ideographs to fill the first atlas.
    std::u32string many;
    // 300 different characters, since a repeated one could share its place in the atlas. At size
    // 90 they need up to about 300 * 90 * 90 = 2,430,000 texels.
    for (char32_t c = 0x4E00; c < 0x4E00 + 300; ++c) many.push_back(c);
    engine::Text* big = MakeText(engine::text::EncodeUtf8(many), {3000, 3000}, normal, 90);
    // Building the mesh is what puts the glyphs into the atlas, so this call makes it grow.
    big->Mesh();
    ASSERT_NE(normal->AtlasEpoch(), epoch);
    ASSERT_GT(normal->Atlas()->Width(), width);

    Step();  // texts notice the new atlas in LateUpdate
    const auto atlas = normal->Atlas();
    // A uv is a fraction of the atlas size. A glyph at texel 100 has u = 0.195 in an atlas 512
    // wide but 0.098 in one 1024 wide, so a mesh that kept its old uvs would show the wrong place.
    for (const Quad& q : QuadsOf(early->Mesh())) EXPECT_GT(InkUnder(q, *atlas), 0.9f);
    // The last ideograph was placed after the others, which checks the end of the large mesh as
    // well.
    EXPECT_GT(InkUnder(QuadsOf(big->Mesh()).back(), *atlas), 0.9f);
}

TEST_F(TextLayoutTest, ATextWithoutAFontUsesTheSystemDefault) {
    engine::Text* label = MakeText("Plain", {300, 60}, nullptr, 24);
    // A null font still gives a full mesh, one quad for each of the five letters.
    EXPECT_EQ(label->Mesh().size(), 5u * 6u);
    EXPECT_EQ(label->MainTexture(), engine::Font::Default()->Atlas());
}

TEST_F(TextLayoutTest, TemplatesSetEveryField) {
    // The styles and modes are stored as plain numbers, so the order of the enum values is part of
    // the template format: renumbering an enum would change what existing templates mean.
    const auto tree = nlohmann::json::parse(R"({"name": "Label", "rect": {"sizeDelta": [300, 80]},
        "components": [{"type": "Text", "text": "Hello", "font": "Font/Arial Black", "fontSize": 30,
                        "fontStyle": 1, "alignment": 4, "horizontalOverflow": 1, "verticalOverflow": 1,
                        "lineSpacing": 1.5, "supportRichText": false, "resizeTextForBestFit": true,
                        "resizeTextMinSize": 12, "resizeTextMaxSize": 50, "color": [1, 0, 0, 1]}]})");
    // The tree is turned into live objects without a parent, and the label is then fetched by its
    // type.
    engine::GameObject* go = engine::BuildObject(tree, nullptr, "test");
    auto* label = go->GetComponent<engine::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), "Hello");
    // Compares the font objects themselves: the name in the template must lead to the very font
    // that the fixture holds, not to a second copy of it.
    EXPECT_EQ(label->GetFont(), black);
    EXPECT_EQ(label->FontSize(), 30);
    // Together with the next three checks this pins the numbers in the template: 1 is Bold, 4 is
    // MiddleCenter, and 1 is Overflow on both axes.
    EXPECT_EQ(label->GetFontStyle(), engine::FontStyle::Bold);
    EXPECT_EQ(label->Alignment(), TextAnchor::MiddleCenter);
    EXPECT_EQ(label->HorizontalOverflow(), HorizontalWrapMode::Overflow);
    EXPECT_EQ(label->VerticalOverflow(), VerticalWrapMode::Overflow);
    EXPECT_FLOAT_EQ(label->LineSpacing(), 1.5f);
    EXPECT_FALSE(label->SupportRichText());
    EXPECT_TRUE(label->ResizeTextForBestFit());
    EXPECT_EQ(label->ResizeTextMinSize(), 12);
    EXPECT_EQ(label->ResizeTextMaxSize(), 50);
    // The fields are not just stored: the label built from the template also lays out and draws
    // its five letters in the given colour.
    EXPECT_EQ(label->Mesh().size(), 5u * 6u);
    EXPECT_EQ(label->Mesh()[0].color, engine::Color(1, 0, 0, 1));
    // The way back: a font is written by its name, the same string that the template was read
    // from, so a saved object can be loaded again.
    EXPECT_EQ(engine::SerializeObject(*go)["components"][0]["font"], "Font/Arial Black");
}

}  // namespace
