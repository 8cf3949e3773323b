/*
 * Turns a string and its style settings into textured quads, and answers questions about size,
 * lines and characters from the same layout. Setters store a value and mark the vertices dirty.
 * Mesh building and the queries gather the settings afresh and ask the layout code, whose shared
 * cache makes repeated questions cheap. Layouts measure downward from the rectangle's top left
 * corner, so results are flipped into the canvas's upward y. Each built mesh remembers the atlas
 * epoch and pixel scale it used, and the late update marks it dirty once either differs.
 */
#include "engine/Text.h"

#include <cmath>

#include "engine/Canvas.h"
#include "engine/Fields.h"
#include "engine/Texture.h"
#include "text/FontData.h"
#include "text/TextLayout.h"
#include "text/Utf8.h"

namespace engine {

Text::Text() = default;
Text::~Text() = default;

// No layout is stored here, so only the mesh needs marking: the next CurrentLayout looks one up by
// the new settings.
void Text::Changed() { SetVerticesDirty(); }

void Text::SetText(std::string text) {
    if (text == m_text) return;
    m_text = std::move(text);
    Changed();
}

// Compares pointers, not contents. Null is allowed and selects the default font.
void Text::SetFont(std::shared_ptr<Font> font) {
    if (font == m_font) return;
    m_font = std::move(font);
    Changed();
}

void Text::SetFontSize(int size) {
    if (size == m_fontSize) return;
    m_fontSize = size;
    Changed();
}

void Text::SetFontStyle(FontStyle style) {
    m_fontStyle = style;
    Changed();
}

void Text::SetAlignment(TextAnchor alignment) {
    m_alignment = alignment;
    Changed();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    m_horizontalOverflow = mode;
    Changed();
}

void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    m_verticalOverflow = mode;
    Changed();
}

void Text::SetLineSpacing(float spacing) {
    m_lineSpacing = spacing;
    Changed();
}

void Text::SetSupportRichText(bool on) {
    m_supportRichText = on;
    Changed();
}

void Text::SetResizeTextForBestFit(bool on) {
    m_bestFit = on;
    Changed();
}

// Neither bound is checked here. Layout takes the smaller of the two as its low end and at least
// 1, so a minimum of 40 with a maximum of 20 gives size 20.
void Text::SetResizeTextMinSize(int size) {
    m_bestFitMin = size;
    Changed();
}

void Text::SetResizeTextMaxSize(int size) {
    m_bestFitMax = size;
    Changed();
}

const Font& Text::EffectiveFont() const { return m_font ? *m_font : *Font::Default(); }

std::shared_ptr<Texture> Text::MainTexture() const { return EffectiveFont().Atlas(); }

void Text::FillSettings(text::LayoutSettings& s, float width, float height) const {
    s.text = m_text;
    const bool tags = m_supportRichText;
    s.markup = ReadsMarkers() ? (tags ? text::MarkupMode::TagsAndMarkers : text::MarkupMode::None)
                              : (tags ? text::MarkupMode::Tags : text::MarkupMode::None);
    s.fontSize = m_fontSize;
    s.bold = m_fontStyle == FontStyle::Bold || m_fontStyle == FontStyle::BoldAndItalic;
    s.italic = m_fontStyle == FontStyle::Italic || m_fontStyle == FontStyle::BoldAndItalic;
    s.width = width;
    s.height = height;
    // Relies on the enumerators running row by row, three to a row: 5 gives horizontal 2 (right)
    // and vertical 1 (middle). Reordering them would misplace text.
    const int anchor = static_cast<int>(m_alignment);
    s.horizontalAlign = anchor % 3;
    s.verticalAlign = anchor / 3;
    s.wrap = m_horizontalOverflow == HorizontalWrapMode::Wrap;
    s.truncate = m_verticalOverflow == VerticalWrapMode::Truncate;
    s.lineSpacing = m_lineSpacing;
    s.bestFit = m_bestFit;
    s.minSize = m_bestFitMin;
    s.maxSize = m_bestFitMax;
    s.pixelScale = PixelScale();
}

