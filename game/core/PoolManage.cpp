/*
 * Routes requests and returns to a pool found by name; an instance carries that name, so renaming
 * it while in use breaks its way back.
 */
#include "core/PoolManage.h"

#include "engine/Log.h"
#include "engine/Resources.h"

engine::GameObject* PoolManage::GetPrefabByName(const std::string& name, const std::string& path) {
    auto it = pool.find(name);
    if (it == pool.end()) {
        auto created = std::make_unique<ObjectPool>();
        // Loaded once per name: a later request with another path still gets this pool, and a
        // failed load stays null in it.
        created->basePrefab = engine::Resources::Load<engine::Prefab>(path + name);
        it = pool.emplace(name, std::move(created)).first;
    }
    ObjectPool& objectPool = *it->second;
    if (!objectPool.basePrefab) {
        engine::Log::Error("资源错误", name);
        return nullptr;
    }
    if (engine::GameObject* parked = objectPool.GetObject()) return parked;
    engine::GameObject* instance = engine::Instantiate(*objectPool.basePrefab);
    if (instance) instance->SetName(name);
    return instance;
}

void PoolManage::PushPrefabByName(engine::GameObject* obj) {
    if (!obj) return;
    const auto it = pool.find(obj->Name());
    if (it == pool.end()) {
        engine::Log::Error("回收失败：", obj->Name());
        return;
    }
    it->second->PushObject(obj);
}
