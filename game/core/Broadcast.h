#pragma once
// Broadcast: the process-wide table of named events. Listeners register a callback under a
// name; a sender raises the name with zero to five arguments and every callback runs at once,
// in registration order. The first listener's callback type fixes the event's signature:
// listeners and senders of another exact type are errors (std::runtime_error with the
// message, the table left as it was). Main thread only.
//
// SendEnevt deduces the callback type from its arguments (decayed): send a std::string, not
// a literal, to a CallBack<std::string> event, or name the types: SendEnevt<std::string>(...).

#include <any>
#include <map>
#include <stdexcept>
#include <string>
#include <typeindex>

#include "core/CallBack.h"

namespace GF {

class Broadcast {
public:
    template <class... Args>
    static void AddListener(const std::string& eventName, const CallBack<Args...>& callBack) {
        static_assert(sizeof...(Args) <= 5, "events carry at most five arguments");
        OnListenerAdding(eventName, typeid(CallBack<Args...>));
        std::any& slot = m_EventTable()[eventName];
        CallBack<Args...> current = slot.has_value() ? std::any_cast<CallBack<Args...>>(slot) : CallBack<Args...>{};
        slot = current.Combine(callBack);
    }

    template <class... Args>
    static void RemoveListener(const std::string& eventName, const CallBack<Args...>& callBack) {
        OnListenerRemoving(eventName, typeid(CallBack<Args...>));
        std::any& slot = m_EventTable()[eventName];
        CallBack<Args...> rest = std::any_cast<CallBack<Args...>>(slot).Remove(callBack);
        if (rest.Empty())
            slot.reset();
        else
            slot = rest;
        OnListenerRemoved(eventName);
    }

    template <class... Args>
    static void SendEnevt(const std::string& eventName, Args... args) {
        static_assert(sizeof...(Args) <= 5, "events carry at most five arguments");
        auto it = m_EventTable().find(eventName);
        if (it == m_EventTable().end()) return;
        const std::any& slot = it->second;
        if (!slot.has_value() || slot.type() != typeid(CallBack<Args...>))
            throw std::runtime_error("广播事件错误:事件" + eventName + "对应的委托具有不同类型");
        const CallBack<Args...> callBack = std::any_cast<CallBack<Args...>>(slot);
        callBack(args...);
    }

    // The checks before adding and removing, and the tidy-up after removing.
    static void OnListenerAdding(const std::string& eventName, const std::type_info& callBackType);
    static void OnListenerRemoving(const std::string& eventName, const std::type_info& callBackType);
    static void OnListenerRemoved(const std::string& eventName);

    // The full (demangled) name of a type, as the error messages give it.
    static std::string FullTypeName(const std::type_info& type);
    // Names with at least one callback, for checks.
    static bool HasEvent(const std::string& eventName);
    // Empties the table (a new run in the same process, e.g. a test).
    static void Clear();

private:
    static std::map<std::string, std::any>& m_EventTable();
};

}  // namespace GF
