#pragma once
// sdk::Action<R(Args...)>: a callback with an identity. Copies share the identity, so a
// listener table can tell "the same callback" from an equal-looking one, as registration
// and removal need. An empty action (default or nullptr) is "absent".

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

namespace sdk {

template <class Sig>
class Action;

template <class R, class... Args>
class Action<R(Args...)> {
public:
    Action() = default;
    Action(std::nullptr_t) {}
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Action> && !std::is_same_v<std::decay_t<F>, std::nullptr_t> &&
             std::is_invocable_r_v<R, F&, Args...>) Action(F&& fn)
        : m_fn(std::make_shared<const std::function<R(Args...)>>(std::forward<F>(fn))) {
        if (!*m_fn) m_fn.reset();
    }

    R operator()(Args... args) const { return (*m_fn)(args...); }
    explicit operator bool() const { return m_fn != nullptr; }
    bool operator==(const Action& other) const { return m_fn == other.m_fn; }

private:
    std::shared_ptr<const std::function<R(Args...)>> m_fn;
};

// A parameterless completion callback (ad closed, reward earned, network time known).
using SdkCallback = Action<void()>;

}  // namespace sdk
