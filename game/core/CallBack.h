#pragma once
// GF::CallBack<Args...>: a multicast callback, an ordered list of one or more targets that
// all run, in order, when it is called. A target keeps its identity when the callback is
// copied, so the copy a listener kept removes exactly what it added. CallBack<> takes no
// arguments; the event broadcaster uses the forms of zero to five arguments.

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace GF {

template <class... Args>
class CallBack {
public:
    using Target = std::function<void(Args...)>;

    CallBack() = default;
    // A callback with one new target.
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, CallBack> && std::is_invocable_v<F&, Args...>) CallBack(F&& fn)
        : m_targets{std::make_shared<const Target>(std::forward<F>(fn))} {}

    // Runs every target in order with the same arguments; an error stops the run.
    void operator()(Args... args) const {
        const auto targets = m_targets;  // a target may change the callback it belongs to
        for (const auto& t : targets) (*t)(args...);
    }

    bool Empty() const { return m_targets.empty(); }
    std::size_t Count() const { return m_targets.size(); }

    // This list followed by other's.
    CallBack Combine(const CallBack& other) const {
        CallBack out = *this;
        out.m_targets.insert(out.m_targets.end(), other.m_targets.begin(), other.m_targets.end());
        return out;
    }
    // This list with the last occurrence of other's list (as a run of targets) taken out;
    // unchanged when it is not there.
    CallBack Remove(const CallBack& other) const {
        CallBack out = *this;
        const auto& needle = other.m_targets;
        if (needle.empty() || needle.size() > out.m_targets.size()) return out;
        for (std::size_t i = out.m_targets.size() - needle.size() + 1; i-- > 0;) {
            if (std::equal(needle.begin(), needle.end(), out.m_targets.begin() + static_cast<std::ptrdiff_t>(i))) {
                out.m_targets.erase(out.m_targets.begin() + static_cast<std::ptrdiff_t>(i),
                                    out.m_targets.begin() + static_cast<std::ptrdiff_t>(i + needle.size()));
                break;
            }
        }
        return out;
    }

    bool operator==(const CallBack& other) const { return m_targets == other.m_targets; }

private:
    std::vector<std::shared_ptr<const Target>> m_targets;
};

}  // namespace GF
