#pragma once
// Text: a graphic that draws a UTF-8 string with a Font. Any script the font's faces cover
// is shaped (joined Arabic, Devanagari vowel signs, Thai marks), laid right to left where
// the text says so (digits inside right-to-left text keep their order), and wrapped at word
// boundaries (Thai by dictionary, ideographs between characters) and at soft hyphens
// (U+00AD), which show as a hyphen where a line breaks at one and are invisible elsewhere.
//
// Mesh: 6 vertices per visible glyph, top-left, top-right, bottom-right, bottom-right,
// bottom-left, top-left (Graphic's quad order), the glyphs in the logical (reading) order of
// their characters; whitespace makes no quad. uv0 points into the font's atlas
// (Font::Atlas(), the texture MainTexture() returns) with (0, 0) at the atlas's bottom-left,
// as for every texture of the toolkit. Glyphs are rasterized at the size they take on the
// screen (fontSize times the canvas's scale factor), so text stays sharp at any window size.
//
// Rich text (supportRichText): <color=#rrggbb>, <color=#rrggbbaa>, <color=name>, <b>, <i>,
// <size=N> and their closing tags are removed from the shown text and style what they
// enclose. A tag colour replaces the text colour; its alpha is multiplied by the text's.
//
// Serialized fields: text, font (resource path), fontSize, fontStyle (0 normal, 1 bold,
// 2 italic, 3 bold and italic), alignment (TextAnchor as a number, 0 upper left ... 8 lower
// right), horizontalOverflow (0 wrap, 1 overflow), verticalOverflow (0 truncate,
// 1 overflow), lineSpacing, supportRichText, resizeTextForBestFit, resizeTextMinSize,
// resizeTextMaxSize, plus Graphic's color, raycastTarget and material.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Font.h"
#include "engine/Graphic.h"

namespace engine {

namespace text {
struct LayoutResult;
struct LayoutSettings;
}  // namespace text

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

// A line of the laid-out text, in the rectangle's local space (y up).
struct TextLineInfo {
    int firstChar = 0;  // shown characters (code points of the text without markup)
    int endChar = 0;
    float top = 0, bottom = 0, baseline = 0;
    float left = 0, right = 0;  // drawn extent; trailing spaces excluded
};

// Where a shown character was placed; line -1 when truncation cut it off.
struct TextCharInfo {
    int line = -1;
    float left = 0, right = 0;  // local x; the character's advance (its cluster's, if shared)
};

// How often shaping and layout found their work done already (for benchmarks).
struct TextCacheStats {
    std::uint64_t shapeHits = 0, shapeMisses = 0;
    std::uint64_t layoutHits = 0, layoutMisses = 0;
};

class Text : public Graphic {
public:
    Text();
    ~Text() override;

    const std::string& GetText() const { return m_text; }
    void SetText(std::string text);
    // The font; nullptr draws with Font::Default().
    const std::shared_ptr<Font>& GetFont() const { return m_font; }
    void SetFont(std::shared_ptr<Font> font);
    int FontSize() const { return m_fontSize; }
    void SetFontSize(int size);
    FontStyle GetFontStyle() const { return m_fontStyle; }
    void SetFontStyle(FontStyle style);
    TextAnchor Alignment() const { return m_alignment; }
    void SetAlignment(TextAnchor alignment);
    HorizontalWrapMode HorizontalOverflow() const { return m_horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode VerticalOverflow() const { return m_verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    float LineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float spacing);
    bool SupportRichText() const { return m_supportRichText; }
    void SetSupportRichText(bool on);
    // Best fit: the largest size from min to max at which the text fits the rectangle
    // (no word broken, no line cut off); fontSize is then ignored except as the reference
    // that <size=N> tags scale against.
    bool ResizeTextForBestFit() const { return m_bestFit; }
    void SetResizeTextForBestFit(bool on);
    int ResizeTextMinSize() const { return m_bestFitMin; }
    int ResizeTextMaxSize() const { return m_bestFitMax; }
    void SetResizeTextMinSize(int size);
    void SetResizeTextMaxSize(int size);

    // The width of the text on one line per paragraph, and its height wrapped to the
    // rectangle's width, at fontSize.
    float PreferredWidth();
    float PreferredHeight();

    // The layout for the current settings and rectangle (computed if needed):
    // the size used (fontSize, or the one best fit chose),
    int FontSizeUsed();
    // the shown text (the text without markup), its lines and where each character went.
    std::string DisplayText();
    std::vector<TextLineInfo> Lines();
    std::vector<TextCharInfo> Characters();

    std::shared_ptr<Texture> MainTexture() const override;
    void LateUpdate() override;
    void Fields(FieldVisitor& v) override;

    static TextCacheStats CacheStats();
    static void ResetCacheStats();

protected:
    void PopulateMesh(std::vector<UIVertex>& out) override;
    // Rich-text labels also read "#u" and "#h" markers.
    virtual bool ReadsMarkers() const { return false; }
    // Called by PopulateMesh after the glyph quads, with the layout they came from and the
    // local position of the rectangle's top-left corner.
    virtual void AppendDecorations(const text::LayoutResult& /*layout*/, glm::vec2 /*topLeft*/,
                                   std::vector<UIVertex>& /*out*/) {}
    const Font& EffectiveFont() const;
    // The layout for the current settings and rectangle, from the cache when it is there.
    std::shared_ptr<const text::LayoutResult> CurrentLayout();
    // The colour of a shown character: its tag colour, or the text colour.
    Color CharColor(const text::LayoutResult& layout, int charIndex) const;
    // Adds a quad that samples the atlas's white texel (underlines and similar marks).
    void AddSolidQuad(std::vector<UIVertex>& out, glm::vec2 min, glm::vec2 max, const Color& c) const;
    glm::vec2 TopLeft() const;
    // Screen pixels per unit: the scale factor of the canvas the text is drawn in.
    float PixelScale() const;

private:
    void Changed();
    void FillSettings(text::LayoutSettings& s, float width, float height) const;

    std::string m_text;
    std::shared_ptr<Font> m_font;
    int m_fontSize = 14;
    FontStyle m_fontStyle = FontStyle::Normal;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode m_horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_verticalOverflow = VerticalWrapMode::Truncate;
    float m_lineSpacing = 1.0f;
    bool m_supportRichText = true;
    bool m_bestFit = false;
    int m_bestFitMin = 10;
    int m_bestFitMax = 40;

    std::uint64_t m_builtEpoch = 0;  // the font atlas epoch the mesh's uvs were made for
    float m_builtScale = 1.0f;       // the pixel scale its glyphs were rasterized at
};

}  // namespace engine
