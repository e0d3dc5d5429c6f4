/*
 * Puts up the app's native surfaces: the mail composer, message boxes, the rate prompt, the store
 * page and in-app review. Each of these looks up DeviceServices::Current() afresh and shows
 * nothing when it is null. Two pieces of state tie the calls together: the static completion
 * slots, which a caller fills before showing a box and which are emptied when the answer arrives,
 * and the Rated preference, which the rate dialog writes and which both it and the review routine
 * check first.
 */
#include "common/utils/platform_util.h"

#include <memory>

#include "common/utils/build_settings.h"
#include "engine/core/log.h"
#include "engine/platform/core/build_info.h"
#include "engine/platform/core/preferences.h"
#include "engine/platform/services/device_services.h"
#include "engine/platform/services/dialogs.h"
#include "engine/platform/services/store_review.h"
#include "engine/platform/services/url_escape.h"
#include "engine/platform/services/url_opener.h"

namespace Common::Utils {
namespace {
using Engine::Platform::DeviceServices;
using Engine::Platform::DialogAnswer;

std::function<std::string(const std::string&, const std::string&)>& TextSource() {
  static std::function<std::string(const std::string&, const std::string&)> source;
  return source;
}

std::string Text(const std::string& key, const std::string& fallback) {
  return TextSource() ? TextSource()(key, fallback) : fallback;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  // The search resumes behind the inserted text, so a replacement that contains the searched text
  // does not loop. The searched text must not be empty.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// In form escaping a space becomes a plus and a real plus becomes %2B, so the replacement touches
// only spaces: "a b" goes through "a+b" to "a%20b".
std::string MailEscape(const std::string& text) { return ReplaceAll(Engine::Platform::EscapeUrlForm(text), "+", "%20"); }
}  // namespace

std::function<void()> PlatformUtil::OnMessagePopupComplete;
std::function<void()> PlatformUtil::OnDialogPopupComplete;

void PlatformUtil::SetTextSource(std::function<std::string(const std::string&, const std::string&)> source) {
  TextSource() = std::move(source);
}

std::string PlatformUtil::MailLink(const std::string& adress, const std::string& subject, const std::string& body) {
  return "mailto:" + adress + "?subject=" + MailEscape(subject) + "&body=" + MailEscape(body);
}

void PlatformUtil::ShowMailComposer(const std::string& adress, const std::string& subject, const std::string& body) {
  std::string link = MailLink(adress, subject, body);
  Engine::Log::Info(link);
  if (auto* services = DeviceServices::Current()) services->links->Open(link);
}

void PlatformUtil::ShowAlert(const std::string& title, const std::string& msg) {
  auto* services = DeviceServices::Current();
  if (!services) return;
  services->dialogs->ShowMessage(title, msg, "OK", [](DialogAnswer) {
    // The slot is emptied before the call, so the handler may set a new one for the next alert
    // without losing it.
    auto done = std::exchange(OnMessagePopupComplete, nullptr);
    if (done) done();
  });
}

void PlatformUtil::ShowDialog(const std::string& title, const std::string& msg, const std::string& yes,
                              const std::string& no) {
  auto* services = DeviceServices::Current();
  if (!services) return;
  services->dialogs->ShowChoice(title, msg, yes, no, [](DialogAnswer answer) {
    // Taken out on any answer, so a handler left by a declined dialog cannot fire for a later one;
    // it runs only for First.
    auto done = std::exchange(OnDialogPopupComplete, nullptr);
    if (answer == DialogAnswer::First && done) done();
  });
}

std::string PlatformUtil::StoreLink() { return BuildSettings::kStoreLinkPrefix + Engine::BuildInfo::Identifier(); }

void PlatformUtil::ShowRateUsPopUp() {
  if (Engine::Preferences::GetInt(kRatedKey, 0) == 1) return;
  auto* services = DeviceServices::Current();
  if (!services) return;
  std::string title = ReplaceAll(Text("common.rateme.title", "Enjoying {0}?"), "{0}", Engine::BuildInfo::ProductName());
  services->dialogs->ShowRate(title, Text("common.rateme.body", "Take a minute to rate us!"),
                              Text("common.rateme.buttons.rateNow", "Rate"),
                              Text("common.rateme.buttons.remindLater", "Remind me later"),
                              Text("common.rateme.buttons.noThanks", "No, thanks"), StoreLink(),
                              [](DialogAnswer answer) {
                                // Second and Closed leave the preference alone, so the question
                                // can come back another time; other answers store 1, which
                                // silences this dialog and RequestReviewC.
                                if (answer == DialogAnswer::Second || answer == DialogAnswer::Closed) return;
                                Engine::Preferences::SetInt(kRatedKey, 1);
                              });
}

void PlatformUtil::OpenAppStore() {
  if (auto* services = DeviceServices::Current()) services->links->Open(StoreLink());
}

Engine::Routine PlatformUtil::RequestReviewC() {
  if (Engine::Preferences::GetInt(kRatedKey, 0) == 1) co_return;
  auto* services = DeviceServices::Current();
  if (!services || !services->review) co_return;
  // Shared with the callback, which keeps the result slot alive even if this routine is gone when
  // the answer comes. An empty optional means no answer yet.
  auto request = std::make_shared<std::optional<Engine::Platform::ReviewRequestResult>>();
  services->review->RequestReviewFlow([request](const Engine::Platform::ReviewRequestResult& r) { *request = r; });
  co_await Engine::WaitUntil{[&request] { return request->has_value(); }};
  if ((*request)->error != Engine::Platform::ReviewError::None) {
    Engine::Log::Warning("PlatformUtil.RequestReviewC() request failed: " + std::to_string(static_cast<int>((*request)->error)));
    co_return;
  }
  auto launched = std::make_shared<std::optional<Engine::Platform::ReviewError>>();
  // Launching needs the info from the request, so it runs only after that step succeeded.
  services->review->LaunchReviewFlow((*request)->info, [launched](Engine::Platform::ReviewError e) { *launched = e; });
  co_await Engine::WaitUntil{[&launched] { return launched->has_value(); }};
  if (**launched != Engine::Platform::ReviewError::None) {
    Engine::Log::Warning("PlatformUtil.RequestReviewC() launch failed: " + std::to_string(static_cast<int>(**launched)));
  }
}

}  // namespace Common::Utils
