/*
 * Keeps one lazily built generator in thread-local storage; only the seed settings and the thread
 * counter are shared, as atomics, so drawing numbers takes no lock.
 */
#include "common/utils/thread_safe_random.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>

namespace Common::Utils {
namespace {

constexpr std::uint32_t kMix = 31;

std::atomic<bool> seeded{false};
std::atomic<std::uint32_t> fixedSeed{0};
std::atomic<std::uint32_t> threadCounter{0};
thread_local std::optional<ThreadSafeRandom::Generator> local;
thread_local std::uint32_t threadNumber = 0;

std::uint32_t TickCount() {
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
  return static_cast<std::uint32_t>(ms.count());
}

std::uint32_t ThreadId() { return static_cast<std::uint32_t>(std::hash<std::thread::id>{}(std::this_thread::get_id())); }

// Unsigned arithmetic wraps, as the seed formula wants.
std::uint32_t NewSeed() {
  // With seed 7, the thread numbered 2 starts from 7 * 31 + 2 = 219.
  if (seeded.load()) return fixedSeed.load() * kMix + threadNumber;
  return TickCount() * kMix + ThreadId();
}

}  // namespace

ThreadSafeRandom::Generator& ThreadSafeRandom::ThisThreadsRandom() {
  if (!local) {
    threadNumber = threadCounter.fetch_add(1);
    local.emplace(NewSeed());
  }
  return *local;
}

void ThreadSafeRandom::Seed(std::uint32_t seed) {
  // Stored before the flag, so a thread that sees seeded as true also reads this seed.
  fixedSeed.store(seed);
  seeded.store(true);
  // Generators already made on other threads keep their state.
  local.emplace(seed);
}

void ThreadSafeRandom::ClearSeed() { seeded.store(false); }

}  // namespace Common::Utils
