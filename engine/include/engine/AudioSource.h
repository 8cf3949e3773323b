#pragma once
// AudioSource: plays one clip (Play, Stop, Pause, looping, volume, mute) and any number of
// one-shot clips mixed over it. Sound plays in real time: the game's time scale does not
// slow it. Every Play and PlayOneShot appends the clip's name to the sound log, which the
// automation interface reads as the "sounds" member of the state dump.
//
// Audio: the sound output of the process. A runtime starts silent (no device; clips still
// load, and "playing" lasts the clip's length in frame time); the application opens the
// sound device for windowed runs. Without a usable device it stays silent with one warning.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Behaviour.h"

namespace engine {

class Audio {
public:
    // Closes what is open and opens the silent backend, or the sound device (falling back to
    // silent when it cannot be opened). Clears the sound log and registers the "sounds" dump.
    static void Start(bool silent);
    // Stops every sound and closes the device. The sound log stays readable.
    static void Stop();
    static bool IsSilent();
    // Clip names of every Play and PlayOneShot since Start, oldest first.
    static const std::vector<std::string>& SoundLog();
};

class AudioSource : public Behaviour {
public:
    std::shared_ptr<AudioClip> clip;  // the clip Play starts; changing it does not stop the current one
    bool playOnAwake = true;          // play `clip` each time the source is switched on

    bool Loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }  // applies from the next Play
    float Volume() const { return m_volume; }
    void SetVolume(float volume);  // clamped to 0..1; applies to what plays now
    bool Mute() const { return m_mute; }
    void SetMute(bool mute);  // a muted source goes on playing, silently

    // Starts `clip` from its beginning (restarting it if it plays). Nothing without a clip.
    void Play();
    // Stops the clip and every one-shot of this source.
    void Stop();
    // Holds the clip and the one-shots where they are; UnPause (or Play) goes on.
    void Pause();
    void UnPause();
    // True while the clip plays (not paused; a looping clip never ends).
    bool IsPlaying() const;
    bool IsPaused() const { return m_paused; }
    // Plays `oneShot` once at volume × volumeScale, over whatever this source plays.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
    // One-shots of this source that are still sounding.
    int ActiveOneShots() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void Fields(FieldVisitor& v) override;

private:
    struct Voice {
        std::uint64_t id = 0;       // the backend's voice, 0 for none
        std::uint64_t backend = 0;  // the backend instance it belongs to
        float scale = 1.0f;         // one-shot volume scale
    };
    bool Alive(const Voice& voice) const;
    void StopVoice(Voice& voice);
    void ApplyVolume();
    void ApplyPause();
    float EffectiveVolume(float scale) const;
    void PruneOneShots();

    bool m_loop = false;
    float m_volume = 1.0f;
    bool m_mute = false;
    bool m_paused = false;     // Pause was called
    bool m_appPaused = false;  // the application is in the background
    Voice m_main;
    std::vector<Voice> m_oneShots;
};

}  // namespace engine
