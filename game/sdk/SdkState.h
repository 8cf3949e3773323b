#pragma once
// SdkState: one call that puts the whole SDK layer back to its start, for a new run in the
// same process (tests), and the automation providers of the state dump.

namespace sdk {

class SdkState {
public:
    static void ResetAll();
    // The state dump's "ads" and "events" members.
    static void RegisterDumpProviders();
};

}  // namespace sdk
