#pragma once
// The silent backend: no device. A voice "plays" for its clip's length measured in the
// runtime's unscaled frame time (a looping voice never ends; a clip of unknown length ends
// at once), so that code waiting for a sound behaves the same with and without speakers.

#include <map>

#include "audio/AudioBackend.h"

namespace engine::audio {

class SilentAudioBackend final : public AudioBackend {
public:
    bool IsSilent() const override { return true; }
    std::shared_ptr<ClipSamples> Decode(const std::filesystem::path& file) override;
    VoiceId Play(AudioClip& clip, bool loop, float volume) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetVolume(VoiceId, float) override {}
    bool IsPlaying(VoiceId voice) const override;
    bool Exists(VoiceId voice) const override;
    void StopAll() override { m_voices.clear(); }

private:
    struct Voice {
        double startedAt = 0.0;  // unscaled time of the start, moved on by pauses
        double pausedAt = 0.0;
        bool paused = false;
        bool loop = false;
        double length = 0.0;
    };
    double Elapsed(const Voice& voice) const;

    std::map<VoiceId, Voice> m_voices;
    VoiceId m_next = 1;
};

}  // namespace engine::audio
