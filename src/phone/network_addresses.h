#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korvalin::phone {

// An IPv4 address of this machine that a phone in the same network can reach.
struct NetworkAddress {
  std::string address;        // "192.168.1.20"
  std::string interfaceName;  // "wlan0"
  bool defaultRoute = false;  // the interface the default route leaves through
  friend bool operator==(const NetworkAddress&, const NetworkAddress&) = default;
};

// The interfaces that carry a default route, read from the text of /proc/net/route.
std::vector<std::string> defaultRouteInterfaces(std::string_view procNetRoute);

// Puts the addresses of the default route's interfaces first, the others
// after them in their order, and marks them.
std::vector<NetworkAddress> orderByDefaultRoute(std::vector<NetworkAddress> addresses,
                                                const std::vector<std::string>& routeInterfaces);

// The IPv4 addresses of the interfaces that are up, the default route's
// first. Loopback only when asked for: a phone cannot reach it.
std::vector<NetworkAddress> machineAddresses(bool includeLoopback = false);

}  // namespace korvalin::phone
