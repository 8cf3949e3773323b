#pragma once
// Tween: one animation of a value over time, driven by a TweenManager (or by the Sequence it
// was added to). The base class keeps the timing (delay, duration, loops, time scale, ease)
// and the callbacks; Tweener<T> moves one value between a getter and a setter.
// TweenRef is the weak, fluent handle that every constructor returns: each of its methods
// does nothing once the tween has been killed.

#include <concepts>
#include <functional>
#include <type_traits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Behaviour.h"
#include "engine/Ease.h"
#include "engine/Object.h"

namespace engine {

class Sequence;
class TweenManager;

enum class LoopType {
    Restart,      // every loop runs from the start value to the end value
    Yoyo,         // odd loops run backwards
    Incremental,  // every loop starts where the previous one ended
};

class Tween : public Object {
public:
    using Callback = std::function<void()>;

    ~Tween() override;

    // ---- settings. Delay, loops and relative mode count only if set before the tween starts
    // (and, for a tween added to a sequence, before it is added).
    void SetEase(Ease ease, float overshootOrAmplitude = kDefaultOvershoot, float period = 0.0f);
    Ease GetEase() const { return m_ease; }
    void SetDelay(float seconds);
    float Delay() const { return static_cast<float>(m_delay); }
    // count -1 loops forever; 0 counts as 1.
    void SetLoops(int count, LoopType type = LoopType::Restart);
    int Loops() const { return m_loops; }
    LoopType GetLoopType() const { return m_loopType; }
    // Multiplies the time the tween advances by each update (0 holds it still).
    void SetTimeScale(float scale);
    float TimeScale() const { return m_timeScale; }
    void SetUpdate(TimeKind kind) { m_timeKind = kind; }
    TimeKind UpdateKind() const { return m_timeKind; }
    // Relative: the end value given is added to the start value read when the tween starts.
    void SetRelative(bool relative = true);
    bool IsRelative() const { return m_relative; }
    // The object the tween animates: once it is destroyed the tween dies without touching
    // it, and TweenManager::Kill(target) finds the tween.
    void SetTarget(Object* target) {
        m_target.Reset(target);
        m_hasTarget = target != nullptr;
    }
    Object* Target() const { return m_target.Get(); }
    // The behaviour whose work the tween is: once it is destroyed or its object switched off,
    // the tween ends silently (no callback runs, values stay where they are), as the
    // behaviour's delayed routines do. Given an owner already switched off, it never runs.
    void SetOwner(Behaviour& owner) {
        m_owner = Behaviour::OwnerRef(owner);
        m_hasOwner = true;
    }

    void OnStart(Callback fn) { m_onStart = std::move(fn); }
    void OnUpdate(Callback fn) { m_onUpdate = std::move(fn); }
    void OnComplete(Callback fn) { m_onComplete = std::move(fn); }
    void OnKill(Callback fn) { m_onKill = std::move(fn); }

    // ---- control. A tween inside a sequence is controlled through its sequence: these do
    // nothing on it.
    void Pause();
    void Play();
    void TogglePause();
    // Jumps to the final state (the end value, or where the last loop ends), fires
    // OnComplete and kills the tween.
    void Complete();
    // Stops the tween where it is (or completes it first) and fires OnKill. The manager
    // frees killed tweens at the end of its next update.
    void Kill(bool complete = false);
    // Plays the tween forward now by `seconds` of its kind of time, as an update would
    // (callbacks included). A tween that continues another one from its OnComplete takes
    // the time its predecessor left over, so a chain keeps an even pace whatever the frame
    // rate. Called on a tween the manager has already stepped this update, it steps twice.
    void Advance(float seconds);

    bool IsActive() const { return !m_killed; }
    bool IsPlaying() const { return !m_killed && !m_paused; }
    bool IsStarted() const { return m_started; }
    bool IsSequence() const { return m_isSequence; }
    // Seconds played past the delay, over all loops.
    float Elapsed() const { return static_cast<float>(m_elapsed); }
    // One loop, without the delay.
    float Duration() const { return static_cast<float>(m_duration); }
    // The part of the update that completed the tween which lay past its end (seconds of
    // the update, before this tween's time scale); 0 until then and after Complete().
    float Leftover() const { return static_cast<float>(m_leftover); }
    int CompletedLoops() const;
    // The sequence that drives this tween, or nullptr for a tween the manager drives.
    Sequence* Parent() const { return m_parent; }

protected:
    Tween(float duration, bool isSequence);

