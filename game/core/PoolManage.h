#pragma once
// PoolManage: one ObjectPool per template name, created on the first request and kept for
// the life of the hub. Instances are named like their pool so that PushPrefabByName finds
// the pool again; they are parked, never destroyed, and keep their parent while parked.

#include <map>
#include <memory>
#include <string>

#include "core/ObjectPool.h"

class PoolManage {
public:
    // An active instance of the template `name`, loaded from `path` + `name` (the game
    // passes "Prefab/"): a parked one, or a new one named `name`. nullptr, with the error
    // line "资源错误" + name, when the template cannot be loaded (at every such request).
    engine::GameObject* GetPrefabByName(const std::string& name, const std::string& path);
    // Parks `obj` in the pool of its name; "回收失败：" + name when there is no such pool.
    void PushPrefabByName(engine::GameObject* obj);

    std::map<std::string, std::unique_ptr<ObjectPool>> pool;
};
