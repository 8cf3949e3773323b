/*
 * Emits, moves and retires particles. Update passes the frame time to Simulate, which first ages
 * the living particles and drops the expired ones, then emits new ones while the system plays.
 * Stopping therefore ends only the emission, and particles already out live on. Emit can also be
 * called directly, playing or not.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/Fields.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {

void ParticleSystem::Play() {
    m_playing = true;
    m_playTime = 0.0f;
    m_emitCarry = 0.0f;
}

void ParticleSystem::Stop() { m_playing = false; }

void ParticleSystem::Clear() { m_particles.clear(); }

void ParticleSystem::Emit(int count) {
    const Transform& t = GetTransform();
    const glm::vec3 origin = t.Position();
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // An angle of 0 gives 1, a straight beam along +z; 180 gives -1, the full sphere.
    const float cosMax = std::cos(glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)));
    // At maxParticles the rest of the count is dropped, not saved for later.
    for (int i = 0; i < count && static_cast<int>(m_particles.size()) < maxParticles; ++i) {
        // A direction spread evenly over the cone's cap around local +z.
        const float cosTheta = 1.0f - unit(m_random) * (1.0f - cosMax);
        // Rounding can push the difference just below zero, where the root would be NaN.
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = unit(m_random) * glm::two_pi<float>();
        const glm::vec3 local{sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
        Particle p;
        p.position = origin;
        p.velocity = t.TransformDirection(local) * startSpeed;
        // Restores the speed if the transform changed the vector's length; a zero vector cannot be
        // normalized.
        if (glm::length(p.velocity) > 0.0f) p.velocity = glm::normalize(p.velocity) * startSpeed;
        // Kept above zero because ColorOf divides by it.
        p.lifetime = std::max(1e-4f, startLifetime);
        p.size = startSize;
        p.color = startColor;
        m_particles.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0.0f) dt = 0.0f;
    for (Particle& p : m_particles) {
        p.age += dt;
        // Velocity changes before position: from rest with gravity 10 and dt 0.1, y velocity
        // becomes -1 and the particle drops 0.1.
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!m_playing) return;
    m_playTime += dt;
    if (!looping && m_playTime >= duration) {
        m_playing = false;
        return;
    }
    // The fraction carries over: at rate 10 and dt 0.25, 2.5 emits 2, and the next step's 0.5 +
    // 2.5 emits 3.
    m_emitCarry += std::max(0.0f, emissionRate) * dt;
    const int due = static_cast<int>(m_emitCarry);
    m_emitCarry -= static_cast<float>(due);
    Emit(due);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    Color c = p.color;
    if (fadeOut) c.a *= std::clamp(1.0f - p.age / p.lifetime, 0.0f, 1.0f);
    return c;
}

void ParticleSystem::Awake() {
    m_random.seed(static_cast<std::minstd_rand::result_type>(randomSeed <= 0 ? 1 : randomSeed));
}

void ParticleSystem::OnEnable() {
    if (playOnAwake && !m_startedOnce) Play();
    // Set even when nothing was played, so enabling the system again never starts it by itself.
    m_startedOnce = true;
}

void ParticleSystem::Update() { Simulate(Time::DeltaTime()); }

void ParticleSystem::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    v("startColor", startColor);
    v("startSize", startSize);
    v("startSpeed", startSpeed);
    v("startLifetime", startLifetime);
    v("emissionRate", emissionRate);
    v("maxParticles", maxParticles);
    v("duration", duration);
    v("looping", looping);
    v("playOnAwake", playOnAwake);
    v("coneAngle", coneAngle);
    v("gravity", gravity);
    v("fadeOut", fadeOut);
    v("randomSeed", randomSeed);
}

}  // namespace engine
