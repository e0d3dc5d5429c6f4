// CompletionQueue: hands results from any thread (or from inside a blocking call) to the main
// thread. Drain() runs the queued calls in order and must only be called from the main thread;
// a call queued while draining runs at the next Drain, so a callback never re-enters itself.
#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace Engine::Platform {

class CompletionQueue {
 public:
  void Post(std::function<void()> call);
  // Returns how many calls ran.
  std::size_t Drain();
  bool Empty() const;

 private:
  mutable std::mutex mutex;
  std::vector<std::function<void()>> pending;
};

}  // namespace Engine::Platform
