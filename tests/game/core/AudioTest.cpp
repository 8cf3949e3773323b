// Music and effects by name with the record's three switches: sound off, music off (clip set
// silently, started by the switch), unknown music, and the vibration feedback.

#include <gtest/gtest.h>

#include <algorithm>

#include "CoreTestSupport.h"
#include "core/App.h"
#include "core/AudioManage.h"
#include "core/GameData.h"
#include "core/MusicEnum.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Vibration.h"

namespace coretest {
namespace {

class AudioTest : public CoreTest {
protected:
    AudioTest() {
        PutClip("Audio/bgmGame.wav", 2.0);
        PutClip("Audio/button.wav", 0.5);
        App::gameData = &record;
        host = engine::GameObject::Create("BaseScene");
        audio = std::make_unique<AudioManage>(*host);
        source = audio->audiosource.Get();
        engine::Vibration::ClearRequests();
    }
    ~AudioTest() override { App::gameData = nullptr; }

    static int Plays(const std::string& clip) {
        const auto& log = engine::Audio::SoundLog();
        return static_cast<int>(std::count(log.begin(), log.end(), clip));
    }

    GameData record;
    engine::GameObject* host = nullptr;
    std::unique_ptr<AudioManage> audio;
    engine::AudioSource* source = nullptr;
};

TEST_F(AudioTest, TheSourceSitsOnTheHostLoopingAtFullVolume) {
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(host->GetComponent<engine::AudioSource>(), source);
    EXPECT_TRUE(source->Loop());
    EXPECT_EQ(source->Volume(), 1.0f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, EffectsPlayOverTheMusicOnlyWithSoundOn) {
    audio->PlayBGM(MusicEnum::bgmGame);
    audio->PlayEffect(MusicEnum::button);
    EXPECT_EQ(source->ActiveOneShots(), 1);
    EXPECT_TRUE(source->IsPlaying());

    audio->SwitchEffect();
    EXPECT_FALSE(record.SoundEnabled);
    EXPECT_EQ(source->ActiveOneShots(), 1);  // what plays already is not cut
    const int before = Plays("button");
    audio->PlayEffect(MusicEnum::button);
    EXPECT_EQ(Plays("button"), before);
    EXPECT_TRUE(source->IsPlaying());  // the music is not touched

    audio->SwitchEffect();
    audio->PlayEffect(MusicEnum::win);  // no such clip here: skipped without a line
    EXPECT_TRUE(Errors().empty());
}

TEST_F(AudioTest, WithMusicOffTheClipIsSetSilentlyAndTheSwitchStartsIt) {
    audio->SwitchBgm();  // off while nothing plays: stays silent
    EXPECT_FALSE(record.MusicEnabled);
    EXPECT_FALSE(source->IsPlaying());

    audio->PlayBGM(MusicEnum::bgmGame);
    ASSERT_NE(source->clip, nullptr);
    EXPECT_EQ(source->clip->name, "bgmGame");
    EXPECT_FALSE(source->IsPlaying());
    Step(10);
    EXPECT_FALSE(source->IsPlaying());

    audio->SwitchBgm();
    EXPECT_TRUE(record.MusicEnabled);
    EXPECT_TRUE(source->IsPlaying());
    Step(180);  // longer than the clip: it loops
    EXPECT_TRUE(source->IsPlaying());

    audio->SwitchBgm();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, UnknownMusicLogsAndLeavesTheSourceStopped) {
    audio->PlayBGM(MusicEnum::bgmGame);
    ASSERT_TRUE(source->IsPlaying());
    audio->PlayBGM("bgmNone");
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Errors(), (std::vector<std::string>{"未找到音频bgmNone"}));
}

TEST_F(AudioTest, TapFeedbackVibratesTwentyMillisecondsOnlyWithVibrationOn) {
    audio->TapMIDIUM();
    audio->SwitchTap();  // now off: no feedback
    EXPECT_FALSE(record.TapEnabled);
    audio->TapMIDIUM();
    audio->SwitchTap();  // back on: one feedback
    EXPECT_TRUE(record.TapEnabled);
    const auto requests = engine::Vibration::Requests();
    ASSERT_EQ(requests.size(), 2u);
    for (const auto& r : requests) {
        EXPECT_EQ(r.kind, engine::VibrationRequest::Kind::Duration);
        EXPECT_EQ(r.milliseconds, 20);
    }
}

}  // namespace
}  // namespace coretest
