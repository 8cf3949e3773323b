/*
 * A screen's default lifecycle: entering activates its object, while resume, pause and exit set
 * the one flag that HandleAble reports; the hold ties one raise of the level controller's counter
 * to one lowering.
 */
#include "ui/UIBase.h"

#include "core/App.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "puzzle/GameManager.h"

void UIBase::OnEnter() { GetGameObject().SetActive(true); }

void UIBase::OnResume() { _handleAble = true; }

void UIBase::OnPause() { _handleAble = false; }

void UIBase::OnExit() { _handleAble = false; }

void UIBase::Init(const std::vector<std::any>& /*param*/) {}

void UIBase::Fields(engine::FieldVisitor& v) {
    v("UIType", UIType);
    v("UILevelType", UILevelType);
    v("UIOutType", UIOutType);
    v("SiblingIndex", SiblingIndex);
}

UIBase::PlayAnctionHold::PlayAnctionHold() : m_gameManager(App::GameManager) {
    if (m_gameManager) m_gameManager->SetPlayAnction(true);
}

UIBase::PlayAnctionHold::~PlayAnctionHold() { Release(); }

void UIBase::PlayAnctionHold::Release() {
    // Only the controller that was raised, and only while the hub still has it.
    if (m_gameManager && App::GameManager == m_gameManager) m_gameManager->SetPlayAnction(false);
    // Forgetting the controller makes a later call, such as the destructor's after an explicit
    // Release, do nothing.
    m_gameManager = nullptr;
}