float Text::PixelScale() const {
    // A world-space canvas has no fixed relation to screen pixels: its glyphs keep their size.
    const Canvas* canvas = Canvas::RootCanvasOf(GetGameObject());
    if (!canvas || canvas->renderMode == CanvasRenderMode::WorldSpace || canvas->scaleFactor <= 0.0f) return 1.0f;
    return canvas->scaleFactor;
}

// The shared pointer keeps the result alive even if the cache drops it. Without a Rect the size is
// zero, which also turns wrapping off, as lines wrap only at a width above zero.
std::shared_ptr<const text::LayoutResult> Text::CurrentLayout() {
    const engine::Rect r = Rect() ? Rect()->GetRect() : engine::Rect{};
    text::LayoutSettings s;
    FillSettings(s, r.width, r.height);
    return text::Layout(EffectiveFont().Data(), s);
}

// Layout y grows downward, so callers subtract it from this point: with y -50 and height 100 the
// top is 50, and a line top of 20 lands at 30.
glm::vec2 Text::TopLeft() const {
    const engine::Rect r = Rect() ? Rect()->GetRect() : engine::Rect{};
    return {r.x, r.y + r.height};
}

// Measures at the set font size, breaking only between paragraphs. Truncation must be off, because
// the zero height passed here would drop the lines.
float Text::PreferredWidth() {
    text::LayoutSettings s;
    FillSettings(s, 0.0f, 0.0f);
    s.wrap = false;
    s.truncate = false;
    s.bestFit = false;
    return text::Layout(EffectiveFont().Data(), s)->width;
}

// Keeps the real width, since wrapping decides the number of lines. The height is left at zero and
// the vertical alignment fixed, so neither splits the cache entries for one answer.
float Text::PreferredHeight() {
    const engine::Rect r = Rect() ? Rect()->GetRect() : engine::Rect{};
    text::LayoutSettings s;
    FillSettings(s, r.width, 0.0f);
    s.truncate = false;
    s.bestFit = false;
    s.verticalAlign = 0;
    return text::Layout(EffectiveFont().Data(), s)->height;
}

int Text::FontSizeUsed() { return CurrentLayout()->fontSize; }

// The characters left after markup is parsed, including those on lines that truncation hides.
std::string Text::DisplayText() { return text::EncodeUtf8(CurrentLayout()->styled.chars); }

std::vector<TextLineInfo> Text::Lines() {
    const auto layout = CurrentLayout();
    const glm::vec2 origin = TopLeft();
    std::vector<TextLineInfo> out;
    for (const text::LineBox& line : layout->lines) {
        TextLineInfo info;
        info.firstChar = line.begin;
        info.endChar = line.end;
        info.top = origin.y - line.top;
        info.bottom = origin.y - line.bottom;
        info.baseline = origin.y - line.baseline;
        info.left = origin.x + line.left;
        info.right = origin.x + line.right;
        out.push_back(info);
    }
    return out;
}

// One entry for each character of the parsed text. Those on truncated lines were never placed and
// keep a negative line.
std::vector<TextCharInfo> Text::Characters() {
    const auto layout = CurrentLayout();
    const glm::vec2 origin = TopLeft();
    std::vector<TextCharInfo> out;
    out.reserve(layout->chars.size());
    for (const text::CharBox& box : layout->chars) out.push_back({box.line, origin.x + box.left, origin.x + box.right});
    return out;
}

// A tag's colour replaces the text's red, green and blue, but the alphas multiply, so fading the
// text fades tagged parts too: 0.5 and 0.5 give 0.25.
Color Text::CharColor(const text::LayoutResult& layout, int charIndex) const {
    const text::CharStyle& style = layout.styled.styles[static_cast<std::size_t>(charIndex)];
    if (!style.hasColor) return color;
    return {style.color.r, style.color.g, style.color.b, style.color.a * color.a};
}

void Text::AddSolidQuad(std::vector<UIVertex>& out, glm::vec2 min, glm::vec2 max, const Color& c) const {
    const Font& font = EffectiveFont();
    const glm::ivec2 size = font.Data().AtlasSize();
    const glm::ivec2 texel = font.Data().WhiteTexel();
    // Both corners get the centre of one white texel, so filtering does not blend in its
    // neighbours and the quad shows the plain colour.
    const glm::vec2 uv{(static_cast<float>(texel.x) + 0.5f) / static_cast<float>(size.x),
                       1.0f - (static_cast<float>(texel.y) + 0.5f) / static_cast<float>(size.y)};
    AddQuad(out, min, max, uv, uv, c);
}

