/*
 * Buffers usage events in memory and drains them through one routine to the chosen
 * IAnalyticsService. AddEvent appends and starts SendC if none is running; SendC waits for the
 * network and the send interval, offers the front event and removes it on success or after
 * repeated refusals. OnCreate reloads what an earlier run left in the preferences, pause and quit
 * write the queue back, and SendC deletes the entry once the queue is empty.
 */
#include "engagement/analytics_manager.h"

#include "common/utils/build_settings.h"
#include "common/utils/check_internet_service.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/core/data_folder.h"
#include "engine/platform/core/preferences.h"

namespace Pebblix::Engagement {
namespace {
std::shared_ptr<IAnalyticsService>& ServiceSlot() {
  static std::shared_ptr<IAnalyticsService> service;
  return service;
}
}  // namespace

void AnalyticsManager::SetService(std::shared_ptr<IAnalyticsService> service) { ServiceSlot() = std::move(service); }

std::shared_ptr<IAnalyticsService> AnalyticsManager::Service() {
  // Chosen on first use, and again after SetService was given null: an empty endpoint selects the
  // local file, any other the HTTP service.
  if (!ServiceSlot()) {
    std::string endpoint = Common::Utils::BuildSettings::kAnalyticsEndpoint;
    if (endpoint.empty()) ServiceSlot() = std::make_shared<LocalAnalyticsService>(Engine::DataFolder::Path());
    else ServiceSlot() = std::make_shared<HttpAnalyticsService>(endpoint);
  }
  return ServiceSlot();
}

std::string AnalyticsManager::QueueToJson(const std::deque<AnalyticsEventData>& queue) {
  nlohmann::json list = nlohmann::json::array();
  for (const AnalyticsEventData& e : queue) {
    list.push_back({{"Name", e.Name}, {"Parameters", e.Parameters ? *e.Parameters : nlohmann::json(nullptr)}});
  }
  // The replace handler turns invalid UTF-8 into the replacement character; the default one would
  // throw and the queue would not be saved.
  return list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<std::deque<AnalyticsEventData>> AnalyticsManager::QueueFromJson(const std::string& text,
                                                                               std::string& error) {
  nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
  if (list.is_discarded()) {
    error = "malformed JSON";
    return std::nullopt;
  }
  if (list.is_null()) {
    error = "Deserialized null!";
    return std::nullopt;
  }
  if (!list.is_array()) {
    error = "the queue is not a JSON array";
    return std::nullopt;
  }
  std::deque<AnalyticsEventData> queue;
  for (const nlohmann::json& item : list) {
    // A bad entry is skipped and the rest of the queue is kept; only a malformed whole gives
    // nullopt.
    if (!item.is_object()) continue;
    auto name = item.find("Name");
    if (name == item.end() || !name->is_string()) continue;
    AnalyticsEventData e{name->get<std::string>(), std::nullopt};
    auto params = item.find("Parameters");
    if (params != item.end() && params->is_object()) e.Parameters = *params;
    queue.push_back(std::move(e));
  }
  return queue;
}

void AnalyticsManager::OnCreate() {
  PersistentSingleton<AnalyticsManager>::OnCreate();
  if (Engine::Preferences::HasKey(kQueueKey)) {
    std::string error;
    auto loaded = QueueFromJson(Engine::Preferences::GetString(kQueueKey), error);
    if (loaded) {
      // Restored events are not sent from here; they go out ahead of the next event passed to
      // AddEvent, which starts SendC.
      events = std::make_unique<std::deque<AnalyticsEventData>>(std::move(*loaded));
    } else {
      Engine::Log::Warning("AnalyticsManager: the saved events are dropped: " + error);
      ClearStoredQueue();
    }
    // The entry stays until its events were sent: a kill before the next pause must not lose them.
  }
  if (!events) events = std::make_unique<std::deque<AnalyticsEventData>>();
}

void AnalyticsManager::LogEventParams(const std::string& eventName, const std::string& value) {
  AddEvent(value.empty() ? eventName : eventName + ": " + value);
}

void AnalyticsManager::AddEvent(const std::string& name, std::optional<nlohmann::json> parameters) {
  // The queue exists only after OnCreate; earlier events are dropped.
  if (!events) return;
  events->push_back({name, std::move(parameters)});
  // IsSending stays true until the queue runs dry, so there is one SendC at a time and events
  // leave in order.
  if (!IsSending) {
    IsSending = true;
    StartRoutine(SendC());
  }
}

int AnalyticsManager::SendEvent(const std::string& name, const std::optional<nlohmann::json>& parameters) {
  auto service = Service();
  return service ? service->SendCustomEvent(name, parameters) : static_cast<int>(AnalyticsResult::NotInitialized);
}

bool AnalyticsManager::Online() const {
  // Only a service that sends events away waits for the network, and only it starts the watcher.
  if (auto service = Service(); service && !service->NeedsNetwork()) return true;
  auto* watcher = Common::Utils::CheckInternetService::Instance();
  return watcher && watcher->IsInternetAvailable();
}

Engine::Routine AnalyticsManager::SendC() {
  while (events && !events->empty()) {
    while (!Online()) co_await Engine::NextFrame{};
    float since = Engine::Time::RealtimeSinceStartup() - previousTimestamp;
    // If 0.05 s have passed with the interval at 0.2, this waits the other 0.15 s.
    if (since < SendEventInterval) co_await Engine::WaitForSecondsRealtime{SendEventInterval - since};
    if (!events || events->empty()) break;
    // Taken before the attempt, so refused sends are spaced out like accepted ones.
    previousTimestamp = Engine::Time::RealtimeSinceStartup();
    AnalyticsEventData& head = events->front();
    int result = SendEvent(head.Name, head.Parameters);
    if (result == 0) {
      events->pop_front();
      continue;
    }
    Engine::Log::Warning("Event wasn't sent: " + head.Name + ". Result: " + ResultName(result));
    // Throttling is not counted as a refusal: the event keeps its place and is offered again after
    // the wait.
    if (result == kThrottled) {
      co_await Engine::WaitForSecondsRealtime{kThrottleWaitSeconds};
    } else if (++head.refusals >= kMaxRefusals) {
      // Retrying for ever would block every event behind it.
      Engine::Log::Warning("AnalyticsManager: gave up on " + head.Name + " after " + std::to_string(kMaxRefusals) +
                           " refusals");
      // The count is raised before it is compared, so the fifth refusal ends here.
      events->pop_front();
    }
  }
  IsSending = false;
  ClearStoredQueue();
}

void AnalyticsManager::StoreQueue() {
  // Nothing is written for an empty queue; SendC removes the old entry when it has drained the
  // events.
  if (events && !events->empty()) Engine::Preferences::SetString(kQueueKey, QueueToJson(*events));
}

void AnalyticsManager::ClearStoredQueue() {
  if (Engine::Preferences::HasKey(kQueueKey)) Engine::Preferences::DeleteKey(kQueueKey);
}

void AnalyticsManager::OnApplicationPause(bool paused) {
  if (paused) StoreQueue();
}

void AnalyticsManager::OnApplicationQuit() { StoreQueue(); }

}  // namespace Pebblix::Engagement
