/*
 * Places objects in a tree. A transform stores only its position, rotation and scale relative to
 * its parent, and world values are worked out on each call by walking up the parent links. The
 * world setters convert into the parent's space and store the result locally, so there is no
 * cached matrix to keep up to date. Sibling lists, the one of the roots included, come from World,
 * which also rechecks behaviours after a change of parent.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

// [SECTION] hierarchy

Transform& Component::GetTransform() const { return m_gameObject->GetTransform(); }

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return m_children[static_cast<std::size_t>(index)];
}

// The walk starts at this transform, so it counts as a child of itself; SetParent relies on that
// to refuse a transform as its own parent.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return t;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == m_parent) return;
    if (parent && parent->IsChildOf(this)) {
        Log::Error("SetParent: ", GetGameObject().Name(), " cannot become a child of its own descendant ",
                   parent->GetGameObject().Name());
        return;
    }
    // The world pose is read before the links change, because afterwards the same calls would go
    // through the new parent.
    const glm::vec3 worldPosition = Position();
    const glm::quat worldRotation = Rotation();
    const glm::vec3 worldScale = LossyScale();

    World& world = GetGameObject().GetWorld();
    // SiblingsOf picks its list by m_parent, so the removal comes before the assignment and the
    // insertion after it.
    std::erase(world.SiblingsOf(*this), this);
    m_parent = parent;
    world.SiblingsOf(*this).push_back(this);
    OnParentChanged();

    if (keepWorld) {
        // World scale 6 under a parent of scale 2 becomes local 3; a parent axis of zero can't be
        // divided out, so the world value is kept there.
        const glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
        for (int i = 0; i < 3; ++i)
            m_localScale[i] = parentScale[i] != 0.0f ? worldScale[i] / parentScale[i] : worldScale[i];
        SetRotation(worldRotation);
        SetPosition(worldPosition);
    }
    world.RefreshActivation(GetGameObject());
}

int Transform::SiblingIndex() const {
    const auto& siblings = GetGameObject().GetWorld().SiblingsOf(const_cast<Transform&>(*this));
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = GetGameObject().GetWorld().SiblingsOf(*this);
    std::erase(siblings, this);
    // The index counts the list without this transform: moving the first of four to index 2 makes
    // it the third.
    const int clamped = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + clamped, this);
}

void Transform::SetAsLastSibling() {
    // The size still counts this transform and so is one too high once it is taken out; the clamp
    // in SetSiblingIndex corrects that.
    SetSiblingIndex(static_cast<int>(GetGameObject().GetWorld().SiblingsOf(*this).size()));
}

// Follows the path part by part: empty parts and "." stay put, ".." goes up, and a name takes the
// first matching child. An empty path returns this transform; a missing name or a step above a
// root gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (at && !path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            at = at->m_parent;
            continue;
        }
        const Transform* next = nullptr;
        for (const Transform* child : at->m_children)
            if (child->GetGameObject().Name() == part) {
                next = child;
                break;
            }
        at = next;
    }
    return const_cast<Transform*>(at);
}

// [SECTION] local placement

void Transform::SetLocalPosition(const glm::vec3& position) { m_localPosition = position; }
void Transform::SetLocalRotation(const glm::quat& rotation) { m_localRotation = glm::normalize(rotation); }
void Transform::SetLocalScale(const glm::vec3& scale) { m_localScale = scale; }
glm::vec3 Transform::LocalEulerAngles() const { return QuatToEuler(m_localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { m_localRotation = EulerToQuat(degrees); }

glm::mat4 Transform::LocalMatrix() const {
    // Multiplied in this order, a point is scaled first, then rotated, then moved.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), LocalPosition());
    m *= glm::mat4_cast(m_localRotation);
    return glm::scale(m, m_localScale);
}

// [SECTION] world placement

glm::mat4 Transform::LocalToWorldMatrix() const {
    return m_parent ? m_parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

glm::mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

glm::vec3 Transform::Position() const { return glm::vec3(LocalToWorldMatrix()[3]); }

void Transform::SetPosition(const glm::vec3& position) {
    SetLocalPosition(m_parent ? glm::vec3(m_parent->WorldToLocalMatrix() * glm::vec4(position, 1.0f)) : position);
}

glm::quat Transform::Rotation() const { return m_parent ? m_parent->Rotation() * m_localRotation : m_localRotation; }

void Transform::SetRotation(const glm::quat& rotation) {
    SetLocalRotation(m_parent ? glm::inverse(m_parent->Rotation()) * rotation : rotation);
}

glm::vec3 Transform::EulerAngles() const { return QuatToEuler(Rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

// Scales are multiplied axis by axis without regard to rotation, so below a turned parent with
// uneven scale the result is only approximate.
glm::vec3 Transform::LossyScale() const { return m_parent ? m_parent->LossyScale() * m_localScale : m_localScale; }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

// Uses rotation alone, so position and scale leave a direction's length unchanged.
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return Rotation() * local; }

// [SECTION] Euler angles (z, then x, then y)

glm::quat Transform::EulerToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::QuatToEuler(const glm::quat& rotation) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    auto at = [&](int row, int col) { return m[col][row]; };  // glm is column-major
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    const float sx = std::clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx), y, z;
    // Near the poles the y and z turns share an axis and the atan2 arguments below shrink to zero,
    // so only the combined turn can be recovered.
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {  // looking straight up or down: put the whole turn into y
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0.0f;
    }
    glm::vec3 degrees = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        // Brings -90 to 270, then snaps values a hair away from 0 or 360 to exactly 0, so that
        // rounding noise does not show up as nearly a full turn.
        degrees[i] = std::fmod(degrees[i], 360.0f);
        if (degrees[i] < 0.0f) degrees[i] += 360.0f;
        if (degrees[i] >= 359.9999f) degrees[i] = 0.0f;
        if (std::abs(degrees[i]) < 1e-4f) degrees[i] = 0.0f;
    }
    return degrees;
}

void Transform::Fields(FieldVisitor& v) {
    // The visitor sees degrees while the rotation is stored as a quaternion, hence the local
    // copies. They are written back only when reading, so saving does not alter the stored
    // rotation.
    glm::vec3 position = m_localPosition;
    glm::vec3 euler = LocalEulerAngles();
    v("position", position);
    v("rotation", euler);
    v("scale", m_localScale);
    if (v.IsReading()) {
        m_localPosition = position;
        SetLocalEulerAngles(euler);
    }
}

}  // namespace engine
