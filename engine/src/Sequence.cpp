/*
 * Plays tweens and callbacks on one timeline, itself driven as a single tween. The building calls
 * place items by start time and lengthen the loop, and they are refused once the sequence has
 * started, was killed or sits inside another one. While playing, Apply turns the loop number and
 * eased progress into a time, MoveTo carries the playhead there, and MoveItem renders a tween or
 * fires a callback. A callback may kill the sequence, so MoveTo checks Alive() after each item and
 * Apply checks it before each further move.
 */
#include "engine/Sequence.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/TweenManager.h"

namespace engine {

Sequence::Sequence() : Tween(0.0f, true) {}

Sequence::~Sequence() = default;

// [SECTION] building

bool Sequence::CanChange(const char* what) const {
    const char* why = nullptr;
    if (!IsActive()) {
        why = "it was killed";
    } else if (IsStarted()) {
        why = "it has started";
    } else if (Parent()) {
        why = "it is inside another sequence";
    }
    if (why) Log::Warning("Sequence::", what, ": the sequence cannot change, ", why);
    return why == nullptr;
}

bool Sequence::CanTake(const Tween& tween, const char* what) const {
    const char* why = nullptr;
    if (&tween == this) {
        why = "a sequence cannot hold itself";
    } else if (!tween.IsActive()) {
        why = "the tween was killed";
    } else if (tween.IsStarted()) {
        why = "the tween has started";
    } else if (tween.Parent()) {
        why = "the tween is already in a sequence";
    } else if (!m_manager || tween.m_manager != m_manager) {
        why = "the tween and the sequence must belong to the same manager";
    }
    if (why) Log::Warning("Sequence::", what, ": ", why);
    return why == nullptr;
}

double Sequence::SlotLength(const Tween& tween) {
    // An endless tween takes the room of one pass. Delay 0.5, duration 2 and 3 loops need 6.5
    // seconds; with endless loops the slot is 2.5.
    const double loops = tween.m_duration <= 0.0 || tween.m_loops < 0 ? 1.0 : tween.m_loops;
    return tween.m_delay + tween.m_duration * loops;
}

bool Sequence::Adopt(double time, Tween& tween, const char* what) {
    if (!CanChange(what) || !CanTake(tween, what)) return false;
    // Ownership passes from the manager to this sequence. The reference stays valid because only
    // the pointer moves, not the tween.
    std::unique_ptr<Tween> owned = m_manager->Release(tween);
    if (!owned) {
        Log::Warning("Sequence::", what, ": the tween is not driven by this sequence's manager");
        return false;
    }
    const double length = SlotLength(tween);
    tween.m_parent = this;
    Item item;
    item.time = std::max(0.0, time);
    item.tween = std::move(owned);
    Place(std::move(item));
    Extend(time + length);
    return true;
}

void Sequence::Place(Item item) {
    // upper_bound puts the new item behind those with an equal time, so items that share a time
    // run forward in the order they were added.
    const auto at = std::upper_bound(m_items.begin(), m_items.end(), item.time,
                                     [](double t, const Item& other) { return t < other.time; });
    m_items.insert(at, std::move(item));
}

void Sequence::Shift(double seconds) {
    for (Item& item : m_items) item.time += seconds;
    // Moves along with the items, so a Join after PrependInterval still lines up with the same
    // tween.
    m_lastTweenTime += seconds;
    SetDuration(LoopDuration() + seconds);
}

void Sequence::Extend(double end) {
    if (end > LoopDuration()) SetDuration(end);
}

bool Sequence::Append(Tween& tween) {
    // Read before Adopt lengthens the loop, and kept for Join. After appending tweens of 2 and 1
    // seconds the loop lasts 3, and a joined tween starts at 2.
    const double at = LoopDuration();
    if (!Adopt(at, tween, "Append")) return false;
    m_lastTweenTime = at;
    return true;
}

bool Sequence::Join(Tween& tween) { return Adopt(m_lastTweenTime, tween, "Join"); }

bool Sequence::Insert(float time, Tween& tween) {
    const double at = std::max(0.0f, time);
    if (!Adopt(at, tween, "Insert")) return false;
    m_lastTweenTime = at;
    return true;
}

bool Sequence::Prepend(Tween& tween) {
    if (!CanChange("Prepend") || !CanTake(tween, "Prepend")) return false;
    const double length = SlotLength(tween);
    Shift(length);
    Adopt(0.0, tween, "Prepend");
    m_lastTweenTime = 0.0;
    return true;
}

bool Sequence::AppendCallback(Callback fn) { return InsertCallback(static_cast<float>(LoopDuration()), std::move(fn)); }

bool Sequence::InsertCallback(float time, Callback fn) {
    if (!CanChange("InsertCallback")) return false;
    Item item;
    item.time = std::max(0.0f, time);
    item.callback = std::move(fn);
    Extend(item.time);
    Place(std::move(item));
    return true;
}

bool Sequence::PrependCallback(Callback fn) { return InsertCallback(0.0f, std::move(fn)); }

bool Sequence::AppendInterval(float seconds) {
    if (!CanChange("AppendInterval")) return false;
    Extend(LoopDuration() + std::max(0.0f, seconds));
    return true;
}

bool Sequence::PrependInterval(float seconds) {
    if (!CanChange("PrependInterval")) return false;
    Shift(std::max(0.0f, seconds));
    return true;
}

// [SECTION] playing

void Sequence::Begin() {
    m_clock = 0.0;
    m_loop = 0;
}

void Sequence::OnKilled() {
    // The items belong to this sequence and no longer to the manager, so the kill has to be handed
    // down to them here.
    for (Item& item : m_items)
        if (item.tween) item.tween->KillNow(true);
}

void Sequence::ResetPass() {
    // Only clears flags, so that callbacks and completions can happen again in the next pass; no
    // item is moved or rendered. Nested sequences keep flags of their own, hence the recursion.
    for (Item& item : m_items) {
        item.fired = false;
        if (!item.tween) continue;
        item.tween->m_doneInPass = false;
        if (item.tween->IsSequence()) static_cast<Sequence&>(*item.tween).ResetPass();
    }
}

void Sequence::Apply(int loop, double eased) {
    // Progress of 0.25 in a 4 second loop gives time 1.0. Eases that overshoot are held at the
    // loop's ends, since the playhead cannot leave the loop.
    const double target = GetEase() == Ease::Linear ? LoopTime() : std::clamp(eased, 0.0, 1.0) * LoopDuration();
    const bool yoyo = GetLoopType() == LoopType::Yoyo;
    if (loop < m_loop) {  // a parent sequence rewound this one
        MoveTo(0.0);
        m_loop = loop;
        ResetPass();
    }
    // Every loop boundary crossed: finish the loop, then rewind for the next one (Yoyo legs
    // simply turn around).
    while (m_loop < loop && Alive()) {
        // Odd Yoyo loops run backwards and end at 0. Going from loop 0 to loop 2 of a 3 second
        // sequence moves to 3, then to 0, and only then resets the flags, because a there-and-back
        // pair is one pass.
        const bool backLeg = yoyo && m_loop % 2 == 1;
        MoveTo(backLeg ? 0.0 : LoopDuration());
        if (!Alive()) return;
        ++m_loop;
        if (!yoyo) {
            MoveTo(0.0);
            ResetPass();
        } else if (m_loop % 2 == 0) {
            ResetPass();
        }
    }
    if (Alive()) MoveTo(target);
}

void Sequence::MoveTo(double to) {
    to = std::clamp(to, 0.0, LoopDuration());
    // Standing still counts as forward, so a callback at time 0 fires on the first move to 0 after
    // Begin.
    const bool forward = to >= m_clock;
    m_clock = to;
    const std::size_t count = m_items.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Backwards the items run last to first: where several tweens drive the same value, the
        // earliest one writes last and its start value remains.
        MoveItem(m_items[forward ? i : count - 1 - i], to, forward);
        if (!Alive()) return;  // a callback killed the sequence or destroyed its target
    }
}

