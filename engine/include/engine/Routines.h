#pragma once
// Routines: the delayed callbacks that behaviours start with Behaviour::StartDelay.
// The runtime runs them once per frame, after the behaviours' Update.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Time.h"

namespace engine {

class Routines {
public:
    std::uint64_t Start(Behaviour& owner, double seconds, std::function<void()> fn, TimeKind kind,
                        const TimeState& now);
    void Stop(std::uint64_t handle);
    void StopAll(const Behaviour& owner);
    // Calls every routine that is due, in the order they were started. Routines whose owner
    // is gone or was switched off since they started end silently.
    void Run(const TimeState& now);
    std::size_t Count() const { return m_items.size(); }

private:
    struct Item {
        std::uint64_t id;
        Behaviour::OwnerRef owner;
        TimeKind kind;
        double due;
        std::int64_t startedInStep;  // it may run only in a later step
        std::function<void()> fn;
        bool done = false;
    };
    std::vector<Item> m_items;
    std::uint64_t m_nextId = 1;
};

}  // namespace engine
