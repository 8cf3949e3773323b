/*
 * Holds pictures in memory as rows of four-byte RGBA pixels, reads them from files and writes them
 * as PNG. A file can be decoded ahead with DecodePng and handed to OfferDecoded; LoadPng then
 * takes that offer instead of decoding, and WithdrawOffers drops those not taken. The table of
 * offers has no lock, so offering, loading and withdrawing belong on one thread. A revision number
 * tells IsOpaque when its cached answer is stale.
 */
#include "engine/Texture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/FileWrite.h"
#include "engine/Log.h"
#include "engine/StartupTimes.h"

namespace engine {

void (*Texture::onDestroyGpu)(std::uint32_t gpuName) = nullptr;

namespace {

// Clamps, then rounds to the nearest step: 0.5 gives 127.5, which becomes 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

std::size_t PixelBytes(int width, int height) {
    // Each side is widened before multiplying, because 20000 by 30000 pixels need 2.4 billion
    // bytes, more than a 32-bit int holds. Negative sides count as 0.
    return static_cast<std::size_t>(std::max(0, width)) * static_cast<std::size_t>(std::max(0, height)) * 4;
}

// Decoded pixels offered for files about to be loaded, by file name.
std::unordered_map<std::string, Texture::Decoded>& Offers() {
    static std::unordered_map<std::string, Texture::Decoded> offers;
    return offers;
}

}  // namespace

Texture::Texture(int width, int height)
    : m_width(std::max(0, width)), m_height(std::max(0, height)), m_pixels(PixelBytes(width, height), 0) {}

Texture::~Texture() {
    // The hook may stay null, so textures also work where no drawing side has set it.
    if (gpuName != 0 && onDestroyGpu) onDestroyGpu(gpuName);
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return colors::Clear;
    // Rows follow one another without padding: in a texture 4 wide, pixel (1, 2) begins at byte (2
    // * 4 + 1) * 4 = 36.
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)) * 4;
    return Color(m_pixels[at], m_pixels[at + 1], m_pixels[at + 2], m_pixels[at + 3]) / 255.0f;
}

void Texture::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)) * 4;
    std::vector<std::uint8_t>& pixels = EditPixels();
    for (int i = 0; i < 4; ++i) pixels[at + static_cast<std::size_t>(i)] = ToByte(c[i]);
}

void Texture::Resize(int width, int height) {
    m_width = std::max(0, width);
    m_height = std::max(0, height);
    // The old picture is not kept: all pixels become transparent black, even when the size stays
    // the same.
    m_pixels.assign(PixelBytes(width, height), 0);
    ++m_revision;
}

std::shared_ptr<Texture> Texture::White() {
    // Built on the first call and shared by all callers, so an edit to it would show everywhere it
    // is used.
    static const std::shared_ptr<Texture> white = [] {
        auto t = std::make_shared<Texture>(4, 4);
        t->name = "White";
        std::fill(t->m_pixels.begin(), t->m_pixels.end(), std::uint8_t{255});
        return t;
    }();
    return white;
}

std::shared_ptr<Texture> Texture::LoadPng(const std::string& file) {
    const double started = StartupTimes::Now();
    std::shared_ptr<Texture> texture;
    // The decoded pixels move in: the texture's own buffer starts empty rather than cleared
    // (clearing a large picture's worth of memory costs milliseconds).
    const auto adopt = [&texture](Decoded& decoded) {
        texture = std::make_shared<Texture>(0, 0);
        texture->m_width = decoded.width;
        texture->m_height = decoded.height;
        texture->m_pixels = std::move(decoded.pixels);
    };
    if (const auto offer = Offers().find(file); offer != Offers().end()) {
        adopt(offer->second);
        // An offer serves one load, because its pixels were moved out; the next load of this name
        // decodes the file.
        Offers().erase(offer);
    } else {
        Decoded decoded = DecodePng(file);
        if (!decoded.failure.empty()) {
            Log::Error("Texture: cannot read ", file, " (", decoded.failure, ")");
            return nullptr;
        }
        adopt(decoded);
    }
    // Failed loads have returned before this. For an offered picture the time covers only the
    // move, not the earlier decoding.
    StartupTimes::AddPictureTime(StartupTimes::Now() - started);
    return texture;
}

Texture::Decoded Texture::DecodePng(const std::string& file) {
    Decoded decoded;
    int channels = 0;
    // The 4 asks for RGBA whatever the file holds, which makes the buffer match PixelBytes;
    // channels receives the file's own count and is not used.
    stbi_uc* data = stbi_load(file.c_str(), &decoded.width, &decoded.height, &channels, 4);
    if (!data) {
        // stb keeps its failure reason per thread.
        const char* reason = stbi_failure_reason();
        decoded.failure = reason ? reason : "unknown";
        decoded.width = decoded.height = 0;
        return decoded;
    }
    decoded.pixels.assign(data, data + PixelBytes(decoded.width, decoded.height));
    stbi_image_free(data);
    return decoded;
}

void Texture::OfferDecoded(const std::string& file, Decoded decoded) {
    // A failed decode is not offered, so LoadPng tries the file itself and logs the reason.
    if (decoded.failure.empty()) Offers().insert_or_assign(file, std::move(decoded));
}

void Texture::WithdrawOffers() { Offers().clear(); }

bool Texture::SavePng(const std::string& file) const {
    // Encoded in memory, then written whole: a kill mid-write never leaves half a picture.
    std::string png;
    // Captures nothing, so it converts to the plain function pointer stb takes; the string travels
    // through context and grows with each chunk.
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    };
    if (m_width == 0 || m_height == 0 ||
        !stbi_write_png_to_func(append, &png, m_width, m_height, 4, m_pixels.data(), m_width * 4)) {
        Log::Error("Texture: cannot write ", file, ": the picture cannot be encoded");
        return false;
    }
    if (const auto failure = WriteFileAtomically(file, png)) {
        Log::Error("Texture: cannot write ", file, ": ", failure->Message());
        return false;
    }
    return true;
}

bool Texture::IsOpaque() const {
    if (m_opaqueRevision != m_revision) {
        m_opaque = true;
        // Starts at the first alpha byte and stops at the first one below 255. A texture without
        // pixels counts as opaque.
        for (std::size_t i = 3; i < m_pixels.size() && m_opaque; i += 4) m_opaque = m_pixels[i] == 255;
        m_opaqueRevision = m_revision;
    }
    return m_opaque;
}

}  // namespace engine
