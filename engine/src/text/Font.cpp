/*
 * Builds fonts from ordered lists of faces and keeps their rasterized glyphs in a texture atlas. A
 * JSON description, possibly chained to others, becomes a list of entries; FontData resolves these
 * through FaceLibrary into slots, and a character belongs to the first slot that covers it. Glyph
 * images are rasterized on first request and packed into shelves of the atlas, which grows and, at
 * its largest size, is emptied and refilled. The epoch rises at each such change, so positions
 * taken from the atlas hold only for the epoch they were read in. Descriptions that fail fall back
 * to the system's fonts.
 */
#include "engine/Font.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <set>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Texture.h"
#include "text/FaceLibrary.h"
#include "text/FontData.h"

namespace engine {

namespace text {

namespace {

std::uint64_t NextFontId() {
    static std::uint64_t next = 0;
    return ++next;
}

// Packs the glyph into bits 32-63, the size into 9-31, the slot into 1-8 and bold into bit 0. Slot
// 2, bold, 16 pixels, glyph 5 gives 5 << 32 plus 8192 + 4 + 1.
std::uint64_t GlyphKey(int slot, bool bold, int pixelSize, std::uint32_t glyph) {
    return (static_cast<std::uint64_t>(glyph) << 32) | (static_cast<std::uint64_t>(pixelSize & 0x7FFFFF) << 9) |
           (static_cast<std::uint64_t>(slot & 0xFF) << 1) | (bold ? 1u : 0u);
}

}  // namespace

// Slots keep the order of the entries, which is the order of fallback. A file wins over a family
// when both are given, and an entry that resolves to no face is logged and skipped, so a font may
// end up with no slots at all.
FontData::FontData(std::string name, const std::vector<FontFaceEntry>& entries, const std::filesystem::path& base)
    : m_name(std::move(name)), m_id(NextFontId()) {
    FaceLibrary& library = FaceLibrary::Get();
    for (const FontFaceEntry& entry : entries) {
        std::shared_ptr<Face> face;
        std::string label = entry.family;
        if (!entry.file.empty()) {
            std::filesystem::path file(entry.file);
            if (file.is_relative()) file = base / file;
            face = library.Open(file.string(), std::max(entry.index, 0));
            if (label.empty()) label = file.stem().string();
        } else if (!entry.family.empty()) {
            face = library.FindFamily(entry.family, false, entry.index);
        }
        if (!face) {
            Log::Warning("Font ", m_name, ": face not found: ", label.empty() ? "(unnamed)" : label);
            continue;
        }
        const bool duplicate =
            std::any_of(m_slots.begin(), m_slots.end(), [&](const Slot& s) { return s.regular == face; });
        if (duplicate) continue;
        Slot slot;
        slot.family = entry.family.empty() ? label : entry.family;
        slot.regular = face;
        if (!entry.file.empty()) {
            // A face given by file has no family to ask for a bold variant of.
            slot.bold = face;
            slot.boldResolved = true;
            // Opening by file sets no weight, so a face that no family lookup has described counts
            // as 400 and is thickened for bold.
            slot.syntheticBold = face->Weight() < 600;
        }
        m_slots.push_back(std::move(slot));
    }
    // The glyph key has 8 bits for the slot; a larger index would share keys with another slot.
    if (m_slots.size() > 255) m_slots.resize(255);
}

int FontData::SlotFor(char32_t codepoint) const {
    for (std::size_t i = 0; i < m_slots.size(); ++i)
        if (m_slots[i].regular->HasGlyph(codepoint)) return static_cast<int>(i);
    return -1;
}

bool FontData::SlotHas(int slot, char32_t codepoint) const {
    return slot >= 0 && slot < static_cast<int>(m_slots.size()) && m_slots[slot].regular->HasGlyph(codepoint);
}

// The slot must be a valid index: SlotFor's -1 has to be dealt with before calling this. The bold
// face is looked up on first demand and the outcome kept, so fontconfig is asked at most once per
// slot.
Face& FontData::FaceOf(int slot, bool bold) {
    Slot& s = m_slots[static_cast<std::size_t>(slot)];
    if (!bold) return *s.regular;
    if (!s.boldResolved) {
        s.boldResolved = true;
        std::shared_ptr<Face> candidate = FaceLibrary::Get().FindFamily(s.family, true, -1);
        // Only a face that is really bolder and covers the same script counts; anything else
        // is drawn as the regular face thickened.
        if (candidate && candidate != s.regular && candidate->Weight() > s.regular->Weight() &&
            candidate->Family() == s.regular->Family()) {
            s.bold = candidate;
        } else {
            s.bold = s.regular;
            s.syntheticBold = s.regular->Weight() < 600;
        }
    }
    return *s.bold;
}

bool FontData::SyntheticBold(int slot, bool bold) {
    if (!bold) return false;
    // Called for its side effect: the synthetic flag is settled only once the bold face is
    // resolved.
    FaceOf(slot, true);
    return m_slots[static_cast<std::size_t>(slot)].syntheticBold;
}

FaceMetrics FontData::PrimaryMetrics() const {
    return m_slots.empty() ? FaceMetrics{} : m_slots.front().regular->Metrics();
}

const std::shared_ptr<Texture>& FontData::Atlas() {
    if (!m_atlas) {
        // Must be set before Reset(), which calls Atlas() again and would otherwise recurse
        // without end.
        m_atlas = std::make_shared<Texture>(m_atlasWidth, m_atlasHeight);
        m_atlas->name = "Font atlas " + m_name;
        m_atlas->filter = FilterMode::Bilinear;
        Reset();
    }
    return m_atlas;
}

// Empties the atlas without changing its size. Glyph images and shelves go together, since cached
// positions would point at space about to be handed out again.
void FontData::Reset() {
    m_glyphs.clear();
    m_shelves.clear();
    std::vector<std::uint8_t>& pixels = Atlas()->EditPixels();
    std::fill(pixels.begin(), pixels.end(), std::uint8_t{0});
    // Glyphs are white; only the alpha channel carries coverage. A 3 x 3 white block at the
    // corner serves underlines (its centre texel never blends with transparent neighbours).
    for (std::size_t i = 0; i < pixels.size(); i += 4) pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) pixels[(static_cast<std::size_t>(y) * m_atlasWidth + x) * 4 + 3] = 255;
    // Shelves begin one transparent row below the white block.
    m_nextShelfY = 4;
    ++m_epoch;
}

// Doubles both sides and keeps every glyph at its texel position, so m_glyphs and the shelves stay
// valid; old shelves simply gain room on the right. Coordinates divided by the atlas size do
// change: x = 100 is 0.195 of a width of 512 but 0.098 of 1024. Hence the new epoch.
void FontData::Grow() {
    const int oldWidth = m_atlasWidth;
    const int oldHeight = m_atlasHeight;
    // A copy, because the texture's own pixels are rewritten below with a different row length.
    const std::vector<std::uint8_t> old = m_atlas->Pixels();
    m_atlasWidth *= 2;
    m_atlasHeight *= 2;
    m_atlas->Resize(m_atlasWidth, m_atlasHeight);
    std::vector<std::uint8_t>& pixels = m_atlas->EditPixels();
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
        pixels[i + 3] = 0;
    }
    for (int y = 0; y < oldHeight; ++y)
        std::memcpy(&pixels[static_cast<std::size_t>(y) * m_atlasWidth * 4],
                    &old[static_cast<std::size_t>(y) * oldWidth * 4], static_cast<std::size_t>(oldWidth) * 4);
    ++m_epoch;
}

