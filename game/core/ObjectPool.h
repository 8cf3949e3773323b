#pragma once
// ObjectPool: the parked (inactive) instances of one template, handed out last in, first out.

#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Prefab.h"

class ObjectPool {
public:
    // Takes the most recently parked instance out of the list and switches it on; nullptr
    // when nothing is parked. Instances destroyed while parked are dropped on the way.
    engine::GameObject* GetObject();
    // Switches `obj` off and parks it, unless it is inactive already or parked already.
    void PushObject(engine::GameObject* obj);

    std::vector<engine::Ref<engine::GameObject>> objectList;  // parked, all inactive
    std::shared_ptr<engine::Prefab> basePrefab;               // null when loading failed
};
