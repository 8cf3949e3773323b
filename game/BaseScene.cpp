/*
 * Ties the App hub's life to the scene component's callbacks: Awake builds the hub and opens the
 * first screens, Start loads the game, and Update hands each frame's delta time to
 * App::GameManager. Start and Update use that pointer unchecked, so Awake must have run first.
 */
#include "core/BaseScene.h"

#include "GameSetup.h"
#include "core/App.h"
#include "core/LocalManage.h"
#include "economy/OnlineTimeHttp55.h"
#include "economy/WZManage.h"
#include "engine/Fields.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Tweens.h"
#include "puzzle/CameraControl55.h"
#include "puzzle/GameManager.h"
#include "ui/EUITYPE.h"
#include "ui/Localization.h"
#include "ui/UIBase.h"  // UIManager.h uses UIBase in an inline member
#include "ui/UIManager.h"

std::uint64_t BaseScene::SetDelay(std::function<void()> callback, float delayTime) {
    return StartDelay(delayTime, std::move(callback));
}

void BaseScene::Awake() {
    // Runs before OpenUI, so the hub's pointers are already set when the first screens open.
    App::Init(this);
    engine::Tweens::SetCapacity(500, 50);
    engine::Time::SetTargetFrameRate(60);
    engine::Input::SetMultiTouch(false);
    Localization::Init();
    if (UIManager::Instance) {
        UIManager::Instance->OpenUI(EUITYPE::UILoading, nullptr);
        UIManager::Instance->OpenUI(EUITYPE::UIEffect, nullptr);
    } else {
        engine::Log::Error("BaseScene: no UIManager woke before the scene root; no screen opened");
    }
}

void BaseScene::Start() {
    App::GameManager->LoadGame();
    // Looked up here and not in Awake, since the camera control wakes after the scene root.
    if (CameraControl55* camera = App::GameManager->CameraControl) {
        camera->setMainCameta(true);
    } else {
        engine::Log::Error("BaseScene: no camera control woke before the first frame");
    }
    WZManage::Init();
    OnlineTimeHttp55::Begin(game::Launch().reportUrl);
}

void BaseScene::Update() { App::GameManager->Update(engine::Time::DeltaTime()); }

void BaseScene::OnApplicationPause(bool paused) {
    // Resuming (paused false) saves nothing; the pointer is null once Shutdown has run.
    if (paused && App::LocalManage) App::LocalManage->SaveData();
}

void BaseScene::OnApplicationQuit() {
    if (App::LocalManage) App::LocalManage->SaveData();
}

void BaseScene::OnDestroy() {
    // If a newer scene has already rebuilt the hub, destroying this one must leave it standing.
    if (App::BaseScene == this) App::Shutdown();
}

void BaseScene::Fields(engine::FieldVisitor& v) { v("test", test); }
