#pragma once
// AudioClip: a sound loaded by resource path ("Audio/click" finds Resources/Audio/click.wav
// or .ogg). Every backend reads the file's header for the clip's name and length, so a clip
// that exists loads (and a missing one is absent) the same way with or without a sound
// device; a backend that plays sound also decodes the samples.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

namespace audio {
class ClipSamples;
}

class AudioClip {
public:
    // The file name without its extension ("click"); the sound log records it.
    std::string name;

    // Seconds of one pass; 0 when the file does not say (an Ogg stream without a usable end).
    double Length() const { return m_length; }
    int Frequency() const { return m_frequency; }
    int Channels() const { return m_channels; }
    const std::filesystem::path& File() const { return m_file; }

    // Reads a .wav or .ogg file; nullptr, with an error line, when it is not a readable sound.
    static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& file);

    // Backend-private: the decoded samples and the backend instance that made them.
    std::shared_ptr<audio::ClipSamples> samples;
    std::uint64_t samplesBackend = 0;

private:
    std::filesystem::path m_file;
    double m_length = 0.0;
    int m_frequency = 0;
    int m_channels = 0;
};

}  // namespace engine