    // Reads the start values; called once, when the delay has passed.
    virtual void Begin() = 0;
    // Shows loop `loop` at eased progress `eased` (0 = the loop's start, 1 = its end).
    virtual void Apply(int loop, double eased) = 0;
    // Called when the tween is killed (a sequence kills its items).
    virtual void OnKilled() {}

    void SetDuration(double seconds) { m_duration = seconds > 0.0 ? seconds : 0.0; }
    double LoopDuration() const { return m_duration; }
    // During Apply: the uneased time into the loop (counted back from the end on a Yoyo's
    // backward leg). Linear sequences place their clock with it, free of rounding.
    double LoopTime() const { return m_loopTime; }
    // The loops that will really run: a zero-length tween or one inside a sequence never
    // loops forever.
    int EffectiveLoops() const;
    bool LoopsForever() const { return m_loops < 0 && m_duration > 0.0 && !m_parent; }
    // All loops, without the delay (only for tweens that do not loop forever).
    double FullDuration() const { return m_duration * EffectiveLoops(); }
    // False once the tween was killed, its target destroyed or its owner gone: nothing may
    // be touched then.
    bool Alive() const { return !m_killed && Bound(); }

private:
    friend class Sequence;
    friend class TweenManager;

    // One manager update of dt seconds (before this tween's time scale).
    void Step(double dt);
    // Reads the start values and fires OnStart; false if the tween died meanwhile.
    bool StartNow();
    // Shows the state `elapsed` seconds past the delay.
    void Render(double elapsed);
    void RenderFinal();
    void ApplyAt(int loop, double localTime);
    void Finish(bool fireUpdate);
    void Fire(const Callback& fn) const;
    // Marks the tween (and a sequence's items) killed; OnKill fires unless the target is gone.
    void KillNow(bool callbacks);
    // Kills without any callback (the target or the owner is gone).
    void Drop();
    // Whether the target (if any) exists and the owner (if any) has not ended the tween.
    bool Bound() const {
        return (!m_hasTarget || m_target.Get() != nullptr) && (!m_hasOwner || m_owner.Get() != nullptr);
    }

    TweenManager* m_manager = nullptr;
    Sequence* m_parent = nullptr;
    bool m_isSequence;

    double m_duration = 0.0;
    double m_delay = 0.0;
    double m_delayElapsed = 0.0;
    double m_elapsed = 0.0;
    double m_loopTime = 0.0;
    double m_leftover = 0.0;
    Ease m_ease = Ease::OutQuad;
    float m_overshoot = kDefaultOvershoot;
    float m_period = 0.0f;
    int m_loops = 1;
    LoopType m_loopType = LoopType::Restart;
    float m_timeScale = 1.0f;
    TimeKind m_timeKind = TimeKind::Scaled;
    bool m_relative = false;
    Ref<Object> m_target;
    bool m_hasTarget = false;
    Behaviour::OwnerRef m_owner;
    bool m_hasOwner = false;

    bool m_started = false;
    bool m_paused = false;
    bool m_completed = false;
    bool m_killed = false;

    // Sequence bookkeeping: the position last shown (-1: never) and whether the item's end
    // was reached in the current pass.
    double m_shownAt = -1.0;
    bool m_doneInPass = false;

    Callback m_onStart, m_onUpdate, m_onComplete, m_onKill;
};

// The value types a Tweener can animate.
template <class T>
concept Tweenable = std::same_as<T, float> || std::same_as<T, glm::vec2> || std::same_as<T, glm::vec3> ||
    std::same_as<T, glm::vec4> || std::same_as<T, glm::quat>;

// Moves a value from what the getter returns when the tween starts to the end value,
// through the setter. Quaternions turn by spherical interpolation.
template <Tweenable T>
class Tweener : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    Tweener(Getter getter, Setter setter, const T& end, float duration);

