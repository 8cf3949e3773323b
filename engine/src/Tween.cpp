/*
 * Moves a value from start to end over time. Step runs down the delay, starts the tween, advances
 * its clock and renders, then finishes and kills it once its loops are used up. Render splits the
 * elapsed time into a loop number and a time within that loop, ApplyAt eases it, and Tweener
 * blends the two ends and calls the setter. Callbacks run in the middle of this and may kill the
 * tween, so its state is checked again after them. A tween with a parent ignores outside control
 * such as Pause, Complete and Advance.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/TweenManager.h"

namespace engine {

// [SECTION] settings

Tween::Tween(float duration, bool isSequence) : m_isSequence(isSequence) {
    SetDuration(duration);
    // A sequence's clock runs evenly unless asked otherwise; its items bring their own eases.
    if (isSequence) m_ease = Ease::Linear;
}

Tween::~Tween() {
    if (m_manager) m_manager->NoteDestroyed(*this);
}

void Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    if (m_killed) return;
    m_ease = ease;
    m_overshoot = overshootOrAmplitude;
    m_period = period;
}

void Tween::SetDelay(float seconds) {
    // Once the tween has started, Step no longer reads the delay, so later changes are ignored.
    if (m_killed || m_started) return;
    m_delay = seconds > 0.0f ? seconds : 0.0;
}

void Tween::SetLoops(int count, LoopType type) {
    if (m_killed) return;
    // Zero becomes one loop, and any negative count is stored as -1.
    m_loops = count < 0 ? -1 : std::max(count, 1);
    m_loopType = type;
}

void Tween::SetTimeScale(float scale) {
    if (!m_killed) m_timeScale = scale > 0.0f ? scale : 0.0f;
}

void Tween::SetRelative(bool relative) {
    if (!m_killed && !m_started) m_relative = relative;
}

// Loops without duration would take no time, so they count as one. An endless tween also gives 1
// here, and the callers handle that case themselves.
int Tween::EffectiveLoops() const { return m_duration <= 0.0 || m_loops < 0 ? 1 : m_loops; }

int Tween::CompletedLoops() const {
    if (m_duration <= 0.0) return m_completed ? 1 : 0;
    const double loops = std::floor(m_elapsed / m_duration);
    const double cap = LoopsForever() ? static_cast<double>(std::numeric_limits<int>::max()) : EffectiveLoops();
    return static_cast<int>(std::min(loops, cap));
}

// [SECTION] control

void Tween::Pause() {
    if (!m_killed && !m_parent) m_paused = true;
}

void Tween::Play() {
    if (!m_killed && !m_parent) m_paused = false;
}

void Tween::TogglePause() {
    if (!m_killed && !m_parent) m_paused = !m_paused;
}

void Tween::Complete() {
    if (m_killed || m_completed || m_parent) return;
    if (!Alive()) {
        Drop();
        return;
    }
    // A tween still waiting in its delay is started here, so that Begin has set its two ends
    // before the final value is applied.
    if (!m_started && !StartNow()) {
        if (!m_killed) Drop();
        return;
    }
    // At 2.5 seconds with loops of 1 second, the clock moves on to 3.
    if (LoopsForever()) {
        // Endless loops end where the current loop ends.
        m_elapsed = (std::floor(m_elapsed / m_duration) + 1.0) * m_duration;
    } else {
        m_elapsed = FullDuration();
    }
    Finish(false);
}

void Tween::Kill(bool complete) {
    if (m_killed || m_parent) return;
    if (complete) {
        Complete();
        return;
    }
    KillNow(true);
}

void Tween::Advance(float seconds) {
    if (m_parent || seconds <= 0.0f) return;
    Step(seconds);
}

void Tween::KillNow(bool callbacks) {
    if (m_killed) return;
    const bool bound = Bound();
    // Set before anyone is told, so a nested Kill returns at once and the manager counts the kill
    // a single time. Bound() was read earlier, so onKill depends on the state before the kill.
    m_killed = true;
    if (m_manager) m_manager->NoteKilled(*this);
    OnKilled();
    if (callbacks && bound) Fire(m_onKill);
}

void Tween::Drop() { KillNow(false); }

void Tween::Fire(const Callback& fn) const {
    if (!fn) return;
    // A copy, so that a callback may replace itself (or kill this tween) while it runs.
    Callback call = fn;
    call();
}

// [SECTION] time

void Tween::Step(double dt) {
    if (m_killed || m_paused) return;
    if (!Alive()) {
        Drop();
        return;
    }
    dt = std::max(0.0, dt) * m_timeScale;
    // Kept because onStart may change the time scale that dt was already multiplied by.
    const double scale = m_timeScale;
    if (!m_started) {
        m_delayElapsed += dt;
        if (m_delayElapsed < m_delay) return;
        // Time beyond the delay is played in the same step: with a delay of 1 second and 1.2
        // counted, 0.2 goes into the tween.
        dt = m_delayElapsed - m_delay;
        m_delayElapsed = m_delay;
        if (!StartNow()) {
            if (!m_killed) Drop();
            return;
        }
    }
    m_elapsed += dt;
    if (!LoopsForever() && m_elapsed >= FullDuration()) {
        // Dividing by the scale turns the surplus back into unscaled seconds: 0.5 left over at
        // scale 2 is 0.25.
        m_leftover = scale > 0.0 ? (m_elapsed - FullDuration()) / scale : 0.0;
        m_elapsed = FullDuration();
        Finish(true);
        return;
    }
    Render(m_elapsed);
    if (Alive()) Fire(m_onUpdate);
}

bool Tween::StartNow() {
    if (!Alive()) return false;
    m_started = true;
    Begin();
    if (!Alive()) return false;
    Fire(m_onStart);
    return Alive();
}

void Tween::Finish(bool fireUpdate) {
    if (m_killed || m_completed) return;
    // Set before the callbacks, so that a Complete called from one of them returns at once.
    m_completed = true;
    if (!Alive()) {
        Drop();
        return;
    }
    RenderFinal();
    if (fireUpdate && Alive()) Fire(m_onUpdate);
    if (Alive()) Fire(m_onComplete);
    KillNow(true);
}

void Tween::Render(double elapsed) {
    if (m_duration <= 0.0) {
        RenderFinal();
        return;
    }
    elapsed = std::max(0.0, elapsed);
    double loop = std::floor(elapsed / m_duration);
    double localTime = elapsed - loop * m_duration;
    // At the very end, floor gives one loop too many: 2 seconds into two loops of 1 second yields
    // loop 2, which becomes the end of loop 1.
    if (!LoopsForever() && loop >= EffectiveLoops()) {
        loop = EffectiveLoops() - 1;
        localTime = m_duration;
    }
    // Stays one below the int maximum because an incremental Apply computes loop + 1.
    loop = std::min(loop, static_cast<double>(std::numeric_limits<int>::max() - 1));
    ApplyAt(static_cast<int>(loop), std::clamp(localTime, 0.0, m_duration));
}

void Tween::RenderFinal() {
    int loop = EffectiveLoops() - 1;
    // A clock exactly at a loop's end belongs to that loop: 3 seconds with loops of 1 second gives
    // loop 2, the third.
    if (LoopsForever()) loop = std::max(0, static_cast<int>(std::ceil(m_elapsed / m_duration)) - 1);
    ApplyAt(loop, m_duration);
}

void Tween::ApplyAt(int loop, double localTime) {
    // Odd yoyo loops run from end to start, so a yoyo of two loops finishes where it began.
    const bool backwards = m_loopType == LoopType::Yoyo && loop % 2 == 1;
    m_loopTime = backwards ? m_duration - localTime : localTime;
    if (m_duration <= 0.0) {
        Apply(loop, backwards ? 0.0 : 1.0);
        return;
    }
    const double t = m_loopTime / m_duration;
    Apply(loop, m_ease == Ease::Linear ? t : Evaluate(m_ease, static_cast<float>(t), m_overshoot, m_period));
}

// [SECTION] Tweener

namespace {

template <class T>
T Interpolate(const T& a, const T& b, float e) {
    if constexpr (std::is_same_v<T, glm::quat>) {
        if (e == 0.0f) return a;
        if (e == 1.0f) return b;
        return glm::normalize(glm::slerp(a, b, e));
    } else {
        return a * (1.0f - e) + b * e;  // exact at both ends, unlike a + (b - a) * e
    }
}

// Where loop k of an incremental tween starts.
template <class T>
T LoopStart(const T& start, const T& end, int k) {
    // Repeats the turn from start to end k times: with 30 degrees a loop, loop 3 starts 90 degrees
    // past the start.
    if constexpr (std::is_same_v<T, glm::quat>) {
        const glm::quat delta = glm::normalize(glm::inverse(start) * end);
        const float angle = glm::angle(delta);
        // So small a turn has no dependable axis, and repeating it would hardly move anything.
        if (angle < 1e-6f) return start;
        return glm::normalize(start * glm::angleAxis(angle * static_cast<float>(k), glm::axis(delta)));
    } else {
        return start + (end - start) * static_cast<float>(k);
    }
}

}  // namespace

template <Tweenable T>
Tweener<T>::Tweener(Getter getter, Setter setter, const T& end, float duration)
    : Tween(duration, false), m_getter(std::move(getter)), m_setter(std::move(setter)), m_given(end) {}

template <Tweenable T>
T Tweener<T>::ResolveEnd(const T& start, const T& given) const {
    if (!IsRelative()) return given;
    if constexpr (std::is_same_v<T, glm::quat>) {
        return glm::normalize(start * given);
    } else {
        return start + given;
    }
}

template <Tweenable T>
void Tweener<T>::Begin() {
    // Read when play begins and not at creation, so the tween sets out from wherever the value is
    // after the delay.
    m_start = m_getter ? m_getter() : m_given;
    m_end = ResolveEnd(m_start, m_given);
}

template <Tweenable T>
void Tweener<T>::Apply(int loop, double easedProgress) {
    if (!Alive() || !m_setter) return;
    const auto eased = static_cast<float>(easedProgress);
    if (loop > 0 && GetLoopType() == LoopType::Incremental) {
        // With ends 0 and 10, loop 2 runs from 20 to 30.
        m_setter(Interpolate(LoopStart(m_start, m_end, loop), LoopStart(m_start, m_end, loop + 1), eased));
    } else {
        m_setter(Interpolate(m_start, m_end, eased));
    }
}

// The template bodies are in this source file, so a type not instantiated here would fail to link
// when used elsewhere.
template class Tweener<float>;
template class Tweener<glm::vec2>;
template class Tweener<glm::vec3>;
template class Tweener<glm::vec4>;
template class Tweener<glm::quat>;

}  // namespace engine
