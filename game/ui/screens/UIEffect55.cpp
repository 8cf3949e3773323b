#include "ui/screens/UIEffect55.h"

#include <utility>

#include "core/App.h"
#include "core/GameData.h"
#include "economy/WZManage.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "ui/EUITYPE.h"
#include "ui/UIManager.h"

namespace {

// The no-target path: the reward is credited exactly as a flight would, and the caller's
// continuation runs at once.
void CreditDiamonds(float addCount) {
    if (!App::gameData) return;
    App::gameData->zuanShi += addCount;
    App::gameData->allZuanShi += addCount;
    WZManage::OnGetDiamond();
}

void CreditCoins(float addCount) {
    if (!App::gameData) return;
    App::gameData->jinBi += addCount;
    WZManage::SendEvent("get_coin", App::gameData->jinBi);
}

void Run(const std::function<void()>& cb) {
    if (cb) cb();
}

}  // namespace

void UIEffect55::AddZuanShiEffect(glm::vec3 /*worldPos*/, float addCount, std::function<void()> cb, bool /*isFast*/) {
    engine::Log::Error("没获取到钻石节点");
    CreditDiamonds(addCount);
    WZManage::RefreshAllDiamondStr();
    Run(cb);
}

void UIEffect55::AddJinBiEffect(glm::vec3 /*worldPos*/, float addCount, std::function<void()> cb, bool /*isFast*/) {
    engine::Log::Error("没获取到金币节点");
    CreditCoins(addCount);
    WZManage::RefreshAllDiamondStr();
    Run(cb);
}

void UIEffect55::AddCardEffect(const std::vector<engine::Transform*>& /*arrCard*/, std::function<void()> cb) {
    engine::Log::Error("没有找到卡牌节点");
    Run(cb);
}

void UIEffect55::ShowStrTip(const std::string& str) { engine::Log::Info("tip ", str); }

UIEffect55* UIEffect55::Find() {
    return UIManager::Instance ? UIManager::Instance->GetCom<UIEffect55>(EUITYPE::UIEffect) : nullptr;
}

void UIEffect55::OnEnter() { UIBase::OnEnter(); }

// The layer has no buttons: every tag is one it does not handle.
void UIEffect55::MyClick(const std::string& btnTag, engine::GameObject* obj) { UIBase::MyClick(btnTag, obj); }

void UIEffect55::Register() { engine::ComponentRegistry::Register<UIEffect55>("UIEffect55"); }
