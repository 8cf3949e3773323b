#pragma once
// Runtime: the headless core of the engine. It owns the world of objects and the services
// that run with the frame loop, and steps one frame at a time. Exactly one runtime is current
// at a time; the static facades (Time, Resources, Prefs, Tweens, Input) read the current one.
// Tests create a Runtime on the stack and step it by hand.

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/Time.h"

namespace engine {

class World;
class Routines;
class TweenManager;
class Resources;
class Preferences;
class Input;

struct RuntimeConfig {
    // Asset roots searched in order (each may hold Resources/, Scenes/, StreamingAssets/).
    std::vector<std::filesystem::path> assetRoots;
    // The writable data folder; empty keeps preferences in memory only.
    std::filesystem::path dataDir;
};

class Runtime {
public:
    explicit Runtime(RuntimeConfig config = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool HasCurrent();

    // One frame of `unscaledDt` seconds: input, starts, updates, delayed routines, tweens,
    // late updates, then the destruction of everything destroyed during the frame.
    void Step(double unscaledDt);

    // Sends the pause notification (true: to the background) to every active behaviour.
    void Pause(bool paused);
    // Quit notification to every active behaviour, then the preferences are saved.
    void Quit();

    const RuntimeConfig& Config() const { return m_config; }
    TimeState& GetTime() { return m_time; }
    int TargetFrameRate() const { return m_targetFrameRate; }
    void SetTargetFrameRate(int fps) { m_targetFrameRate = fps; }

    World& GetWorld() { return *m_world; }
    Routines& GetRoutines() { return *m_routines; }
    TweenManager& GetTweens() { return *m_tweens; }
    Resources& GetResources() { return *m_resources; }
    Preferences& GetPreferences() { return *m_preferences; }
    Input& GetInput() { return *m_input; }

private:
    RuntimeConfig m_config;
    TimeState m_time;
    int m_targetFrameRate = 60;
    Runtime* m_previous = nullptr;
    std::unique_ptr<World> m_world;
    std::unique_ptr<Routines> m_routines;
    std::unique_ptr<TweenManager> m_tweens;
    std::unique_ptr<Resources> m_resources;
    std::unique_ptr<Preferences> m_preferences;
    std::unique_ptr<Input> m_input;
};

}  // namespace engine
