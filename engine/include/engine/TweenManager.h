#pragma once
// TweenManager: owns and steps every tween of a runtime. The runtime calls Update once per
// frame; a tween made during an update (say, in an OnComplete) is first stepped by the next
// update. Killed tweens are freed at the end of an update, never while their code may run.

#include <memory>
#include <vector>

#include "engine/Sequence.h"
#include "engine/Tween.h"

namespace engine {

class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Steps every playing tween by its kind of time, scaled by its own time scale.
    void Update(float scaledDt, float unscaledDt);

    // Room for this many live tweens and sequences. Going past it still works: the room
    // doubles and one warning line says so.
    void SetCapacity(int tweens, int sequences);
    int TweenCapacity() const { return m_tweenCapacity; }
    int SequenceCapacity() const { return m_sequenceCapacity; }

    // These act on the tweens and sequences that the manager drives itself (not on items of
    // sequences) and return how many they reached.
    int KillAll(bool complete = false);
    int Kill(const Object& target, bool complete = false);
    int Complete(const Object& target);

    // Active (not yet killed) tweens and sequences, including the items of sequences.
    int ActiveTweens() const;
    int ActiveSequences() const;

    template <Tweenable T>
    TweenRef To(std::type_identity_t<typename Tweener<T>::Getter> getter,
                std::type_identity_t<typename Tweener<T>::Setter> setter, const T& end, float duration) {
        return TweenRef(&Add(std::make_unique<Tweener<T>>(std::move(getter), std::move(setter), end, duration)));
    }
    SequenceRef CreateSequence();

    // Takes a tween made by hand (e.g. a Tweener subclass) into the manager.
    Tween& Add(std::unique_ptr<Tween> tween);

private:
    friend class Tween;
    friend class Sequence;

    // Hands a top-level tween over to a sequence.
    std::unique_ptr<Tween> Release(Tween& tween);
    void NoteKilled(const Tween& tween);
    void NoteDestroyed(const Tween& tween);
    void Sweep();
    template <class Fn>
    int ForEachTopLevel(Fn&& fn);

    std::vector<std::unique_ptr<Tween>> m_tweens;  // released slots stay null until the sweep
    int m_tweenCapacity = 200;
    int m_sequenceCapacity = 50;
    int m_liveTweens = 0;  // allocated, killed or not (what the capacity is about)
    int m_liveSequences = 0;
    int m_activeTweens = 0;
    int m_activeSequences = 0;
    bool m_updating = false;
    bool m_closing = false;
};

}  // namespace engine
