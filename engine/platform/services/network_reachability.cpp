/*
 * Lists the machine's interface addresses, copies each into a plain description and applies one
 * rule to the list: a single usable address is enough to report a local network.
 */
#include "engine/platform/services/network_reachability.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cerrno>
#include <cstring>

#include "engine/core/log.h"

namespace Engine::Platform {
namespace {

InterfaceAddress Describe(const ifaddrs& entry) {
  InterfaceAddress a;
  a.name = entry.ifa_name ? entry.ifa_name : "";
  a.up = (entry.ifa_flags & IFF_UP) != 0;
  a.running = (entry.ifa_flags & IFF_RUNNING) != 0;
  a.loopback = (entry.ifa_flags & IFF_LOOPBACK) != 0;
  // getifaddrs may list an interface without an address; its family stays Other, which
  // ReachabilityOf ignores.
  if (!entry.ifa_addr) return a;
  if (entry.ifa_addr->sa_family == AF_INET) {
    a.family = InterfaceAddress::Family::IPv4;
    sockaddr_in in{};
    std::memcpy(&in, entry.ifa_addr, sizeof in);
    std::uint32_t host = ntohl(in.sin_addr.s_addr);
    a.linkLocal = (host >> 16) == 0xA9FE;  // 169.254.0.0/16
  } else if (entry.ifa_addr->sa_family == AF_INET6) {
    a.family = InterfaceAddress::Family::IPv6;
    sockaddr_in6 in6{};
    std::memcpy(&in6, entry.ifa_addr, sizeof in6);
    // The mask keeps the top two bits of the second byte, completing the 10-bit prefix: febf::
    // matches, fec0:: doesn't.
    a.linkLocal = in6.sin6_addr.s6_addr[0] == 0xFE && (in6.sin6_addr.s6_addr[1] & 0xC0) == 0x80;
  }
  return a;
}

}  // namespace

Reachability ReachabilityOf(const std::vector<InterfaceAddress>& addresses) {
  for (const auto& a : addresses) {
    if (a.up && a.running && !a.loopback && !a.linkLocal &&
        a.family != InterfaceAddress::Family::Other) {
      return Reachability::LocalArea;
    }
  }
  return Reachability::None;
}

Reachability DesktopNetwork::Current() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) {
    // Logged once per object, since repeated queries could otherwise flood the log.
    if (!warned) Log::Warning(std::string("Network: getifaddrs failed: ") + std::strerror(errno));
    warned = true;
    return Reachability::None;
  }
  std::vector<InterfaceAddress> addresses;
  for (ifaddrs* e = list; e; e = e->ifa_next) addresses.push_back(Describe(*e));
  // Safe to free before the evaluation, as Describe copied the names and flags.
  freeifaddrs(list);
  return ReachabilityOf(addresses);
}

}  // namespace Engine::Platform
