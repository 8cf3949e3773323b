#pragma once
// Network: the device's connection state. It only reports whether a network is up; it makes
// no request, so a network without a reachable server still counts as reachable.

#include <optional>

namespace engine {

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};

class Network {
public:
    // Desktop: a local area network when any non-loopback interface is up and running with
    // an address; otherwise not reachable. A desktop has no carrier data network.
    static NetworkReachability Reachability();

    // Replaces the device's answer (tests, flight-mode checks); nullopt asks the device again.
    static void SetOverride(std::optional<NetworkReachability> reachability);
};

}  // namespace engine
