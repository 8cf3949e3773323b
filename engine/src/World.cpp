/*
 * Owns the game objects and runs the lifecycle of their behaviours. A new behaviour waits in
 * m_pending, is woken by RefreshBehaviour with Awake and OnEnable, gets Start from RunStarts and
 * is then updated from m_behaviours, which is kept in UpdatesBefore order. Destroy only marks and
 * queues; FlushDestroyed does the work. Callbacks may destroy objects at any point, so working
 * lists hold Ref handles that are tested before use, and removed entries of m_behaviours turn null
 * until a later merge or flush erases them.
 */
#include "engine/World.h"

#include <algorithm>

#include "engine/Behaviour.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

namespace engine {

// Behaviours update by execution order, then by creation sequence.
bool World::UpdatesBefore(const Behaviour* a, const Behaviour* b) {
    if (a->m_executionOrder != b->m_executionOrder) return a->m_executionOrder < b->m_executionOrder;
    // Sequence numbers are handed out once each, so two registered behaviours do not compare equal
    // and the order is fully settled.
    return a->m_sequence < b->m_sequence;
}

World::World() = default;

World::~World() {
    // Tear down root by root, so that every behaviour still gets OnDisable and OnDestroy.
    while (!m_roots.empty()) DestroyImmediate(&m_roots.back()->GetGameObject());
}

World& World::Current() { return Runtime::Current().GetWorld(); }

// [SECTION] objects

GameObject* World::CreateObject(std::string name, Transform* parent, bool rect) {
    std::unique_ptr<GameObject> object(new GameObject(*this, std::move(name), rect));
    GameObject* raw = object.get();
    Adopt(std::move(object), parent);
    return raw;
}

void World::Adopt(std::unique_ptr<GameObject> object, Transform* parent) {
    Transform& t = object->GetTransform();
    // The parent is set first because SiblingsOf chooses its list by it; null selects the roots.
    t.m_parent = parent;
    SiblingsOf(t).push_back(&t);
    // emplace takes its arguments by reference, so the pointer is still set when InstanceId() is
    // read, whichever argument is evaluated first.
    m_objects.emplace(object->InstanceId(), std::move(object));
}

std::vector<Transform*>& World::SiblingsOf(Transform& t) { return t.m_parent ? t.m_parent->m_children : m_roots; }

GameObject* World::Find(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Roots may share a name, so when the rest of the path fails below one, the search goes on to
    // the next. With no rest, Transform::Find returns the root itself.
    for (Transform* root : m_roots) {
        if (root->GetGameObject().Name() != first) continue;
        if (Transform* found = root->Find(rest)) return &found->GetGameObject();
    }
    return nullptr;
}

GameObject* World::FindByInstanceId(std::uint64_t id) const {
    auto it = m_objects.find(id);
    return it == m_objects.end() ? nullptr : it->second.get();
}

std::size_t World::BehaviourCount() const { return m_behaviours.size() - m_deadBehaviours + m_pending.size(); }

// [SECTION] lifecycle

void World::OnComponentAdded(Component& component) {
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    if (!behaviour) return;
    behaviour->m_executionOrder = ComponentRegistry::ExecutionOrderOf(component);
    behaviour->m_sequence = m_nextSequence++;
    behaviour->m_registered = true;
    // The behaviour enters m_behaviours only at the next merge, so adding one in the middle of an
    // update does not shift the list being walked.
    m_pending.emplace_back(behaviour);
    // During a build, waking waits for EndBuild, which wakes everything built by execution order.
    if (IsBuilding()) {
        m_builtBehaviours.emplace_back(behaviour);
    } else {
        RefreshBehaviour(*behaviour);
    }
}

void World::RefreshBehaviour(Behaviour& b) {
    if (IsBuilding() || b.m_pendingRemoval) return;
    // Awake may destroy its own behaviour; this handle tells afterwards whether b can still be
    // touched.
    Ref<Behaviour> alive(b);
    GameObject& go = b.GetGameObject();
    bool active = go.ActiveInHierarchy();
    if (!active) {
        ++b.m_routineEpoch;  // a switched-off object ends its delayed routines
        if (b.m_enabledState) {
            // The state changes before the callback, so a nested refresh from within OnDisable
            // does not call it a second time.
            b.m_enabledState = false;
            b.OnDisable();
        }
        return;
    }
    if (!b.m_awoken) {
        b.m_awoken = true;
        b.Awake();
        if (!alive || b.m_pendingRemoval) return;
        // Asked again because Awake may have switched the object off.
        active = go.ActiveInHierarchy();
    }
    const bool should = active && b.m_enabled;
    if (should && !b.m_enabledState) {
        b.m_enabledState = true;
        // A behaviour that is switched off and on before its first Start is still in the queue;
        // the flag keeps it from being added twice.
        if (!b.m_started && !b.m_inStartQueue) {
            b.m_inStartQueue = true;
            m_startQueue.push_back(alive);
        }
        b.OnEnable();
    } else if (!should && b.m_enabledState) {
        b.m_enabledState = false;
        b.OnDisable();
    }
}

void World::CollectBehaviours(GameObject& root, std::vector<Ref<Behaviour>>& out) const {
    root.VisitTree(true, [&](const GameObject& go) {
        for (const auto& c : go.Components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) out.emplace_back(b);
        return true;
    });
}

void World::WakeInOrder(std::vector<Ref<Behaviour>>& behaviours) {
    // Equal execution orders keep the order in which they were collected.
    std::stable_sort(behaviours.begin(), behaviours.end(), [](const Ref<Behaviour>& a, const Ref<Behaviour>& b) {
        if (!a || !b) return false;
        return a->m_executionOrder < b->m_executionOrder;
    });
    for (const Ref<Behaviour>& b : behaviours)
        if (b) RefreshBehaviour(*b);
}

void World::RefreshActivation(GameObject& root) {
    if (IsBuilding()) return;
    std::vector<Ref<Behaviour>> behaviours;
    CollectBehaviours(root, behaviours);
    WakeInOrder(behaviours);
}

void World::BeginBuild() { ++m_buildDepth; }

void World::EndBuild() {
    // Builds nest, and only the call that brings the depth back to zero wakes the behaviours. A
    // call without an open build does nothing.
    if (m_buildDepth == 0 || --m_buildDepth > 0) return;
    std::vector<Ref<Behaviour>> built;
    // Taken out first, because an Awake may open a build of its own and fill the member list
    // again.
    built.swap(m_builtBehaviours);
    WakeInOrder(built);
}

void World::MergePendingBehaviours() {
    // DestroyImmediate outside the end-of-frame flush leaves null slots; the merge needs none.
    if (m_deadBehaviours > 0) {
        std::erase(m_behaviours, nullptr);
        m_deadBehaviours = 0;
    }
    if (m_pending.empty()) return;
    std::vector<Behaviour*> added;
    for (const Ref<Behaviour>& b : m_pending)
        if (b && b->m_registered) added.push_back(b.Get());
    m_pending.clear();
    std::sort(added.begin(), added.end(), UpdatesBefore);
    const auto middle = static_cast<std::ptrdiff_t>(m_behaviours.size());
    m_behaviours.insert(m_behaviours.end(), added.begin(), added.end());
    // Both parts are sorted by now, so merging them restores the order without sorting the whole
    // list.
    std::inplace_merge(m_behaviours.begin(), m_behaviours.begin() + middle, m_behaviours.end(), UpdatesBefore);
}

void World::RunStarts() {
    MergePendingBehaviours();
    std::vector<Ref<Behaviour>> queue;
    // A behaviour first enabled by one of these Start calls lands in the emptied member queue and
    // waits for the next RunStarts.
    queue.swap(m_startQueue);
    for (Ref<Behaviour>& ref : queue) {
        Behaviour* b = ref.Get();
        if (!b || b->m_started) continue;
        if (!b->m_enabledState) {
            m_startQueue.push_back(ref);  // starts when it is next enabled
            continue;
        }
        b->m_started = true;
        b->m_inStartQueue = false;
        b->Start();
    }
}

void World::RunUpdates() {
    // New behaviours go to m_pending and destroyed ones leave a null slot, so adding or destroying
    // in a callback does not move the entries.
    const std::size_t count = m_behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = m_behaviours[i];
        if (b && b->m_started && b->m_enabledState) b->Update();
    }
}

