/*
 * Owns the top-level tweens and steps them in Update. Killed tweens and the null slots left by
 * Release stay in the list until Sweep compacts it after the loop. The loops that run callbacks go
 * by index up to a count taken beforehand, because a callback may add tweens and make the vector
 * reallocate. The live counts fall when a tween is destroyed, the active counts when it is killed
 * or is destroyed while still active.
 */
#include "engine/TweenManager.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

TweenManager::TweenManager() { m_tweens.reserve(static_cast<std::size_t>(m_tweenCapacity + m_sequenceCapacity)); }

TweenManager::~TweenManager() {
    // Tweens die silently with their manager: their targets may be gone already.
    m_closing = true;
    m_tweens.clear();
}

void TweenManager::Update(float scaledDt, float unscaledDt) {
    if (m_updating) return;  // a callback stepping the manager again would step tweens twice
    m_updating = true;
    // Tweens added during this update land past `count` and wait for the next one.
    const std::size_t count = m_tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween* tween = m_tweens[i].get();
        if (!tween) continue;
        tween->Step(tween->UpdateKind() == TimeKind::Scaled ? scaledDt : unscaledDt);
    }
    m_updating = false;
    Sweep();
}

void TweenManager::Sweep() {
    std::vector<std::unique_ptr<Tween>> dead;
    std::size_t kept = 0;
    for (std::unique_ptr<Tween>& slot : m_tweens) {
        if (!slot) continue;
        if (slot->IsActive()) {
            // Survivors move to the front in their old order. Until something has been dropped a
            // slot is moved onto itself, which unique_ptr allows.
            m_tweens[kept++] = std::move(slot);
        } else {
            dead.push_back(std::move(slot));
        }
    }
    m_tweens.resize(kept);
    // Freed only now, when the list is whole again: their destructors may run any code.
    dead.clear();
}

void TweenManager::SetCapacity(int tweens, int sequences) {
    m_tweenCapacity = std::max(0, tweens);
    m_sequenceCapacity = std::max(0, sequences);
    m_tweens.reserve(static_cast<std::size_t>(m_tweenCapacity + m_sequenceCapacity));
}

Tween& TweenManager::Add(std::unique_ptr<Tween> tween) {
    // The tween itself is on the heap, so this reference stays valid after the pointer moves into
    // the list and when the list grows.
    Tween& added = *tween;
    added.m_manager = this;
    const bool sequence = added.IsSequence();
    int& live = sequence ? m_liveSequences : m_liveTweens;
    int& capacity = sequence ? m_sequenceCapacity : m_tweenCapacity;
    ++live;
    if (added.IsActive()) ++(sequence ? m_activeSequences : m_activeTweens);
    if (live > capacity) {
        // Doubling is not enough from a capacity of 0, so the live count is the lower bound: the
        // first tween raises 0 to 1.
        const int raised = std::max(capacity * 2, live);
        Log::Warning("Tweens: ", live, sequence ? " sequences" : " tweens", " alive, more than the capacity of ",
                     capacity, "; raised to ", raised, " (TweenManager::SetCapacity sets it)");
        capacity = raised;
        m_tweens.reserve(static_cast<std::size_t>(m_tweenCapacity + m_sequenceCapacity));
    }
    m_tweens.push_back(std::move(tween));
    return added;
}

SequenceRef TweenManager::CreateSequence() {
    return SequenceRef(static_cast<Sequence*>(&Add(std::make_unique<Sequence>())));
}

// Passes ownership to the caller, or gives null for a tween that is not in the list. The counts
// and the tween's m_manager are left alone, so its later kill and destruction are still reported
// here.
std::unique_ptr<Tween> TweenManager::Release(Tween& tween) {
    for (std::unique_ptr<Tween>& slot : m_tweens)
        if (slot.get() == &tween) return std::move(slot);  // the slot stays null until the sweep
    return nullptr;
}

void TweenManager::NoteKilled(const Tween& tween) {
    if (m_closing) return;
    --(tween.IsSequence() ? m_activeSequences : m_activeTweens);
}

void TweenManager::NoteDestroyed(const Tween& tween) {
    if (m_closing) return;
    --(tween.IsSequence() ? m_liveSequences : m_liveTweens);
    // A killed tween already left the active count in NoteKilled; taking it off again would count
    // it twice.
    if (tween.IsActive()) --(tween.IsSequence() ? m_activeSequences : m_activeTweens);
}

template <class Fn>
int TweenManager::ForEachTopLevel(Fn&& fn) {
    int reached = 0;
    // Only the tweens that exist now: one that a callback makes meanwhile is left alone.
    const std::size_t count = m_tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Looked up afresh each time, since an earlier callback may have moved the vector's
        // storage.
        Tween* tween = m_tweens[i].get();
        if (tween && tween->IsActive() && fn(*tween)) ++reached;
    }
    return reached;
}

int TweenManager::KillAll(bool complete) {
    return ForEachTopLevel([&](Tween& t) {
        t.Kill(complete);
        return true;
    });
}

int TweenManager::Kill(const Object& target, bool complete) {
    return ForEachTopLevel([&](Tween& t) {
        if (!t.m_hasTarget || t.m_target.Get() != &target) return false;
        t.Kill(complete);
        return true;
    });
}

int TweenManager::Complete(const Object& target) { return Kill(target, true); }

int TweenManager::ActiveTweens() const { return m_activeTweens; }
int TweenManager::ActiveSequences() const { return m_activeSequences; }

}  // namespace engine
