#pragma once
// SkeletonAnimation: an interface graphic that plays named, frame-based animations on
// numbered tracks. The animations come from a JSON resource ("Anim/box" reads
// Resources/Anim/box.json):
//
//   {"size": [w, h], "setup": "Anim/box/rest",
//    "animations": {"jump": {"duration": 1.2, "frames": ["Anim/box/jump_0", ...], "loop": false}}}
//
// Frames are sprite resource paths spread evenly over the duration; the frame shown is
// chosen by the track's time. "setup" (optional; default: the first frame of the first
// animation in the file) shows while no track plays. "loop" is the default of the starting
// animation. The highest track that plays is drawn.
//
// Time runs with the game's scaled frame time times `timeScale` (0 freezes every track). A
// non-looping animation fires its completion once and then holds its last frame; a looping
// one fires a completion at the end of every pass. Queued animations start when the one
// before them ends (see AddAnimation).

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Graphic.h"

namespace engine {

class Sprite;

struct SkeletonClip {
    std::string name;
    float duration = 0.0f;  // seconds of one pass
    std::vector<std::string> frames;
    bool loop = false;
};

class SkeletonData {
public:
    glm::vec2 size{0.0f};
    std::string setupFrame;
    std::map<std::string, SkeletonClip, std::less<>> animations;

    const SkeletonClip* Find(std::string_view name) const;
    // The sprite of a frame path, loaded on first use (nullptr when it does not load).
    std::shared_ptr<Sprite> FrameSprite(const std::string& path) const;

    // Reads the description; nullptr with an error line naming `source` when it is invalid.
    static std::shared_ptr<SkeletonData> Parse(std::string_view text, const std::string& source);
    static std::shared_ptr<SkeletonData> LoadFile(const std::filesystem::path& file);

private:
    mutable std::map<std::string, std::shared_ptr<Sprite>, std::less<>> m_sprites;
};

// One animation playing (or queued) on a track.
class TrackEntry {
public:
    const std::string& AnimationName() const { return m_clip->name; }
    bool Loop() const { return m_loop; }
    float Duration() const { return m_clip->duration; }
    int TrackIndex() const { return m_track; }
    // Seconds played since it started; grows past Duration (a looping entry wraps when drawn).
    float TrackTime() const { return m_trackTime; }
    // A non-looping entry has reached its end.
    bool IsComplete() const { return m_completed; }

    float timeScale = 1.0f;  // this entry's own speed, times the graphic's
    // Called at the end of a non-looping animation (once) or of each pass of a looping one.
    std::function<void(TrackEntry&)> OnComplete;

private:
    friend class SkeletonAnimation;
    const SkeletonClip* m_clip = nullptr;
    std::shared_ptr<const SkeletonData> m_data;  // keeps m_clip alive
    bool m_loop = false;
    int m_track = 0;
    float m_trackTime = 0.0f;
    // Current entry: seconds left before its time starts. Queued entry: the time of the entry
    // before it at which this one takes over.
    float m_delay = 0.0f;
    bool m_completed = false;
};

class SkeletonAnimation : public Graphic {
public:
    std::shared_ptr<SkeletonData> skeletonData;
    std::string startingAnimation;  // set on track 0 when the graphic wakes
    float timeScale = 1.0f;

    // Plays `name` on `track` now, replacing what plays there and dropping what was queued.
    // Unknown names log an error, change nothing and return nullptr.
    std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
    // Queues `name` after the last entry of `track` (plays at once on an empty track, after
    // `delay` seconds). delay <= 0: starts when the previous entry ends (its current pass for a
    // looping one), `delay` seconds earlier when negative; delay > 0: starts `delay` seconds
    // after the previous entry started.
    std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view name, bool loop, float delay = 0.0f);
    // The entry playing on `track` (nullptr when none).
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    // The name of the animation playing on `track`, "" when none.
    std::string CurrentAnimationName(int track = 0) const;
    void ClearTrack(int track);
    void ClearTracks();

    // Moves every track on by `seconds` (times timeScale) and then fires the completions
    // reached. Update calls it with the frame's scaled delta time.
    void Advance(float seconds);

    // The sprite path drawn now ("" when nothing is drawn).
    std::string CurrentFramePath() const;
    std::shared_ptr<Sprite> CurrentSprite() const;
    // Sizes the rectangle to the description's "size".
    void SetNativeSize();

    std::shared_ptr<Texture> MainTexture() const override;
    void Awake() override;
    void Update() override;
    void Fields(FieldVisitor& v) override;

protected:
    void PopulateMesh(std::vector<UIVertex>& out) override;

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::deque<std::shared_ptr<TrackEntry>> queue;
    };
    std::shared_ptr<TrackEntry> MakeEntry(int track, std::string_view name, bool loop);
    void AdvanceTrack(Track& track, float seconds, std::vector<std::shared_ptr<TrackEntry>>& completed);
    void RefreshFrame();

    std::map<int, Track> m_tracks;
    std::string m_shownFrame;
};

}  // namespace engine
