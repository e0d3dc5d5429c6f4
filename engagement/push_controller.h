// IPushController: how reminders reach the device's notification service; PushManager plans them,
// the strategy only passes them on.
#pragma once
#include <string>

#include "engine/platform/services/local_time.h"

namespace Pebblix::Engagement {

class IPushController {
 public:
  virtual ~IPushController() = default;
  virtual void Initialize() = 0;
  virtual void CancelScheduledTasks() = 0;
  // fireDate is the user's wall-clock time; it is never shifted by the time zone again.
  virtual void CreateLocalPush(const std::string& alertAction, const std::string& alertBody,
                               const std::string& soundName, Engine::Platform::LocalTime fireDate) = 0;
  virtual void PresentLocalNotificationNow(const std::string& alertAction, const std::string& alertBody,
                                           const std::string& soundName) = 0;
};

}  // namespace Pebblix::Engagement