    // Valid once the tween has started.
    const T& StartValue() const { return m_start; }
    const T& EndValue() const { return m_end; }

protected:
    // The end value for this start: start + given (start * given for rotations) in relative
    // mode, the given value otherwise.
    virtual T ResolveEnd(const T& start, const T& given) const;

    void Begin() override;
    void Apply(int loop, double eased) override;

private:
    Getter m_getter;
    Setter m_setter;
    T m_given;
    T m_start{};
    T m_end{};
};

extern template class Tweener<float>;
extern template class Tweener<glm::vec2>;
extern template class Tweener<glm::vec3>;
extern template class Tweener<glm::vec4>;
extern template class Tweener<glm::quat>;

// The fluent handle; Self is the concrete handle type that each setter returns.
template <class Self>
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(Tween* tween) : m_tween(tween) {}

    // The tween while it is active, else nullptr.
    Tween* Get() const {
        Tween* t = m_tween.Get();
        return t && t->IsActive() ? t : nullptr;
    }
    bool IsActive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsActive(); }
    bool IsPlaying() const { return Get() && Get()->IsPlaying(); }
    float Elapsed() const { return Get() ? Get()->Elapsed() : 0.0f; }
    float Duration() const { return Get() ? Get()->Duration() : 0.0f; }
    // Valid inside OnComplete, where the tween is still active.
    float Leftover() const { return Get() ? Get()->Leftover() : 0.0f; }

    Self& SetEase(Ease ease, float overshootOrAmplitude = kDefaultOvershoot, float period = 0.0f) {
        return Do([&](Tween& t) { t.SetEase(ease, overshootOrAmplitude, period); });
    }
    Self& SetDelay(float seconds) {
        return Do([&](Tween& t) { t.SetDelay(seconds); });
    }
    Self& SetLoops(int count, LoopType type = LoopType::Restart) {
        return Do([&](Tween& t) { t.SetLoops(count, type); });
    }
    Self& SetRelative(bool relative = true) {
        return Do([&](Tween& t) { t.SetRelative(relative); });
    }
    Self& SetTimeScale(float scale) {
        return Do([&](Tween& t) { t.SetTimeScale(scale); });
    }
    Self& SetUpdate(TimeKind kind) {
        return Do([&](Tween& t) { t.SetUpdate(kind); });
    }
    Self& SetTarget(Object& target) {
        return Do([&](Tween& t) { t.SetTarget(&target); });
    }
    Self& SetOwner(Behaviour& owner) {
        return Do([&](Tween& t) { t.SetOwner(owner); });
    }
    Self& OnStart(Tween::Callback fn) {
        return Do([&](Tween& t) { t.OnStart(std::move(fn)); });
    }
    Self& OnUpdate(Tween::Callback fn) {
        return Do([&](Tween& t) { t.OnUpdate(std::move(fn)); });
    }
    Self& OnComplete(Tween::Callback fn) {
        return Do([&](Tween& t) { t.OnComplete(std::move(fn)); });
    }
    Self& OnKill(Tween::Callback fn) {
        return Do([&](Tween& t) { t.OnKill(std::move(fn)); });
    }
    Self& Pause() {
        return Do([](Tween& t) { t.Pause(); });
    }
    Self& Play() {
        return Do([](Tween& t) { t.Play(); });
    }
    Self& TogglePause() {
        return Do([](Tween& t) { t.TogglePause(); });
    }
    void Complete() {
        if (Tween* t = Get()) t->Complete();
    }
    void Kill(bool complete = false) {
        if (Tween* t = Get()) t->Kill(complete);
    }
    Self& Advance(float seconds) {
        return Do([&](Tween& t) { t.Advance(seconds); });
    }

protected:
    template <class Fn>
    Self& Do(Fn&& fn) {
        if (Tween* t = Get()) fn(*t);
        return static_cast<Self&>(*this);
    }

    Ref<Tween> m_tween;
};

class TweenRef : public TweenHandle<TweenRef> {
public:
    using TweenHandle::TweenHandle;
};

}  // namespace engine
