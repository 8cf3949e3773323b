/*
 * Assembles the box from pooled objects and gives them back. creatorMapBg fills dicPlan with tiles
 * by grid cell and has to run first, because creatorMap and creatorHuaKuai look their tiles up
 * there. Obstacles become children of their tile and are listed in dicMianTool by face, while
 * tiles, roof, ground and slider hang directly under the box. recycleAll follows this structure
 * when it returns the pieces and then empties both maps.
 */
#include "puzzle/HouseOne55.h"

#include <string>

#include "core/App.h"
#include "core/PoolManage.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "puzzle/GameManager.h"
#include "puzzle/HuaKuai55.h"
#include "puzzle/PlanOne55.h"
#include "puzzle/ToolOne55.h"

namespace {

constexpr const char* kPoolPath = "Prefab/";

// Gives nullptr without a pool, so callers must be ready to leave the piece out.
engine::GameObject* TakeFromPool(const std::string& name) {
    return App::PoolManage ? App::PoolManage->GetPrefabByName(name, kPoolPath) : nullptr;
}

void ReturnToPool(engine::GameObject* obj) {
    if (App::PoolManage && obj) App::PoolManage->PushPrefabByName(obj);
}

// A pooled object may still carry the component from an earlier use; taking that one avoids adding
// a second.
template <class T>
T* ComponentOf(engine::GameObject& go) {
    T* c = go.GetComponent<T>();
    return c ? c : go.AddComponent<T>();
}

}  // namespace

// The grid is the four faces unrolled: font and right use rows from Y up, back and left the rows
// below Y, and right and left start at column X. For size 5 x 6 x 4, cell (2, 6) is on font at (0,
// 0.5, -1.5). Each face starts at the corner where the one before it ends: font's last column 4
// and right's first column 5 both stand at x 2, z -1.5.
glm::vec3 HouseOne55::PlanLocalPosition(int x, int y, const glm::vec3& size) {
    const float X = size.x;
    const float Y = size.y;
    const float Z = size.z;
    const auto fx = static_cast<float>(x);
    const auto fy = static_cast<float>(y);
    switch (FaceOfCell(fx, fy, X, Y)) {
        case dirEunm::font:
            return {fx - (X - 1) / 2, fy - Y + 0.5f, -(Z - 1) / 2};
        case dirEunm::right:
            return {(X - 1) / 2, fy - Y + 0.5f, (fx - X) - (Z - 1) / 2};
        case dirEunm::back:
            return {(X - 1) / 2 - fx, fy + 0.5f, (Z - 1) / 2};
        case dirEunm::left:
            return {-(X - 1) / 2, fy + 0.5f, (Z - 1) / 2 - (fx - X)};
    }
    return {0, 0, 0};
}

void HouseOne55::creatorMapBg(const glm::vec3& size) {
    dicPlan.clear();
    engine::Transform& box = GetTransform();
    const int X = static_cast<int>(size.x);
    const int Y = static_cast<int>(size.y);
    const int Z = static_cast<int>(size.z);
    // X + Z columns by 2Y rows cover the four faces exactly: a 5 x 6 x 4 box takes 9 * 12 = 108
    // tiles.
    for (int x = 0; x < X + Z; ++x) {
        for (int y = 0; y < 2 * Y; ++y) {
            engine::GameObject* go = TakeFromPool(kPlan);
            // The cell then stays out of dicPlan, so planAt returns nullptr for it and a slider
            // stops in front of it.
            if (!go) continue;
            engine::Transform& t = go->GetTransform();
            t.SetParent(&box, false);
            t.SetLocalPosition(PlanLocalPosition(x, y, size));
            PlanOne55* plan = ComponentOf<PlanOne55>(*go);
            plan->init(FaceOfCell(static_cast<float>(x), static_cast<float>(y), size.x, size.y));
            dicPlan[x][y] = plan;
        }
    }
    // Roof and ground are placed in the box's own frame, whatever the box's turn is now.
    if (engine::GameObject* roof = TakeFromPool(kRoof)) {
        engine::Transform& t = roof->GetTransform();
        t.SetParent(&box, false);
        t.SetLocalScale({size.x + 0.5f, 1.0f, size.z + 0.5f});
        t.SetLocalPosition({0.0f, size.y, 0.0f});
    }
    if (engine::GameObject* ground = TakeFromPool(kGround)) {
        engine::Transform& t = ground->GetTransform();
        t.SetParent(&box, false);
        t.SetLocalScale({size.x + 1.4f, 0.1f, size.z + 1.4f});
        t.SetLocalPosition({0.0f, -0.05f, 0.0f});
    }
}

