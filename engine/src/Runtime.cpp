/*
 * Builds the engine's services, makes the new Runtime the current one and drives the engine one
 * step at a time. Step moves the clocks first and then runs input, starts, updates, routines,
 * tweens and late updates in a fixed order on that shared TimeState. The Time functions are a thin
 * front for the current runtime. Runtimes can nest: each remembers the one it replaced and its
 * destructor puts that back, so they must be destroyed in reverse order of creation.
 */
#include "engine/Runtime.h"

#include <cassert>

#include "RenderResources.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/CanvasScaler.h"
#include "engine/Clock.h"
#include "engine/ComponentRegistry.h"
#include "engine/Dropdown.h"
#include "engine/EventSystem.h"
#include "engine/Font.h"
#include "engine/HttpRequest.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "engine/Outline.h"
#include "engine/ParticleSystem.h"
#include "engine/Prefab.h"
#include "engine/Preferences.h"
#include "engine/RawImage.h"
#include "engine/RectMask2D.h"
#include "engine/Resources.h"
#include "engine/RichText.h"
#include "engine/Routines.h"
#include "engine/ScrollRect.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/TrailRenderer.h"
#include "engine/Tweens.h"
#include "engine/World.h"

namespace engine {

namespace {

Runtime* g_current = nullptr;

void RegisterEngineTypes() {
    // The registrations run once per process, however many runtimes are created.
    static bool done = false;
    if (done) return;
    done = true;
    ComponentRegistry::Register<AudioSource>("AudioSource");
    ComponentRegistry::Register<Button>("Button");
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
    ComponentRegistry::Register<CanvasScaler>("CanvasScaler");
    ComponentRegistry::Register<Dropdown>("Dropdown");
    ComponentRegistry::Register<EventSystem>("EventSystem");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<InputField>("InputField");
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
    ComponentRegistry::Register<Outline>("Outline");
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
    ComponentRegistry::Register<RawImage>("RawImage");
    ComponentRegistry::Register<RectMask2D>("RectMask2D");
    ComponentRegistry::Register<RichText>("RichText");
    ComponentRegistry::Register<ScrollRect>("ScrollRect");
    ComponentRegistry::Register<SkeletonAnimation>("SkeletonAnimation");
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<Toggle>("Toggle");
    ComponentRegistry::Register<TrailRenderer>("TrailRenderer");
    Resources::RegisterLoader<AudioClip>({".wav", ".ogg"}, AudioClip::LoadFile);
    RegisterPrefabLoader();
    RegisterFontLoader();
    EventSystem::RegisterAutomation();
    RegisterRenderResourceLoaders();
    Resources::RegisterLoader<SkeletonData>({".json"}, SkeletonData::LoadFile);
}

}  // namespace

Runtime::Runtime(RuntimeConfig config) : m_config(std::move(config)), m_previous(g_current) {
    RegisterEngineTypes();
    // Set before the services are built, so code called from their constructors can already reach
    // Runtime::Current().
    g_current = this;
    m_resources = std::make_unique<Resources>(m_config.assetRoots);
    // An empty data directory is passed on as an empty path; joining it with the file name would
    // instead point at "prefs.json" in the working directory.
    m_preferences = std::make_unique<Preferences>(m_config.dataDir.empty() ? std::filesystem::path{}
                                                                           : m_config.dataDir / "prefs.json");
    m_input = std::make_unique<Input>();
    m_routines = std::make_unique<Routines>();
    m_tweens = std::make_unique<TweenManager>();
    m_world = std::make_unique<World>();
    // Each runtime starts with silent audio and an empty sound log; Application opens the
    // sound device for windowed runs.
    Audio::Start(true);
}

Runtime::~Runtime() {
    // The world goes first: its behaviours' OnDestroy may still use the other services.
    m_world.reset();
    m_tweens.reset();
    m_routines.reset();
    Audio::Stop();
    // Services not reset above are released after this body, when Current() already means the
    // previous runtime.
    g_current = m_previous;
}

Runtime& Runtime::Current() {
    // The assert vanishes when NDEBUG is defined, so callers must make sure that a runtime exists,
    // with HasCurrent() if in doubt.
    assert(g_current && "no engine::Runtime exists");
    return *g_current;
}

bool Runtime::HasCurrent() { return g_current != nullptr; }

void Runtime::Step(double unscaledDt) {
    TimeState& t = m_time;
    // Counted before any callback runs: a routine started during this step carries this number,
    // and Routines::Run holds it back until a later step.
    ++t.stepsBegun;
    t.unscaledDeltaTime = static_cast<float>(unscaledDt);
    t.deltaTime = static_cast<float>(unscaledDt * t.timeScale);
    t.unscaledTime += unscaledDt;
    // Adds the rounded float, so time is the sum of the deltaTime values handed out. A step of
    // 0.02 at timeScale 0.5 adds 0.02 to unscaledTime and about 0.01 to time.
    t.time += static_cast<double>(t.deltaTime);
    if (Clock::IsInjected()) Clock::Advance(unscaledDt);

    m_input->BeginFrame();
    HttpRequest::DeliverFinished();
    m_world->RunStarts();
    m_world->RunUpdates();
    m_routines->Run(t);
    m_tweens->Update(t.deltaTime, t.unscaledDeltaTime);
    // Late updates come after routines and tweens, so they see the values those set in this step.
    m_world->RunLateUpdates();
    m_world->FlushDestroyed();
    // Raised last: during a step frameCount counts only finished steps, while stepsBegun already
    // includes the running one.
    ++t.frameCount;
}

void Runtime::Pause(bool paused) { m_world->BroadcastPause(paused); }

void Runtime::Quit() {
    m_world->BroadcastQuit();
    // Saving comes after the broadcast, so preferences changed by quit handlers are written too.
    m_preferences->Save();
}

// [SECTION] Time facade

float Time::DeltaTime() { return Runtime::Current().GetTime().deltaTime; }
float Time::UnscaledDeltaTime() { return Runtime::Current().GetTime().unscaledDeltaTime; }
double Time::Now() { return Runtime::Current().GetTime().time; }
double Time::UnscaledNow() { return Runtime::Current().GetTime().unscaledTime; }
float Time::TimeScale() { return Runtime::Current().GetTime().timeScale; }
// Negative scales become 0, so scaled time can stop but not run backwards. A change made during a
// step shows in deltaTime from the next step on.
void Time::SetTimeScale(float scale) { Runtime::Current().GetTime().timeScale = scale < 0.0f ? 0.0f : scale; }
std::int64_t Time::FrameCount() { return Runtime::Current().GetTime().frameCount; }
int Time::TargetFrameRate() { return Runtime::Current().TargetFrameRate(); }
void Time::SetTargetFrameRate(int fps) { Runtime::Current().SetTargetFrameRate(fps); }

}  // namespace engine