void World::RunLateUpdates() {
    const std::size_t count = m_behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = m_behaviours[i];
        if (b && b->m_started && b->m_enabledState) b->LateUpdate();
    }
}

void World::BroadcastPause(bool paused) {
    // Merged first, so that behaviours added since the last RunStarts hear of the pause too;
    // unlike updates, it does not require Start to have run.
    MergePendingBehaviours();
    const std::size_t count = m_behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = m_behaviours[i];
        if (b && b->m_enabledState) b->OnApplicationPause(paused);
    }
}

void World::BroadcastQuit() {
    MergePendingBehaviours();
    const std::size_t count = m_behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = m_behaviours[i];
        if (b && b->m_enabledState) b->OnApplicationQuit();
    }
}

// [SECTION] destruction

void World::Destroy(Object* target) {
    if (!target) return;
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        // The whole tree is marked below, so a second Destroy of this object, or one of a child
        // under it, ends here.
        if (go->m_destroying) return;
        go->VisitTree(true, [](const GameObject& o) {
            const_cast<GameObject&>(o).m_destroying = true;
            return true;
        });
        m_destroyQueue.emplace_back(go);
        return;
    }
    auto* component = dynamic_cast<Component*>(target);
    if (!component || component->m_pendingRemoval) return;
    if (dynamic_cast<Transform*>(component)) {
        Log::Error("Destroy: the transform of ", component->GetGameObject().Name(), " cannot be removed");
        return;
    }
    // From now on RefreshBehaviour leaves a marked behaviour alone, so it is not enabled again
    // before the flush.
    component->m_pendingRemoval = true;
    m_destroyQueue.emplace_back(component);
}

