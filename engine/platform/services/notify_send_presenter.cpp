/*
 * Queues show and close requests as jobs and runs them one at a time on a worker thread, where the
 * helper programs may block. The mutex guards jobs, busy and stopping; `wake` tells the worker
 * about new work or the end, and `idle` tells WaitIdle that nothing is queued or running. Present
 * collects the ids that CloseShown later needs, and both run on the worker alone, so shownIds
 * needs no lock.
 */
#include "engine/platform/services/notify_send_presenter.h"

#include <charconv>

#include "engine/core/log.h"
#include "engine/platform/services/child_process.h"

namespace Engine::Platform {
namespace {

constexpr auto kHelperTimeout = std::chrono::seconds(10);
constexpr int kLowImportance = 1;

}  // namespace

// The worker starts inside the initialiser list and uses the other members at once, so `worker`
// must stay the last member declared.
NotifySendPresenter::NotifySendPresenter(std::string appName_)
    : appName(std::move(appName_)),
      notifySend(FindProgram("notify-send")),
      gdbus(FindProgram("gdbus")),
      worker([this] { Run(); }) {
  if (notifySend.empty()) {
    Log::Info("Notifications: notify-send not found; notifications go to the log");
  }
}

NotifySendPresenter::~NotifySendPresenter() {
  {
    // Set under the lock, so the worker cannot miss it between testing its condition and going to
    // sleep.
    std::lock_guard lock(mutex);
    stopping = true;
  }
  wake.notify_all();
  worker.join();
}

void NotifySendPresenter::Show(const std::string& title, const std::string& text,
                               int importance) {
  {
    std::lock_guard lock(mutex);
    // The strings are captured by copy, because the caller's references may be gone when the job
    // runs.
    jobs.push_back([=, this] { Present(title, text, importance); });
  }
  wake.notify_all();
}

void NotifySendPresenter::CloseAll() {
  {
    std::lock_guard lock(mutex);
    jobs.push_back([this] { CloseShown(); });
  }
  wake.notify_all();
}

void NotifySendPresenter::WaitIdle() {
  std::unique_lock lock(mutex);
  idle.wait(lock, [this] { return jobs.empty() && !busy; });
}

void NotifySendPresenter::Run() {
  std::unique_lock lock(mutex);
  while (true) {
    wake.wait(lock, [this] { return stopping || !jobs.empty(); });
    // Work still queued at quit is dropped: the app is going away.
    if (stopping) break;
    auto job = std::move(jobs.front());
    jobs.pop_front();
    busy = true;
    // The job runs unlocked, so Show and CloseAll can queue more without waiting for a helper;
    // `busy` keeps WaitIdle waiting meanwhile.
    lock.unlock();
    job();
    lock.lock();
    busy = false;
    if (jobs.empty()) idle.notify_all();
  }
  jobs.clear();
  busy = false;
  idle.notify_all();
}

void NotifySendPresenter::Present(const std::string& title, const std::string& text,
                                  int importance) {
  if (!notifySend.empty()) {
    // "--" ends the options: a title starting with "-" stays a title.
    ProcessResult r = RunProcess({notifySend, "--app-name=" + appName,
                                  importance <= kLowImportance ? "--urgency=low" : "--urgency=normal",
                                  "--print-id", "--", title, text},
                                 kHelperTimeout);
    if (r.started && r.exitCode == 0) {
      unsigned long id = 0;
      // Output such as "42" and a newline gives 42, as parsing stops at the first non-digit.
      // Without a usable id the notification counts as shown but cannot be closed later.
      auto [end, error] = std::from_chars(r.output.data(), r.output.data() + r.output.size(), id);
      if (error == std::errc() && id > 0) shownIds.push_back(id);
      return;
    }
    if (!warnedFailure) {
      Log::Warning("Notifications: notify-send failed (no notification server?); using the log");
      // Silences further warnings only; the next notification still tries notify-send first.
      warnedFailure = true;
    }
  }
  Log::Info("Notification: " + title + " - " + text);
}

void NotifySendPresenter::CloseShown() {
  if (shownIds.empty()) return;
  if (gdbus.empty()) {
    if (!warnedNoClose) Log::Info("Notifications: gdbus not found; shown notifications stay");
    warnedNoClose = true;
    shownIds.clear();
    return;
  }
  for (unsigned long id : shownIds) {
    RunProcess({gdbus, "call", "--session", "--dest", "org.freedesktop.Notifications",
                "--object-path", "/org/freedesktop/Notifications", "--method",
                "org.freedesktop.Notifications.CloseNotification", std::to_string(id)},
               kHelperTimeout);
  }
  shownIds.clear();
}

}  // namespace Engine::Platform
