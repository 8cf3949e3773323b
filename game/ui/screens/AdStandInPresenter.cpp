/*
 * Turns an ad request into a card in the scene: loads the template, instantiates it and starts the
 * AdStandIn55 on it. On false, `done` has not been called and will not be, so the caller must
 * settle the ad itself.
 */
#include "ui/screens/AdStandInPresenter.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "ui/screens/AdStandIn55.h"

bool AdStandInPresenter::Present(sdk::AdKind kind, double seconds, bool waitForPlayer,
                                 std::function<void(sdk::AdOutcome)> done) {
    const auto prefab = engine::Resources::Load<engine::Prefab>(AdStandIn55::kTemplate);
    if (!prefab) {
        engine::Log::Error("资源错误: ", AdStandIn55::kTemplate);
        return false;
    }
    engine::GameObject* go = engine::Instantiate(*prefab);
    AdStandIn55* standIn = go ? go->GetComponent<AdStandIn55>() : nullptr;
    if (!standIn) {
        engine::Log::Error("资源错误: ", AdStandIn55::kTemplate, " has no AdStandIn55");
        // A copy without the component could never close itself, so it is removed here.
        if (go) go->GetWorld().Destroy(go);
        return false;
    }
    standIn->Begin(kind, seconds, waitForPlayer, std::move(done));
    return true;
}
