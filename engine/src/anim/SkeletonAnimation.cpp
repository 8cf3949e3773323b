/*
 * Plays flipbook animations: each clip is a list of sprite paths spread evenly over a duration,
 * and numbered tracks of entries decide which path is shown. Parse turns JSON text into a
 * SkeletonData, and the entries point at the clips inside it. SetAnimation and AddAnimation put
 * entries on tracks; Update feeds frame time to Advance, which moves the tracks, refreshes the
 * frame and then runs the completion callbacks. PopulateMesh draws the sprite of the current path.
 * A change of a track's current entry has to be followed by RefreshFrame, because that is what
 * marks the vertices dirty.
 */
#include "engine/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Fields.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/Time.h"

namespace engine {

// [SECTION] The description

const SkeletonClip* SkeletonData::Find(std::string_view name) const {
    auto it = animations.find(name);
    // The pointer reaches into the map, so it is valid only while this description lives and keeps
    // the clip.
    return it == animations.end() ? nullptr : &it->second;
}

std::shared_ptr<Sprite> SkeletonData::FrameSprite(const std::string& path) const {
    if (path.empty()) return nullptr;
    // The test is for the key and not for the sprite, so a remembered null also ends the search
    // here.
    auto it = m_sprites.find(path);
    if (it != m_sprites.end()) return it->second;
    // A frame that does not load is remembered as missing, so it is reported once.
    std::shared_ptr<Sprite> sprite = Resources::Load<Sprite>(path);
    if (!sprite) Log::Warning("SkeletonAnimation: missing frame sprite ", path);
    m_sprites.emplace(path, sprite);
    return sprite;
}

std::shared_ptr<SkeletonData> SkeletonData::Parse(std::string_view text, const std::string& source) {
    // Ordered, so that the default setup frame is the first animation as the file lists it.
    const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text, nullptr, false);
    auto fail = [&](const std::string& why) -> std::shared_ptr<SkeletonData> {
        Log::Error("SkeletonAnimation: ", source, ": ", why);
        return nullptr;
    };
    // Parsing runs with exceptions turned off, so malformed text arrives as a discarded value and
    // has to be tested for.
    if (doc.is_discarded()) return fail("not valid JSON");
    if (!doc.is_object()) return fail("the description is not an object");
    auto data = std::make_shared<SkeletonData>();
    if (auto size = doc.find("size"); size != doc.end()) {
        if (!size->is_array() || size->size() != 2 || !(*size)[0].is_number() || !(*size)[1].is_number())
            return fail("\"size\" is not [width, height]");
        data->size = {(*size)[0].get<float>(), (*size)[1].get<float>()};
    }
    const auto animations = doc.find("animations");
    if (animations == doc.end() || !animations->is_object()) return fail("no \"animations\" object");
    std::string firstFrame;
    for (const auto& [name, desc] : animations->items()) {
        const std::string where = "animation \"" + name + "\"";
        if (!desc.is_object()) return fail(where + " is not an object");
        SkeletonClip clip;
        clip.name = name;
        const auto duration = desc.find("duration");
        // A duration of 0 is accepted; CurrentFramePath shows the last frame of such a clip.
        if (duration == desc.end() || !duration->is_number() || duration->get<float>() < 0.0f)
            return fail(where + " has no duration of 0 seconds or more");
        clip.duration = duration->get<float>();
        const auto frames = desc.find("frames");
        if (frames == desc.end() || !frames->is_array()) return fail(where + " has no \"frames\" list");
        for (const auto& frame : *frames) {
            if (!frame.is_string()) return fail(where + " has a frame that is not a sprite path");
            clip.frames.push_back(frame.get<std::string>());
        }
        if (auto loop = desc.find("loop"); loop != desc.end()) {
            if (!loop->is_boolean()) return fail(where + ": \"loop\" is not true or false");
            clip.loop = loop->get<bool>();
        }
        // Clips without frames are passed over: with "idle" empty and "walk" starting at a.png,
        // the default is a.png. This has to run before the clip is moved into the map.
        if (firstFrame.empty() && !clip.frames.empty()) firstFrame = clip.frames.front();
        data->animations.emplace(name, std::move(clip));
    }
    // A "setup" in the file wins over the first frame even when it is an empty string, which shows
    // nothing while no track plays.
    if (auto setup = doc.find("setup"); setup != doc.end()) {
        if (!setup->is_string()) return fail("\"setup\" is not a sprite path");
        data->setupFrame = setup->get<std::string>();
    } else {
        data->setupFrame = firstFrame;
    }
    return data;
}

std::shared_ptr<SkeletonData> SkeletonData::LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("SkeletonAnimation: cannot read ", file.string());
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

// [SECTION] Tracks