void HouseOne55::creatorMap(const MapData& mapData) {
    dicMianTool.clear();
    const GameManager* gm = App::GameManager;
    if (!gm) return;
    for (const MapDataOne& item : mapData.arrToolData) {
        if (item.id == gm->huaKuaiId) continue;
        engine::GameObject* go = TakeFromPool("MapPrefab/prefab/" + gm->getNameById(item.id));
        if (!go) continue;  // the pool has logged the missing template
        PlanOne55* anchor = planAt(item.x, item.y);
        // The object has already left the pool, so it is handed back before the item is skipped.
        if (!anchor) {
            engine::Log::Error("神马情况");
            ReturnToPool(go);
            continue;
        }
        anchor->addCubChild(item.id);
        engine::Transform& t = go->GetTransform();
        t.SetParent(&anchor->GetTransform(), false);
        t.SetLocalPosition({0.0f, 0.0f, 0.0f});
        // Offsets count from the anchor cell: an item at (2, 7) with offset (1, 0) also covers (3,
        // 7). A cell outside the grid is logged and the rest of the item is still placed.
        for (const glm::vec2& d : item.arrExtraP) {
            if (PlanOne55* covered = planAt(item.x + static_cast<int>(d.x), item.y + static_cast<int>(d.y))) {
                covered->addCubChild(item.id);
            } else {
                engine::Log::Error("编关错误？？");
            }
        }
        ToolOne55* tool = ComponentOf<ToolOne55>(*go);
        tool->init(anchor->dir, item.id);
        dicMianTool[static_cast<int>(anchor->dir)].push_back(tool);
    }
}

void HouseOne55::creatorHuaKuai() {
    const GameManager* gm = App::GameManager;
    if (!gm) return;
    // The face comes from the level controller, so showingDir must already have moved on when this
    // is called after a turn.
    const dirEunm face = gm->showingDir;
    const MianData mian = gm->mianOf(face);
    if (!mian.huaKuaiP) return;
    engine::GameObject* go = TakeFromPool(kSlider);
    if (!go) return;
    const glm::vec2 p = *mian.huaKuaiP;
    PlanOne55* tile = planAt(static_cast<int>(p.x), static_cast<int>(p.y));
    if (!tile) {
        engine::Log::Error("神马情况");
        ReturnToPool(go);
        return;
    }
    engine::Transform& t = go->GetTransform();
    t.SetParent(&GetTransform(), true);
    // Slider and tile are both direct children of the box, so the tile's local position can be
    // used unchanged. The slider's steps rely on the same fact.
    t.SetLocalPosition(tile->GetTransform().LocalPosition());
    ComponentOf<HuaKuai55>(*go)->Init(p, face, tile);
}

void HouseOne55::refreshMian(float time) {
    for (auto& [face, tools] : dicMianTool)
        for (ToolOne55* tool : tools)
            if (tool) tool->rotateScale(time);
}

void HouseOne55::recycleAll() {
    // Obstacles first: they are children of tiles, not of the box.
    for (auto& [face, tools] : dicMianTool)
        for (ToolOne55* tool : tools)
            if (tool) ReturnToPool(&tool->GetGameObject());
    engine::Transform& box = GetTransform();
    GameManager* gm = App::GameManager;
    // Counting down keeps the indices still to be visited valid if the pool takes the child out of
    // the box.
    for (int i = box.ChildCount() - 1; i >= 0; --i) {
        engine::GameObject& child = box.GetChild(i)->GetGameObject();
        if (!child.ActiveSelf()) continue;  // parked already
        // A slider parked here is no longer in play.
        if (gm && gm->HuaKuai && &gm->HuaKuai->GetGameObject() == &child) gm->HuaKuai = nullptr;
        ReturnToPool(&child);
    }
    // The maps hold plain pointers, which must not be used for this box once its pieces are back
    // in the pool.
    dicPlan.clear();
    dicMianTool.clear();
}

bool HouseOne55::checkDicPlan(int x, int y) const { return planAt(x, y) != nullptr; }

// Any cell may be asked for, also negative ones or ones beyond the grid; the slider depends on
// this when it probes the next cell.
PlanOne55* HouseOne55::planAt(int x, int y) const {
    const auto column = dicPlan.find(x);
    if (column == dicPlan.end()) return nullptr;
    const auto cell = column->second.find(y);
    return cell == column->second.end() ? nullptr : cell->second;
}
