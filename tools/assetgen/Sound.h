// Sound: the game's clips synthesised from oscillators, noise and envelopes, and a 16-bit PCM
// WAV writer. Everything is seeded, so two runs give the same samples.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

constexpr int kSampleRate = 44100;

struct Clip {
    std::string name;            // the clip's file name under Audio/, without ".wav"
    std::vector<float> samples;  // mono, -1..1
    bool loops = false;          // the last sample runs on into the first
};

// The sound names the game plays by, in their declared order.
const std::vector<std::string>& SoundNames();

// One clip per sound name, each normalised to a peak below full scale.
std::vector<Clip> SynthesiseAll();
Clip Synthesise(const std::string& name);

// A RIFF/WAVE file of 16-bit mono PCM at kSampleRate.
std::vector<std::uint8_t> EncodeWav(const std::vector<float>& samples);
bool WriteWav(const std::string& path, const std::vector<float>& samples);

}  // namespace assetgen
