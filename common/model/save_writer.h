// SaveWriter: writes the save file on a worker thread, so no frame waits for the disk. One write
// at a time, each atomic with its backup; a newer request replaces one that has not started.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace Common::Model {

class SaveWriter {
 public:
  struct Request {
    std::string file;
    std::string bytes;
    std::string backup;
    std::string text;  // the caller's, handed back with the outcome
  };
  struct Outcome {
    bool ok = false;
    std::string error;
    std::string text;
  };

  SaveWriter() = default;
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;
  // Finishes the write under way and the one waiting.
  ~SaveWriter();

  void Post(Request request);
  // Returns once nothing is waiting or being written.
  void Wait();
  // The outcome of the latest finished write, once.
  std::optional<Outcome> Take();

 private:
  void Run();

  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable idle;
  std::optional<Request> pending;
  std::optional<Outcome> finished;
  bool busy = false;
  bool stopping = false;
  std::thread worker;
};

}  // namespace Common::Model
