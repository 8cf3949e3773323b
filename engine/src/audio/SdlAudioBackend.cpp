#include "audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#if defined(__unix__)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "engine/AudioClip.h"
#include "engine/Log.h"

namespace engine::audio {

namespace {

constexpr int kInitialChannels = 16;

// Libraries below SDL (ALSA on a machine without a sound card) print their own errors
// while the device is probed; the reason still reaches the one warning line through
// SDL_GetError, so their output is kept off standard error meanwhile.
class QuietStderr {
public:
    QuietStderr() {
#if defined(__unix__)
        std::fflush(stderr);
        m_saved = ::dup(2);
        const int null = ::open("/dev/null", O_WRONLY);
        if (m_saved >= 0 && null >= 0) ::dup2(null, 2);
        if (null >= 0) ::close(null);
#endif
    }
    ~QuietStderr() {
#if defined(__unix__)
        std::fflush(stderr);
        if (m_saved >= 0) {
            ::dup2(m_saved, 2);
            ::close(m_saved);
        }
#endif
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int m_saved = -1;
};

int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

class SdlClipSamples final : public ClipSamples {
public:
    explicit SdlClipSamples(Mix_Chunk* c) : chunk(c) {}
    ~SdlClipSamples() override { Release(); }
    void Release() {
        Mix_FreeChunk(chunk);
        chunk = nullptr;
    }
    Mix_Chunk* chunk;
};

std::unique_ptr<AudioBackend> CreateSdlBackend(std::string& why) {
    auto backend = std::make_unique<SdlAudioBackend>();
    if (!backend->Open(why)) return nullptr;
    return backend;
}

bool SdlAudioBackend::Open(std::string& why) {
    {
        QuietStderr quiet;
        m_subsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        m_open =
            m_subsystem && Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS, 1024) == 0;
        if (!m_open) why = SDL_GetError();  // the mixer reports through SDL's error too
    }
    if (!m_open) {
        // Quitting the subsystem joins the thread on which SDL's ALSA driver watches for
        // devices, which waits out that thread's sleep of 100 ms. After a failed open the
        // subsystem stays up until the process ends, as SDL's video does, so that a machine
        // without a sound card does not wait at every start.
        m_subsystem = false;
        return false;
    }
    // Only WAV, AIFF and VOC decode until the Ogg decoder is asked for.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        Log::Warning("audio: the Ogg decoder is not available (", Mix_GetError(), "); .ogg clips will not load");
    m_channelVoice.assign(static_cast<std::size_t>(Mix_AllocateChannels(kInitialChannels)), 0);
    return true;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (m_open) {
        Mix_HaltChannel(-1);
        for (const std::weak_ptr<SdlClipSamples>& decoded : m_decoded)
            if (auto samples = decoded.lock()) samples->Release();
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (m_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<ClipSamples> SdlAudioBackend::Decode(const std::filesystem::path& file) {
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    if (!chunk) {
        Log::Error("audio: cannot decode ", file.string(), ": ", Mix_GetError());
        return nullptr;
    }
    auto samples = std::make_shared<SdlClipSamples>(chunk);
    std::erase_if(m_decoded, [](const std::weak_ptr<SdlClipSamples>& d) { return d.expired(); });
    m_decoded.push_back(samples);
    return samples;
}

int SdlAudioBackend::FreeChannel() {
    const int count = static_cast<int>(m_channelVoice.size());
    for (int ch = 0; ch < count; ++ch)
        if (!Mix_Playing(ch)) return ch;
    const int grown = Mix_AllocateChannels(count * 2);
    m_channelVoice.resize(static_cast<std::size_t>(grown), 0);
    return grown > count ? count : -1;
}

VoiceId SdlAudioBackend::Play(AudioClip& clip, bool loop, float volume) {
    auto* samples = dynamic_cast<SdlClipSamples*>(clip.samples.get());
    if (!samples || !samples->chunk) return 0;
    const int ch = FreeChannel();
    if (ch < 0) return 0;
    // The volume is set before the channel starts, so no sample plays at the old one.
    Mix_Volume(ch, MixerVolume(volume));
    if (Mix_PlayChannel(ch, samples->chunk, loop ? -1 : 0) < 0) {
        Log::Warning("audio: cannot play ", clip.name, ": ", Mix_GetError());
        return 0;
    }
    const VoiceId id = m_next++;
    m_channelVoice[static_cast<std::size_t>(ch)] = id;
    return id;
}

int SdlAudioBackend::ChannelOf(VoiceId voice) const {
    if (voice == 0) return -1;
    auto it = std::find(m_channelVoice.begin(), m_channelVoice.end(), voice);
    if (it == m_channelVoice.end()) return -1;
    const int ch = static_cast<int>(it - m_channelVoice.begin());
    return Mix_Playing(ch) ? ch : -1;
}

void SdlAudioBackend::Stop(VoiceId voice) {
    const int ch = ChannelOf(voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    m_channelVoice[static_cast<std::size_t>(ch)] = 0;
}

void SdlAudioBackend::SetPaused(VoiceId voice, bool paused) {
    const int ch = ChannelOf(voice);
    if (ch < 0) return;
    if (paused) {
        Mix_Pause(ch);
    } else {
        Mix_Resume(ch);
    }
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
    const int ch = ChannelOf(voice);
    if (ch >= 0) Mix_Volume(ch, MixerVolume(volume));
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
    const int ch = ChannelOf(voice);
    return ch >= 0 && !Mix_Paused(ch);
}

bool SdlAudioBackend::Exists(VoiceId voice) const { return ChannelOf(voice) >= 0; }

void SdlAudioBackend::StopAll() {
    Mix_HaltChannel(-1);
    std::fill(m_channelVoice.begin(), m_channelVoice.end(), 0);
}

}  // namespace engine::audio
