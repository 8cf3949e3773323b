/*
 * Stores method calls as data (a target path, a method name and an optional argument path) and
 * runs them when an event fires. Adding or loading calls marks the list unresolved. Resolving
 * turns the paths into object references relative to the owner, and invoking does this on demand
 * before running the calls in list order. The registry keeps entries under a method name, told
 * apart by their matcher, and the component is looked up afresh at each invocation. m_calls and
 * m_resolved are parallel: index i in both describes the same call.
 */
#include "engine/Event.h"

#include <map>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace engine {

namespace {

// One component type's version of a named method. Add compares matchers with ==, so the matcher
// also serves as the identity of the type.
struct MethodEntry {
    MethodRegistry::Matcher matches;
    MethodRegistry::Invoker invoker;
};

// A function-local static is built on first use, so registrations that run during static
// initialization find the map ready. std::less<> allows lookups by string_view without building a
// std::string.
std::multimap<std::string, MethodEntry, std::less<>>& Methods() {
    static std::multimap<std::string, MethodEntry, std::less<>> methods;
    return methods;
}

// A path from `from` to `to` through their nearest common ancestor; a world path when they
// share no root.
std::string RelativePath(const GameObject& from, const GameObject& to) {
    const Transform* common = &from.GetTransform();
    std::string up;
    // Climbs from `from` until the target lies below `common`. From A/B/C to A/D it passes C and
    // B, so up is "../../", and the result is "../../D".
    while (common && !to.GetTransform().IsChildOf(common)) {
        up += "../";
        common = common->Parent();
    }
    if (!common) return WorldPath(to);
    std::string down;
    // Walks upwards from the target, so each name goes in front of what is already collected.
    for (const Transform* t = &to.GetTransform(); t != common; t = t->Parent())
        down = down.empty() ? t->GetGameObject().Name() : t->GetGameObject().Name() + "/" + down;
    std::string path = up + down;
    if (path.empty()) return ".";
    // When the target is itself the common ancestor, down is empty and "../../" becomes "../..".
    if (path.back() == '/') path.pop_back();
    return path;
}

// The reverse of RelativePath: a leading slash selects a lookup in the whole world, and other
// paths start at the owner's transform. Returns null when nothing is found.
GameObject* FindFrom(const GameObject& owner, const std::string& path) {
    if (!path.empty() && path.front() == '/') return owner.GetWorld().Find(path);
    Transform* t = owner.GetTransform().Find(path);
    return t ? &t->GetGameObject() : nullptr;
}

}  // namespace

// [SECTION] method registry

void MethodRegistry::Add(std::string name, Matcher matches, Invoker invoker) {
    // Registering a type's method again replaces it.
    auto [begin, end] = Methods().equal_range(name);
    // Several types may share a method name, so the name alone does not identify the entry to
    // replace.
    for (auto it = begin; it != end; ++it)
        if (it->second.matches == matches) {
            it->second.invoker = std::move(invoker);
            return;
        }
    Methods().emplace(std::move(name), MethodEntry{matches, std::move(invoker)});
}

bool MethodRegistry::Has(std::string_view name) { return Methods().find(name) != Methods().end(); }

// Components are tried in the object's own order, and the first one that an entry matches wins.
// `invoker` may be null when the caller only wants to know whether the method exists. Otherwise it
// receives a pointer into the registry's node, which later insertions do not move.
Component* MethodRegistry::Find(const GameObject& object, std::string_view name, const Invoker** invoker) {
    auto [begin, end] = Methods().equal_range(name);
    if (begin == end) return nullptr;
    for (const auto& component : object.Components()) {
        for (auto it = begin; it != end; ++it) {
            if (!it->second.matches(*component)) continue;
            if (invoker) *invoker = &it->second.invoker;
            return component.get();
        }
    }
    return nullptr;
}

void MethodRegistry::ReportMismatch(const std::string& name) {
    Log::Error("event method ", name, ": the event does not carry the value this method takes");
}

// [SECTION] persistent calls

