// Object pools: new instances named by their key, last-in-first-out reuse, parking that is
// ignored (inactive or already parked), missing templates and unknown names.

#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "core/PoolManage.h"
#include "core/PrefabType.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace coretest {
namespace {

using engine::GameObject;

// Requests instances of a small template and parks them again, checking which object each request
// returns. GetPrefabByName hands out a parked instance if there is one and otherwise builds a
// copy; PushPrefabByName gets only the object and makes it inactive. That inactive state also
// marks an object as not to be parked again. Each test has its own PoolManage, so nothing parked
// carries over.
class PoolTest : public CoreTest {
protected:
    PoolTest() {
        // The resource path is the request's "Prefab/" followed by the key
        // "MapPrefab/prefab/plan". The template calls itself "plan", so the full key as an
        // instance name must come from the pool.
        PutResource("Prefab/MapPrefab/prefab/plan.json", R"({"name": "plan", "children": [{"name": "face"}]})");
    }
    PoolManage pools;
};

TEST_F(PoolTest, RequestsWithNothingParkedBuildDistinctActiveInstancesNamedByTheKey) {
    GameObject* a = pools.GetPrefabByName(PrefabType::plan, "Prefab/");
    GameObject* b = pools.GetPrefabByName(PrefabType::plan, "Prefab/");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    for (GameObject* go : {a, b}) {
        EXPECT_EQ(go->Name(), "MapPrefab/prefab/plan");
        EXPECT_TRUE(go->ActiveSelf());
        EXPECT_NE(go->GetTransform().Find("face"), nullptr);  // a copy of the template
    }
}

TEST_F(PoolTest, ParkedInstancesComeBackLastInFirstOutAndActive) {
    GameObject* box = GameObject::Create("box");
    GameObject* parked[3];
    // The loop variable is a reference to the pointer, so the assignment fills the array.
    for (GameObject*& go : parked) {
        go = pools.GetPrefabByName(PrefabType::plan, "Prefab/");
        go->GetTransform().SetParent(&box->GetTransform(), false);
    }
    for (GameObject* go : parked) {
        pools.PushPrefabByName(go);
        EXPECT_FALSE(go->ActiveSelf());
        EXPECT_EQ(go->GetTransform().Parent(), &box->GetTransform());  // parking keeps the parent
    }
    // Parked in the order 0, 1, 2, they return as 2, 1, 0.
    for (int i = 2; i >= 0; --i) {
        GameObject* got = pools.GetPrefabByName(PrefabType::plan, "Prefab/");
        EXPECT_EQ(got, parked[i]);
        EXPECT_TRUE(got->ActiveSelf());
    }
    // All three are in use again, so this request has to build a new one.
    GameObject* fresh = pools.GetPrefabByName(PrefabType::plan, "Prefab/");
    for (GameObject* go : parked) EXPECT_NE(fresh, go);
}

TEST_F(PoolTest, ParkingAnInactiveOrAlreadyParkedInstanceIsIgnored) {
    GameObject* idle = pools.GetPrefabByName(PrefabType::plan, "Prefab/");
    GameObject* twice = pools.GetPrefabByName(PrefabType::plan, "Prefab/");
    idle->SetActive(false);
    pools.PushPrefabByName(idle);
    pools.PushPrefabByName(twice);
    // The first push made it inactive, so this one is ignored. A double entry would hand the same
    // object to two users.
    pools.PushPrefabByName(twice);
    // Only `twice` is parked, once: the second request builds a new instance.
    EXPECT_EQ(pools.GetPrefabByName(PrefabType::plan, "Prefab/"), twice);
    GameObject* next = pools.GetPrefabByName(PrefabType::plan, "Prefab/");
    EXPECT_NE(next, idle);
    EXPECT_NE(next, twice);
    EXPECT_FALSE(idle->ActiveSelf());
    // Ignored parking is silent, unlike returning an object of no pool.
    EXPECT_TRUE(Errors().empty());
}

TEST_F(PoolTest, MissingTemplateLogsAndGivesNothingAtEveryRequest) {
    EXPECT_EQ(pools.GetPrefabByName("MapPrefab/prefab/none", "Prefab/"), nullptr);
    EXPECT_EQ(pools.GetPrefabByName("MapPrefab/prefab/none", "Prefab/"), nullptr);
    // The message names the key without the path, and a failed lookup is logged again on the next
    // request.
    EXPECT_EQ(Errors(), (std::vector<std::string>{"资源错误MapPrefab/prefab/none", "资源错误MapPrefab/prefab/none"}));
    // The path is part of the lookup: the template exists only under "Prefab/".
    EXPECT_EQ(pools.GetPrefabByName(PrefabType::plan, "Other/"), nullptr);
}

TEST_F(PoolTest, ReturningAnObjectOfNoPoolLogsAndLeavesItAlone) {
    GameObject* stranger = GameObject::Create("stranger");
    pools.PushPrefabByName(stranger);
    EXPECT_TRUE(stranger->ActiveSelf());
    EXPECT_EQ(Errors(), (std::vector<std::string>{"回收失败：stranger"}));
}

TEST_F(PoolTest, InstancesDestroyedWhileParkedAreSkipped) {
    GameObject* kept = pools.GetPrefabByName(PrefabType::plan, "Prefab/");
    GameObject* lost = pools.GetPrefabByName(PrefabType::plan, "Prefab/");
    pools.PushPrefabByName(kept);
    // Parked last, so this one would be next in line if it were still alive.
    pools.PushPrefabByName(lost);
    runtime->GetWorld().Destroy(lost);
    // Destroy takes effect as the frame runs, so the step is needed before the pool can meet a
    // dead entry.
    Step();
    EXPECT_EQ(pools.GetPrefabByName(PrefabType::plan, "Prefab/"), kept);
}

}  // namespace
}  // namespace coretest