std::shared_ptr<TrackEntry> SkeletonAnimation::MakeEntry(int track, std::string_view name, bool loop) {
    // The entry is built but put on no track, so a failed lookup leaves the tracks as they were.
    const SkeletonClip* clip = skeletonData ? skeletonData->Find(name) : nullptr;
    if (!clip) {
        const std::string source = skeletonData ? Resources::PathOf(skeletonData.get()) : std::string{};
        Log::Error("SkeletonAnimation on ", GetGameObject().Name(), ": no animation \"", name, "\"",
                   skeletonData ? " in " + (source.empty() ? std::string("its description") : source)
                                : std::string(" (no description set)"));
        return nullptr;
    }
    auto entry = std::make_shared<TrackEntry>();
    // The clip lives inside the description, so the entry records both together.
    entry->m_clip = clip;
    entry->m_data = skeletonData;
    entry->m_loop = loop;
    entry->m_track = track;
    return entry;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::SetAnimation(int track, std::string_view name, bool loop) {
    std::shared_ptr<TrackEntry> entry = MakeEntry(track, name, loop);
    if (!entry) return nullptr;
    Track& t = m_tracks[track];
    // Replacing the entry drops everything queued behind it, and an interrupted entry gets no
    // completion call.
    t.queue.clear();
    t.current = entry;
    RefreshFrame();
    return entry;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    std::shared_ptr<TrackEntry> entry = MakeEntry(track, name, loop);
    if (!entry) return nullptr;
    Track& t = m_tracks[track];
    // With nothing playing, the delay is a countdown before the entry starts, and a negative one
    // counts as 0.
    if (!t.current) {
        entry->m_delay = std::max(0.0f, delay);
        t.current = entry;
        RefreshFrame();
        return entry;
    }
    const TrackEntry& last = t.queue.empty() ? *t.current : *t.queue.back();
    // A positive delay is a point in the previous entry's track time; zero or less is measured
    // from the end of its current pass. For a 2-second entry that does not loop, at 0.5, a delay
    // of -0.5 becomes 1.5. For a looping one at 5.0, a delay of 0 becomes 2 * (1 + 2) = 6.
    if (delay <= 0.0f) {
        const float d = last.Duration();
        if (d > 0.0f) {
            delay += last.m_loop ? d * (1.0f + std::floor(last.m_trackTime / d)) : std::max(d, last.m_trackTime);
        } else {
            // Without a duration there is no end to measure from, so the handover comes with the
            // track's next step.
            delay = last.m_trackTime;
        }
    }
    entry->m_delay = delay;
    t.queue.push_back(entry);
    return entry;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::GetCurrent(int track) const {
    // A lookup with find does not create an empty track for a number that was merely asked about.
    auto it = m_tracks.find(track);
    return it == m_tracks.end() ? nullptr : it->second.current;
}

std::string SkeletonAnimation::CurrentAnimationName(int track) const {
    std::shared_ptr<TrackEntry> entry = GetCurrent(track);
    return entry ? entry->AnimationName() : std::string{};
}

void SkeletonAnimation::ClearTrack(int track) {
    m_tracks.erase(track);
    RefreshFrame();
}

void SkeletonAnimation::ClearTracks() {
    m_tracks.clear();
    RefreshFrame();
}

// Moves one track by a step, passing through as many queued entries as the step reaches. Finished
// entries are only collected, because a callback run here could change the tracks while Advance is
// looping over them.
void SkeletonAnimation::AdvanceTrack(Track& track, float seconds, std::vector<std::shared_ptr<TrackEntry>>& completed) {
    if (!track.current) return;
    float delta = seconds * track.current->timeScale;
    while (delta > 0.0f) {
        TrackEntry& e = *track.current;
        // Whatever the step has beyond the countdown goes to the animation: a delay of 0.3 and a
        // step of 0.5 leave 0.2 to play.
        if (e.m_delay > 0.0f) {
            e.m_delay -= delta;
            if (e.m_delay > 0.0f) return;
            delta = -e.m_delay;
            e.m_delay = 0.0f;
        }
        const float before = e.m_trackTime;
        const float after = before + delta;
        // The next entry takes over at its start time; nothing of this one happens after it.
        const TrackEntry* next = track.queue.empty() ? nullptr : track.queue.front().get();
        const bool handOver = next && after >= next->m_delay;
        // A start time that already lies behind is raised to the present, so track time does not
        // run backwards.
        const float end = handOver ? std::max(before, next->m_delay) : after;
        e.m_trackTime = end;
        const float d = e.Duration();
        if (e.m_loop) {
            // One completion for each pass boundary crossed: with a duration of 2, going from 1.5
            // to 6.5 gives 3 - 0 = 3. A looping clip of duration 0 completes once per step.
            const long passes = d > 0.0f ? static_cast<long>(std::floor(end / d) - std::floor(before / d)) : 1;
            for (long i = 0; i < passes; ++i) completed.push_back(track.current);
        } else if (!e.m_completed && end >= d) {
            // Track time keeps growing past the end, so this flag is what limits the entry to one
            // completion.
            e.m_completed = true;
            completed.push_back(track.current);
        }
        if (!handOver) return;
        // What is left of the step, in the new entry's own speed.
        const float left = e.timeScale > 0.0f ? (after - end) / e.timeScale : 0.0f;
        track.current = track.queue.front();
        track.queue.pop_front();
        // While queued, the delay meant a start time in the previous entry; left in place, it
        // would now be read as a countdown.
        track.current->m_delay = 0.0f;
        delta = left * track.current->timeScale;
    }
}

void SkeletonAnimation::Advance(float seconds) {
    // A step or speed of zero or less freezes everything: no movement, no refresh and no
    // callbacks.
    if (seconds <= 0.0f || timeScale <= 0.0f) return;
    std::vector<std::shared_ptr<TrackEntry>> completed;
    for (auto& [index, track] : m_tracks) AdvanceTrack(track, seconds * timeScale, completed);
    RefreshFrame();
    // Callbacks run after every track has moved: they may set or clear animations freely.
    for (const std::shared_ptr<TrackEntry>& entry : completed) {
        if (!entry->OnComplete) continue;
        // The copy keeps the function alive if the callback assigns a new OnComplete to its own
        // entry.
        auto callback = entry->OnComplete;
        callback(*entry);
    }
}

// [SECTION] Drawing

std::string SkeletonAnimation::CurrentFramePath() const {
    if (!skeletonData) return {};
    // The highest track number that has started wins; one still counting down its delay lets lower
    // tracks show through.
    for (auto it = m_tracks.rbegin(); it != m_tracks.rend(); ++it) {
        const TrackEntry* e = it->second.current.get();
        if (!e || e->m_delay > 0.0f) continue;
        const std::vector<std::string>& frames = e->m_clip->frames;
        // A playing clip without frames hides the lower tracks and shows nothing.
        if (frames.empty()) return {};
        const float d = e->Duration();
        const std::size_t n = frames.size();
        if (d <= 0.0f) return frames.back();
        // With 4 frames over 2 seconds, time 1.2 gives 1.2 / 2 * 4 = 2.4, so index 2. At 5.0 a
        // looping entry wraps to 1.0, also index 2, while one that does not loop stays on index 3.
        float t = e->m_loop ? std::fmod(e->m_trackTime, d) : std::min(e->m_trackTime, d);
        std::size_t index = t >= d ? n - 1 : static_cast<std::size_t>(std::floor(t / d * static_cast<float>(n)));
        // The limit catches a product that rounds up to n just before the end.
        return frames[std::min(index, n - 1)];
    }
    return skeletonData->setupFrame;
}

std::shared_ptr<Sprite> SkeletonAnimation::CurrentSprite() const {
    return skeletonData ? skeletonData->FrameSprite(CurrentFramePath()) : nullptr;
}

void SkeletonAnimation::RefreshFrame() {
    std::string frame = CurrentFramePath();
    // Paths are compared, so the mesh is rebuilt when the frame changes and not on every step.
    if (frame == m_shownFrame) return;
    m_shownFrame = std::move(frame);
    SetVerticesDirty();
}

void SkeletonAnimation::SetNativeSize() {
    if (skeletonData && Rect()) Rect()->SetSizeDelta(skeletonData->size);
}

std::shared_ptr<Texture> SkeletonAnimation::MainTexture() const {
    std::shared_ptr<Sprite> sprite = CurrentSprite();
    return sprite ? sprite->texture : nullptr;
}

void SkeletonAnimation::PopulateMesh(std::vector<UIVertex>& out) {
    std::shared_ptr<Sprite> sprite = CurrentSprite();
    if (!sprite || !Rect()) return;  // nothing to show draws nothing, not a white box
    // The qualified name is needed because the Rect() method hides the type here.
    const engine::Rect r = Rect()->GetRect();
    const glm::vec4 uv = sprite->UvRect();
    AddQuad(out, r.Min(), r.Max(), {uv.x, uv.y}, {uv.z, uv.w}, color);
}

// [SECTION] Lifecycle

void SkeletonAnimation::Awake() {
    if (startingAnimation.empty() || !skeletonData) return;
    if (const SkeletonClip* clip = skeletonData->Find(startingAnimation)) {
        // The clip's own loop setting applies here; other callers of SetAnimation pass their own.
        SetAnimation(0, startingAnimation, clip->loop);
    } else {
        MakeEntry(0, startingAnimation, false);  // reports the unknown name
    }
}

void SkeletonAnimation::Update() { Advance(Time::DeltaTime()); }

void SkeletonAnimation::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("skeletonData", skeletonData);
    v("startingAnimation", startingAnimation);
    v("timeScale", timeScale);
}

}  // namespace engine
