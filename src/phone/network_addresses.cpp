#include "phone/network_addresses.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

namespace korvalin::phone {

std::vector<std::string> defaultRouteInterfaces(std::string_view procNetRoute) {
  // Iface Destination Gateway Flags RefCnt Use Metric Mask ...: a default
  // route has destination and mask 00000000.
  std::vector<std::string> names;
  std::istringstream lines{std::string(procNetRoute)};
  std::string line;
  std::getline(lines, line);  // the column names
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string iface, destination, gateway, flags, refCnt, use, metric, mask;
    if (!(fields >> iface >> destination >> gateway >> flags >> refCnt >> use >> metric >> mask)) continue;
    if (destination == "00000000" && mask == "00000000" &&
        std::find(names.begin(), names.end(), iface) == names.end())
      names.push_back(iface);
  }
  return names;
}

std::vector<NetworkAddress> orderByDefaultRoute(std::vector<NetworkAddress> addresses,
                                                const std::vector<std::string>& routeInterfaces) {
  for (NetworkAddress& a : addresses)
    a.defaultRoute = std::find(routeInterfaces.begin(), routeInterfaces.end(), a.interfaceName) != routeInterfaces.end();
  std::stable_partition(addresses.begin(), addresses.end(), [](const NetworkAddress& a) { return a.defaultRoute; });
  return addresses;
}

std::vector<NetworkAddress> machineAddresses(bool includeLoopback) {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return {};
  const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> owner(list, freeifaddrs);

  std::vector<NetworkAddress> addresses;
  for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
    if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET) continue;
    if (!(entry->ifa_flags & IFF_UP)) continue;
    if ((entry->ifa_flags & IFF_LOOPBACK) && !includeLoopback) continue;
    char text[INET_ADDRSTRLEN] = {};
    const auto* in = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
    if (!inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) continue;
    addresses.push_back({text, entry->ifa_name ? entry->ifa_name : "", false});
  }
  std::ifstream route("/proc/net/route");
  const std::string routes{std::istreambuf_iterator<char>(route), std::istreambuf_iterator<char>()};
  return orderByDefaultRoute(std::move(addresses), defaultRouteInterfaces(routes));
}

}  // namespace korvalin::phone
