#pragma once
// AdStandInPresenter: the screen layer's side of the desktop bridge's ads. Each ad becomes
// a stand-in card (AdStandIn55) built from its template; the composition root gives it to
// the bridge.

#include "sdk/AdPresenter.h"

class AdStandInPresenter : public sdk::AdPresenter {
public:
    // False, with the missing-template error line, when the template cannot be built.
    bool Present(sdk::AdKind kind, double seconds, bool waitForPlayer,
                 std::function<void(sdk::AdOutcome)> done) override;
};
