// Audio: clips by resource path with their header read by hand, playing over frame time on
// the silent backend (length, loop, pause, stop, one-shots), the sound log and its dump
// member, sources built from templates, and the SDL2_mixer backend on SDL's dummy device
// (and its fallback to silence when no device opens).

#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <thread>

#include "EngineTestSupport.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Automation.h"
#include "engine/Prefab.h"
#include "engine/Resources.h"
#include "engine/Time.h"

namespace enginetest {
namespace {

namespace fs = std::filesystem;
using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;

// A fresh asset root under the system's temporary folder, removed afterwards.
class TempRoot {
public:
    // The process id keeps parallel test runs apart and the counter keeps roots within one run
    // apart. Only Resources/Audio is made, and an ofstream does not create folders, so a file in
    // another folder would silently fail to be written.
    TempRoot() {
        static int counter = 0;
        path = fs::temp_directory_path() /
               ("boxpaint-audio-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(path / "Resources" / "Audio");
    }
    // The error_code overload reports a failed removal through ec instead of throwing; an
    // exception leaving a destructor would end the whole test program.
    ~TempRoot() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    // Takes a name with its extension, below Resources, while the engine is given the root itself
    // and asks for clips without an extension.
    fs::path File(const std::string& relative) const { return path / "Resources" / relative; }
    fs::path path;
};

// Low byte first, as both RIFF and Ogg store numbers: 0x0400 goes out as 00 04.
void Put16(std::ofstream& out, std::uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    out.write(b, 2);
}
// Shifting instead of copying memory makes the order independent of the host: 36 becomes 24 00 00
// 00.
void Put32(std::ofstream& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
}
// The low word goes first, so 88200 fills the first four bytes and leaves the last four zero.
void Put64(std::ofstream& out, std::uint64_t v) {
    Put32(out, static_cast<std::uint32_t>(v));
    Put32(out, static_cast<std::uint32_t>(v >> 32));
}

// The tests fill this by position, as in {0.25, 8000, 1, false, 160000}, so the order of the
// members matters.
struct WavFormat {
    double seconds = 0.5;
    int rate = 8000;
    int channels = 1;
    bool oddChunkFirst = false;      // an odd-sized chunk (with its pad byte) before "fmt "
    std::uint32_t claimedBytes = 0;  // a data size in the header other than what follows
};

// 16-bit PCM with a quiet square wave, so that a real device has something to play.
void WriteWav(const fs::path& file, const WavFormat& format) {
    // The cast drops a part frame: 1.25 s at 22050 Hz is 27562.5 and becomes 27562 frames, or
    // 1.24998 s. Tests that compare lengths need a tolerance for this.
    const auto frames = static_cast<std::uint32_t>(format.seconds * format.rate);
    const std::uint32_t bytes = frames * static_cast<std::uint32_t>(format.channels) * 2;
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size counts what follows the field: 4 bytes of "WAVE", 24 for the format chunk and
    // 8 for the data header make 36, then the samples. The extra chunk adds its 8-byte header and
    // 6 bytes of body. claimedBytes does not enter here.
    Put32(out, 36 + bytes + (format.oddChunkFirst ? 8 + 6 : 0));
    out.write("WAVE", 4);
    if (format.oddChunkFirst) {
        out.write("LIST", 4);
        // RIFF leaves the pad byte out of the stated size. A reader that advances by 5 alone would
        // land on the pad byte and miss "fmt ".
        Put32(out, 5);
        out.write("abcde\0", 6);  // five bytes and the pad byte
    }
    out.write("fmt ", 4);
    Put32(out, 16);
    // Format tag 1 means plain PCM.
    Put16(out, 1);
    Put16(out, static_cast<std::uint16_t>(format.channels));
    Put32(out, static_cast<std::uint32_t>(format.rate));
    // Bytes per second, then below it bytes per frame: 22050 Hz in stereo gives 88200 and 4.
    Put32(out, static_cast<std::uint32_t>(format.rate * format.channels * 2));
    Put16(out, static_cast<std::uint16_t>(format.channels * 2));
    Put16(out, 16);
    out.write("data", 4);
    // Only the header field changes; the samples written below still follow the real duration.
    // Zero stands for the true size.
    Put32(out, format.claimedBytes ? format.claimedBytes : bytes);
    // The index counts single samples, not frames, and the sign flips every 20 of them between
    // -1024 and 1024. At 8000 Hz mono that is a 200 Hz tone.
    for (std::uint32_t i = 0; i < frames * static_cast<std::uint32_t>(format.channels); ++i)
        Put16(out, (i / 20) % 2 ? 0x0400 : 0xfc00);
}

// Chooses the identification packet that WriteOgg puts on the first page; Unknown gives a
// well-formed page whose packet belongs to neither codec.
enum class OggCodec { Vorbis, Opus, Unknown };

// An Ogg file reduced to what the header reader looks at: a first page with the codec's
// identification packet and a last page with the final granule position.
void WriteOgg(const fs::path& file, OggCodec codec, int rate, std::uint64_t finalGranule, int preSkip = 0) {
    std::ofstream out(file, std::ios::binary);
    // Writes one page header whose segment table holds a single entry at most. A packet must
    // therefore stay below 255 bytes, and its size must match the bytes the caller writes next.
    auto pageHeader = [&](std::uint8_t flags, std::uint64_t granule, std::uint32_t sequence, int packetSize) {
        out.write("OggS", 4);
        out.put(0);
        out.put(static_cast<char>(flags));
        Put64(out, granule);
        // Both pages carry the same serial number, which makes them parts of one logical stream.
        Put32(out, 0x1234);
        Put32(out, sequence);
        Put32(out, 0);  // checksum: not checked by the reader
        out.put(packetSize ? 1 : 0);
        if (packetSize) out.put(static_cast<char>(packetSize));
    };
    if (codec == OggCodec::Vorbis) {
        // Flag 2 marks the beginning of a stream. The 30 bytes are 1 + 6 + 4 + 1 + 4 + 12 + 1 + 1,
        // in the order written below; adding a field means changing this number.
        pageHeader(2, 0, 0, 30);
        out.put(1);
        out.write("vorbis", 6);
        Put32(out, 0);
        // The channel count is fixed at two, which is why the Vorbis clip is expected to be
        // stereo.
        out.put(2);
        Put32(out, static_cast<std::uint32_t>(rate));
        for (int i = 0; i < 3; ++i) Put32(out, 0);
        out.put(static_cast<char>(0xb8));
        out.put(1);
    } else if (codec == OggCodec::Opus) {
        // The Opus packet adds up to 8 + 1 + 1 + 2 + 4 + 2 + 1 = 19 bytes.
        pageHeader(2, 0, 0, 19);
        out.write("OpusHead", 8);
        out.put(1);
        // One channel, fixed for the Opus case.
        out.put(1);
        Put16(out, static_cast<std::uint16_t>(preSkip));
        // In Opus this is only the rate of the original input; granules count at 48 kHz whatever
        // it says.
        Put32(out, static_cast<std::uint32_t>(rate));
        Put16(out, 0);
        out.put(0);
    } else {
        pageHeader(2, 0, 0, 8);
        out.write("Whatever", 8);
    }
    // The filler contains no "OggS", so the two real headers are the only page starts in the file.
    std::string filler(3000, 'x');  // audio pages the reader skips over
    out.write(filler.data(), static_cast<std::streamsize>(filler.size()));
    // Flag 4 marks the end of the stream. The page has no packet, and its number 2 leaves room for
    // a page in between.
    pageHeader(4, finalGranule, 2, 0);
}

// Gives each test its own asset root, two short clips and one source on an active object. The
// clips are written before a test body runs, so tests can load them at once and add special files
// of their own.
class AudioTest : public RuntimeTest {
protected:
    AudioTest() {
        engine::Resources::Current().AddRootFirst(root.path);
        WriteWav(root.File("Audio/slide1.wav"), {0.5, 8000, 1});
        WriteWav(root.File("Audio/bgm.wav"), {1.0, 8000, 1});
        speaker = GameObject::Create("speaker");
        source = speaker->AddComponent<AudioSource>();
    }
    // One test sets the scale to zero; resetting it here also covers a test that ends early. This
    // body runs before the base class is torn down.
    ~AudioTest() override { engine::Time::SetTimeScale(1.0f); }

