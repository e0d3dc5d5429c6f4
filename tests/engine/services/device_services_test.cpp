/*
 * Checks DeviceServices as a bundle, once with fakes and once with the desktop set. Requests are
 * started on the individual services, and a single Poll on the bundle then runs their callbacks.
 * Lifecycle actions are likewise handed to the bundle, which passes them on to the notifications.
 */
#include "engine/platform/services/device_services.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/log.h"
#include "engine/platform/services/fake_dialogs.h"
#include "engine/platform/services/fake_notifications.h"
#include "engine/platform/services/fake_web_client.h"
#include "engine/testing/temp_folder.h"

namespace Engine::Platform {
namespace {

TEST(DeviceServicesTest, OnePollDeliversEveryServicesCompletions) {
  auto services = DeviceServices::Fakes();
  // The casts are unchecked and rely on Fakes() having built exactly these types.
  auto& web = static_cast<FakeWebClient&>(*services->web);
  auto& dialogs = static_cast<FakeDialogs&>(*services->dialogs);
  web.responses["https://example.org/"] = {"", 200, "ok"};
  std::string body;
  std::optional<DialogAnswer> answer;
  std::optional<ReviewError> review;
  services->web->Get("https://example.org/", [&](const WebResponse& r) { body = r.body; });
  services->dialogs->ShowMessage("t", "m", "OK", [&](DialogAnswer a) { answer = a; });
  // A fake dialog stays open until it is answered, so the answer has to be given before Poll for
  // its callback to run there.
  dialogs.Answer(DialogAnswer::Closed);
  services->review->LaunchReviewFlow({}, [&](ReviewError e) { review = e; });
  services->Poll();
  EXPECT_EQ(body, "ok");
  EXPECT_EQ(answer, DialogAnswer::Closed);
  EXPECT_EQ(review, ReviewError::None);

  auto& notifications = static_cast<FakeNotifications&>(*services->notifications);
  services->OnLifecycle(LifecycleAction::Pause);
  EXPECT_FALSE(notifications.foreground);
  services->OnLifecycle(LifecycleAction::Resume);
  EXPECT_TRUE(notifications.foreground);
  services->OnLifecycle(LifecycleAction::Quit);
  // The total is one after Pause, Resume and Quit together, so repeated flushing would fail here.
  EXPECT_EQ(notifications.flushes, 1);
}

TEST(DeviceServicesTest, DesktopSetStartsAndStopsCleanly) {
  LogCapture log;
  Engine::Testing::TempFolder folder;
  auto services = DeviceServices::Desktop(folder.Path(), "Pebblix");
  // Left empty until the callback runs, so the check after Poll also fails if no result arrives at
  // all.
  std::optional<ReviewError> review;
  services->review->RequestReviewFlow([&](const ReviewRequestResult& r) { review = r.error; });
  services->vibrator->Vibrate();
  EXPECT_TRUE(services->permissions->IsGranted("android.permission.WRITE_EXTERNAL_STORAGE"));
  services->Poll();
  // The desktop has no review flow, yet the caller still gets a result, and the log stays free of
  // errors.
  EXPECT_EQ(review, ReviewError::Unavailable);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

}  // namespace
}  // namespace Engine::Platform
