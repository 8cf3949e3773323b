#pragma once
// Behaviour: a component with a lifecycle. The World calls, in this order:
//   Awake        once, when the object is first active (even if the behaviour is disabled)
//   OnEnable     each time it becomes active and enabled
//   Start        once, before its first Update
//   Update, LateUpdate   every frame while active and enabled
//   OnDisable    each time it stops being active and enabled
//   OnDestroy    once, at the end of the frame in which it (or its object) was destroyed,
//                if it was ever awoken
// Behaviours wake in the execution order of their type (lower first), then in scene order.

#include <cstdint>
#include <functional>

#include "engine/Component.h"

namespace engine {

enum class TimeKind { Scaled, Unscaled };

class Behaviour : public Component {
public:
    class OwnerRef;

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Calls fn once after `seconds` of game time (or of unscaled time). The routine belongs
    // to this behaviour: it ends without calling back when the behaviour is destroyed or its
    // object is switched off first. A delay of 0 (or less) runs on the next frame, never
    // inside this call. Returns a handle for StopRoutine.
    std::uint64_t StartDelay(double seconds, std::function<void()> fn, TimeKind kind = TimeKind::Scaled);
    void StopRoutine(std::uint64_t handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    int ExecutionOrder() const { return m_executionOrder; }

private:
    friend class World;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_inStartQueue = false;
    bool m_enabledState = false;  // OnEnable has run and OnDisable has not
    bool m_registered = false;    // in the world's update list (or its pending additions)
    int m_executionOrder = 0;
    std::uint64_t m_sequence = 0;      // creation order, the tie-break after execution order
    std::uint32_t m_routineEpoch = 0;  // bumped when owned work must end (object switched off)
};

// A behaviour as the owner of delayed work (its routines, tweens given it as owner): reads as
// null once the behaviour is destroyed or its object is switched off after the handle was
// made; switching the object on again does not revive it. Made for a behaviour whose object
// is switched off, it is null from the start.
class Behaviour::OwnerRef {
public:
    OwnerRef() = default;
    explicit OwnerRef(Behaviour& owner);
    Behaviour* Get() const {
        Behaviour* owner = m_owner.Get();
        return owner && m_live && owner->m_routineEpoch == m_epoch ? owner : nullptr;
    }

private:
    Ref<Behaviour> m_owner;
    std::uint32_t m_epoch = 0;
    bool m_live = false;
};

}  // namespace engine
