#include "engine/Routines.h"

#include <algorithm>

namespace engine {

namespace {
// Frame times are sums of float steps; a due time of 0.8 s must not slip a frame because
// 48 steps of 1/60 add up to 0.7999999.
constexpr double kDueTolerance = 1e-6;
}  // namespace

std::uint64_t Routines::Start(Behaviour& owner, double seconds, std::function<void()> fn, TimeKind kind,
                              const TimeState& now) {
    const double base = kind == TimeKind::Scaled ? now.time : now.unscaledTime;
    Item item{m_nextId++,   Behaviour::OwnerRef(owner), kind, base + std::max(0.0, seconds), now.stepsBegun,
              std::move(fn)};
    m_items.push_back(std::move(item));
    return m_items.back().id;
}

void Routines::Stop(std::uint64_t handle) {
    for (Item& item : m_items)
        if (item.id == handle) item.done = true;
}

void Routines::StopAll(const Behaviour& owner) {
    for (Item& item : m_items)
        if (item.owner.Get() == &owner) item.done = true;
}

void Routines::Run(const TimeState& now) {
    // Routines started by a callback are appended; they are not due in this step.
    const std::size_t count = m_items.size();
    for (std::size_t i = 0; i < count; ++i) {
        Item& item = m_items[i];
        if (item.done) continue;
        if (!item.owner.Get()) {
            item.done = true;
            continue;
        }
        if (now.stepsBegun <= item.startedInStep) continue;
        const double clock = item.kind == TimeKind::Scaled ? now.time : now.unscaledTime;
        if (clock + kDueTolerance < item.due) continue;
        item.done = true;
        std::function<void()> fn = std::move(item.fn);  // m_items may grow inside fn
        fn();
    }
    std::erase_if(m_items, [](const Item& item) { return item.done; });
}

}  // namespace engine
