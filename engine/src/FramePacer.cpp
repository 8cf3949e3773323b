/*
 * Paces the frame loop through BeginFrame, which either leaves the waiting to the swap and only
 * measures the rate, or sleeps toward the next deadline of a schedule. CheckDisplay moves the
 * pacer from the first way to the second, and nothing here moves it back. Both ways end in the
 * same elapsed time, taken against m_lastStart.
 */
#include "FramePacer.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "engine/Log.h"

namespace engine {

namespace {

double Seconds(FramePacer::Duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

FramePacer::Timer FramePacer::Timer::System() {
    return {[] { return std::chrono::steady_clock::now(); }, [](TimePoint t) { std::this_thread::sleep_until(t); }};
}

FramePacer::FramePacer(bool swapWaits, int refreshHz, Timer timer)
    : m_timer(std::move(timer)), m_mode(swapWaits ? Mode::Display : Mode::Sleep), m_refreshHz(std::max(0, refreshHz)) {}

void FramePacer::Restart(TimePoint start, int fps) {
    m_t0 = start;
    m_fps = fps;
    m_frame = 0;
}

FramePacer::TimePoint FramePacer::Deadline(long long frame) const {
    return m_t0 + std::chrono::duration_cast<Duration>(
                      std::chrono::duration<double>(static_cast<double>(frame) / static_cast<double>(m_fps)));
}

void FramePacer::CheckDisplay(TimePoint now, int fps) {
    if (++m_checkCount < kCheckFrames) return;
    const double seconds = Seconds(now - m_checkStart);
    // No elapsed time gives an infinite rate, which counts as too fast, instead of a division by
    // zero.
    const double rate = seconds > 0.0 ? kCheckFrames / seconds : INFINITY;
    const int refresh = m_refreshHz > 0 ? m_refreshHz : fps;
    m_checkStart = now;
    m_checkCount = 0;
    // On a 60 Hz display the limit is 90 fps: 30 frames in 0.5 s make 60 and stay, 30 in 0.25 s
    // make 120 and switch.
    if (rate <= kTooFast * refresh) return;
    m_mode = Mode::Sleep;
    // The frame that begins now is frame 0 of the sleeping schedule.
    Restart(now, fps);
    Log::Info("frame pacing: the swap does not wait for the display (", kCheckFrames, " frames at ",
              std::lround(rate), " fps): sleeping pacer at ", fps, " fps from now on");
}

double FramePacer::BeginFrame(int fps) {
    fps = std::max(1, fps);
    TimePoint now = m_timer.now();
    if (!m_started) {
        m_started = true;
        m_lastStart = now;
        m_checkStart = now;
        Restart(now, fps);
        return 1.0 / fps;
    }
    if (m_mode == Mode::Display) {
        CheckDisplay(now, fps);
    } else {
        // A new frame rate counts its deadlines from the frame that began last.
        if (fps != m_fps) Restart(m_lastStart, fps);
        // At 50 fps with m_frame at 4, the next frame is due at m_t0 + 5 / 50 s, 100 ms after the
        // start.
        const TimePoint due = Deadline(m_frame + 1);
        if (now > due) {
            // The frame ran past the next deadline: this one begins now, and so does the schedule.
            Restart(now, fps);
        } else {
            ++m_frame;
            if (now < due - kWakeEarly) {
                m_timer.sleepUntil(due - kWakeEarly);
                // Read again after the sleep, so that the returned time includes it.
                now = m_timer.now();
            }
        }
    }
    const double elapsed = Seconds(now - m_lastStart);
    m_lastStart = now;
    return elapsed;
}

}  // namespace engine
