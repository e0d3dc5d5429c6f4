// CheckInternetService: a running guess of whether the internet is reachable, by fetching one of
// a few well-known pages every 2 s (real time). The guess changes only on a transition, and each
// change raises its event once. A failing address is left for the next one.
#pragma once
#include <functional>
#include <optional>

#include "common/utils/persistent_singleton.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"

namespace Common::Utils {

class CheckInternetService : public PersistentSingleton<CheckInternetService> {
 public:
  static constexpr const char* kConsoleCommand = "showInternetStatus";

  Engine::Event<> onInternetConnectionAppear;
  Engine::Event<> onInternetConnectionLost;
  float _checkInterval = 2;
  bool showconnectionStatus = false;
  float timeout = 5;
  int urlIndex = 0;

  bool IsInternetAvailable() const { return _isInternetAvailable; }
  bool PingInWork() const { return _pingInWork; }
  void CheckInternet(std::function<void()> OnSuccess, std::function<void()> OnFail, bool isForceCheck);
  std::string ConsoleCommand(const std::string& argsText);

 protected:
  void OnCreate() override;
  void Start() override;
  void OnReleaseResource() override;

 private:
  Engine::Routine WatchC();
  Engine::Routine ProbeC();
  void SetAvailable(bool available);

  bool _isInternetAvailable = false;
  bool _pingInWork = false;
  bool _forceCheck = false;
  double lastProbe = -1e9;
};

}  // namespace Common::Utils
