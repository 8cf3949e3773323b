#pragma once
// Transform: the place of a GameObject in the hierarchy and in space.
// Conventions: +x right, +y up, +z forward; rotations are quaternions, Euler angles are in
// degrees and applied in the order z, then x, then y; scales multiply per axis.

#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Component.h"

namespace engine {

class Transform : public Component {
public:
    // ---- hierarchy
    Transform* Parent() const { return m_parent; }
    // Re-parents; with keepWorld the world position, rotation and scale stay as they were,
    // otherwise the local values stay. nullptr makes the object a root of the world.
    void SetParent(Transform* parent, bool keepWorld = true);
    int ChildCount() const { return static_cast<int>(m_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return m_children; }
    // Position among the siblings (or among the world's roots), counted from 0.
    int SiblingIndex() const;
    // Out-of-range indices are clamped to the nearest valid position.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // "a/b/c" below this transform; ".." steps up. Inactive objects are found too.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;
    Transform* Root();

    // ---- local placement
    virtual glm::vec3 LocalPosition() const { return m_localPosition; }
    virtual void SetLocalPosition(const glm::vec3& position);
    glm::quat LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(const glm::quat& rotation);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 LocalScale() const { return m_localScale; }
    void SetLocalScale(const glm::vec3& scale);

    // ---- world placement
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& position);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& rotation);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    // The world scale, ignoring shear (as a product of the local scales).
    glm::vec3 LossyScale() const;

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;
    glm::vec3 Forward() const { return TransformDirection({0, 0, 1}); }
    glm::vec3 Up() const { return TransformDirection({0, 1, 0}); }
    glm::vec3 Right() const { return TransformDirection({1, 0, 0}); }

    // Euler helpers with the conventions above.
    static glm::quat EulerToQuat(const glm::vec3& degrees);
    // Each angle wrapped into [0, 360), never negative, so a rotation reads the same everywhere.
    static glm::vec3 QuatToEuler(const glm::quat& rotation);

    void Fields(FieldVisitor& v) override;

protected:
    // A RectTransform recomputes its local position when its parent's rectangle changes.
    virtual void OnParentChanged() {}
    glm::vec3 m_localPosition{0.0f};

private:
    friend class GameObject;
    friend class World;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    glm::quat m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_localScale{1.0f};
};

}  // namespace engine