void EventBase::Visit(FieldVisitor& v, const char* name) {
    if (v.IsWriting()) {
        nlohmann::json list = nlohmann::json::array();
        for (const PersistentCall& call : m_calls) {
            nlohmann::json item = {{"target", call.target}, {"method", call.method}};
            // The key is left out for calls without an argument, and reading then leaves arg
            // empty.
            if (!call.arg.empty()) item["arg"] = call.arg;
            list.push_back(std::move(item));
        }
        v(name, list);
        return;
    }
    nlohmann::json list;
    v(name, list);
    // A missing field leaves the list null, and the calls set up before stay as they are. An empty
    // array, by contrast, clears them.
    if (list.is_null()) return;
    const std::string where = WorldPath(v.Owner());
    if (!list.is_array()) {
        Log::Error("event '", name, "' of ", where, ": expected a list of calls");
        return;
    }
    m_owner = &v.Owner();
    m_calls.clear();
    // Old references would no longer line up with the new calls, so they go together with the
    // list.
    m_resolved.clear();
    m_isResolved = false;
    for (const nlohmann::json& item : list) {
        PersistentCall call;
        const auto method = item.find("method");
        // find returns end() for an item that is not an object, so the lookup above can come
        // before this check. A bad item is dropped and the rest of the list is still read.
        if (!item.is_object() || method == item.end() || !method->is_string()) {
            Log::Error("event '", name, "' of ", where, ": a call needs a \"method\" name");
            continue;
        }
        call.method = method->get<std::string>();
        if (auto t = item.find("target"); t != item.end() && t->is_string()) call.target = t->get<std::string>();
        if (auto a = item.find("arg"); a != item.end() && a->is_string()) call.arg = a->get<std::string>();
        // Reported but kept: the name is looked up again at each invocation, so a type registered
        // later can still serve it.
        if (!MethodRegistry::Has(call.method))
            Log::Error("event '", name, "' of ", where, ": unknown method '", call.method, "'");
        m_calls.push_back(std::move(call));
    }
}

void EventBase::AddPersistentCall(GameObject& owner, GameObject& target, std::string method, GameObject* arg) {
    // All paths in the list are resolved from this one owner, so the last owner passed in counts
    // for the earlier calls too.
    m_owner = &owner;
    PersistentCall call;
    call.target = RelativePath(owner, target);
    call.method = std::move(method);
    if (arg) call.arg = RelativePath(owner, *arg);
    m_calls.push_back(std::move(call));
    m_isResolved = false;
}

void EventBase::RemoveAllPersistentCalls() {
    m_calls.clear();
    m_resolved.clear();
    m_isResolved = false;
}

void EventBase::ResolvePersistentCalls() {
    // Set before the owner check, so a failed attempt is not repeated at every invocation. Adding,
    // loading or removing calls clears it again.
    m_isResolved = true;
    // Every call gets an entry with ok unset, which keeps the indices parallel even where the loop
    // skips a call.
    m_resolved.assign(m_calls.size(), Resolved{});
    GameObject* owner = m_owner.Get();
    if (!owner) return;
    for (std::size_t i = 0; i < m_calls.size(); ++i) {
        const PersistentCall& call = m_calls[i];
        Resolved& r = m_resolved[i];
        r.target = FindFrom(*owner, call.target);
        if (!r.target) {
            Log::Error("event of ", WorldPath(*owner), ": no target object '", call.target, "' for ", call.method);
            continue;
        }
        if (!call.arg.empty()) {
            r.arg = FindFrom(*owner, call.arg);
            if (!r.arg) {
                Log::Error("event of ", WorldPath(*owner), ": no argument object '", call.arg, "' for ", call.method);
                continue;
            }
        }
        r.ok = true;  // the method is looked up at each call: components may come later
        // (A name no type registers was reported when it was read.)
        if (MethodRegistry::Has(call.method) && !MethodRegistry::Find(*r.target, call.method, nullptr))
            Log::Error("event of ", WorldPath(*owner), ": ", WorldPath(*r.target), " has no method '", call.method,
                       "'");
    }
}

void EventBase::InvokePersistent(const void* value, std::type_index valueType) {
    if (m_calls.empty()) return;
    // Covers events that nobody resolved beforehand and calls added since the last resolve.
    if (!m_isResolved) ResolvePersistentCalls();
    // Copies: a call may change this event (or destroy its owner's listeners).
    const std::vector<PersistentCall> calls = m_calls;
    const std::vector<Resolved> resolved = m_resolved;
    for (std::size_t i = 0; i < calls.size() && i < resolved.size(); ++i) {
        const Resolved& r = resolved[i];
        GameObject* target = r.target.Get();
        // ok tells that the paths were found once; the reference is tested again because the
        // target may have been destroyed since.
        if (!r.ok || !target) continue;
        // The argument was named but is gone: the call is skipped rather than given null.
        if (!calls[i].arg.empty() && !r.arg) continue;
        const MethodRegistry::Invoker* invoker = nullptr;
        Component* component = MethodRegistry::Find(*target, calls[i].method, &invoker);
        if (!component || !invoker) {
            Log::Error("event call: ", WorldPath(*target), " has no method '", calls[i].method, "'");
            continue;
        }
        (*invoker)(*component, r.arg.Get(), value, valueType);
    }
}

}  // namespace engine
