/*
 * Loads a sound clip in two steps: a small reader takes the length, rate and channel count from
 * the WAV or Ogg headers, then the backend in use decodes the file for playing. The readers do not
 * log; they hand a reason back through why, and LoadFile reports it together with the path. The
 * clip also keeps the number of the backend instance that decoded it, because its samples belong
 * to that instance.
 */
#include "engine/AudioClip.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <optional>
#include <vector>

#include "audio/AudioBackend.h"
#include "engine/Log.h"

namespace engine {

namespace {

// The length is in seconds, and 0 stands for unknown.
struct Header {
    double length = 0.0;
    int frequency = 0;
    int channels = 0;
};

std::uint32_t Le32(const unsigned char* p) {
    // Building the value byte by byte works for any alignment and host byte order; the casts keep
    // the top byte from being shifted into a sign bit.
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t Le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint64_t Le64(const unsigned char* p) {
    return static_cast<std::uint64_t>(Le32(p)) | static_cast<std::uint64_t>(Le32(p + 4)) << 32;
}

// RIFF/WAVE: the "fmt " chunk gives the rate and the bytes per second, the "data" chunk's
// size the length. A data size larger than the file (a stream that never finished its
// header) counts what the file holds.
std::optional<Header> ReadWavHeader(std::ifstream& in, std::uintmax_t fileSize, std::string& why) {
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0) {
        why = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    Header h;
    std::uint32_t byteRate = 0;
    bool haveFormat = false;
    // Follows the stream's position, so that the data chunk can tell how many bytes the file has
    // after it.
    std::uintmax_t offset = 12;
    unsigned char chunk[8];
    while (in.read(reinterpret_cast<char*>(chunk), 8)) {
        offset += 8;
        const std::uint32_t size = Le32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) break;
            unsigned char fmt[16];
            if (!in.read(reinterpret_cast<char*>(fmt), 16)) break;
            h.channels = Le16(fmt + 2);
            h.frequency = static_cast<int>(Le32(fmt + 4));
            byteRate = Le32(fmt + 8);
            haveFormat = true;
            // Skips any format bytes past the first 16 and the pad byte that follows a chunk of
            // odd size: a size of 18 skips 2 more bytes.
            in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1u)), std::ios::cur);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                why = "the data chunk comes before the format";
                return std::nullopt;
            }
            if (byteRate == 0 || h.channels == 0 || h.frequency == 0) {
                why = "the format chunk gives no sample rate";
                return std::nullopt;
            }
            const std::uintmax_t held = fileSize > offset ? fileSize - offset : 0;
            // A chunk claiming 4000 bytes at offset 44 of a 1044-byte file counts as 1000; at 8000
            // bytes per second that is 0.125 seconds.
            const std::uintmax_t bytes = std::min<std::uintmax_t>(size, held);
            h.length = static_cast<double>(bytes) / static_cast<double>(byteRate);
            return h;
        } else {
            in.seekg(static_cast<std::streamoff>(size + (size & 1u)), std::ios::cur);
        }
        offset += size + (size & 1u);
    }
    why = haveFormat ? "no data chunk" : "no format chunk";
    return std::nullopt;
}

// Ogg: the first packet names the codec and rate (Vorbis or Opus); the granule position of
// the last page is the stream's length in samples. Anything unrecognised leaves it at 0.
std::optional<Header> ReadOggHeader(std::ifstream& in, std::uintmax_t fileSize, std::string& why) {
    std::vector<unsigned char> head(std::min<std::uintmax_t>(fileSize, 4096));
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    if (head.size() < 27 || std::memcmp(head.data(), "OggS", 4) != 0) {
        why = "not an Ogg file";
        return std::nullopt;
    }
    Header h;
    const std::size_t segments = head[26];
    // The page header is 27 bytes plus one size byte per segment, so with a single segment the
    // packet starts at 28.
    const std::size_t packet = 27 + segments;
    bool opus = false;
    std::uint16_t preSkip = 0;
    if (head.size() >= packet + 16 && head[packet] == 1 && std::memcmp(&head[packet + 1], "vorbis", 6) == 0) {
        h.channels = head[packet + 11];
        h.frequency = static_cast<int>(Le32(&head[packet + 12]));
    } else if (head.size() >= packet + 19 && std::memcmp(&head[packet], "OpusHead", 8) == 0) {
        opus = true;
        h.channels = head[packet + 9];
        // Opus counts these leading samples in its granules although they are not played, so they
        // come off the length below.
        preSkip = Le16(&head[packet + 10]);
        h.frequency = 48000;  // Opus granules count 48 kHz samples whatever the input rate
    }
    // An unknown codec is no error here: the backend decides whether it can play the file.
    // Returning now also avoids dividing by a zero rate.
    if (h.frequency <= 0) return h;

    // A page is at most 27 + 255 + 255 * 255 = 65307 bytes, so the tail reaches back to the header
    // of a page that ends the file.
    const std::uintmax_t tailSize = std::min<std::uintmax_t>(fileSize, 65536);
    std::vector<unsigned char> tail(tailSize);
    // A short read would leave the stream failed, and a failed stream ignores the seek.
    in.clear();
    in.seekg(static_cast<std::streamoff>(fileSize - tailSize));
    if (!in.read(reinterpret_cast<char*>(tail.data()), static_cast<std::streamsize>(tailSize))) return h;
    // Searches backwards, so the first match is the last page. The first index tried is tailSize -
    // 14, where the 8 granule bytes at i + 6 end exactly on the last byte.
    for (std::size_t i = tailSize >= 14 ? tailSize - 13 : 0; i-- > 0;) {
        if (std::memcmp(&tail[i], "OggS", 4) != 0 || tail[i + 4] != 0) continue;
        const std::uint64_t granule = Le64(&tail[i + 6]);
        if (granule == ~std::uint64_t{0}) continue;  // a page where no packet ends
        // The limit keeps the unsigned subtraction from wrapping. A granule of 96312 with 312 to
        // skip gives 96000 samples, or 2 seconds.
        const std::uint64_t skip = opus ? std::min<std::uint64_t>(granule, preSkip) : 0;
        const double samples = static_cast<double>(granule - skip);
        h.length = samples / h.frequency;
        break;
    }
    return h;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& file) {
    std::error_code ec;
    // With an error code the size query does not throw, so a missing file ends in the log message
    // below.
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    std::ifstream in(file, std::ios::binary);
    if (ec || !in) {
        Log::Error("audio: cannot read ", file.string());
        return nullptr;
    }
    std::string ext = file.extension().string();
    // The cast matters because tolower is undefined for negative char values; ".WAV" is then
    // treated like ".wav".
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string why;
    std::optional<Header> header;
    if (ext == ".wav") {
        header = ReadWavHeader(in, size, why);
    } else if (ext == ".ogg") {
        header = ReadOggHeader(in, size, why);
    } else {
        why = "not a .wav or .ogg file";
    }
    if (!header) {
        Log::Error("audio: ", file.string(), ": ", why);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = file.stem().string();
    clip->m_file = file;
    clip->m_length = header->length;
    clip->m_frequency = header->frequency;
    clip->m_channels = header->channels;
    audio::AudioBackend& backend = audio::Backend();
    clip->samples = backend.Decode(file);
    if (!clip->samples) return nullptr;  // the backend said why
    // Read after decoding from the same backend, so a later change of backend can be noticed by
    // comparing numbers.
    clip->samplesBackend = audio::BackendInstance();
    return clip;
}

}  // namespace engine
