// Desktop backend of the connection state: the interfaces the system lists.

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <atomic>
#include <mutex>

#include "engine/Network.h"

namespace engine {

namespace {

// A forced value, when set, decides the answer; otherwise each query walks the interface list
// afresh, so no result is cached. The mutex guards only the forced value.
std::mutex g_mutex;
std::optional<NetworkReachability> g_override;

bool AnyInterfaceUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (const ifaddrs* i = list; i && !up; i = i->ifa_next) {
        // An entry can come without an address, so this test must precede the family read.
        if (!i->ifa_addr) continue;
        const int family = i->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = i->ifa_flags;
        // Loopback does not count: with only lo up, the result is NotReachable.
        up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return up;
}

}  // namespace

NetworkReachability Network::Reachability() {
    {
        std::lock_guard lock(g_mutex);
        if (g_override) return *g_override;
    }
    return AnyInterfaceUp() ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

void Network::SetOverride(std::optional<NetworkReachability> reachability) {
    std::lock_guard lock(g_mutex);
    // An empty optional brings the interface lookup back.
    g_override = reachability;
}

}  // namespace engine
