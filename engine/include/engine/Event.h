#pragma once
// Event<Args...>: an interface event (a button's click, a slider's value) with two kinds of
// listeners:
//   - runtime listeners, std::function<void(Args...)>, added by code;
//   - persistent calls, wired in templates: a method named on a target object.
//
// In a component:
//   engine::Event<engine::GameObject*> onClick;
//   void Fields(engine::FieldVisitor& v) override { onClick.Visit(v, "onClick"); }
// In the template JSON:
//   "onClick": [{"target": "../..", "method": "OnClick", "arg": "."}]
// "target" and "arg" are paths relative to the object that owns the event ("." is itself;
// "/Root/a" names an object from the world's roots); "arg" may be left out.
//
// Methods become callable by name once registered for their behaviour type, e.g. at start:
//   engine::RegisterMethod<MyScreen>("OnClick", &MyScreen::OnClick);     // void(GameObject*)
//   engine::RegisterMethod<MyScreen>("Refresh", &MyScreen::Refresh);     // void()
//   engine::RegisterMethod<MyScreen>("OnValue", &MyScreen::OnValue);     // void(int): the event's value
// A call finds the first component on the target object that has a method of that name.
// A (GameObject*) method receives the call's "arg" object, or, without one, the event's own
// value when the event carries a GameObject*. A method with another parameter type receives
// the event's value when the event has exactly one argument of that type.
// A method name that no type registers logs an error when the template is read; a target or
// method that cannot be found logs an error when the calls are resolved (first invocation,
// or ResolvePersistentCalls()).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/Object.h"

namespace engine {

class Component;
class FieldVisitor;
class GameObject;

class MethodRegistry {
public:
    // Calls the method on `component` (already known to be of the registered type) with the
    // call's object argument and the event's value (nullptr when it has none).
    using Invoker =
        std::function<void(Component& component, GameObject* arg, const void* value, std::type_index valueType)>;
    using Matcher = bool (*)(const Component&);

    template <class T>
    static void Register(std::string name, void (T::*method)()) {
        Add(std::move(name), &Matches<T>,
            [method](Component& c, GameObject*, const void*, std::type_index) { (static_cast<T&>(c).*method)(); });
    }
    template <class T>
    static void Register(std::string name, void (T::*method)(GameObject*)) {
        Add(std::move(name), &Matches<T>,
            [method](Component& c, GameObject* arg, const void* value, std::type_index type) {
                GameObject* pass = arg;
                if (!pass && value && type == std::type_index(typeid(GameObject*)))
                    pass = *static_cast<GameObject* const*>(value);
                (static_cast<T&>(c).*method)(pass);
            });
    }
    template <class T, class A>
    static void Register(std::string name, void (T::*method)(A)) {
        using Value = std::remove_cvref_t<A>;
        static_assert(!std::is_lvalue_reference_v<A> || std::is_const_v<std::remove_reference_t<A>>,
                      "event methods take their value by value or by const reference");
        std::string label = name;
        Add(std::move(name), &Matches<T>,
            [method, label](Component& c, GameObject*, const void* value, std::type_index type) {
                if (!value || type != std::type_index(typeid(Value))) {
                    ReportMismatch(label);
                    return;
                }
                (static_cast<T&>(c).*method)(*static_cast<const Value*>(value));
            });
    }

    // True when some type registers a method of this name.
    static bool Has(std::string_view name);
    // The first component of `object` (in component order) whose type registers `name`;
    // nullptr when none does. `invoker` receives the matching method.
    static Component* Find(const GameObject& object, std::string_view name, const Invoker** invoker);

private:
    template <class T>
    static bool Matches(const Component& c) {
        return dynamic_cast<const T*>(&c) != nullptr;
    }
    static void Add(std::string name, Matcher matches, Invoker invoker);
    static void ReportMismatch(const std::string& name);
};

// Shorthand for MethodRegistry::Register.
template <class T, class Method>
void RegisterMethod(std::string name, Method method) {
    MethodRegistry::Register<T>(std::move(name), method);
}

// A method wired by name, as a template stores it.
struct PersistentCall {
    std::string target = ".";  // path from the event's owner
    std::string method;
    std::string arg;  // path from the event's owner; empty: no object argument
};

// The part of an event that does not depend on its arguments.
class EventBase {
public:
    virtual ~EventBase() = default;

    using ListenerId = std::uint64_t;

    // Reads or writes the persistent calls as the member `name` of a component's data.
    void Visit(FieldVisitor& v, const char* name);

    // Adds a call from code; target and arg are live objects (arg may be nullptr).
    void AddPersistentCall(GameObject& owner, GameObject& target, std::string method, GameObject* arg = nullptr);
    const std::vector<PersistentCall>& PersistentCalls() const { return m_calls; }
    int PersistentCallCount() const { return static_cast<int>(m_calls.size()); }
    void RemoveAllPersistentCalls();
    // Looks up every call's target, argument and method now (logging what is missing);
    // invocations do it themselves the first time.
    void ResolvePersistentCalls();

protected:
    void InvokePersistent(const void* value, std::type_index valueType);
    ListenerId NextId() { return ++m_nextId; }

private:
    struct Resolved {
        Ref<GameObject> target;
        Ref<GameObject> arg;
        bool ok = false;
    };
    Ref<GameObject> m_owner;
    std::vector<PersistentCall> m_calls;
    std::vector<Resolved> m_resolved;  // one per call once resolved
    bool m_isResolved = false;
    ListenerId m_nextId = 0;
};

template <class... Args>
class Event : public EventBase {
public:
    using Listener = std::function<void(Args...)>;

    ListenerId AddListener(Listener listener) {
        const ListenerId id = NextId();
        m_listeners.push_back({id, std::move(listener)});
        return id;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(m_listeners, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { m_listeners.clear(); }
    int ListenerCount() const { return static_cast<int>(m_listeners.size()); }

    // Runs the persistent calls (in their order), then the runtime listeners (in the order
    // they were added). Listeners added or removed during the invocation take effect next time.
    void Invoke(Args... args) {
        if constexpr (sizeof...(Args) == 1) {
            InvokeWithValue(args...);
        } else {
            InvokePersistent(nullptr, std::type_index(typeid(void)));
        }
        const std::vector<Entry> listeners = m_listeners;
        for (const Entry& e : listeners)
            if (e.fn) e.fn(args...);
    }

private:
    struct Entry {
        ListenerId id;
        Listener fn;
    };
    template <class A>
    void InvokeWithValue(const A& value) {
        InvokePersistent(&value, std::type_index(typeid(std::remove_cvref_t<A>)));
    }
    std::vector<Entry> m_listeners;
};

}  // namespace engine
