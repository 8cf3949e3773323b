/*
 * Plays one main clip and overlapping one-shots through the current audio backend. A voice is kept
 * as an id plus the backend instance that issued it, and a stored voice is checked against that
 * instance before use, because ids start over when a backend is replaced. Volume, mute and pause
 * live in the component and are pushed to the voices that still exist. Update drops one-shots that
 * have ended; disabling or destroying the source stops everything.
 */
#include "engine/AudioSource.h"

#include <algorithm>

#include "audio/AudioBackend.h"
#include "engine/Fields.h"
#include "engine/Log.h"

namespace engine {

namespace {

// A clip loaded under another backend (the device opened or closed since) decodes again.
bool Ready(AudioClip& clip) {
    const std::uint64_t instance = audio::BackendInstance();
    if (clip.samplesBackend != instance) {
        clip.samples = audio::Backend().Decode(clip.File());
        // Stamped even when decoding gave null, so a clip that fails is not decoded again at each
        // play but only once the backend has changed.
        clip.samplesBackend = instance;
    }
    return clip.samples != nullptr;
}

}  // namespace

void AudioSource::SetVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
    m_mute = mute;
    ApplyVolume();
}

float AudioSource::EffectiveVolume(float scale) const { return m_mute ? 0.0f : m_volume * scale; }

bool AudioSource::Alive(const Voice& voice) const {
    return voice.id != 0 && voice.backend == audio::BackendInstance() && audio::Backend().Exists(voice.id);
}

// Voices that have ended are stopped too: the silent backend keeps an entry until Stop erases it.
// An id from an earlier backend is just forgotten.
void AudioSource::StopVoice(Voice& voice) {
    if (voice.id != 0 && voice.backend == audio::BackendInstance()) audio::Backend().Stop(voice.id);
    voice = Voice{};
}

void AudioSource::ApplyVolume() {
    if (Alive(m_main)) audio::Backend().SetVolume(m_main.id, EffectiveVolume(1.0f));
    for (const Voice& v : m_oneShots)
        if (Alive(v)) audio::Backend().SetVolume(v.id, EffectiveVolume(v.scale));
}

void AudioSource::ApplyPause() {
    // Two independent holds: a voice goes on only when both the source's own pause and the
    // application's are off.
    const bool hold = m_paused || m_appPaused;
    if (Alive(m_main)) audio::Backend().SetPaused(m_main.id, hold);
    for (const Voice& v : m_oneShots)
        if (Alive(v)) audio::Backend().SetPaused(v.id, hold);
}

void AudioSource::PruneOneShots() {
    std::erase_if(m_oneShots, [this](Voice& v) {
        if (Alive(v)) return false;
        StopVoice(v);
        return true;
    });
}

void AudioSource::Play() {
    if (!clip) return;
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource on ", GetGameObject().Name(), ": cannot play ", clip->name,
                     " while the source is switched off");
        return;
    }
    StopVoice(m_main);
    m_paused = false;
    ApplyPause();  // one-shots held by Pause go on with the restarted clip
    audio::LogSound(clip->name);
    if (!Ready(*clip)) return;
    m_main.id = audio::Backend().Play(*clip, m_loop, EffectiveVolume(1.0f));
    m_main.backend = audio::BackendInstance();
    // Play has just cleared m_paused, so only the application's pause can still hold the new
    // voice.
    if (m_appPaused) audio::Backend().SetPaused(m_main.id, true);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("AudioSource on ", GetGameObject().Name(), ": PlayOneShot without a clip");
        return;
    }
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource on ", GetGameObject().Name(), ": cannot play ", oneShot->name,
                     " while the source is switched off");
        return;
    }
    PruneOneShots();
    audio::LogSound(oneShot->name);
    if (!Ready(*oneShot)) return;
    Voice v;
    // There is no upper limit here: volume 0.5 with scale 3 asks for 1.5, which the SDL backend
    // clamps to 1.
    v.scale = std::max(0.0f, volumeScale);
    v.id = audio::Backend().Play(*oneShot, false, EffectiveVolume(v.scale));
    v.backend = audio::BackendInstance();
    // Id 0 means the backend could not start the sound, so there is nothing to track.
    if (v.id == 0) return;
    if (m_paused || m_appPaused) audio::Backend().SetPaused(v.id, true);
    m_oneShots.push_back(v);
}

void AudioSource::Stop() {
    StopVoice(m_main);
    for (Voice& v : m_oneShots) StopVoice(v);
    m_oneShots.clear();
    m_paused = false;
}

void AudioSource::Pause() {
    m_paused = true;
    ApplyPause();
}

void AudioSource::UnPause() {
    m_paused = false;
    ApplyPause();
}

bool AudioSource::IsPlaying() const {
    // Asks IsPlaying rather than Exists, so a paused main voice counts as not playing though it is
    // still alive.
    return m_main.id != 0 && m_main.backend == audio::BackendInstance() && audio::Backend().IsPlaying(m_main.id);
}

int AudioSource::ActiveOneShots() const {
    const auto alive = std::count_if(m_oneShots.begin(), m_oneShots.end(), [this](const Voice& v) { return Alive(v); });
    return static_cast<int>(alive);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::Update() { PruneOneShots(); }

void AudioSource::OnApplicationPause(bool paused) {
    m_appPaused = paused;
    ApplyPause();
}

void AudioSource::Fields(FieldVisitor& v) {
    v("clip", clip);
    v("playOnAwake", playOnAwake);
    v("loop", m_loop);
    v("mute", m_mute);
    v("volume", m_volume);
    // Reading writes the field directly, past SetVolume, so the range is enforced again here.
    if (v.IsReading()) m_volume = std::clamp(m_volume, 0.0f, 1.0f);
}

}  // namespace engine
