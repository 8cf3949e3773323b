#pragma once
// Shared fixtures for engine tests: a fresh runtime per test and a behaviour that records
// its lifecycle calls.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/World.h"

namespace enginetest {

inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Records "<object>.<Event>" for each lifecycle call.
class Recorder : public engine::Behaviour {
public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }

    void Note(const std::string& event) { Calls().push_back(GetGameObject().Name() + "." + event); }
};

class RuntimeTest : public ::testing::Test {
protected:
    RuntimeTest() {
        engine::Log::SetEchoToStderr(false);
        engine::Log::Reset();
        Calls().clear();
    }
    ~RuntimeTest() override { engine::Log::SetEchoToStderr(true); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime.Step(1.0 / 60.0);
    }
    // Calls recorded so far that contain `filter`, then forgets all calls.
    std::vector<std::string> Take(const std::string& filter = "") {
        std::vector<std::string> out;
        for (const std::string& c : Calls())
            if (c.find(filter) != std::string::npos) out.push_back(c);
        Calls().clear();
        return out;
    }

    engine::Runtime runtime;
    engine::World& world = runtime.GetWorld();
};

using Lines = std::vector<std::string>;

}  // namespace enginetest