bool FontData::Allocate(int width, int height, int& x, int& y) {
    for (Shelf& shelf : m_shelves) {
        // A shelf takes only cells of at least three quarters of its height, to limit waste: one
        // of height 20 accepts 15 to 20, while a cell of 14 looks further or opens its own shelf.
        if (height <= shelf.height && height * 4 >= shelf.height * 3 && shelf.x + width <= m_atlasWidth) {
            x = shelf.x;
            y = shelf.y;
            shelf.x += width;
            return true;
        }
    }
    if (m_nextShelfY + height > m_atlasHeight || width > m_atlasWidth) return false;
    // The corner block occupies the first shelf's start.
    Shelf shelf{m_nextShelfY, height, m_shelves.empty() ? 4 : 0};
    // The first shelf starts at 4, so a cell that passed the width test above can still be too
    // wide here. Nothing has been changed yet, so the caller may grow the atlas and try again.
    if (shelf.x + width > m_atlasWidth) return false;
    x = shelf.x;
    y = shelf.y;
    shelf.x += width;
    m_nextShelfY += height;
    m_shelves.push_back(shelf);
    return true;
}

const GlyphImage& FontData::Glyph(int slot, bool bold, int pixelSize, std::uint32_t glyph) {
    // Creates the atlas if needed. This comes before the cache lookup because creation resets the
    // cache.
    Atlas();
    const std::uint64_t key = GlyphKey(slot, bold, pixelSize, glyph);
    if (auto it = m_glyphs.find(key); it != m_glyphs.end()) return it->second;
    Face& face = FaceOf(slot, bold);
    GlyphImage image;
    Rasterize(image, face, SyntheticBold(slot, bold), pixelSize, glyph);
    // Stored only after rasterizing, which may reset the atlas and clear m_glyphs; an entry made
    // earlier would be lost. Glyphs that failed to load are stored too and not tried again.
    return m_glyphs.emplace(key, image).first->second;
}

