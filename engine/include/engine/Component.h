#pragma once
// Component: a piece of data or behaviour attached to one GameObject, which owns it.

#include <string>
#include <string_view>

#include "engine/Object.h"

namespace engine {

class GameObject;
class Transform;
class FieldVisitor;

class Component : public Object {
public:
    ~Component() override = default;

    GameObject& GetGameObject() const { return *m_gameObject; }
    Transform& GetTransform() const;

    // The name the component registry knows this type by ("" for unregistered types).
    const std::string& TypeName() const { return m_typeName; }

    // Declares the serialized fields once; the same list reads templates and writes clones.
    virtual void Fields(FieldVisitor&) {}

private:
    friend class GameObject;
    friend class World;
    friend class ComponentRegistry;
    GameObject* m_gameObject = nullptr;
    std::string m_typeName;
    bool m_pendingRemoval = false;  // Destroy was called on the component itself
};

}  // namespace engine
