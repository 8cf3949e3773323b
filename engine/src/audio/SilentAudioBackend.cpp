/*
 * Imitates playback without a device by storing when each voice started and comparing the elapsed
 * time with the clip's length. A voice that has run out stays in the map, reported as gone by
 * Exists, until it is stopped.
 */
#include "audio/SilentAudioBackend.h"

#include "engine/AudioClip.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

namespace engine::audio {

namespace {

// Without a current runtime the clock stands at 0, so no voice advances.
double Now() { return Runtime::HasCurrent() ? Time::UnscaledNow() : 0.0; }

}  // namespace

std::unique_ptr<AudioBackend> CreateSilentBackend() { return std::make_unique<SilentAudioBackend>(); }

std::shared_ptr<ClipSamples> SilentAudioBackend::Decode(const std::filesystem::path&) {
    return std::make_shared<ClipSamples>();
}

VoiceId SilentAudioBackend::Play(AudioClip& clip, bool loop, float) {
    const VoiceId id = m_next++;
    m_voices[id] = Voice{Now(), 0.0, false, loop, clip.Length()};
    return id;
}

void SilentAudioBackend::Stop(VoiceId voice) { m_voices.erase(voice); }

void SilentAudioBackend::SetPaused(VoiceId voice, bool paused) {
    auto it = m_voices.find(voice);
    if (it == m_voices.end() || it->second.paused == paused) return;
    Voice& v = it->second;
    if (paused) {
        v.pausedAt = Now();
    } else {
        // Moves the start by the length of the pause: started at 10, paused at 12 and resumed at
        // 15, it becomes 13 and the elapsed time is still 2.
        v.startedAt += Now() - v.pausedAt;
    }
    v.paused = paused;
}

double SilentAudioBackend::Elapsed(const Voice& voice) const {
    return (voice.paused ? voice.pausedAt : Now()) - voice.startedAt;
}

bool SilentAudioBackend::Exists(VoiceId voice) const {
    auto it = m_voices.find(voice);
    if (it == m_voices.end()) return false;
    const Voice& v = it->second;
    return v.loop || Elapsed(v) < v.length;
}

bool SilentAudioBackend::IsPlaying(VoiceId voice) const {
    auto it = m_voices.find(voice);
    return it != m_voices.end() && !it->second.paused && Exists(voice);
}

}  // namespace engine::audio
