/*
 * Recycles instances through a stack, where the active flag separates those in use from those
 * parked: GetObject switches it on, PushObject off.
 */
#include "core/ObjectPool.h"

#include <algorithm>

engine::GameObject* ObjectPool::GetObject() {
    while (!objectList.empty()) {
        engine::GameObject* obj = objectList.back().Get();
        objectList.pop_back();
        if (!obj || obj->IsDestroying()) continue;
        obj->SetActive(true);
        return obj;
    }
    return nullptr;
}

void ObjectPool::PushObject(engine::GameObject* obj) {
    if (!obj || !obj->ActiveSelf()) return;
    // Keeps one instance from being handed to two callers.
    if (std::find(objectList.begin(), objectList.end(), obj) != objectList.end()) return;
    obj->SetActive(false);
    objectList.emplace_back(obj);
}
