#pragma once
// Texture: an RGBA8 image kept on the CPU side (rows top to bottom) and uploaded by the
// renderer when its revision changes. Works headless: tests read and write pixels directly.
// PNG files load through Resources ("UIRes/icon" finds UIRes/icon.png under a root's
// Resources/ folder).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Color.h"
#include "engine/Object.h"

namespace engine {

// Trilinear: bilinear between mipmap levels, for textures seen small or at a grazing angle.
// Mipmapped: bilinear within the nearest mipmap level, for textures seen smaller at a fixed
// distance (no shimmer of minified texels, half the texel reads of trilinear).
enum class FilterMode { Point, Bilinear, Trilinear, Mipmapped };
enum class WrapMode { Clamp, Repeat };

class Texture : public Object {
public:
    Texture(int width, int height);
    ~Texture() override;

    std::string name;
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Clamp;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // RGBA8, width * height * 4 bytes, the first row is the top of the image.
    const std::vector<std::uint8_t>& Pixels() const { return m_pixels; }
    std::vector<std::uint8_t>& EditPixels() {
        ++m_revision;
        return m_pixels;
    }
    Color GetPixel(int x, int y) const;  // x from the left, y from the top
    void SetPixel(int x, int y, const Color& c);
    // Grows or shrinks the image (content is cleared).
    void Resize(int width, int height);
    // Bumped by every change; the renderer re-uploads when it differs from what it has.
    std::uint64_t Revision() const { return m_revision; }
    // True when every pixel is fully opaque (what shows behind it needs no blending); worked
    // out once per revision.
    bool IsOpaque() const;

    // A plain white texture, the default of untextured graphics.
    static std::shared_ptr<Texture> White();
    // Reads a PNG file; nullptr (with an error line) when it cannot be read. Pixels offered
    // for that file (OfferDecoded) are taken instead of reading it.
    static std::shared_ptr<Texture> LoadPng(const std::string& file);

    // A PNG file's pixels (RGBA8, rows top to bottom), or why it cannot be read. Touches no
    // shared state and logs nothing, so any thread may decode.
    struct Decoded {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> pixels;
        std::string failure;  // empty when decoded
    };
    static Decoded DecodePng(const std::string& file);
    // Pixels decoded elsewhere for `file` (a successful Decoded), taken by the next LoadPng of
    // that exact file; WithdrawOffers drops those not taken. The thread that loads resources
    // only.
    static void OfferDecoded(const std::string& file, Decoded decoded);
    static void WithdrawOffers();
    // Writes a PNG crash-safely (engine/FileWrite.h) into an existing folder; false (with an
    // error line) when it cannot be written.
    bool SavePng(const std::string& file) const;

    // Renderer-private slot for the GPU object, freed through the hook when the texture dies.
    std::uint32_t gpuName = 0;
    std::uint64_t gpuRevision = 0;
    static void (*onDestroyGpu)(std::uint32_t gpuName);

private:
    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_pixels;
    std::uint64_t m_revision = 1;
    mutable std::uint64_t m_opaqueRevision = 0;  // the revision m_opaque was worked out for
    mutable bool m_opaque = false;
};

}  // namespace engine
