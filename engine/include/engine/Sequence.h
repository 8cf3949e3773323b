#pragma once
// Sequence: a tween made of other tweens and callbacks placed on one timeline. A tween added
// to a sequence leaves its manager's list: from then on only the sequence drives it, and it
// lives as long as the sequence. Items are laid out when they are added, so a tween's delay
// and loops must be set before that; its delay shifts its start within its slot, and an item
// that loops forever runs once. A sequence can be filled only before it starts and while it
// is not itself inside another sequence.
//
// Each update moves the sequence's clock and walks the items in time order (in reverse
// order when the clock moves back, so that the earliest item's start value wins): an item
// reads its start value when the clock reaches it, is shown at the clock's time while the
// clock is inside it, and reaches its end value (and its OnComplete) once the clock passes
// its end. Callbacks fire when the clock reaches them moving forward, once per loop.
// Sequences ease their clock linearly unless SetEase says otherwise; Incremental loops
// behave as Restart.

#include <functional>
#include <memory>
#include <vector>

#include "engine/Tween.h"

namespace engine {

class Sequence final : public Tween {
public:
    Sequence();
    ~Sequence() override;

    // Each returns false (and logs why) when the tween cannot be added: it is dead, has
    // started, already belongs to a sequence, is this sequence or one that holds it, or this
    // sequence can no longer change.
    bool Append(Tween& tween);
    // Starts with the tween added last.
    bool Join(Tween& tween);
    bool Insert(float time, Tween& tween);
    // Moves everything later by the tween's length and puts it first.
    bool Prepend(Tween& tween);
    bool AppendCallback(Callback fn);
    bool InsertCallback(float time, Callback fn);
    bool PrependCallback(Callback fn);
    bool AppendInterval(float seconds);
    bool PrependInterval(float seconds);

    std::size_t ItemCount() const { return m_items.size(); }

protected:
    void Begin() override;
    void Apply(int loop, double eased) override;
    void OnKilled() override;

private:
    struct Item {
        double time = 0.0;
        std::unique_ptr<Tween> tween;  // null for a callback
        Callback callback;
        bool fired = false;  // a callback's, in the current pass
    };

    bool CanChange(const char* what) const;
    bool CanTake(const Tween& tween, const char* what) const;
    bool Adopt(double time, Tween& tween, const char* what);
    // The length of the slot a tween fills: its delay and all its loops (endless ones once).
    static double SlotLength(const Tween& tween);
    void Place(Item item);
    void Shift(double seconds);
    void Extend(double end);
    // Moves the clock to `to` (seconds into the current loop) and updates the items.
    void MoveTo(double to);
    void MoveItem(Item& item, double to, bool forward);
    // A new forward pass: callbacks and item ends may fire again.
    void ResetPass();

    std::vector<Item> m_items;  // sorted by time, then by the order they were added
    double m_lastTweenTime = 0.0;
    double m_clock = 0.0;
    int m_loop = 0;
};

// The handle of a sequence; it converts to TweenRef so that sequences nest.
class SequenceRef : public TweenHandle<SequenceRef> {
public:
    SequenceRef() = default;
    explicit SequenceRef(Sequence* sequence) : TweenHandle(sequence) {}

    Sequence* GetSequence() const { return static_cast<Sequence*>(Get()); }
    operator TweenRef() const { return TweenRef(Get()); }

    SequenceRef& Append(const TweenRef& tween) {
        return With(tween, [](Sequence& s, Tween& t) { s.Append(t); });
    }
    SequenceRef& Join(const TweenRef& tween) {
        return With(tween, [](Sequence& s, Tween& t) { s.Join(t); });
    }
    SequenceRef& Insert(float time, const TweenRef& tween) {
        return With(tween, [time](Sequence& s, Tween& t) { s.Insert(time, t); });
    }
    SequenceRef& Prepend(const TweenRef& tween) {
        return With(tween, [](Sequence& s, Tween& t) { s.Prepend(t); });
    }
    SequenceRef& AppendCallback(Tween::Callback fn) {
        return Do([&](Tween& s) { static_cast<Sequence&>(s).AppendCallback(std::move(fn)); });
    }
    SequenceRef& InsertCallback(float time, Tween::Callback fn) {
        return Do([&](Tween& s) { static_cast<Sequence&>(s).InsertCallback(time, std::move(fn)); });
    }
    SequenceRef& PrependCallback(Tween::Callback fn) {
        return Do([&](Tween& s) { static_cast<Sequence&>(s).PrependCallback(std::move(fn)); });
    }
    SequenceRef& AppendInterval(float seconds) {
        return Do([&](Tween& s) { static_cast<Sequence&>(s).AppendInterval(seconds); });
    }
    SequenceRef& PrependInterval(float seconds) {
        return Do([&](Tween& s) { static_cast<Sequence&>(s).PrependInterval(seconds); });
    }

private:
    template <class Fn>
    SequenceRef& With(const TweenRef& tween, Fn&& fn) {
        Sequence* s = GetSequence();
        Tween* t = tween.Get();
        if (s && t) fn(*s, *t);
        return *this;
    }
};

}  // namespace engine
