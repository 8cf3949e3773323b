#pragma once
// ParticleSystem: a simple emitter that also draws its particles. While playing it emits
// `emissionRate` particles a second (at most `maxParticles` alive) from its object's
// position, moving along the object's forward axis (+z) spread over a cone, at `startSpeed`
// world units a second, for `startLifetime` seconds; particles live in world space and fade
// out over their life when `fadeOut` is set. The simulation runs in Update with game time,
// so it works headless. Drawn as camera-facing squares of `startSize`, coloured by
// startColor x the material's "_TintColor" (its main colour when it has no tint) x its texture.

#include <cstdint>
#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Color.h"
#include "engine/Renderer.h"

namespace engine {

struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
    Color color{1.0f};
};

class ParticleSystem : public Renderer {
public:
    Color startColor = colors::White;
    float startSize = 0.2f;
    float startSpeed = 2.0f;
    float startLifetime = 1.0f;
    float emissionRate = 10.0f;  // particles a second
    int maxParticles = 100;
    float duration = 5.0f;  // seconds of emission when not looping
    bool looping = true;
    bool playOnAwake = true;
    float coneAngle = 25.0f;  // degrees from the forward axis
    float gravity = 0.0f;     // world units a second squared, downwards (-y)
    bool fadeOut = true;
    int randomSeed = 1;

    void Play();
    // Stops emitting; particles already alive live out their lifetime.
    void Stop();
    // Removes every particle at once.
    void Clear();
    // Emitting (between Play and Stop, or the end of a non-looping duration).
    bool IsPlaying() const { return m_playing; }
    // Emits `count` particles now (playing or not), within maxParticles.
    void Emit(int count);
    // Advances the simulation by `dt` seconds (Update calls it with the frame's delta time).
    void Simulate(float dt);

    int ParticleCount() const { return static_cast<int>(m_particles.size()); }
    const std::vector<Particle>& Particles() const { return m_particles; }
    // The colour a particle is drawn in, before the material's tint and texture.
    Color ColorOf(const Particle& p) const;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void Fields(FieldVisitor& v) override;

private:
    std::vector<Particle> m_particles;
    std::minstd_rand m_random;
    bool m_playing = false;
    bool m_startedOnce = false;
    float m_emitCarry = 0.0f;  // fractional particles owed to the next step
    float m_playTime = 0.0f;
};

}  // namespace engine
