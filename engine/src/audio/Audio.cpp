// The process's sound output: which backend is in use, and the sound log.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "audio/AudioBackend.h"
#include "engine/AudioSource.h"
#include "engine/Automation.h"
#include "engine/Log.h"

namespace engine {

namespace {

struct AudioState {
    std::unique_ptr<audio::AudioBackend> backend;
    // Goes up on every change, including the one to no backend: a first Start takes it from 0 to 1
    // on closing and to 2 on opening.
    std::uint64_t instance = 0;
    std::vector<std::string> log;
};

AudioState& State() {
    static AudioState state;
    return state;
}

void Use(std::unique_ptr<audio::AudioBackend> backend) {
    AudioState& s = State();
    // Voices are stopped while their backend still exists, since the assignment below destroys it.
    if (s.backend) s.backend->StopAll();
    s.backend = std::move(backend);
    ++s.instance;
}

}  // namespace

void Audio::Start(bool silent) {
    std::unique_ptr<audio::AudioBackend> backend;
    // The old device closes before a new one opens.
    Use(nullptr);
    if (!silent) {
        std::string why;
        backend = audio::CreateSdlBackend(why);
        if (!backend) Log::Warning("audio: no sound device (", why, "); playing silently");
    }
    if (!backend) backend = audio::CreateSilentBackend();
    Use(std::move(backend));
    State().log.clear();
    // The log is read when the dump is asked for, so sounds played later are included.
    automation::SetDumpProvider("sounds", [] { return nlohmann::json(State().log); });
}

void Audio::Stop() { Use(nullptr); }

bool Audio::IsSilent() { return audio::Backend().IsSilent(); }

const std::vector<std::string>& Audio::SoundLog() { return State().log; }

namespace audio {

AudioBackend& Backend() {
    AudioState& s = State();
    // After Stop, or before any Start, the first request puts a silent backend in place, so the
    // reference has an object behind it.
    if (!s.backend) Use(CreateSilentBackend());
    return *s.backend;
}

std::uint64_t BackendInstance() {
    // Called first because it may create a backend and so change the number returned below.
    Backend();
    return State().instance;
}

void LogSound(const std::string& name) { State().log.push_back(name); }

}  // namespace audio

}  // namespace engine
