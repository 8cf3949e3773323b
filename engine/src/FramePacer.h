#pragma once
// FramePacer: how the real-time frame loop waits before each frame. Either the display paces
// the frames (the swap waits for its refresh, and the loop never sleeps on top of that), or
// the pacer sleeps to a fixed schedule of deadlines t0 + n / fps. Each deadline is counted
// from t0, never from the last wake-up, so the schedule does not drift with the sleep's
// lateness; a frame that ends past the next deadline starts the next one at once and the
// schedule restarts there, so the loop never races to catch up on frames it lost. A sleep
// ends a little before its deadline, since sleeps end late far more often than early.
//
// A swap that was asked to wait may not (some drivers and virtual displays accept the swap
// interval and ignore it): display pacing keeps measuring, and frames that come much faster
// than the display refreshes hand the pacing over to the sleeping pacer for the rest of the run.
//
// Fixed-step runs (headless, or a window stepping by a fixed step) never wait and do not use
// it. The clock and the sleep are injectable so that tests can drive it.

#include <chrono>
#include <functional>

namespace engine {

class FramePacer {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    using Duration = std::chrono::steady_clock::duration;

    // The time source and the sleep: the system's steady clock unless a test injects its own.
    struct Timer {
        std::function<TimePoint()> now;
        std::function<void(TimePoint)> sleepUntil;
        static Timer System();
    };

    enum class Mode {
        Display,  // the swap waits for the display's refresh
        Sleep,    // the pacer sleeps to its deadlines
    };

    // How long before a deadline the sleep ends.
    static constexpr Duration kWakeEarly = std::chrono::microseconds(500);
    // Display pacing is judged over this many frames at a time ...
    static constexpr int kCheckFrames = 30;
    // ... and found not to wait when they came faster than this many times the refresh rate.
    static constexpr double kTooFast = 1.5;

    // `swapWaits`: the swap was asked to wait for the display and the driver accepted it;
    // `refreshHz`: the display's refresh rate, 0 when unknown (the frame rate stands in).
    FramePacer(bool swapWaits, int refreshHz, Timer timer = Timer::System());

    // Waits until the next frame may begin, at `fps` frames a second when the pacer sleeps
    // (a changed rate restarts the schedule). Returns the real time in seconds since the
    // previous frame began; the first frame begins at once and counts 1 / fps.
    double BeginFrame(int fps);

    Mode GetMode() const { return m_mode; }

private:
    // Display pacing: switches to sleeping when the last kCheckFrames frames came too fast.
    void CheckDisplay(TimePoint now, int fps);
    void Restart(TimePoint start, int fps);
    TimePoint Deadline(long long frame) const;

    Timer m_timer;
    Mode m_mode;
    int m_refreshHz;
    bool m_started = false;
    TimePoint m_lastStart{};
    // The sleeping schedule: frame n is due at m_t0 + n / m_fps; m_frame began last.
    TimePoint m_t0{};
    int m_fps = 0;
    long long m_frame = 0;
    // The display check: frames begun since m_checkStart.
    TimePoint m_checkStart{};
    int m_checkCount = 0;
};

}  // namespace engine
