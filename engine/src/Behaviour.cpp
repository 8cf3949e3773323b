/*
 * Passes a behaviour's enabled switch on to its world, and its delayed calls to the current
 * runtime's routines with the behaviour as their owner.
 */
#include "engine/Behaviour.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routines.h"
#include "engine/Runtime.h"
#include "engine/World.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    GetGameObject().GetWorld().RefreshBehaviour(*this);
}

// Reads m_enabledState, not the m_enabled flag that SetEnabled writes.
bool Behaviour::IsActiveAndEnabled() const { return m_enabledState; }

Behaviour::OwnerRef::OwnerRef(Behaviour& owner)
    : m_owner(owner), m_epoch(owner.m_routineEpoch), m_live(owner.GetGameObject().ActiveInHierarchy()) {}

std::uint64_t Behaviour::StartDelay(double seconds, std::function<void()> fn, TimeKind kind) {
    // Only the object's activity is tested, not the enabled flag, so a disabled behaviour on an
    // active object can still start a delay.
    if (!GetGameObject().ActiveInHierarchy()) {
        Log::Warning("StartDelay: ", GetGameObject().Name(), " is inactive; the routine does not start");
        return 0;
    }
    Runtime& runtime = Runtime::Current();
    return runtime.GetRoutines().Start(*this, seconds, std::move(fn), kind, runtime.GetTime());
}

void Behaviour::StopRoutine(std::uint64_t handle) { Runtime::Current().GetRoutines().Stop(handle); }

void Behaviour::StopAllRoutines() { Runtime::Current().GetRoutines().StopAll(*this); }

}  // namespace engine