void Text::PopulateMesh(std::vector<UIVertex>& out) {
    const auto layout = CurrentLayout();
    text::FontData& data = EffectiveFont().Data();
    data.Atlas();
    // Read after the layout, which may rasterize glyphs and so change the atlas. Taken earlier,
    // the epoch could already be out of date and LateUpdate would ask for another rebuild.
    m_builtEpoch = data.Epoch();
    m_builtScale = PixelScale();
    const glm::vec2 origin = TopLeft();
    const glm::vec2 atlas = glm::vec2(data.AtlasSize());
    out.reserve(out.size() + layout->glyphs.size() * 6);
    for (const text::PlacedGlyph& g : layout->glyphs) {
        const glm::vec2 min{origin.x + g.left, origin.y - g.bottom};
        const glm::vec2 max{origin.x + g.right, origin.y - g.top};
        // Atlas rows count downward and v upward, so the glyph's bottom row gives the smaller v:
        // in an atlas 256 high, row 64 with height 32 spans v 0.625 to 0.75.
        const glm::vec2 uvMin{static_cast<float>(g.atlasX) / atlas.x,
                              1.0f - static_cast<float>(g.atlasY + g.atlasHeight) / atlas.y};
        const glm::vec2 uvMax{static_cast<float>(g.atlasX + g.atlasWidth) / atlas.x,
                              1.0f - static_cast<float>(g.atlasY) / atlas.y};
        const std::size_t first = out.size();
        AddQuad(out, min, max, uvMin, uvMax, CharColor(*layout, g.charIndex));
        // Only the vertices added since `first` are sheared: one 10 above the baseline moves right
        // by 2.1, one below it moves left.
        if (g.italic) {
            // Slanted about the baseline, about 12 degrees.
            const float baseline = origin.y - g.baseline;
            for (std::size_t k = first; k < out.size(); ++k)
                out[k].position.x += (out[k].position.y - baseline) * 0.21f;
        }
    }
    AppendDecorations(*layout, origin, out);
}

void Text::LateUpdate() {
    if (m_builtEpoch == 0) return;
    // Uvs made before the atlas grew or was rebuilt point at the wrong texels, and glyphs
    // rasterized for another canvas scale no longer match the screen's pixels.
    if (m_builtEpoch != EffectiveFont().AtlasEpoch() || m_builtScale != PixelScale()) SetVerticesDirty();
}

void Text::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("text", m_text);
    v("font", m_font);
    v("fontSize", m_fontSize);
    v("fontStyle", m_fontStyle);
    v("alignment", m_alignment);
    v("horizontalOverflow", m_horizontalOverflow);
    v("verticalOverflow", m_verticalOverflow);
    v("lineSpacing", m_lineSpacing);
    v("supportRichText", m_supportRichText);
    v("resizeTextForBestFit", m_bestFit);
    v("resizeTextMinSize", m_bestFitMin);
    v("resizeTextMaxSize", m_bestFitMax);
    // The visitor writes the members directly, past the setters, so the mesh has to be marked
    // here.
    if (v.IsReading()) Changed();
}

// The counters are shared by all texts. Shape hits count whole runs, not the pieces they are
// looked up in.
TextCacheStats Text::CacheStats() {
    TextCacheStats stats;
    stats.shapeHits = text::ShapeCacheCounters().hits;
    stats.shapeMisses = text::ShapeCacheCounters().misses;
    stats.layoutHits = text::LayoutCacheCounters().hits;
    stats.layoutMisses = text::LayoutCacheCounters().misses;
    return stats;
}

// Zeroes the counts only; cached runs and layouts stay, so the next lookups can still hit.
void Text::ResetCacheStats() {
    text::ShapeCacheCounters() = {};
    text::LayoutCacheCounters() = {};
}

}  // namespace engine
