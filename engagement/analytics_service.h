// The outside analytics service: one operation, send a named event with optional parameters,
// answering 0 when accepted and 5 when throttled. The default keeps events on the device (JSON
// lines in the data folder); a children's app sends nothing away unless its maker configures an
// endpoint for the HTTP one.
#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

namespace Pebblix::Engagement {

enum class AnalyticsResult { Ok = 0, InvalidParameters = 1, NotInitialized = 2, Disabled = 3, SizeLimit = 4,
                             TooManyRequests = 5 };
std::string ResultName(int result);

class IAnalyticsService {
 public:
  virtual ~IAnalyticsService() = default;
  virtual int SendCustomEvent(const std::string& name, const std::optional<nlohmann::json>& parameters) = 0;
  // A service on the device takes events offline too and must not wake the connectivity watcher.
  virtual bool NeedsNetwork() const { return true; }
};

class LocalAnalyticsService final : public IAnalyticsService {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  explicit LocalAnalyticsService(std::filesystem::path folder);
  int SendCustomEvent(const std::string& name, const std::optional<nlohmann::json>& parameters) override;
  bool NeedsNetwork() const override { return false; }

 private:
  std::filesystem::path file;
};

// POSTs each event as JSON to `endpoint` on a worker thread; accepted means queued for delivery.
class HttpAnalyticsService final : public IAnalyticsService {
 public:
  static constexpr std::size_t kMaxPending = 256;
  explicit HttpAnalyticsService(std::string endpoint);
  ~HttpAnalyticsService() override;
  int SendCustomEvent(const std::string& name, const std::optional<nlohmann::json>& parameters) override;

 private:
  void Run();
  std::string endpoint;
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::string> pending;
  bool stopping = false;
  std::thread worker;
};

}  // namespace Pebblix::Engagement
