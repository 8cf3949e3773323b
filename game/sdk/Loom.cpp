/*
 * Moves work between threads: other threads push callbacks into two locked queues, and Update
 * drains them on the main thread, first the immediate ones, then the delayed ones that are due.
 * RunAsync goes the other way and starts detached threads under a shared cap. Initialize has to
 * run on the main thread, because it records that thread's id and the starting game time.
 */
#include "sdk/Loom.h"

#include <chrono>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

namespace sdk {

std::atomic<int> Loom::_numThreads{0};
engine::Ref<Loom> Loom::_current;
std::atomic<bool> Loom::_initialized{false};
std::atomic<double> Loom::_gameTime{0.0};
std::atomic<std::thread::id> Loom::_mainThread{};
std::mutex Loom::_actionsLock;
std::vector<std::function<void()>> Loom::_actions;
std::mutex Loom::_delayedLock;
std::vector<Loom::Delayed> Loom::_delayed;

Loom* Loom::Current() {
    Initialize();
    return _current.Get();
}

void Loom::Initialize() {
    // Both are checked because the flag can still be set while the reference no longer holds a
    // living object.
    if (_initialized.load() && _current) return;
    if (!engine::Runtime::HasCurrent()) return;
    _mainThread = std::this_thread::get_id();
    _gameTime = engine::Time::Now();
    engine::GameObject* object = engine::GameObject::Create("Loom");
    Loom* loom = object->AddComponent<Loom>();
    _current.Reset(loom);
    _initialized = true;
}

void Loom::QueueOnMainThread(std::function<void()> action, double time) {
    if (!action) return;
    // Only exactly 0 takes this queue; a negative time goes to the delayed one and is due at once.
    if (time == 0.0) {
        std::lock_guard lock(_actionsLock);
        _actions.push_back(std::move(action));
        return;
    }
    // The engine clock is read only on the main thread; other threads use the time stored by the
    // last Update. If that was 10.0, a delay of 0.5 is due at 10.5, even when the frame is nearly
    // over.
    const bool onMain = std::this_thread::get_id() == _mainThread.load() && engine::Runtime::HasCurrent();
    const double now = onMain ? engine::Time::Now() : _gameTime.load();
    std::lock_guard lock(_delayedLock);
    _delayed.push_back({now + time, std::move(action)});
}

void Loom::RunAsync(std::function<void()> action) {
    Initialize();
    // Take a free place; the compare-exchange keeps the cap even when threads race here.
    for (;;) {
        int running = _numThreads.load();
        if (running < MaxThreads && _numThreads.compare_exchange_weak(running, running + 1)) break;
        // The wait blocks the caller, so a call from the main thread stalls the frame while all 8
        // places are taken.
        if (running >= MaxThreads) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::thread([action = std::move(action)] { RunAction(action); }).detach();
}

void Loom::RunAction(const std::function<void()>& action) {
    try {
        if (action) action();
    } catch (...) {
        // An error of background work must not end the process; the work is dropped.
    }
    // Reached after an error too; without it a failed action would hold its place forever.
    --_numThreads;
}

// The locks are taken one after the other, so the sum is not a single snapshot, and callbacks
// Update has already taken out are not counted.
std::size_t Loom::PendingCount() {
    std::size_t n = 0;
    {
        std::lock_guard lock(_actionsLock);
        n += _actions.size();
    }
    std::lock_guard lock(_delayedLock);
    return n + _delayed.size();
}

// Background threads keep running and _numThreads is left alone, since each of them still gives
// back its own place.
void Loom::Reset() {
    {
        std::lock_guard lock(_actionsLock);
        _actions.clear();
    }
    {
        std::lock_guard lock(_delayedLock);
        _delayed.clear();
    }
    _current.Reset();
    _initialized = false;
}

void Loom::Awake() {
    _current.Reset(this);
    _initialized = true;
    _mainThread = std::this_thread::get_id();
}

void Loom::Run(const std::function<void()>& action) {
    // One failing callback must not take the others of the frame with it.
    try {
        action();
    } catch (const std::exception& error) {
        engine::Log::Error("Loom: a queued callback failed: ", error.what());
    } catch (...) {
        engine::Log::Error("Loom: a queued callback failed");
    }
}

void Loom::Update() {
    const double now = engine::Time::Now();
    _gameTime = now;
    {
        std::lock_guard lock(_actionsLock);
        _currentActions.clear();
        // Swapping with the emptied member keeps the lock short and lets callbacks queue more
        // without deadlocking on it.
        _currentActions.swap(_actions);
    }
    for (const auto& action : _currentActions) Run(action);
    _currentActions.clear();

    {
        std::lock_guard lock(_delayedLock);
        _currentDelayed.clear();
        for (auto it = _delayed.begin(); it != _delayed.end();) {
            // Due items run in the order they were queued, not by due time: with 5.2 queued before
            // 5.1, a frame at 5.3 runs the 5.2 item first.
            if (it->due <= now) {
                _currentDelayed.push_back(std::move(*it));
                it = _delayed.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (const auto& item : _currentDelayed) Run(item.action);
    _currentDelayed.clear();
}

void Loom::OnDestroy() {
    // An older queue object destroyed late must not clear the reference to its successor.
    if (_current.Get() == this) {
        _current.Reset();
        _initialized = false;
    }
}

}  // namespace sdk
