#pragma once
// FieldVisitor: the one list of a component's serialized fields, used both to read a
// template or scene and to write a live object for cloning.
//
//   void Fields(engine::FieldVisitor& v) override {
//       v("speed", speed);           // numbers, strings, bools, enums, glm types, vectors
//       v("content", content);       // Ref<Transform>: a path relative to this object
//       v("texture", texture);       // std::shared_ptr<Texture>: a resource path
//   }
//
// References are written as paths relative to the component's object ("a/b", "../c") when
// the target is inside the tree being written, as "/Root/a" for an object elsewhere in the
// world, and read back after the whole tree exists. Fields missing from the data keep their
// defaults; a value of the wrong type logs an error and keeps the default.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Transform.h"

namespace engine {

// Collects the references read from a tree and resolves them once the tree is complete.
class RefResolver {
public:
    void Defer(GameObject& owner, std::string path, std::function<void(GameObject*)> assign);
    // Resolves every deferred reference; unresolvable paths log an error and stay null.
    void ResolveAll();

private:
    struct Pending {
        Ref<GameObject> owner;
        std::string path;
        std::function<void(GameObject*)> assign;
    };
    std::vector<Pending> m_pending;
};

class FieldVisitor {
public:
    enum class Mode { Read, Write };

    // `scope` is the root of the tree being written: references inside it become relative.
    FieldVisitor(Mode mode, nlohmann::json& data, GameObject& owner, RefResolver* resolver = nullptr,
                 const GameObject* scope = nullptr)
        : m_mode(mode), m_data(data), m_owner(owner), m_resolver(resolver), m_scope(scope) {}

    bool IsReading() const { return m_mode == Mode::Read; }
    bool IsWriting() const { return m_mode == Mode::Write; }
    GameObject& Owner() const { return m_owner; }

    template <class T>
    void operator()(const char* name, T& value) {
        if (IsWriting()) {
            m_data[name] = value;
            return;
        }
        auto it = m_data.find(name);
        if (it == m_data.end() || it->is_null()) return;
        try {
            value = it->template get<T>();
        } catch (const nlohmann::json::exception& e) {
            ReportBadValue(name, e.what());
        }
    }

    template <class T>
    void operator()(const char* name, Ref<T>& ref) {
        if (IsWriting()) {
            m_data[name] = ref ? nlohmann::json(PathTo(ObjectOf(*ref))) : nlohmann::json();
            return;
        }
        auto it = m_data.find(name);
        if (it == m_data.end() || it->is_null()) return;
        if (!it->is_string() || !m_resolver) {
            ReportBadValue(name, "a reference is a path string");
            return;
        }
        m_resolver->Defer(m_owner, it->template get<std::string>(), [&ref](GameObject* go) { ref = Resolve<T>(go); });
    }

    template <class T>
    void operator()(const char* name, std::vector<Ref<T>>& refs) {
        if (IsWriting()) {
            nlohmann::json list = nlohmann::json::array();
            for (const Ref<T>& r : refs) list.push_back(r ? nlohmann::json(PathTo(ObjectOf(*r))) : nlohmann::json());
            m_data[name] = std::move(list);
            return;
        }
        auto it = m_data.find(name);
        if (it == m_data.end() || it->is_null()) return;
        if (!it->is_array() || !m_resolver) {
            ReportBadValue(name, "a list of references is an array of path strings");
            return;
        }
        refs.assign(it->size(), Ref<T>());
        for (std::size_t i = 0; i < it->size(); ++i) {
            const nlohmann::json& item = (*it)[i];
            if (!item.is_string()) continue;
            m_resolver->Defer(m_owner, item.get<std::string>(),
                              [&refs, i](GameObject* go) { refs[i] = Resolve<T>(go); });
        }
    }

    template <class T>
    void operator()(const char* name, std::shared_ptr<T>& resource) {
        if (IsWriting()) {
            const std::string path = resource ? Resources::PathOf(resource.get()) : std::string{};
            m_data[name] = path.empty() ? nlohmann::json() : nlohmann::json(path);
            return;
        }
        auto it = m_data.find(name);
        if (it == m_data.end() || it->is_null()) return;
        if (!it->is_string()) {
            ReportBadValue(name, "a resource is a path string");
            return;
        }
        resource = Resources::Load<T>(it->template get<std::string>());
        if (!resource) ReportBadValue(name, "missing resource " + it->template get<std::string>());
    }

private:
    template <class T>
    static GameObject& ObjectOf(T& target) {
        if constexpr (std::is_same_v<T, GameObject>) {
            return target;
        } else {
            return target.GetGameObject();
        }
    }
    template <class T>
    static T* Resolve(GameObject* go) {
        if (!go) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            return go;
        } else {
            return go->GetComponent<T>();
        }
    }
    std::string PathTo(const GameObject& target) const;
    void ReportBadValue(const char* name, const std::string& why) const;

    Mode m_mode;
    nlohmann::json& m_data;
    GameObject& m_owner;
    RefResolver* m_resolver;
    const GameObject* m_scope;
};

// The path of an object from the world's roots, "/Root/a/b".
std::string WorldPath(const GameObject& object);

}  // namespace engine