void FontData::Rasterize(GlyphImage& image, Face& face, bool synthetic, int pixelSize, std::uint32_t glyph) {
    FT_Face ft = face.RasterFace(pixelSize);
    // Light hinting adjusts outlines only vertically, which suits the unhinted advances used in
    // shaping. Embedded bitmaps are refused so that there is an outline to thicken.
    if (!ft || FT_Load_Glyph(ft, glyph, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) return;
    FT_GlyphSlot g = ft->glyph;
    if (synthetic && g->format == FT_GLYPH_FORMAT_OUTLINE) {
        // In 1/64 pixel: 24 pixels give 64, a whole pixel, and 12 pixels give 32. Sizes of 6 and
        // below stay at 16, a quarter pixel. Half as much is added vertically.
        const FT_Pos strength = std::max<FT_Pos>(pixelSize * 64 / 24, 16);
        FT_Outline_EmboldenXY(&g->outline, strength, strength / 2);
    }
    if (FT_Render_Glyph(g, FT_RENDER_MODE_NORMAL) != 0) return;
    const FT_Bitmap& bitmap = g->bitmap;
    image.width = static_cast<int>(bitmap.width);
    image.height = static_cast<int>(bitmap.rows);
    image.left = g->bitmap_left;
    image.top = g->bitmap_top;
    // Blank glyphs such as a space take no room in the atlas.
    if (image.width == 0 || image.height == 0) return;

    // One transparent texel around every glyph keeps bilinear sampling from bleeding.
    int x = 0;
    int y = 0;
    // Grows until the cell fits or the size limit is reached. The rendered bitmap belongs to
    // FreeType and survives both Grow() and Reset().
    while (!Allocate(image.width + 2, image.height + 2, x, y)) {
        if (m_atlasWidth < kMaxAtlasSize) {
            Grow();
        } else {
            // Every glyph placed so far is forgotten; texts lay themselves out again.
            Reset();
            ++m_resets;
            if (!Allocate(image.width + 2, image.height + 2, x, y)) {
                // Too large even for an empty atlas at its limit: the zero size marks it as having
                // nothing to draw.
                image.width = image.height = 0;
                return;
            }
            break;
        }
    }
    // Steps inside the border, so the position is that of the glyph itself and not of its cell.
    image.x = x + 1;
    image.y = y + 1;
    // Fetched only after allocation, since growing resizes the pixel buffer.
    std::vector<std::uint8_t>& pixels = m_atlas->EditPixels();
    for (int row = 0; row < image.height; ++row) {
        // Rows are pitch bytes apart, which can be more than the width. Only alpha is written
        // below, as Reset() and Grow() have already made the colour white.
        const unsigned char* src = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        std::uint8_t* dst = &pixels[(static_cast<std::size_t>(image.y + row) * m_atlasWidth + image.x) * 4];
        for (int col = 0; col < image.width; ++col) dst[col * 4 + 3] = src[col];
    }
}

}  // namespace text

// [SECTION] Font

Font::Font(std::string name, const std::vector<FontFaceEntry>& faces)
    : m_data(std::make_unique<text::FontData>(std::move(name), faces, std::filesystem::path{})) {}

// Defined here, where FontData is a complete type, as the unique_ptr needs to delete it.
Font::~Font() = default;

const std::string& Font::Name() const { return m_data->Name(); }
std::uint64_t Font::Id() const { return m_data->Id(); }

std::vector<Font::FaceInfo> Font::Faces() const {
    std::vector<FaceInfo> out;
    for (const auto& slot : m_data->Slots()) out.push_back({slot.family, slot.regular->File(), slot.regular->Index()});
    return out;
}

// The index follows the order of Faces(); -1 when no face has the character.
int Font::FaceFor(char32_t codepoint) const { return m_data->SlotFor(codepoint); }
std::shared_ptr<Texture> Font::Atlas() const { return m_data->Atlas(); }
std::uint64_t Font::AtlasEpoch() const { return m_data->Epoch(); }

