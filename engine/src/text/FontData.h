#pragma once
// What a Font holds behind its public header: the resolved faces in fallback order (with
// their bold variants) and the glyph atlas its texts draw from.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Font.h"
#include "text/FaceLibrary.h"

namespace engine {
class Texture;
}

namespace engine::text {

// Where a rasterized glyph sits in the atlas (pixels, y from the top) and how it stands on
// the pen position: `left` right of it, `top` above the baseline.
struct GlyphImage {
    int x = 0, y = 0, width = 0, height = 0;
    int left = 0, top = 0;
};

class FontData {
public:
    struct Slot {
        std::string family;
        std::shared_ptr<Face> regular;
        std::shared_ptr<Face> bold;  // null until asked for; equal to regular if none is bolder
        bool boldResolved = false;
        bool syntheticBold = false;  // no bold face: outlines are thickened instead
    };

    FontData(std::string name, const std::vector<FontFaceEntry>& entries, const std::filesystem::path& base);

    const std::string& Name() const { return m_name; }
    std::uint64_t Id() const { return m_id; }
    const std::vector<Slot>& Slots() const { return m_slots; }
    // The first slot with a glyph for the code point, or -1.
    int SlotFor(char32_t codepoint) const;
    bool SlotHas(int slot, char32_t codepoint) const;
    // The face of a slot for the style (the bold variant when there is one).
    Face& FaceOf(int slot, bool bold);
    bool SyntheticBold(int slot, bool bold);
    // Line metrics of the first face, the one lines are spaced by.
    FaceMetrics PrimaryMetrics() const;

    // The glyph at a pixel size, rasterized into the atlas the first time it is asked for.
    const GlyphImage& Glyph(int slot, bool bold, int pixelSize, std::uint32_t glyph);
    // A texel of plain white, for underlines.
    glm::ivec2 WhiteTexel() const { return {1, 1}; }

    const std::shared_ptr<Texture>& Atlas();
    glm::ivec2 AtlasSize() const { return {m_atlasWidth, m_atlasHeight}; }
    std::uint64_t Epoch() const { return m_epoch; }
    // Counts full rebuilds of the atlas, after which every atlas position is stale.
    std::uint64_t Resets() const { return m_resets; }

    // The largest atlas side; a full atlas at this size starts again empty.
    static constexpr int kMaxAtlasSize = 4096;

private:
    struct Shelf {
        int y = 0, height = 0, x = 0;
    };
    bool Allocate(int width, int height, int& x, int& y);
    void Grow();
    void Reset();
    void Rasterize(GlyphImage& image, Face& face, bool synthetic, int pixelSize, std::uint32_t glyph);

    std::string m_name;
    std::uint64_t m_id;
    std::vector<Slot> m_slots;
    std::shared_ptr<Texture> m_atlas;
    int m_atlasWidth = 1024;
    int m_atlasHeight = 1024;
    std::vector<Shelf> m_shelves;
    int m_nextShelfY = 0;
    std::uint64_t m_epoch = 1;
    std::uint64_t m_resets = 0;
    std::unordered_map<std::uint64_t, GlyphImage> m_glyphs;
};

}  // namespace engine::text
