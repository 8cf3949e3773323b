#pragma once
// AudioManage: the game's music and sound effects by name (MusicEnum), with the player's
// three switches (music, sound, vibration) kept in the record (App::gameData). One audio
// source plays the looping music; effects play on it as one-shots over the music. Clips
// load from "Audio/" + name.

#include <string>

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

class AudioManage {
public:
    // Adds the audio source to the object of App::BaseScene.
    AudioManage();
    // Adds the audio source to `host` (the scene component's object).
    explicit AudioManage(engine::GameObject& host);

    // Once over whatever plays, when sound is on; a missing clip is skipped silently.
    void PlayEffect(const std::string& name);
    // Makes the clip the music (stopping the old one) and plays it when music is on; with
    // music off the clip is only set. A missing clip logs "未找到音频" + name and leaves the
    // source stopped.
    void PlayBGM(const std::string& name);
    // The three switches invert their setting and save the record (LocalManage::SaveData).
    void SwitchBgm();
    void SwitchEffect();
    // Inverts vibration, saves, and vibrates once when it is now on.
    void SwitchTap();
    // A 20 ms vibration when vibration is on.
    void TapMIDIUM();

    engine::Ref<engine::AudioSource> audiosource;
};
