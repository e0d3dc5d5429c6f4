/*
 * Two routines keep the guess up to date: WatchC runs every frame and decides when to probe, and
 * ProbeC fetches one address and reports the outcome. Both outcomes go through SetAvailable, the
 * one place that changes the guess and raises the events. CheckInternet answers its caller from
 * the current guess and can only ask WatchC for an earlier probe through _forceCheck. _pingInWork
 * keeps probes from overlapping.
 */
#include "common/utils/check_internet_service.h"

#include <memory>

#include "common/utils/build_settings.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/platform/services/debug_console.h"
#include "engine/platform/services/device_services.h"
#include "engine/platform/services/network_reachability.h"
#include "engine/platform/services/web_client.h"

namespace Common::Utils {
namespace {
using Engine::Platform::DeviceServices;
constexpr float kForcedTimeout = 2;
constexpr float kNormalTimeout = 5;

bool AnyNetwork() {
  auto* services = DeviceServices::Current();
  return services && services->network && services->network->Current() != Engine::Platform::Reachability::None;
}

std::string Usage() {
  return std::string("For enable output status of Connection enter: ") + CheckInternetService::kConsoleCommand +
         " \"1\" \nFor disable output status of Connection enter: " + CheckInternetService::kConsoleCommand + " \"0\" ";
}
}  // namespace

void CheckInternetService::OnCreate() {
  PersistentSingleton<CheckInternetService>::OnCreate();
  Engine::Platform::DebugConsole::Shared().Register(kConsoleCommand, "Show Internet Status",
                                                    [this](const Engine::Platform::ConsoleCall& call) {
                                                      return ConsoleCommand(call.argsText);
                                                    });
}

void CheckInternetService::Start() {
  int count = static_cast<int>(BuildSettings::kProbeUrls.size());
  urlIndex = Engine::Random::Global().Range(0, count - 1);
  // lastProbe starts far in the past, so the first pass of WatchC probes without waiting for the
  // interval.
  StartRoutine(WatchC());
  _forceCheck = true;
}

void CheckInternetService::OnReleaseResource() {
  PersistentSingleton<CheckInternetService>::OnReleaseResource();
  Engine::Platform::DebugConsole::Shared().Unregister(kConsoleCommand);
}

std::string CheckInternetService::ConsoleCommand(const std::string& argsText) {
  std::string arg = argsText;
  // One pair of surrounding quotes is dropped, so "1" and 1 mean the same, and an empty quoted
  // argument gets the usage text.
  if (arg.size() >= 2 && arg.front() == '"' && arg.back() == '"') arg = arg.substr(1, arg.size() - 2);
  if (arg.empty()) return Usage();
  if (arg == "1") {
    showconnectionStatus = true;
    return "showconnectionStatus set to true";
  }
  if (arg == "0") {
    showconnectionStatus = false;
    return "showconnectionStatus set to false";
  }
  return "ERROR!!!\nUsage: " + Usage();
}

// Calls one of the two callbacks before returning, without waiting for a probe. OnFail therefore
// also runs when a network is present but no probe has succeeded yet, even on a forced check.
void CheckInternetService::CheckInternet(std::function<void()> OnSuccess, std::function<void()> OnFail,
                                         bool isForceCheck) {
  _forceCheck = isForceCheck;
  if (AnyNetwork()) {
    // ProbeC reads this field at the end of every frame, so a change also applies to a probe under
    // way: one that is 3 s old times out once a forced check sets 2.
    timeout = isForceCheck ? kForcedTimeout : kNormalTimeout;
    if (_isInternetAvailable) {
      if (OnSuccess) OnSuccess();
      return;
    }
  } else {
    // With no network at all the guess drops at once, and the lost event is raised before OnFail
    // runs.
    SetAvailable(false);
    _forceCheck = true;
    timeout = kForcedTimeout;
  }
  if (OnFail) OnFail();
}

void CheckInternetService::SetAvailable(bool available) {
  if (_isInternetAvailable == available) return;
  _isInternetAvailable = available;
  if (available) {
    if (showconnectionStatus) Engine::Log::Warning("CheckInternetService::OnInternetConnectionAppear Internet connection appear");
    onInternetConnectionAppear.Raise();
  } else {
    if (showconnectionStatus) Engine::Log::Warning("CheckInternetService::OnInternetConnectionAppear Internet connection was lost");
    onInternetConnectionLost.Raise();
  }
}

Engine::Routine CheckInternetService::WatchC() {
  while (true) {
    double now = Engine::Time::RealtimeSinceStartup();
    // The interval counts from the start of the last probe, so after one that took 5 s the next
    // may start right away. A force request made during a probe stays set until that probe ends.
    if (!_pingInWork && (now - lastProbe > _checkInterval || _forceCheck)) {
      lastProbe = now;
      _forceCheck = false;
      StartRoutine(ProbeC());
    }
    co_await Engine::NextFrame{};
  }
}

Engine::Routine CheckInternetService::ProbeC() {
  double started = Engine::Time::RealtimeSinceStartup();
  _pingInWork = true;
  int count = static_cast<int>(BuildSettings::kProbeUrls.size());
  // urlIndex is a public field, so it is clamped before it is used as an array index.
  urlIndex = urlIndex < 0 ? 0 : (urlIndex >= count ? count - 1 : urlIndex);
  // The callback shares ownership of this slot, so a late answer still has somewhere to be written
  // after the routine has ended.
  auto response = std::make_shared<std::optional<Engine::Platform::WebResponse>>();
  auto* services = DeviceServices::Current();
  Engine::Platform::WebRequestId id = 0;
  if (services && services->web) {
    Engine::Platform::WebRequestOptions options;
    options.timeoutSeconds = timeout;
    options.maxBodyBytes = 4u << 20;
    id = services->web->Get(BuildSettings::kProbeUrls[static_cast<std::size_t>(urlIndex)],
                            [response](const Engine::Platform::WebResponse& r) { *response = r; }, options);
  }
  while (true) {
    co_await Engine::WaitForEndOfFrame{};
    bool timedOut = Engine::Time::RealtimeSinceStartup() - started > timeout;
    // Success is tested before the timeout, so a good answer seen in the same frame as the
    // deadline still counts.
    if (response->has_value() && (*response)->Ok()) {
      _pingInWork = false;
      SetAvailable(true);
      co_return;
    }
    // A missing web service counts as a failure at the first end of frame instead of waiting out
    // the timeout.
    if (timedOut || (response->has_value() && !(*response)->Ok()) || !services || !services->web) {
      if (timedOut && !response->has_value() && services && services->web) services->web->Cancel(id);
      // Cleared before SetAvailable, so event handlers already see the probe as finished.
      _pingInWork = false;
      SetAvailable(false);
      // Only a failure moves on, and the last address wraps to the first: with four, (3 + 1) % 4
      // is 0.
      urlIndex = (urlIndex + 1) % count;
      co_return;
    }
  }
}

}  // namespace Common::Utils
