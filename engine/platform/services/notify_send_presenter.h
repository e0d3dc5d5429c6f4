// Shows desktop notifications through `notify-send` (freedesktop notification service) on a worker
// thread, so a missing or slow notification server never stalls the frame. Without notify-send,
// or when it fails, the notification is written to the log instead.
#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Engine::Platform {

// How the desktop shows one notification; injectable so the schedule logic is testable.
class NotificationPresenter {
 public:
  virtual ~NotificationPresenter() = default;
  virtual void Show(const std::string& title, const std::string& text, int importance) = 0;
  // Takes back every notification this presenter showed, where the desktop allows it.
  virtual void CloseAll() = 0;
};

class NotifySendPresenter final : public NotificationPresenter {
 public:
  explicit NotifySendPresenter(std::string appName);
  ~NotifySendPresenter() override;
  NotifySendPresenter(const NotifySendPresenter&) = delete;
  NotifySendPresenter& operator=(const NotifySendPresenter&) = delete;

  void Show(const std::string& title, const std::string& text, int importance) override;
  void CloseAll() override;
  // Blocks until the queued work is done; for tests and for a clean quit.
  void WaitIdle();

 private:
  void Run();
  void Present(const std::string& title, const std::string& text, int importance);
  void CloseShown();

  std::string appName;
  std::string notifySend;  // full path or empty
  std::string gdbus;       // full path or empty
  std::vector<unsigned long> shownIds;  // worker thread only
  bool warnedFailure = false;           // worker thread only
  bool warnedNoClose = false;           // worker thread only

  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable idle;
  std::deque<std::function<void()>> jobs;
  bool busy = false;
  bool stopping = false;
  std::thread worker;
};

}  // namespace Engine::Platform