namespace {

// A broken or missing font description is reported once a process, however many fonts and
// texts name it; each of them falls back to the system's default list without another word.
// Fonts load on the main thread only.
void ReportOnce(const std::string& what, const std::string& message) {
    static std::set<std::string> reported;
    // The key alone decides: a second, different message about the same file or name is dropped.
    if (reported.insert(what).second) Log::Error(message, "; using the system's default fonts");
}

// Entries carry both file and family, so FontData opens the file and keeps the family as the
// slot's name.
std::vector<FontFaceEntry> SystemFaceEntries() {
    std::vector<FontFaceEntry> out;
    for (const auto& c : text::FaceLibrary::Get().FallbackOrder("sans-serif")) out.push_back({c.family, c.file, c.index});
    // Without an answer from fontconfig's sort, its match alone, as Default() has.
    if (out.empty()) out.push_back({"sans-serif", "", -1});
    return out;
}

// Reads the face list of a font file, following "then" through Resources. False when this
// file or one it leads to cannot be read or is not a font description.
bool ReadFaceList(const std::filesystem::path& file, std::vector<FontFaceEntry>& out, int depth) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        ReportOnce(file.string(), "Font: cannot read " + file.string());
        return false;
    }
    // With exceptions off, bad JSON gives a discarded value, which fails the is_object() test
    // below.
    const nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
    if (!data.is_object() || !data.contains("faces") || !data["faces"].is_array()) {
        ReportOnce(file.string(),
                   "Font: " + file.string() + " is not a font description (an object with a \"faces\" list)");
        return false;
    }
    for (const nlohmann::json& item : data["faces"]) {
        FontFaceEntry entry;
        if (item.is_string()) {
            entry.family = item.get<std::string>();
        } else if (item.is_object()) {
            entry.family = item.value("family", std::string{});
            entry.file = item.value("file", std::string{});
            entry.index = item.value("index", -1);
            // Paths are relative to the description that names them, so each file of a chain
            // resolves its own.
            if (!entry.file.empty() && std::filesystem::path(entry.file).is_relative())
                entry.file = (file.parent_path() / entry.file).string();
        } else {
            Log::Error("Font: ", file.string(), ": a face is a family name or an object");
            continue;
        }
        out.push_back(std::move(entry));
    }
    if (data.contains("then") && data["then"].is_string()) {
        const std::string next = data["then"].get<std::string>();
        // Depth starts at 0, so a chain reads at most ten files, 0 to 9, and a loop ends here. The
        // result still counts as complete, and faces repeated by a loop are dropped as duplicates
        // in FontData.
        if (depth > 8) {
            Log::Error("Font: ", file.string(), ": \"then\" goes too deep");
            return true;
        }
        auto found = Resources::Current().FindResourceFile(next, {".json"});
        if (!found) {
            ReportOnce(next, "Font: missing font resource " + next + " (named by " + file.string() + ")");
            return false;
        }
        // Faces gathered so far stay in the list even if a later link fails; the result tells
        // LoadJson to add the system's.
        return ReadFaceList(*found, out, depth + 1);
    }
    return true;
}

}  // namespace

// Never returns null. A file that yields nothing gives the shared system font, and one with a
// broken link gets its own faces followed by the system's. A description read in full whose faces
// are all missing also ends at the system font.
std::shared_ptr<Font> Font::LoadJson(const std::filesystem::path& file) {
    std::vector<FontFaceEntry> faces;
    const bool complete = ReadFaceList(file, faces, 0);
    if (faces.empty() && !complete) return SystemDefault();
    // The faces read come first; a broken link in the chain adds the system's list after them.
    if (!complete) {
        const std::vector<FontFaceEntry> system = SystemFaceEntries();
        faces.insert(faces.end(), system.begin(), system.end());
    }
    auto font = std::make_shared<Font>(file.stem().string(), faces);
    if (font->Faces().empty()) {
        ReportOnce(file.string(), "Font: no face of " + file.string() + " is installed");
        return SystemDefault();
    }
    return font;
}

std::shared_ptr<Font> Font::Fallback(const std::string& name, const std::string& why) {
    ReportOnce(name, "Font: " + name + " " + why);
    return SystemDefault();
}

std::shared_ptr<Font> Font::SystemDefault() {
    // Never destroyed, like Default().
    static auto* font = new std::shared_ptr<Font>(std::make_shared<Font>("System", SystemFaceEntries()));
    return *font;
}

// Holds the single face fontconfig picks for sans-serif, unlike SystemDefault() with its whole
// fallback list. The index of -1 leaves the choice within a collection to fontconfig.
std::shared_ptr<Font> Font::Default() {
    // Never destroyed: its atlas may live on the GPU until the very end of the process.
    static auto* font = new std::shared_ptr<Font>(
        std::make_shared<Font>("Default", std::vector<FontFaceEntry>{{"sans-serif", "", -1}}));
    return *font;
}

// Ties .json files to Font for Resources; as LoadJson falls back by itself, a bad file still
// yields a usable object.
void RegisterFontLoader() {
    Resources::RegisterLoader<Font>({".json"}, [](const std::filesystem::path& file) { return Font::LoadJson(file); });
}

}  // namespace engine
