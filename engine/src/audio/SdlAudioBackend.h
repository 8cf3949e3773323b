#pragma once
// The SDL2_mixer backend: clips decode to chunks when they load, each voice plays on a mixer
// channel (more channels are allocated when all are busy), and looping voices loop forever.

#include <memory>
#include <vector>

#include "audio/AudioBackend.h"

namespace engine::audio {

class SdlClipSamples;

class SdlAudioBackend final : public AudioBackend {
public:
    // Opens the default device; false (the reason in `why`) when it cannot.
    bool Open(std::string& why);
    ~SdlAudioBackend() override;

    bool IsSilent() const override { return false; }
    std::shared_ptr<ClipSamples> Decode(const std::filesystem::path& file) override;
    VoiceId Play(AudioClip& clip, bool loop, float volume) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    bool Exists(VoiceId voice) const override;
    void StopAll() override;

private:
    // The channel the voice plays on, -1 when it has finished or was replaced.
    int ChannelOf(VoiceId voice) const;
    int FreeChannel();

    bool m_open = false;
    bool m_subsystem = false;
    std::vector<VoiceId> m_channelVoice;  // per mixer channel: the voice started there last
    // Chunks decoded here, freed when the device closes (clips may outlive it; they decode
    // again for the next backend).
    std::vector<std::weak_ptr<SdlClipSamples>> m_decoded;
    VoiceId m_next = 1;
};

}  // namespace engine::audio
