// Log: the one place messages go. Three levels; sinks receive every line (the console sink is
// installed by default, tests add a capture sink). Thread-safe: worker threads may log.
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

struct LogCounts {
  std::size_t info = 0;
  std::size_t warning = 0;
  std::size_t error = 0;
};

class Log {
 public:
  using Sink = std::function<void(LogLevel, const std::string&)>;

  static void Info(const std::string& message);
  static void Warning(const std::string& message);
  static void Error(const std::string& message);
  static void Write(LogLevel level, const std::string& message);

  // Returns an id for RemoveSink. Sinks run under the log's lock: they must not log themselves.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  static void SetConsoleEnabled(bool enabled);

  // Counts since start-up (or the last ResetCounts); the --report and the monkey read them.
  static LogCounts Counts();
  static void ResetCounts();
};

// Collects every line while alive; for tests.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<Line> Lines() const;
  std::size_t Count(LogLevel level) const;
  bool Contains(const std::string& fragment) const;
  bool Contains(LogLevel level, const std::string& fragment) const;

 private:
  struct State;
  std::shared_ptr<State> state;
  int sinkId;
};

}  // namespace Engine
