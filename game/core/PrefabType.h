#pragma once
// PrefabType: the template names of the box pieces. Each is also the name of its pool and of
// every instance the pool hands out. Obstacles are "MapPrefab/prefab/" + their catalogue image.

class PrefabType {
public:
    static constexpr const char* plan = "MapPrefab/prefab/plan";        // floor tile
    static constexpr const char* wuDing = "MapPrefab/prefab/wuDing";    // roof
    static constexpr const char* di = "MapPrefab/prefab/di";            // ground slab
    static constexpr const char* huaKuai = "MapPrefab/prefab/huaKuai";  // slider
};
