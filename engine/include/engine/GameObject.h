#pragma once
// GameObject: a named node of the scene with its own active flag and its components.
// The World owns every GameObject; everything else holds Ref<GameObject>.

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {

class Transform;
class World;

class GameObject final : public Object {
public:
    // Creates an active object under parent (a root of the current world for nullptr).
    // With rect the object gets a RectTransform instead of a plain Transform.
    static GameObject* Create(std::string name, Transform* parent = nullptr, bool rect = false);

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    Transform& GetTransform() const { return *m_transform; }
    World& GetWorld() const { return *m_world; }

    // 0..31; cameras draw the layers in their culling mask (interface objects use 5).
    int Layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer & 31; }

    // The object's own flag, whatever its parents are.
    bool ActiveSelf() const { return m_activeSelf; }
    // True when this object and every parent are active.
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    // Destroy has been called on this object or a parent; it goes at the end of the frame.
    bool IsDestroying() const { return m_destroying; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    // Creates a component through the registry; nullptr (with an error line) if unknown.
    Component* AddComponentByName(std::string_view typeName);
    Component* Attach(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_pendingRemoval) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_pendingRemoval) out.push_back(t);
        return out;
    }
    // Depth first, this object first; inactive objects only with includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitTree(includeInactive, [&](const GameObject& go) {
            if (!found) found = go.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitTree(includeInactive, [&](const GameObject& go) {
            for (T* t : go.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

    // Calls fn on this object and its descendants, depth first, while fn returns true.
    template <class Fn>
    void VisitTree(bool includeInactive, Fn&& fn) const {
        VisitTreeImpl(includeInactive, fn);
    }

private:
    friend class World;
    friend class Transform;
    GameObject(World& world, std::string name, bool rect);

    template <class Fn>
    bool VisitTreeImpl(bool includeInactive, Fn& fn) const;

    World* m_world;
    std::string m_name;
    bool m_activeSelf = true;
    bool m_destroying = false;
    int m_layer = 0;
    Transform* m_transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_components;
};

}  // namespace engine

#include "engine/Transform.h"

namespace engine {

template <class Fn>
bool GameObject::VisitTreeImpl(bool includeInactive, Fn& fn) const {
    if (!includeInactive && !m_activeSelf) return true;
    if (!fn(*this)) return false;
    for (Transform* child : m_transform->Children())
        if (!child->GetGameObject().VisitTreeImpl(includeInactive, fn)) return false;
    return true;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = m_transform; t; t = t->Parent())
        if (T* c = t->GetGameObject().GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace engine
