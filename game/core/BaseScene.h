#pragma once
// BaseScene: the scene's start-up behaviour (wake order -100, before every other scene
// behaviour but the screen manager). When it wakes it builds the hub (App::Init) and sets
// the engine up (tween room, frame rate, one finger), starts localization and opens the
// loading screen and the effect layer. On its first frame it builds the current level's box,
// puts the camera in its menu view and starts the economy rules. Every frame it steps the
// level controller. It writes the player record when the application goes to the background
// or quits (the level controller and the audio switches save it as progress is made too).
// When it is destroyed the hub goes with it.
//
// Declared in the core so that every layer can reach SetDelay and `test` through the hub;
// implemented by the composition root (game/BaseScene.cpp), since starting up touches every
// layer.

#include <cstdint>
#include <functional>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

class BaseScene : public engine::Behaviour {
public:
    // The test panel's object (the settings screen switches it on and off).
    engine::Ref<engine::GameObject> test;

    // Calls `callback` once after `delayTime` seconds of game time, on a later frame (also
    // for 0); never inside this call. The handle is only informative: there is no cancel.
    std::uint64_t SetDelay(std::function<void()> callback, float delayTime);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;
    void Fields(engine::FieldVisitor& v) override;
};
