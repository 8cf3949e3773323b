#pragma once
// AudioBackend: what AudioSource needs from the sound output. One implementation per pair of
// files: the silent backend (no device; voices last the clip's length in frame time) and the
// SDL2_mixer backend (a real device). Voices are numbered by the backend and never reused,
// so a finished voice reads as not playing even after its channel plays something else.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class AudioClip;
}

namespace engine::audio {

// A backend's decoded form of a clip (the SDL backend's chunk); freed with the clip.
class ClipSamples {
public:
    virtual ~ClipSamples() = default;
};

using VoiceId = std::uint64_t;  // 0: no voice

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual bool IsSilent() const = 0;
    // Decodes a clip's file for playing. nullptr when it cannot be decoded; the silent backend
    // decodes nothing and answers an empty object, so that every readable header loads.
    virtual std::shared_ptr<ClipSamples> Decode(const std::filesystem::path& file) = 0;
    // Starts a voice (looping forever when `loop`); 0 when nothing could be started.
    virtual VoiceId Play(AudioClip& clip, bool loop, float volume) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // True while the voice sounds: false once finished or stopped, and while paused.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // True while the voice exists (playing or paused).
    virtual bool Exists(VoiceId voice) const = 0;
    // Stops every voice (before the backend closes).
    virtual void StopAll() = 0;
};

std::unique_ptr<AudioBackend> CreateSilentBackend();
// Opens the default sound device; nullptr (the reason in `why`) when it cannot.
std::unique_ptr<AudioBackend> CreateSdlBackend(std::string& why);

// The backend in use (a silent one when nothing was started) and its instance number, which
// changes whenever the backend does.
AudioBackend& Backend();
std::uint64_t BackendInstance();
// Appends a clip's name to the sound log.
void LogSound(const std::string& name);

}  // namespace engine::audio
