#include "engine/platform/services/completion_queue.h"

namespace Engine::Platform {

void CompletionQueue::Post(std::function<void()> call) {
  if (!call) return;
  std::lock_guard lock(mutex);
  pending.push_back(std::move(call));
}

std::size_t CompletionQueue::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex);
    batch.swap(pending);
  }
  // Runs outside the lock: a callback may post again or start a new request.
  for (auto& call : batch) call();
  return batch.size();
}

bool CompletionQueue::Empty() const {
  std::lock_guard lock(mutex);
  return pending.empty();
}

}  // namespace Engine::Platform
