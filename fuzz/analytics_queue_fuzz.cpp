// The stored analytics queue (a preference string that survives kills) on any text: reading
// never crashes, and a queue that was read is written and read back to the same queue.
#include <cstdint>
#include <string>

#include "engagement/analytics_manager.h"
#include "engine/core/log.h"
#include "fuzz/fuzz_check.h"

using Pebblix::Engagement::AnalyticsManager;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Engine::Log::SetConsoleEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto queue = AnalyticsManager::QueueFromJson(text, error);
  if (!queue) {
    FUZZ_CHECK(!error.empty(), "a refused queue must say why");
    return 0;
  }
  std::string written = AnalyticsManager::QueueToJson(*queue);
  auto reread = AnalyticsManager::QueueFromJson(written, error);
  FUZZ_CHECK(reread.has_value(), "a queue the app wrote cannot be read back");
  FUZZ_CHECK(reread->size() == queue->size(), "events were lost by a write and read");
  FUZZ_CHECK(AnalyticsManager::QueueToJson(*reread) == written, "a second write of the queue differs");
  return 0;
}