    static std::shared_ptr<AudioClip> Clip(const std::string& path) { return engine::Resources::Load<AudioClip>(path); }

    TempRoot root;
    GameObject* speaker = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioTest, ClipsLoadByPathWithTheirHeaderLength) {
    // Stereo with the odd-sized chunk in front, so the format is found only if the pad byte is
    // stepped over.
    WriteWav(root.File("Audio/music.wav"), {1.25, 22050, 2, true});
    // The header claims 160000 bytes while 4000 follow; the expected 0.25 s shows that the bytes
    // really present decide the length.
    WriteWav(root.File("Audio/cut.wav"), {0.25, 8000, 1, false, 8000 * 2 * 10});  // claims 10 s
    // 88200 granules at 44100 Hz make 2.0 s.
    WriteOgg(root.File("Audio/theme.ogg"), OggCodec::Vorbis, 44100, 88200);
    // 144312 less the pre-skip of 312 is 144000, or 3.0 s at 48 kHz. Leaving the pre-skip in would
    // give 3.0065 s, outside the tolerance below.
    WriteOgg(root.File("Audio/voice.ogg"), OggCodec::Opus, 16000, 48000 * 3 + 312, 312);
    // An unknown codec still yields a clip, with zero length, rate and channels, and logs no
    // error.
    WriteOgg(root.File("Audio/strange.ogg"), OggCodec::Unknown, 0, 5000);
    struct Case {
        std::string path, name;
        double length;
        int frequency, channels;
    };
    const std::vector<Case> cases = {
        {"Audio/slide1", "slide1", 0.5, 8000, 1}, {"Audio/music", "music", 1.25, 22050, 2},
        {"Audio/cut", "cut", 0.25, 8000, 1},      {"Audio/theme", "theme", 2.0, 44100, 2},
        {"Audio/voice", "voice", 3.0, 48000, 1},  {"Audio/strange", "strange", 0.0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto clip = Clip(c.path);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name, c.name);
        EXPECT_NEAR(clip->Length(), c.length, 1e-3);
        EXPECT_EQ(clip->Frequency(), c.frequency);
        EXPECT_EQ(clip->Channels(), c.channels);
    }
    EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

TEST_F(AudioTest, MissingOrUnreadableClipsAreNull) {
    EXPECT_EQ(Clip("Audio/none"), nullptr);
    EXPECT_EQ(engine::Log::ErrorCount(), 0);  // a missing clip is the caller's to report

    std::ofstream(root.File("Audio/text.wav")) << "this is not a sound";
    // The length is given because the text contains zero bytes; streaming the literal would stop
    // after "RIFF". The result is a RIFF file with a data chunk but no format chunk.
    std::ofstream(root.File("Audio/noformat.wav"), std::ios::binary).write("RIFF\0\0\0\0WAVEdata\0\0\0\0", 20);
    std::ofstream(root.File("Audio/short.ogg"), std::ios::binary) << "Og";
    for (const char* path : {"Audio/text", "Audio/noformat", "Audio/short"}) {
        SCOPED_TRACE(path);
        // Clearing the counts lets each file be checked for exactly one error; otherwise the
        // second would read 2.
        engine::Log::Reset();
        EXPECT_EQ(Clip(path), nullptr);
        EXPECT_EQ(engine::Log::ErrorCount(), 1);
    }
}

TEST_F(AudioTest, ClipPlaysForItsLengthInUnscaledFrameTime) {
    source->clip = Clip("Audio/slide1");
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // A step is a frame of 1/60 s, so the checks sit 0.05 s either side of the clip's 0.5 s.
    Step(27);  // 0.45 s
    EXPECT_TRUE(source->IsPlaying());
    Step(6);  // 0.55 s
    EXPECT_FALSE(source->IsPlaying());

    // Sound is not slowed by the game's time scale.
    engine::Time::SetTimeScale(0.0f);
    source->Play();
    // 33 frames are 0.55 s of real frame time, although the scaled time stood still.
    Step(33);
    EXPECT_FALSE(source->IsPlaying());
    engine::Time::SetTimeScale(1.0f);

    source->SetLoop(true);
    source->Play();
    // 5 s, ten times the clip's length, so only looping can keep it going.
    Step(300);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, PlayRestartsAndPauseHoldsThePosition) {
    source->clip = Clip("Audio/slide1");
    source->Play();
    Step(24);  // 0.4 s
    // Without a restart the two stretches would add up to 0.8 s and the clip would have ended.
    source->Play();
    Step(24);  // 0.4 s since the restart
    EXPECT_TRUE(source->IsPlaying());

    source->Play();
    Step(15);  // 0.25 s
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    // Two seconds pass while paused, four times the clip's length, and must not count as playing
    // time.
    Step(120);
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    // 15 frames before the pause and 12 after make 27, still short of the 30 the clip lasts; the 6
    // that follow pass it.
    Step(12);  // 0.45 s played
    EXPECT_TRUE(source->IsPlaying());
    Step(6);
    EXPECT_FALSE(source->IsPlaying());

    // The application in the background holds the sound too; coming back releases it,
    // except what the source itself was told to pause.
    source->Play();
    runtime.Pause(true);
    EXPECT_FALSE(source->IsPlaying());
    Step(120);
    runtime.Pause(false);
    EXPECT_TRUE(source->IsPlaying());
    // This pause belongs to the source, so the application's return two lines on must not lift it.
    source->Pause();
    runtime.Pause(true);
    runtime.Pause(false);
    EXPECT_FALSE(source->IsPlaying());
    source->UnPause();
    // No frame has been played since the last Play, because all steps fell in the background
    // pause. The full 0.5 s is therefore still ahead.
    Step(27);
    EXPECT_TRUE(source->IsPlaying());
    Step(6);
    EXPECT_FALSE(source->IsPlaying());
    // One entry for each of the four Play calls; UnPause and the return from the background add
    // none.
    EXPECT_EQ(engine::Audio::SoundLog(), Lines({"slide1", "slide1", "slide1", "slide1"}));
}

TEST_F(AudioTest, OneShotsMixOverTheClipAndEnterTheLog) {
    source->clip = Clip("Audio/bgm");
    source->SetLoop(true);
    source->Play();
    auto slide = Clip("Audio/slide1");
    source->PlayOneShot(slide, 0.5f);
    source->PlayOneShot(slide);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->ActiveOneShots(), 2);
    // Sounds are logged when they start, in the order of the calls, whether played as the source's
    // clip or as one-shots.
    EXPECT_EQ(engine::Audio::SoundLog(), Lines({"bgm", "slide1", "slide1"}));

    Step(36);  // 0.6 s: the one-shots have ended, the music goes on
    EXPECT_EQ(source->ActiveOneShots(), 0);
    EXPECT_TRUE(source->IsPlaying());

    // A null clip costs one warning and leaves the log at its three entries.
    source->PlayOneShot(nullptr);
    EXPECT_EQ(engine::Log::WarningCount(), 1);
    EXPECT_EQ(engine::Audio::SoundLog().size(), 3u);

    // Stop and Pause reach the one-shots as well.
    source->PlayOneShot(slide);
    source->Pause();
    // One second is twice the one-shot's length; it is still counted because a paused one-shot
    // does not advance.
    Step(60);
    EXPECT_EQ(source->ActiveOneShots(), 1);
    source->Stop();
    EXPECT_EQ(source->ActiveOneShots(), 0);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, SwitchingTheSourceOffStopsItAndOnPlaysOnAwake) {
    GameObject* off = GameObject::Create("off");
    off->SetActive(false);
    auto* music = off->AddComponent<AudioSource>();
    music->clip = Clip("Audio/bgm");
    music->SetLoop(true);
    music->Play();  // refused: switched off
    EXPECT_EQ(engine::Log::WarningCount(), 1);
    EXPECT_TRUE(engine::Audio::SoundLog().empty());

    // The refused Play left no entry. This start comes from playOnAwake, which is on unless
    // switched off, and it is the one that gets logged.
    off->SetActive(true);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(engine::Audio::SoundLog(), Lines({"bgm"}));
    off->SetActive(false);
    EXPECT_FALSE(music->IsPlaying());

    auto* quiet = off->AddComponent<AudioSource>();
    // Must be set before the object is switched on, since that is the moment at which sources
    // start by themselves.
    quiet->playOnAwake = false;
    quiet->clip = Clip("Audio/slide1");
    off->SetActive(true);
    EXPECT_FALSE(quiet->IsPlaying());
}

TEST_F(AudioTest, VolumeIsClampedAndAMutedSourceKeepsPlaying) {
    for (auto [set, read] : std::vector<std::pair<float, float>>{{0.25f, 0.25f}, {1.5f, 1.0f}, {-2.0f, 0.0f}}) {
        source->SetVolume(set);
        EXPECT_FLOAT_EQ(source->Volume(), read);
    }
    source->clip = Clip("Audio/slide1");
    // Muting silences the output but does not hold the position: the clip still ends on time,
    // within 0.55 s.
    source->SetMute(true);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    Step(33);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, TemplateSourcePlaysItsClipOnAwake) {
    const nlohmann::json tree = {
        {"name", "music"},
        {"components",
         {{{"type", "AudioSource"}, {"clip", "Audio/bgm"}, {"loop", true}, {"volume", 1.5}, {"mute", false}}}}};
    // Nothing here calls Play; building the object starts the source. The volume of 1.5 is clamped
    // just as SetVolume does it.
    GameObject* go = engine::BuildObject(tree, nullptr, "test");
    ASSERT_TRUE(go);
    auto* music = go->GetComponent<AudioSource>();
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->Loop());
    EXPECT_FLOAT_EQ(music->Volume(), 1.0f);
    EXPECT_TRUE(music->IsPlaying());
    // Two seconds outlast the 1 s clip, so the loop setting from the template has taken effect.
    Step(120);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(engine::Audio::SoundLog(), Lines({"bgm"}));
}

TEST(AudioLog, DumpMemberListsTheSoundsAndEachRuntimeStartsEmpty) {
    engine::Log::SetEchoToStderr(false);
    TempRoot root;
    WriteWav(root.File("Audio/win.wav"), {0.1, 8000, 1});
    {
        // The inner scope destroys this runtime before the next is built, so an entry carried over
        // would show in the second dump. Without a call to Audio::Start the backend is the silent
        // one.
        engine::Runtime runtime(engine::RuntimeConfig{{root.path}, {}});
        EXPECT_TRUE(engine::Audio::IsSilent());
        auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
        auto win = engine::Resources::Load<AudioClip>("Audio/win");
        source->clip = win;
        source->Play();
        source->PlayOneShot(win);
        EXPECT_EQ(engine::automation::DumpMember("sounds", nullptr), nlohmann::json::array({"win", "win"}));
    }
    engine::Runtime next;
    EXPECT_EQ(engine::automation::DumpMember("sounds", nullptr), nlohmann::json::array());
    engine::Log::SetEchoToStderr(true);
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    // Keeps the pointer to the name, not a copy, so the name must outlive the object; the tests
    // pass literals.
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        // The old value is copied at once, because the setenv below may invalidate the pointer
        // that getenv returned.
        if (const char* old = std::getenv(name)) m_old = old;
        ::setenv(name, value, 1);
    }
    // A variable that was not set before is removed rather than left empty, as the two are
    // different to a program reading it.
    ~ScopedEnv() {
        if (m_old) {
            ::setenv(m_name, m_old->c_str(), 1);
        } else {
            ::unsetenv(m_name);
        }
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST_F(AudioTest, DeviceBackendPlaysOnSdlsDummyDevice) {
    // Has to come before Audio::Start, which opens the device with the driver named here.
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    auto loadedSilently = Clip("Audio/slide1");
    engine::Audio::Start(false);
    ASSERT_FALSE(engine::Audio::IsSilent()) << "the dummy device did not open";
    // A clip loaded before the device opened decodes again when it is first played.
    source->PlayOneShot(loadedSilently);
    EXPECT_EQ(source->ActiveOneShots(), 1);
    source->Stop();
    WriteWav(root.File("Audio/blip.wav"), {0.05, 8000, 1});
    auto blip = Clip("Audio/blip");
    ASSERT_TRUE(blip);
    EXPECT_EQ(Clip("Audio/none"), nullptr);
    source->clip = blip;
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    source->PlayOneShot(blip);
    EXPECT_EQ(engine::Audio::SoundLog(), Lines({"slide1", "blip", "blip"}));
    // The device plays in real time: the clip ends by itself.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (source->IsPlaying() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(source->IsPlaying());

    source->SetLoop(true);
    source->Play();
    // 150 ms is three times the length of the clip, so it must have looped.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_TRUE(source->IsPlaying());
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    engine::Audio::Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

TEST_F(AudioTest, DeviceThatCannotOpenFallsBackToSilenceWithOneWarning) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    engine::Audio::Start(false);
    EXPECT_TRUE(engine::Audio::IsSilent());
    EXPECT_EQ(engine::Log::WarningCount(), 1);
    // Asserted, not expected, because back() on an empty list is undefined.
    ASSERT_FALSE(engine::Log::LastLines().empty());
    EXPECT_NE(engine::Log::LastLines().back().find("no sound device"), std::string::npos);
    source->clip = Clip("Audio/slide1");
    // After the fallback, playing and logging behave as on the silent backend, so callers need no
    // special case.
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(engine::Audio::SoundLog(), Lines({"slide1"}));
}

}  // namespace
}  // namespace enginetest
