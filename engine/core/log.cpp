/*
 * Counts each message, prints it to stderr while the console is on, then passes it to the sinks in
 * the order they were added. One process-wide state behind one mutex holds the counts, the sinks
 * and the console switch. LogCapture adds itself as a sink but has its own lock, so reading
 * captured lines does not hold up logging elsewhere for the log's lock.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <memory>
#include <mutex>

namespace Engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<std::pair<int, Log::Sink>> sinks;
  int nextId = 1;
  bool console = true;
  LogCounts counts;
};

LogState& State() {
  static LogState* state = new LogState();  // never destroyed: static destructors may still log
  return *state;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

}  // namespace

void Log::Info(const std::string& message) { Write(LogLevel::Info, message); }
void Log::Warning(const std::string& message) { Write(LogLevel::Warning, message); }
void Log::Error(const std::string& message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, const std::string& message) {
  LogState& s = State();
  // Held until the last sink returns, so messages from different threads are handled one at a
  // time. The mutex is not recursive, so a sink must not call AddSink or RemoveSink either.
  std::lock_guard lock(s.mutex);
  switch (level) {
    case LogLevel::Info: ++s.counts.info; break;
    case LogLevel::Warning: ++s.counts.warning; break;
    case LogLevel::Error: ++s.counts.error; break;
  }
  if (s.console) {
    std::fprintf(stderr, "[%s] %s\n", LevelName(level), message.c_str());
  }
  for (auto& [id, sink] : s.sinks) {
    sink(level, message);
  }
}

int Log::AddSink(Sink sink) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // Ids count up from 1 and are not reused, so an old id does not remove a newer sink.
  int id = s.nextId++;
  s.sinks.emplace_back(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetConsoleEnabled(bool enabled) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // Affects stderr only; counting and sinks go on as before.
  s.console = enabled;
}

LogCounts Log::Counts() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  return s.counts;
}

void Log::ResetCounts() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.counts = {};
}

struct LogCapture::State {
  std::mutex mutex;
  std::vector<Line> lines;
};

LogCapture::LogCapture() : state(std::make_shared<State>()) {
  // The sink holds the state weakly, so the registered function does not keep the captured lines
  // alive by itself.
  std::weak_ptr<State> weak = state;
  sinkId = Log::AddSink([weak](LogLevel level, const std::string& text) {
    if (auto s = weak.lock()) {
      std::lock_guard lock(s->mutex);
      s->lines.push_back({level, text});
    }
  });
}

// RemoveSink takes the lock that Write holds while calling sinks, so it waits for a message in
// progress on another thread.
LogCapture::~LogCapture() { Log::RemoveSink(sinkId); }

std::vector<LogCapture::Line> LogCapture::Lines() const {
  std::lock_guard lock(state->mutex);
  return state->lines;
}

std::size_t LogCapture::Count(LogLevel level) const {
  std::lock_guard lock(state->mutex);
  std::size_t n = 0;
  for (const Line& line : state->lines) n += line.level == level ? 1 : 0;
  return n;
}

bool LogCapture::Contains(const std::string& fragment) const {
  std::lock_guard lock(state->mutex);
  for (const Line& line : state->lines) {
    if (line.text.find(fragment) != std::string::npos) return true;
  }
  return false;
}

bool LogCapture::Contains(LogLevel level, const std::string& fragment) const {
  std::lock_guard lock(state->mutex);
  for (const Line& line : state->lines) {
    if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
  }
  return false;
}

}  // namespace Engine