void World::RetireBehaviours(const std::vector<Ref<Behaviour>>& behaviours) {
    // Two passes, so that every OnDisable in the group comes before the first OnDestroy. A
    // behaviour that never woke gets no OnDestroy.
    for (const Ref<Behaviour>& b : behaviours)
        if (b && b->m_enabledState) {
            b->m_enabledState = false;
            b->OnDisable();
        }
    for (const Ref<Behaviour>& b : behaviours)
        if (b && b->m_awoken) {
            b->m_awoken = false;
            b->OnDestroy();
        }
}

void World::RemoveBehaviour(Behaviour& b) {
    if (!b.m_registered) return;
    b.m_registered = false;
    auto it =
        std::lower_bound(m_behaviours.begin(), m_behaviours.end(), &b, [](const Behaviour* x, const Behaviour* y) {
            if (!x) return false;  // never compared: null slots keep their place in the order
            return UpdatesBefore(x, y);
        });
    // Null slots break the binary search's ordering assumption, so fall back to a scan.
    if (it == m_behaviours.end() || *it != &b) it = std::find(m_behaviours.begin(), m_behaviours.end(), &b);
    // A behaviour that is still pending has no slot here; the cleared m_registered keeps the merge
    // from taking it in.
    if (it != m_behaviours.end()) {
        *it = nullptr;
        ++m_deadBehaviours;
    }
}

void World::DeleteTree(GameObject* object) {
    Transform& t = object->GetTransform();
    const std::vector<Transform*> children = t.m_children;
    // Children are erased before their parent, so that no child is left pointing to a freed
    // transform.
    for (Transform* child : children) DeleteTree(&child->GetGameObject());
    // The slots are cleared before the erase below frees the components; otherwise m_behaviours
    // would keep dangling pointers.
    for (const auto& c : object->m_components)
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) RemoveBehaviour(*b);
    m_objects.erase(object->InstanceId());
}

void World::DestroyImmediate(GameObject* object) {
    if (!object) return;
    Ref<GameObject> alive(object);
    std::vector<Ref<Behaviour>> behaviours;
    CollectBehaviours(*object, behaviours);
    RetireBehaviours(behaviours);
    // One of the callbacks may already have destroyed this very object.
    if (!alive) return;
    // Unlinked while m_parent is still set, since SiblingsOf needs it to find the right list.
    std::erase(SiblingsOf(object->GetTransform()), &object->GetTransform());
    object->GetTransform().m_parent = nullptr;
    DeleteTree(object);
}

// The rounds stop at 64, so behaviours that keep destroying new objects cannot hold up the frame
// forever; what remains stays queued for the next flush.
void World::FlushDestroyed() {
    // OnDestroy may destroy more; those go in the same flush.
    for (int round = 0; !m_destroyQueue.empty() && round < 64; ++round) {
        std::vector<Ref<Object>> queue;
        queue.swap(m_destroyQueue);
        for (const Ref<Object>& ref : queue) {
            Object* target = ref.Get();
            if (!target) continue;  // already gone with a destroyed parent
            if (auto* go = dynamic_cast<GameObject*>(target)) {
                DestroyImmediate(go);
                continue;
            }
            // Destroy queues only game objects and components, so a target that is not a
            // GameObject must be a Component.
            auto* component = static_cast<Component*>(target);
            GameObject& owner = component->GetGameObject();
            if (auto* b = dynamic_cast<Behaviour*>(component)) {
                RetireBehaviours({Ref<Behaviour>(b)});
                RemoveBehaviour(*b);
            }
            // This erase frees the component, so its callbacks and the clearing of its slot have
            // to come before it.
            std::erase_if(owner.m_components,
                          [&](const std::unique_ptr<Component>& c) { return c.get() == component; });
        }
    }
    if (m_deadBehaviours > 0) {
        std::erase(m_behaviours, nullptr);
        m_deadBehaviours = 0;
    }
}

}  // namespace engine
