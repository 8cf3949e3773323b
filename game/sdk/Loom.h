#pragma once
// Loom: the main-thread queue. Code on other threads (native SDK callbacks, background
// work) queues callbacks here; the queue object runs them in its Update on the main thread:
// the ones without delay in the next frame, delayed ones once their due time in game time
// has come. Callbacks run outside the locks, so a callback may queue more, which runs in a
// later frame. The queue object is one scene object named "Loom", made during SDK start-up.
//
// The queues are class-wide, so that another thread can queue whether or not the object
// exists at that moment (nothing is lost between a scene's end and the next object).

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace sdk {

class Loom : public engine::Behaviour {
public:
    static constexpr int MaxThreads = 8;

    // The queue object, made on first use (on the main thread).
    static Loom* Current();
    // Makes the queue object if there is none yet and a runtime is running. Main thread.
    static void Initialize();

    // Any thread. `time` in seconds of game time; 0 runs in the next frame.
    static void QueueOnMainThread(std::function<void()> action, double time = 0.0);
    // Runs the action on a background thread, at most MaxThreads at once (waits in 1 ms steps
    // for a free one).
    static void RunAsync(std::function<void()> action);
    // Runs the action, swallowing any error, and frees its thread's place.
    static void RunAction(const std::function<void()>& action);

    static int RunningThreads() { return _numThreads.load(); }
    static std::size_t PendingCount();
    // Drops the queues and forgets the object (a new run in the same process, e.g. a test).
    static void Reset();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static void Run(const std::function<void()>& action);

    struct Delayed {
        double due;
        std::function<void()> action;
    };

    static std::atomic<int> _numThreads;
    static engine::Ref<Loom> _current;
    static std::atomic<bool> _initialized;
    // The game time as of the last frame, for delayed items queued off the main thread.
    static std::atomic<double> _gameTime;
    static std::atomic<std::thread::id> _mainThread;

    static std::mutex _actionsLock;
    static std::vector<std::function<void()>> _actions;
    static std::mutex _delayedLock;
    static std::vector<Delayed> _delayed;

    std::vector<std::function<void()>> _currentActions;
    std::vector<Delayed> _currentDelayed;
};

}  // namespace sdk
