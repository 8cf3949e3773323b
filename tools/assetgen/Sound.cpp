// Clips are built on a float track: notes (tone + envelope), noise bursts through a swept
// band-pass, FM bells; then each clip is scaled to its own peak level (all below -1 dBFS).
// The game tune is rendered on a circular track so that note tails wrap to the start and the
// loop has no seam.

#include "Sound.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>

#include "Raster.h"

namespace assetgen {

namespace {

// Turns small hand-written recipes into mono float samples and packs samples into WAV bytes. Each
// recipe function makes its own Track, adds notes, bells and noise that sum into one buffer, and
// ends with Normalised, which sets the final level. Synthesise looks a recipe up by sound name and
// runs it, and SynthesiseAll does so for the whole name list. EncodeWav and WriteWav take finished
// samples and know nothing of how they were made. Noise and melody come from fixed seeds, so
// changing a seed or the order of random draws changes the sound.
constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2 * kPi;

// Note 69 is 440 Hz and each 12 steps double it, so 81 gives 880 Hz and 60 about 261.6 Hz.
// Fractions are allowed and fall between the semitones.
float Midi(float note) { return 440.0f * std::pow(2.0f, (note - 69) / 12); }

// Square and Saw jump within a cycle, so Osc corrects them with Blep and Track::Note also filters
// them. Sine and Triangle have no jump and skip both steps.
enum class Wave { Sine, Triangle, Square, Saw };

// PolyBLEP correction: removes most of the aliasing a hard edge would fold back.
float Blep(float p, float dt) {
    // Just after the edge, the correction climbs from -1 back to 0 over one sample step. With dt =
    // 0.01 and p = 0.005, t is 0.5 and the result is -0.25.
    if (p < dt) {
        const float t = p / dt;
        return t + t - t * t - 1;
    }
    // Just before the edge, t runs from -1 to 0 and the correction grows from 0 towards +1. With
    // dt = 0.01 and p = 0.995, t is -0.5 and the result is 0.25.
    if (p > 1 - dt) {
        const float t = (p - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// `phase` in cycles, `dt` the phase step per sample.
float Osc(Wave wave, float phase, float dt) {
    // Keeps only the fraction of the cycle, because callers let the phase grow without wrapping it
    // and Blep needs p in 0..1.
    const float p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * p);
        case Wave::Triangle:
            return 4 * std::fabs(p - 0.5f) - 1;
        case Wave::Square: {
            // q is p moved by half a cycle, which puts the wrap of q on the falling edge at p =
            // 0.5. The rising edge adds its correction and the falling edge subtracts it. The
            // factor 0.7 lowers the square's level against the other waves.
            const float q = p + 0.5f - std::floor(p + 0.5f);
            return 0.7f * ((p < 0.5f ? 1.0f : -1.0f) + Blep(p, dt) - Blep(q, dt));
        }
        case Wave::Saw:
            // The saw falls from +1 to -1 at the wrap, hence the minus sign. At p = 0, Blep gives
            // -1 and the result is 0, the middle of the jump.
            return 2 * p - 1 - Blep(p, dt);
    }
    return 0;
}

// A buffer that generators add into. The sum may pass 1.0 while a clip is being built, since only
// Normalised sets the level. Echo works on what is already there, so it belongs after the notes
// and before Normalised.
class Track {
public:
    explicit Track(float seconds, bool circular = false)
        : m_samples(static_cast<std::size_t>(seconds * kSampleRate), 0.0f), m_circular(circular) {}

    std::size_t Size() const { return m_samples.size(); }
    std::vector<float>& Samples() { return m_samples; }

    void Add(long index, float value) {
        const long n = static_cast<long>(m_samples.size());
        // The remainder of a negative index is negative in C++, so n is added and the remainder
        // taken again: with n = 100, index -1 becomes 99. A circular track needs at least one
        // sample, as n is the divisor.
        if (m_circular) index = ((index % n) + n) % n;
        // On a one-shot track, whatever falls outside the buffer is dropped. Recipes can therefore
        // let a long bell ring past the end of the clip.
        if (index >= 0 && index < n) m_samples[static_cast<std::size_t>(index)] += value;
    }

    // A note with attack and exponential decay; `bend` glides the pitch by that many
    // semitones over the note; `vibrato` in semitones at 5.5 Hz.
    void Note(float start, float length, float freq, float amp, Wave wave, float attack = 0.005f, float decay = 0.3f,
              float bend = 0, float vibrato = 0) {
        const long first = static_cast<long>(start * kSampleRate);
        // Leaves room for four decay times after the nominal length. The loop mostly stops sooner,
        // at the envelope test below.
        const long count = static_cast<long>((length + decay * 4) * kSampleRate);
        // Square and saw notes go through a gentle one-pole low-pass a few harmonics up, so
        // they sound round rather than buzzy.
        const bool soften = wave == Wave::Square || wave == Wave::Saw;
        // The cutoff follows the unbent pitch and stops rising at 7000 Hz, which is reached at
        // about 1167 Hz. At that cap, smooth comes to about 0.63.
        const float cutoff = std::min(7000.0f, freq * 6);
        const float smooth = 1 - std::exp(-kTwoPi * cutoff / kSampleRate);
        float phase = 0, low = 0;
        for (long i = 0; i < count; ++i) {
            const float t = static_cast<float>(i) / kSampleRate;
            // The decay starts when the attack ends, not when the note's length is over, so a
            // short decay can fade a note well before `length`.
            float env = t < attack ? t / attack : std::exp(-(t - attack) / decay);
            if (t > length) env *= std::exp(-(t - length) / 0.03f);  // release
            // The envelope is also near zero at the start of the attack, so without the check on t
            // the loop would stop at its first sample.
            if (env < 1e-4f && t > attack) break;
            // The bend reaches its full value at `length` and holds there through the release. The
            // lower bound of 1 ms avoids dividing by zero for a note of no length.
            const float semis =
                bend * std::min(1.0f, t / std::max(length, 1e-3f)) + vibrato * std::sin(kTwoPi * 5.5f * t);
            const float dt = freq * std::pow(2.0f, semis / 12) / kSampleRate;
            // Phase is summed step by step instead of computed as freq * t, so a change of pitch
            // alters the speed of the wave without making it jump.
            phase += dt;
            float v = Osc(wave, phase, dt);
            if (soften) v = low += smooth * (v - low);
            Add(first + i, amp * env * v);
        }
    }

    // A bell: FM with a decaying index, bright at the strike and pure as it rings.
    void Bell(float start, float freq, float amp, float decay = 0.6f, float ratio = 3.5f, float index = 2.5f) {
        const long first = static_cast<long>(start * kSampleRate);
        // After six decay times the envelope is down to about 0.0025, so little is lost by
        // stopping there.
        const long count = static_cast<long>(decay * 6 * kSampleRate);
        for (long i = 0; i < count; ++i) {
            const float t = static_cast<float>(i) / kSampleRate;
            const float env = std::min(1.0f, t / 0.002f) * std::exp(-t / decay);
            // The modulation fades with 0.3 of the decay time: for a decay of 0.6 s that is 0.18
            // s, so the overtones go long before the note does. The modulator runs at `ratio`
            // times the pitch; a whole number keeps the overtones harmonic, while 3.5 gives a more
            // metallic tone.
            const float mod = index * std::exp(-t / (decay * 0.3f)) * std::sin(kTwoPi * freq * ratio * t);
            Add(first + i, amp * env * std::sin(kTwoPi * freq * t + mod));
        }
    }

    // Noise through a band-pass whose centre glides from f0 to f1 (Hz) with a rise-fall
    // envelope peaking at `peak` (0..1 of the length).
    void Whoosh(float start, float length, float f0, float f1, float amp, std::uint64_t seed, float peak = 0.35f,
                float q = 1.2f) {
        // The generator is local to the call, so a sound's noise depends on its own seed and not
        // on what was drawn before it.
        Random rng(seed);
        const long first = static_cast<long>(start * kSampleRate);
        const long count = static_cast<long>(length * kSampleRate);
        float low = 0, band = 0;
        for (long i = 0; i < count; ++i) {
            const float u = static_cast<float>(i) / count;
            // The glide is even in pitch, not in Hz: from 400 to 5000 the halfway point is about
            // 1414 Hz. Both ends must be above zero.
            const float f = f0 * std::pow(f1 / f0, u);
            const float k = 2 * std::sin(kPi * std::min(f, 12000.0f) / kSampleRate);
            const float in = rng.Uniform(-1, 1);
            // One step of a state-variable filter. `low` is updated first, `high` uses that new
            // value, and `band` then takes in `high`; changing the order changes the filter. A
            // larger q damps the band less and makes it narrower.
            low += k * band;
            const float high = in - low - band / q;
            band += k * high;
            // A quarter sine up and a quarter cosine down, which meet at 1 when u equals `peak`.
            // `peak` must lie strictly between 0 and 1, because both it and 1 - peak are divisors.
            const float env =
                u < peak ? std::sin(0.5f * kPi * u / peak) : std::cos(0.5f * kPi * (u - peak) / (1 - peak));
            Add(first + i, amp * env * env * band);
        }
    }

    // A short noise tick (hats, crackle, clicks): high-passed noise with a fast decay.
    void Tick(float start, float amp, float decay, std::uint64_t seed, float brightness = 0.9f) {
        Random rng(seed);
        const long first = static_cast<long>(start * kSampleRate);
        const long count = static_cast<long>(decay * 6 * kSampleRate);
        float prev = 0;
        for (long i = 0; i < count; ++i) {
            const float t = static_cast<float>(i) / kSampleRate;
            const float n = rng.Uniform(-1, 1);
            // Subtracting part of the previous sample weakens the lows and lifts the highs. At 0.9
            // the gain runs from 0.1 at the bottom to 1.9 at the top; at 0.1 it is nearly flat,
            // 0.9 to 1.1, and sounds duller.
            const float hp = n - brightness * prev;
            prev = n;
            Add(first + i, amp * std::exp(-t / decay) * hp);
        }
    }

    // A kick: a sine that drops from 150 Hz to 50 Hz.
    void Kick(float start, float amp) {
        const long first = static_cast<long>(start * kSampleRate);
        float phase = 0;
        for (long i = 0; i < static_cast<long>(0.35f * kSampleRate); ++i) {
            const float t = static_cast<float>(i) / kSampleRate;
            // The frequency starts at 150 Hz and is about 87 Hz after 40 ms. It is summed into the
            // phase so that the drop stays smooth.
            phase += (50 + 100 * std::exp(-t / 0.04f)) / kSampleRate;
            Add(first + i, amp * std::exp(-t / 0.12f) * std::sin(kTwoPi * phase));
        }
    }

    // A feedback echo, wrapping on a circular track.
    void Echo(float delay, float feedback, float mix) {
        // The delay must be at least one sample and no longer than the track, or the index
        // arithmetic below no longer points at an earlier sample.
        const std::size_t d = static_cast<std::size_t>(delay * kSampleRate);
        const std::size_t n = m_samples.size();
        std::vector<float> wet(n, 0.0f);
        // In the first pass, the opening d samples read echoes at the end of the track that are
        // still zero. The second pass finds them filled in, so echoes carry over the loop point.
        const int passes = m_circular ? 2 : 1;
        for (int pass = 0; pass < passes; ++pass)
            for (std::size_t i = 0; i < n; ++i) {
                if (!m_circular && i < d) continue;
                const std::size_t j = (i + n - d) % n;
                // Going forward means wet[j] already holds the earlier repeats. With feedback 0.3
                // they come out at 0.3, 0.09 and 0.027 before `mix` is applied.
                wet[i] = (m_samples[j] + wet[j]) * feedback;
            }
        for (std::size_t i = 0; i < n; ++i) m_samples[i] += mix * wet[i];
    }

    // Scales to the given peak; a track of silence stays silent.
    std::vector<float> Normalised(float peak) {
        float max = 0;
        for (float s : m_samples) max = std::max(max, std::fabs(s));
        if (max > 0)
            for (float& s : m_samples) s *= peak / max;
        // A short fade at both ends of a one-shot keeps the first and last samples at zero.
        if (!m_circular) {
            // Capping at half the size keeps the two fades from overlapping on a tiny track.
            // Otherwise each lasts 64 samples, about 1.5 ms, and also closes tails cut off by the
            // end of the buffer.
            const std::size_t fade = std::min<std::size_t>(m_samples.size() / 2, 64);
            for (std::size_t i = 0; i < fade; ++i) {
                const float g = static_cast<float>(i) / fade;
                m_samples[i] *= g;
                m_samples[m_samples.size() - 1 - i] *= g;
            }
        }
        return m_samples;
    }

private:
    std::vector<float> m_samples;
    bool m_circular;
};

// Peak levels: effects around -3 dBFS, the quiet interface sounds lower, never above -1 dBFS.
constexpr float kLoud = 0.70f;
constexpr float kSoft = 0.50f;

std::vector<float> Adopt() {
    Track t(0.9f);
    const float notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        t.Note(i * 0.07f, 0.1f, Midi(notes[i]), 0.5f, Wave::Triangle, 0.004f, 0.18f);
        // The bell doubles each note an octave higher. The last ones are still ringing at 0.9 s,
        // where the track cuts them.
        t.Bell(i * 0.07f, Midi(notes[i] + 12), 0.15f, 0.25f);
    }
    return t.Normalised(kLoud);
}

std::vector<float> Button() {
    Track t(0.12f);
    // The pitch falls five semitones in 20 ms, from 1400 to about 1049 Hz, which makes the tone
    // read as a click.
    t.Note(0, 0.02f, 1400, 0.6f, Wave::Sine, 0.001f, 0.015f, -5);
    t.Tick(0, 0.25f, 0.004f, 11);
    return t.Normalised(kSoft);
}

std::vector<float> Coin() {
    Track t(0.6f);
    t.Note(0, 0.07f, Midi(83), 0.45f, Wave::Square, 0.002f, 0.08f);
    t.Note(0.07f, 0.3f, Midi(88), 0.45f, Wave::Square, 0.002f, 0.16f);
    t.Bell(0.07f, Midi(100), 0.15f, 0.2f);
    return t.Normalised(kLoud * 0.9f);
}

std::vector<float> Fly() {
    Track t(0.55f);
    t.Whoosh(0, 0.55f, 400, 5000, 1.0f, 21, 0.6f, 2.0f);
    t.Note(0.05f, 0.4f, Midi(79), 0.12f, Wave::Sine, 0.05f, 0.2f, 12);
    return t.Normalised(kLoud * 0.85f);
}

std::vector<float> Slide(float length, float f0, float f1, std::uint64_t seed) {
    Track t(length);
    // The noise spans the whole clip, so its envelope reaches zero at the end. The sweep rises or
    // falls depending on which of f0 and f1 is larger.
    t.Whoosh(0, length, f0, f1, 1.0f, seed, 0.3f, 1.5f);
    return t.Normalised(kLoud * 0.8f);
}

std::vector<float> Upgrade() {
    Track t(1.2f);
    for (int i = 0; i < 8; ++i) {
        const float note = 67 + i * 2.5f;
        // Rounding puts the 2.5-semitone steps on whole notes, alternating steps of three and two:
        // 67, 70, 72, 75, 77, 80, 82, 85.
        t.Note(i * 0.06f, 0.08f, Midi(std::round(note)), 0.35f, Wave::Square, 0.003f, 0.1f);
    }
    t.Note(0.5f, 0.4f, Midi(84), 0.4f, Wave::Triangle, 0.01f, 0.35f, 0, 0.15f);
    t.Note(0.5f, 0.4f, Midi(88), 0.3f, Wave::Triangle, 0.01f, 0.35f);
    t.Bell(0.5f, Midi(96), 0.2f, 0.4f);
    return t.Normalised(kLoud);
}

std::vector<float> Win() {
    Track t(2.2f);
    // A little fanfare: G C E G, a held C major chord, sparkles on top.
    const float melody[] = {67, 72, 76, 79, 76, 79};
    // Must have as many entries as `melody`. The last start, 0.66 s, is also where the chord and
    // bass enter, and the loop holds that note longer with vibrato.
    const float starts[] = {0, 0.12f, 0.24f, 0.36f, 0.54f, 0.66f};
    for (int i = 0; i < 6; ++i)
        t.Note(starts[i], i == 5 ? 0.7f : 0.1f, Midi(melody[i]), 0.4f, Wave::Square, 0.004f, i == 5 ? 0.6f : 0.12f, 0,
               i == 5 ? 0.12f : 0);
    for (float n : {60.0f, 64.0f, 67.0f, 72.0f}) t.Note(0.66f, 0.8f, Midi(n), 0.18f, Wave::Triangle, 0.02f, 0.6f);
    t.Note(0.66f, 0.8f, Midi(48), 0.35f, Wave::Triangle, 0.01f, 0.5f);
    for (int i = 0; i < 6; ++i) t.Bell(0.7f + i * 0.09f, Midi(91 + (i % 3) * 4), 0.12f, 0.3f);
    return t.Normalised(kLoud);
}

std::vector<float> ZhuanChang() {
    Track t(0.7f);
    t.Whoosh(0, 0.7f, 300, 1800, 0.9f, 31, 0.5f, 0.9f);
    t.Note(0, 0.5f, Midi(55), 0.25f, Wave::Sine, 0.08f, 0.25f, 7);
    return t.Normalised(kLoud * 0.8f);
}

std::vector<float> ChouJiangOne() {
    Track t(0.45f);
    t.Tick(0, 0.4f, 0.006f, 41, 0.5f);
    t.Bell(0.01f, Midi(86), 0.5f, 0.15f, 2.0f, 1.5f);
    return t.Normalised(kLoud * 0.85f);
}

// A looping tune: a bar of four beats per chord, the progression played `rounds` times,
// with bass, soft chords, a seeded pentatonic melody and light drums.
std::vector<float> Tune(float bpm, int rounds, std::uint64_t seed, bool drums, float leadLevel) {
    const float beat = 60 / bpm;
    const int bars = 4 * rounds;
    // The length is a whole number of bars, so the end of the last bar meets the start of the
    // first. At 120 bpm with three rounds, that is 12 bars of 2 s. Being circular also makes
    // Normalised skip its end fades, which would leave a dip in the loop.
    Track t(bars * 4 * beat, true);
    const float roots[] = {60, 55, 57, 53};  // C G Am F
    const float chords[4][3] = {{0, 4, 7}, {0, 4, 7}, {0, 3, 7}, {0, 4, 7}};
    const float scale[] = {0, 2, 4, 7, 9, 12, 14, 16, 19};
    // Only the melody draws from this generator. Each draw shifts those after it, so editing one
    // rest or step rewrites the rest of the tune.
    Random rng(seed);
    int degree = 4;
    for (int bar = 0; bar < bars; ++bar) {
        const int c = bar % 4;
        const float barStart = bar * 4 * beat;
        for (int e = 0; e < 8; ++e) {  // bass in eighths, root and fifth
            // Two octaves below the chord root, with the fifth on the fourth and eighth eighths.
            // On C that is 36, rising to 43.
            const float n = roots[c] - 24 + (e % 4 == 3 ? 7 : 0);
            t.Note(barStart + e * beat / 2, beat * 0.4f, Midi(n), 0.28f, Wave::Triangle, 0.004f, 0.12f);
        }
        for (int s = 0; s < 2; ++s)  // chord stabs on beats 2 and 4
            for (float interval : chords[c])
                t.Note(barStart + (1 + 2 * s) * beat, beat * 0.5f, Midi(roots[c] + interval), 0.07f, Wave::Saw, 0.01f,
                       0.15f);
        // The same chord held quietly under the stabs, with a slow 0.2 s attack so that it swells
        // in.
        for (float interval : chords[c])
            t.Note(barStart, beat * 3.5f, Midi(roots[c] + interval), 0.045f, Wave::Triangle, 0.2f, 1.2f);
        if (drums) {
            t.Kick(barStart, 0.5f);
            t.Kick(barStart + 2 * beat, 0.45f);
            // Seeds move on with the bar and the beat, so successive hits do not repeat the same
            // noise.
            t.Tick(barStart + beat, 0.22f, 0.05f, seed + static_cast<std::uint64_t>(bar) * 2, 0.3f);
            t.Tick(barStart + 3 * beat, 0.22f, 0.05f, seed + static_cast<std::uint64_t>(bar) * 2 + 1, 0.3f);
            for (int e = 0; e < 8; ++e)
                t.Tick(barStart + e * beat / 2, e % 2 ? 0.035f : 0.06f, 0.01f,
                       seed * 7 + static_cast<std::uint64_t>(bar * 8 + e));
        }
        // Melody: eighths with rests; a rising phrase in the first bars of a round and an
        // answer that settles on a chord tone at the round's end.
        const bool answer = (bar / 4) % 2 == 1;
        for (int e = 0; e < 8; ++e) {
            // Off-beat eighths have the higher threshold and rest more often. A rest leaves
            // `degree` alone, so the next note steps on from the last one drawn.
            if (rng.Uniform() < (e % 2 ? 0.45f : 0.15f)) continue;
            // A random walk over the scale that carries on across bars. The clamp keeps the index
            // within the nine entries of `scale`.
            degree = std::clamp(degree + rng.Int(-2, 2), 0, 8);
            float note = 72 + scale[degree] - (answer ? 0 : 0);
            if (e == 0) {  // strong beat: nearest chord tone
                float best = note;
                float bestGap = 99;
                for (int o = -12; o <= 12; o += 12)
                    for (float interval : chords[c]) {
                        // Tries each chord tone in three octaves; on a tie the first one found
                        // stays. Over C, a note of 81 becomes 79, two semitones away, rather than
                        // 84, three away. `degree` is not changed, so the walk goes on from the
                        // unsnapped note.
                        const float cand = roots[c] + 12 + interval + o;
                        if (std::fabs(cand - note) < bestGap) bestGap = std::fabs(cand - note), best = cand;
                    }
                note = best;
            }
            const bool held = e == 6 && bar % 4 == 3;
            t.Note(barStart + e * beat / 2, held ? beat * 0.9f : beat * 0.35f, Midi(note), leadLevel, Wave::Square,
                   0.005f, held ? 0.4f : 0.12f, 0, held ? 0.1f : 0);
            t.Bell(barStart + e * beat / 2, Midi(note + 12), leadLevel * 0.25f, 0.2f);
            // The held note closes the four-bar progression; leaving the loop keeps the last
            // eighth from sounding over it.
            if (held) break;
        }
    }
    // Repeats come three quarters of a beat apart, 0.375 s at 120 bpm, so they fall between the
    // eighths. This has to follow all the notes, since only sound already on the track is echoed.
    t.Echo(beat * 0.75f, 0.3f, 0.35f);
    return t.Normalised(0.8f);
}

std::vector<float> ChestMoving() {
    Track t(1.0f);
    for (int i = 0; i < 4; ++i) {
        const float at = i * 0.2f;
        t.Kick(at, 0.6f);
        // Each thump sits a semitone above the one before, 50 to 53, which builds tension over the
        // four steps.
        t.Note(at, 0.05f, Midi(50 + i), 0.3f, Wave::Triangle, 0.002f, 0.06f);
        t.Tick(at + 0.01f, 0.15f, 0.01f, 51 + static_cast<std::uint64_t>(i), 0.2f);
    }
    return t.Normalised(kLoud * 0.85f);
}

std::vector<float> ChestOpen() {
    Track t(1.2f);
    t.Note(0, 0.3f, 180, 0.25f, Wave::Saw, 0.05f, 0.12f, 4, 0.6f);    // creak
    t.Note(0.32f, 0.04f, 220, 0.6f, Wave::Sine, 0.001f, 0.04f, -12);  // pop
    t.Tick(0.32f, 0.3f, 0.01f, 61, 0.4f);
    for (int i = 0; i < 5; ++i) t.Bell(0.38f + i * 0.07f, Midi(84 + i * 3), 0.2f, 0.3f);
    return t.Normalised(kLoud);
}

std::vector<float> ChestReward() {
    Track t(1.6f);
    const float chord[] = {60, 64, 67, 72};
    for (int i = 0; i < 4; ++i) t.Note(i * 0.05f, 0.9f, Midi(chord[i]), 0.22f, Wave::Square, 0.01f, 0.5f, 0, 0.1f);
    t.Note(0, 0.9f, Midi(48), 0.3f, Wave::Triangle, 0.01f, 0.5f);
    t.Bell(0.2f, Midi(96), 0.2f, 0.5f);
    // The noise peaks at a fifth of its length, 0.12 s, while the chord notes are still entering
    // one by one.
    t.Whoosh(0, 0.6f, 2000, 9000, 0.15f, 71, 0.2f, 1.0f);
    return t.Normalised(kLoud);
}

std::vector<float> DiamondGet() {
    Track t(0.8f);
    for (int i = 0; i < 6; ++i) t.Bell(i * 0.05f, Midi(88 + i * 2), 0.3f, 0.18f, 1.4f, 1.8f);
    t.Whoosh(0, 0.4f, 3000, 9000, 0.2f, 81, 0.3f, 1.0f);
    return t.Normalised(kLoud * 0.85f);
}

std::vector<float> DiamondReach() {
    Track t(0.5f);
    t.Bell(0, Midi(93), 0.5f, 0.12f, 1.4f, 2.0f);
    t.Bell(0.04f, Midi(100), 0.35f, 0.15f, 1.4f, 2.0f);
    return t.Normalised(kLoud * 0.85f);
}

std::vector<float> DiamondRoll() {
    Track t(1.7f);
    float at = 0;
    for (int i = 0; at < 1.45f; ++i) {  // ticks that speed up then slow down
        const float u = at / 1.45f;
        t.Tick(at, 0.35f, 0.004f, 91 + static_cast<std::uint64_t>(i), 0.5f);
        t.Note(at, 0.02f, Midi(79 + (i % 2) * 5), 0.2f, Wave::Sine, 0.001f, 0.02f);
        // The gap to the next tick shrinks from 0.14 s at the start to 0.05 s at u = 0.45, then
        // widens towards 0.16 s. It never falls below 0.05 s, so the loop always ends.
        at += 0.05f + 0.1f * std::fabs(u - 0.45f) * 2;
    }
    t.Bell(1.45f, Midi(91), 0.35f, 0.25f);
    return t.Normalised(kLoud * 0.85f);
}

std::vector<float> RewardShow() {
    Track t(1.3f);
    for (float n : {65.0f, 69.0f, 72.0f, 76.0f}) t.Note(0, 0.8f, Midi(n), 0.15f, Wave::Triangle, 0.25f, 0.4f, 0, 0.08f);
    // The noise peaks at 0.48 s, just before the bell at 0.5 s, so the swell leads into it.
    t.Whoosh(0, 0.8f, 1500, 8000, 0.25f, 101, 0.6f, 1.0f);
    t.Bell(0.5f, Midi(89), 0.2f, 0.4f);
    return t.Normalised(kLoud * 0.85f);
}

std::vector<float> SkinReach() {
    Track t(0.5f);
    t.Note(0, 0.03f, 500, 0.5f, Wave::Sine, 0.001f, 0.03f, 12);
    t.Bell(0.03f, Midi(84), 0.35f, 0.2f, 2.0f, 1.5f);
    t.Bell(0.03f, Midi(91), 0.2f, 0.2f, 2.0f, 1.5f);
    return t.Normalised(kLoud * 0.85f);
}

std::vector<float> SkinShow() {
    Track t(1.2f);
    const float notes[] = {60, 64, 67, 71, 72, 76, 79, 83, 84};
    for (int i = 0; i < 9; ++i) t.Note(i * 0.045f, 0.05f, Midi(notes[i]), 0.3f, Wave::Triangle, 0.002f, 0.35f);
    return t.Normalised(kLoud * 0.85f);
}

std::vector<float> Kaic() {
    Track t(0.8f);
    // Peaks at 0.21 s, right before the first note at 0.22 s.
    t.Whoosh(0, 0.3f, 800, 4000, 0.4f, 111, 0.7f, 1.2f);
    t.Note(0.22f, 0.08f, Midi(72), 0.4f, Wave::Square, 0.003f, 0.08f);
    t.Note(0.32f, 0.3f, Midi(79), 0.4f, Wave::Square, 0.003f, 0.25f, 0, 0.1f);
    return t.Normalised(kLoud * 0.85f);
}

std::vector<float> GiftShow() {
    Track t(1.4f);
    const float notes[] = {76, 79, 84, 83, 79, 84};
    for (int i = 0; i < 6; ++i) t.Bell(i * 0.14f, Midi(notes[i]), 0.4f, 0.35f, 4.0f, 1.2f);  // music box
    return t.Normalised(kLoud * 0.85f);
}

std::vector<float> Yanhua() {
    Track t(1.8f);
    // Climbs 14 semitones, from 900 to about 2020 Hz, and ends just before the bang at 0.48 s.
    t.Note(0, 0.45f, 900, 0.15f, Wave::Sine, 0.05f, 0.1f, 14);  // the rocket whistle
    t.Whoosh(0, 0.45f, 1500, 6000, 0.2f, 121, 0.8f, 3.0f);
    t.Kick(0.48f, 0.5f);
    t.Tick(0.48f, 0.6f, 0.06f, 122, 0.1f);
    Random rng(123);
    for (int i = 0; i < 40; ++i)  // crackle
        t.Tick(0.55f + rng.Uniform(0, 1.0f), rng.Uniform(0.05f, 0.25f), 0.003f, 124 + static_cast<std::uint64_t>(i));
    return t.Normalised(kLoud);
}

}  // namespace

// The list is built on the first call and returned by reference, so callers must not expect a
// copy. A name added here also needs an entry in the map in Synthesise, or its clip comes out
// empty.
const std::vector<std::string>& SoundNames() {
    static const std::vector<std::string> names = {
        "adopt",        "button",     "coin",         "fly",          "slide1",        "slide2",
        "upgrade",      "win",        "zhuanChang",   "chouJiangOne", "bgmMain",       "bgmGame",
        "chest_moving", "chest_open", "chest_reward", "diamond_get",  "diamond_reach", "diamond_roll",
        "reward_show",  "skin_reach", "skin_show",    "kaic",         "gift_show",     "yanhua"};
    return names;
}

Clip Synthesise(const std::string& name) {
    // The map holds functions, not samples, so nothing is rendered until a name is asked for, and
    // asking again renders it again.
    static const std::map<std::string, std::function<std::vector<float>()>> makers = {
        {"adopt", Adopt},
        {"button", Button},
        {"coin", Coin},
        {"fly", Fly},
        {"slide1", [] { return Slide(0.22f, 600, 3500, 1); }},
        {"slide2", [] { return Slide(0.35f, 2500, 500, 2); }},
        {"upgrade", Upgrade},
        {"win", Win},
        {"zhuanChang", ZhuanChang},
        {"chouJiangOne", ChouJiangOne},
        {"bgmMain", [] { return Tune(96, 2, 7, false, 0.12f); }},  // 20 s, calm, no drums
        {"bgmGame", [] { return Tune(120, 3, 3, true, 0.14f); }},  // 24 s
        {"chest_moving", ChestMoving},
        {"chest_open", ChestOpen},
        {"chest_reward", ChestReward},
        {"diamond_get", DiamondGet},
        {"diamond_reach", DiamondReach},
        {"diamond_roll", DiamondRoll},
        {"reward_show", RewardShow},
        {"skin_reach", SkinReach},
        {"skin_show", SkinShow},
        {"kaic", Kaic},
        {"gift_show", GiftShow},
        {"yanhua", Yanhua}};
    Clip clip;
    clip.name = name;
    // True for names that start with "bgm". The flag comes from the name alone, so such a recipe
    // must use a circular track as Tune does, or the loop will have a seam.
    clip.loops = name.rfind("bgm", 0) == 0;
    // An unknown name raises no error: the clip comes back with its name and no samples.
    if (const auto it = makers.find(name); it != makers.end()) clip.samples = it->second();
    return clip;
}

std::vector<Clip> SynthesiseAll() {
    std::vector<Clip> clips;
    for (const std::string& name : SoundNames()) clips.push_back(Synthesise(name));
    return clips;
}

// Writes a 44-byte header and then two bytes per sample. Values are split by shifting, low byte
// first, so the result is little-endian on any host.
std::vector<std::uint8_t> EncodeWav(const std::vector<float>& samples) {
    std::vector<std::uint8_t> out;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(t[i]));
    };
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.reserve(44 + dataBytes);
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field, eight bytes. One second of sound has
    // 88200 data bytes, a value of 88236 here and a file of 88244.
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kSampleRate);
    // Bytes per second, then bytes per sample frame and bits per sample. All three follow from
    // 16-bit mono and must change together if the format does.
    u32(kSampleRate * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(dataBytes);
    for (float s : samples) {
        // Clamping first keeps an over-range sample from wrapping to the opposite sign in 16 bits.
        // The scale is symmetric: 1.0 gives 32767, -1.0 gives -32767 and 0.5 rounds to 16384.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767);
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    return out;
}

// An existing file is replaced. If the path cannot be opened, the stream stays in its failed
// state, the write does nothing and the result is false.
bool WriteWav(const std::string& path, const std::vector<float>& samples) {
    const std::vector<std::uint8_t> bytes = EncodeWav(samples);
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

}  // namespace assetgen
