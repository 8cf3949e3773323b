/*
 * Builds each object around a transform and attaches further components to it. The constructor
 * puts the transform into m_components itself, so it is the first entry and passes through neither
 * Attach nor OnComponentAdded. Whether an object is active in the hierarchy is not stored here but
 * worked out from its own flag and those of its ancestors.
 */
#include "engine/GameObject.h"

#include "engine/Behaviour.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name, bool rect) : m_world(&world), m_name(std::move(name)) {
    std::unique_ptr<Transform> transform;
    if (rect) {
        transform = std::make_unique<RectTransform>();
    } else {
        transform = std::make_unique<Transform>();
    }
    // The plain pointer is taken before the move below; m_components owns the transform.
    m_transform = transform.get();
    m_transform->m_gameObject = this;
    m_transform->m_typeName = rect ? "RectTransform" : "Transform";
    m_components.push_back(std::move(transform));
}

GameObject* GameObject::Create(std::string name, Transform* parent, bool rect) {
    return World::Current().CreateObject(std::move(name), parent, rect);
}

bool GameObject::ActiveInHierarchy() const {
    for (const Transform* t = m_transform; t; t = t->Parent())
        if (!t->GetGameObject().m_activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    // The world refreshes only when this object's own flag really changes.
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    m_world->RefreshActivation(*this);
}

Component* GameObject::AddComponentByName(std::string_view typeName) {
    std::unique_ptr<Component> component = ComponentRegistry::Create(typeName);
    if (!component) {
        Log::Error("unknown component type '", typeName, "' on ", m_name);
        return nullptr;
    }
    return Attach(std::move(component));
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->m_gameObject = this;
    if (c->m_typeName.empty()) c->m_typeName = ComponentRegistry::NameOf(*c);
    m_components.push_back(std::move(component));
    // The world is told last, when the component already has its object, its type name and its
    // place in the list.
    m_world->OnComponentAdded(*c);
    return c;
}

}  // namespace engine
