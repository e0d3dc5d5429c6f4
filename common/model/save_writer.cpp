/*
 * Passes the newest save to one worker thread and brings back the result of the write. Post fills
 * pending, Run moves it out and writes with the mutex released, and Take empties finished; the
 * mutex guards the request, result and flags they share.
 */
#include "common/model/save_writer.h"

#include <utility>

#include "engine/platform/core/data_folder.h"

namespace Common::Model {

SaveWriter::~SaveWriter() {
  {
    std::lock_guard lock(mutex);
    stopping = true;
  }
  wake.notify_all();
  if (worker.joinable()) worker.join();
}

void SaveWriter::Post(Request request) {
  {
    std::lock_guard lock(mutex);
    pending = std::move(request);
    // Started by the first request, so a writer that is never used has no thread.
    if (!worker.joinable()) worker = std::thread([this] { Run(); });
  }
  wake.notify_all();
}

void SaveWriter::Wait() {
  std::unique_lock lock(mutex);
  idle.wait(lock, [this] { return !pending && !busy; });
}

std::optional<SaveWriter::Outcome> SaveWriter::Take() {
  std::lock_guard lock(mutex);
  return std::exchange(finished, std::nullopt);
}

void SaveWriter::Run() {
  std::unique_lock lock(mutex);
  for (;;) {
    wake.wait(lock, [this] { return stopping || pending; });
    // Stopping still writes what is waiting: it is the newest progress.
    if (!pending) return;
    Request request = std::move(*pending);
    pending.reset();
    // Keeps Wait blocked after pending is emptied, until the outcome has been stored under the
    // lock.
    busy = true;
    lock.unlock();
    Outcome outcome;
    outcome.ok = Engine::WriteFileAtomically(request.file, request.bytes, &outcome.error, request.backup);
    outcome.text = std::move(request.text);
    lock.lock();
    finished = std::move(outcome);
    busy = false;
    idle.notify_all();
  }
}

}  // namespace Common::Model
