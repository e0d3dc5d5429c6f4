/*
 * Implements the two destinations for events: a local file that gets one JSON line per event, and
 * an HTTPS endpoint served by a worker thread. For the latter, SendCustomEvent only puts the
 * serialized body into pending and returns; Run takes bodies out one by one and posts them. The
 * mutex guards pending and stopping, and wake tells the worker that either changed.
 */
#include "engagement/analytics_service.h"

#include <curl/curl.h>

#include <fstream>

#include "engine/core/log.h"

namespace Pebblix::Engagement {

std::string ResultName(int result) {
  switch (result) {
    case 0: return "Ok";
    case 1: return "InvalidParameters";
    case 2: return "NotInitialized";
    case 3: return "AnalyticsDisabled";
    case 4: return "SizeLimitReached";
    case 5: return "TooManyRequests";
    default: return "Unknown(" + std::to_string(result) + ")";
  }
}

LocalAnalyticsService::LocalAnalyticsService(std::filesystem::path folder) : file(std::move(folder) / kFileName) {}

int LocalAnalyticsService::SendCustomEvent(const std::string& name, const std::optional<nlohmann::json>& parameters) {
  // An empty folder leaves the bare file name, which has no parent path, so nothing is written to
  // the working directory.
  if (file.parent_path().empty()) return static_cast<int>(AnalyticsResult::NotInitialized);
  nlohmann::json line = {{"Name", name}, {"Parameters", parameters ? *parameters : nlohmann::json(nullptr)}};
  std::ofstream out(file, std::ios::app);
  if (!out) return static_cast<int>(AnalyticsResult::NotInitialized);
  out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  return out ? 0 : static_cast<int>(AnalyticsResult::NotInitialized);
}

HttpAnalyticsService::HttpAnalyticsService(std::string url) : endpoint(std::move(url)) {
  worker = std::thread([this] { Run(); });
}

HttpAnalyticsService::~HttpAnalyticsService() {
  {
    // Set under the lock so that the worker cannot miss it between testing the condition and going
    // to sleep.
    std::lock_guard lock(mutex);
    stopping = true;
  }
  wake.notify_all();
  worker.join();
}

int HttpAnalyticsService::SendCustomEvent(const std::string& name, const std::optional<nlohmann::json>& parameters) {
  if (endpoint.rfind("https://", 0) != 0) return static_cast<int>(AnalyticsResult::Disabled);
  nlohmann::json body = {{"Name", name}, {"Parameters", parameters ? *parameters : nlohmann::json(nullptr)}};
  std::lock_guard lock(mutex);
  // With 256 bodies waiting the answer is 5, which makes AnalyticsManager hold the event and
  // pause.
  if (pending.size() >= kMaxPending) return static_cast<int>(AnalyticsResult::TooManyRequests);
  pending.push_back(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  wake.notify_one();
  return 0;
}

void HttpAnalyticsService::Run() {
  while (true) {
    std::string body;
    {
      std::unique_lock lock(mutex);
      wake.wait(lock, [this] { return stopping || !pending.empty(); });
      if (stopping) return;
      body = std::move(pending.front());
      pending.pop_front();
    }
    // The lock is released by now, so SendCustomEvent is not held up by a slow transfer.
    CURL* curl = curl_easy_init();
    if (!curl) continue;
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    curl_easy_setopt(curl, CURLOPT_URL, endpoint.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // libcurl does not copy this data, so body must live until the transfer ends.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 10L);
    // Keeps libcurl from using signals for timeouts, which does not work well with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    CURLcode code = curl_easy_perform(curl);
    if (code != CURLE_OK) Engine::Log::Warning(std::string("HttpAnalyticsService: ") + curl_easy_strerror(code));
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
  }
}

}  // namespace Pebblix::Engagement
