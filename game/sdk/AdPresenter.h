#pragma once
// AdPresenter: what the desktop bridge asks to show an ad on the screen. The desktop has no
// native ad network, so its bridge plays the native side itself; the picture of the ad (a
// card over everything with a countdown and a close button) belongs to the screen layer,
// which implements this and is connected by the composition root.

#include <functional>

namespace sdk {

enum class AdKind { Rewarded, FullScreen };

// How a shown ad ended: watched to the end of its countdown, or closed before it.
enum class AdOutcome { Watched, Closed };

class AdPresenter {
public:
    virtual ~AdPresenter() = default;

    // Shows an ad of `seconds` of game time. With `waitForPlayer` the ad stays up after its
    // countdown until the player closes it (Watched then); otherwise it ends by itself at the
    // end of the countdown. Closing it before the end gives Closed. `done` runs once, on the
    // main thread, never inside this call. False when the ad cannot be shown (`done` then
    // never runs).
    virtual bool Present(AdKind kind, double seconds, bool waitForPlayer, std::function<void(AdOutcome)> done) = 0;
};

}  // namespace sdk
