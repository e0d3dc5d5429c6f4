// AnalyticsManager: queues named usage events and hands them to the analytics service one at a
// time, no faster than one every 0.2 s and only while online. The queue survives a pause or a kill
// through one preference entry, which stays until its events were sent. An event the service
// keeps refusing (other than throttling) is dropped after a few tries so the rest can go.
#pragma once
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "common/utils/persistent_singleton.h"
#include "engagement/analytics_service.h"
#include "engine/core/routine.h"

namespace Pebblix::Engagement {

struct AnalyticsEventData {
  std::string Name;
  std::optional<nlohmann::json> Parameters;  // an object of string → value
  int refusals = 0;                          // in memory only
};

class AnalyticsManager : public Common::Utils::PersistentSingleton<AnalyticsManager> {
 public:
  static constexpr const char* kQueueKey = "AnalyticsEventsQueue";
  static constexpr int kThrottled = 5;
  static constexpr float kThrottleWaitSeconds = 3600;
  static constexpr int kMaxRefusals = 5;

  float SendEventInterval = 0.2f;
  bool IsSending = false;
  float previousTimestamp = 0;

  // The outside service; the local one by default. Tests put a fake here.
  static void SetService(std::shared_ptr<IAnalyticsService> service);
  static std::shared_ptr<IAnalyticsService> Service();

  void Initialize() {}
  void LogEventParams(const std::string& eventName, const std::string& value);
  void AddEvent(const std::string& name, std::optional<nlohmann::json> parameters = std::nullopt);
  int SendEvent(const std::string& name, const std::optional<nlohmann::json>& parameters);
  std::size_t QueuedCount() const { return events ? events->size() : 0; }
  const std::deque<AnalyticsEventData>* Events() const { return events.get(); }

  static std::string QueueToJson(const std::deque<AnalyticsEventData>& queue);
  static std::optional<std::deque<AnalyticsEventData>> QueueFromJson(const std::string& text, std::string& error);

 protected:
  void OnCreate() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  Engine::Routine SendC();
  bool Online() const;
  void StoreQueue();
  void ClearStoredQueue();

  std::unique_ptr<std::deque<AnalyticsEventData>> events;
};

}  // namespace Pebblix::Engagement
