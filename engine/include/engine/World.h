#pragma once
// World: owns every GameObject and runs the behaviour lifecycle.
// Changes to the tree during a traversal are deferred to safe points: behaviours added
// during a frame join the update list before the next frame's updates, and destruction
// happens at the end of the frame.

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Object.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Transform;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world of the current runtime.
    static World& Current();

    GameObject* CreateObject(std::string name, Transform* parent = nullptr, bool rect = false);

    // Marks a GameObject (with its subtree) or a component for destruction at the end of the
    // frame. Until then the object still exists; afterwards every Ref to it reads null.
    void Destroy(Object* target);
    // Destroys at once: only for tearing a world down and for tests.
    void DestroyImmediate(GameObject* object);
    // The end-of-frame step: runs OnDisable/OnDestroy and deletes what was destroyed.
    void FlushDestroyed();

    const std::vector<Transform*>& Roots() const { return m_roots; }
    // "a/b/c" from the roots; the first root named "a" that has the rest of the path.
    GameObject* Find(std::string_view path) const;
    GameObject* FindByInstanceId(std::uint64_t id) const;
    std::size_t ObjectCount() const { return m_objects.size(); }
    std::size_t BehaviourCount() const;

    // Lifecycle steps of one frame, in the order the runtime calls them.
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void BroadcastPause(bool paused);
    void BroadcastQuit();

    // While a build is open, new objects and components are not woken; closing the
    // outermost build wakes everything created under it, in execution order, then scene
    // order. Templates and scenes are built this way so that references resolve first.
    void BeginBuild();
    void EndBuild();
    bool IsBuilding() const { return m_buildDepth > 0; }

    // Re-evaluates Awake/OnEnable/OnDisable for every behaviour under `root` after its
    // active state may have changed.
    void RefreshActivation(GameObject& root);
    void RefreshBehaviour(Behaviour& behaviour);

private:
    friend class GameObject;
    friend class Transform;

    static bool UpdatesBefore(const Behaviour* a, const Behaviour* b);
    void Adopt(std::unique_ptr<GameObject> object, Transform* parent);
    void OnComponentAdded(Component& component);
    void CollectBehaviours(GameObject& root, std::vector<Ref<Behaviour>>& out) const;
    void WakeInOrder(std::vector<Ref<Behaviour>>& behaviours);
    void RemoveBehaviour(Behaviour& behaviour);
    void RetireBehaviours(const std::vector<Ref<Behaviour>>& behaviours);
    void MergePendingBehaviours();
    void DeleteTree(GameObject* object);
    std::vector<Transform*>& SiblingsOf(Transform& t);

    std::unordered_map<std::uint64_t, std::unique_ptr<GameObject>> m_objects;
    std::vector<Transform*> m_roots;

    std::vector<Behaviour*> m_behaviours;      // sorted by (execution order, creation order)
    std::vector<Ref<Behaviour>> m_pending;     // added since the last merge
    std::vector<Ref<Behaviour>> m_startQueue;  // enabled but not started yet
    std::size_t m_deadBehaviours = 0;          // null entries in m_behaviours awaiting compaction
    std::uint64_t m_nextSequence = 1;

    std::vector<Ref<Object>> m_destroyQueue;
    int m_buildDepth = 0;
    std::vector<Ref<Behaviour>> m_builtBehaviours;  // created while a build was open
};

}  // namespace engine
