// Network: what the operating system says about connectivity — whether any network is up, not
// whether the internet answers (that needs a probe, done by the app with a WebClient).
#pragma once
#include <string>
#include <vector>

namespace Engine::Platform {

enum class Reachability { None, Carrier, LocalArea };

class Network {
 public:
  virtual ~Network() = default;
  virtual Reachability Current() = 0;
};

// One address of one interface as the OS lists it; the desktop rule is a pure function of these.
struct InterfaceAddress {
  std::string name;
  bool up = false;
  bool running = false;
  bool loopback = false;
  enum class Family { Other, IPv4, IPv6 } family = Family::Other;
  bool linkLocal = false;  // 169.254/16 or fe80::/10: no route beyond the local link
};

Reachability ReachabilityOf(const std::vector<InterfaceAddress>& addresses);

// Desktop: getifaddrs; a non-loopback interface that is up and running with a routable address.
class DesktopNetwork final : public Network {
 public:
  Reachability Current() override;

 private:
  bool warned = false;
};

class FakeNetwork final : public Network {
 public:
  Reachability Current() override { return state; }
  Reachability state = Reachability::LocalArea;
};

}  // namespace Engine::Platform