void Sequence::MoveItem(Item& item, double to, bool forward) {
    if (!item.tween) {
        if (forward && !item.fired && item.time <= to) {
            // Set before the call and kept until ResetPass, so the callback fires once per pass;
            // moving backwards neither fires nor clears it.
            item.fired = true;
            Fire(item.callback);
        }
        return;
    }
    Tween& tween = *item.tween;
    if (!tween.Alive()) return;  // its target is gone: skipped, never touched
    // Time since the tween's own delay ended: an item at 2 with delay 0.5 and the playhead at 3
    // gives 0.5.
    const double local = to - item.time - tween.m_delay;
    if (local < 0.0) {
        // Before its start: a started item goes back to its start value.
        tween.m_doneInPass = false;
        if (tween.m_started && tween.m_shownAt != 0.0) {
            tween.m_shownAt = 0.0;
            tween.m_elapsed = 0.0;
            tween.Render(0.0);
            if (tween.Alive()) tween.Fire(tween.m_onUpdate);
        }
        return;
    }
    if (!tween.m_started && !tween.StartNow()) return;
    const double full = tween.FullDuration();
    if (local >= full) {
        // While the playhead stays beyond the end, a finished tween is left alone; otherwise each
        // move would render it and call onUpdate again.
        if (tween.m_doneInPass && tween.m_shownAt == full) return;
        tween.m_shownAt = full;
        tween.m_elapsed = full;
        tween.RenderFinal();
        if (tween.Alive()) tween.Fire(tween.m_onUpdate);
        // Completion is reported once, until the playhead goes back into or before the tween, or
        // ResetPass clears the flag.
        if (!tween.m_doneInPass) {
            tween.m_doneInPass = true;
            if (tween.Alive()) tween.Fire(tween.m_onComplete);
        }
        return;
    }
    tween.m_doneInPass = false;
    if (tween.m_shownAt == local) return;
    tween.m_shownAt = local;
    tween.m_elapsed = local;
    tween.Render(local);
    if (tween.Alive()) tween.Fire(tween.m_onUpdate);
}

}  // namespace engine
