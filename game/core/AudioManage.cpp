#include "core/AudioManage.h"

#include "core/App.h"
#include "core/BaseScene.h"
#include "core/GameData.h"
#include "core/LocalManage.h"
#include "engine/AudioClip.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "core/Vibration55.h"

namespace {
std::shared_ptr<engine::AudioClip> LoadClip(const std::string& name) {
    return engine::Resources::Load<engine::AudioClip>("Audio/" + name);
}

// A switched setting is kept at once, as a player expects of a settings screen.
void SaveRecord() {
    if (App::LocalManage) App::LocalManage->SaveData();
}
}  // namespace

AudioManage::AudioManage() : AudioManage(App::BaseScene->GetGameObject()) {}

AudioManage::AudioManage(engine::GameObject& host) {
    engine::AudioSource* source = host.AddComponent<engine::AudioSource>();
    // The music starts only through PlayBGM / SwitchBgm, which follow the music switch;
    // switching the object back on must not start it behind the switch's back.
    source->playOnAwake = false;
    source->SetLoop(true);
    source->SetVolume(1.0f);
    audiosource = source;
}

void AudioManage::PlayEffect(const std::string& name) {
    if (!App::gameData->SoundEnabled || !audiosource) return;
    if (auto clip = LoadClip(name)) audiosource->PlayOneShot(clip);
}

void AudioManage::PlayBGM(const std::string& name) {
    if (!audiosource) return;
    if (audiosource->IsPlaying()) audiosource->Stop();
    auto clip = LoadClip(name);
    if (!clip) {
        engine::Log::Error("未找到音频", name);
        return;
    }
    audiosource->clip = clip;
    if (App::gameData->MusicEnabled) audiosource->Play();
}

void AudioManage::SwitchBgm() {
    App::gameData->MusicEnabled = !App::gameData->MusicEnabled;
    SaveRecord();
    if (!audiosource) return;
    if (App::gameData->MusicEnabled) {
        audiosource->Play();
    } else {
        audiosource->Stop();
    }
}

void AudioManage::SwitchEffect() {
    App::gameData->SoundEnabled = !App::gameData->SoundEnabled;
    SaveRecord();
}

void AudioManage::SwitchTap() {
    App::gameData->TapEnabled = !App::gameData->TapEnabled;
    SaveRecord();
    TapMIDIUM();
}

void AudioManage::TapMIDIUM() {
    if (App::gameData->TapEnabled) Vibration55::Vibrate(20);
}
