// PlatformUtil: native message boxes and dialogs, the rate dialog, the store page and in-app
// review, and the feedback mail composer. Static; main thread. Uses the device services set of
// the running app (nothing happens without one).
#pragma once
#include <functional>
#include <string>

#include "engine/core/routine.h"

namespace Common::Utils {

class PlatformUtil {
 public:
  static constexpr const char* kRatedKey = "Rated";

  static std::function<void()> OnMessagePopupComplete;
  static std::function<void()> OnDialogPopupComplete;

  // Looked-up texts for the rate dialog: (key, default) → text. The localization service sets it.
  static void SetTextSource(std::function<std::string(const std::string&, const std::string&)> source);

  // "mailto:" + adress + "?subject=" + escaped + "&body=" + escaped, with spaces as "%20".
  static std::string MailLink(const std::string& adress, const std::string& subject, const std::string& body);
  static void ShowMailComposer(const std::string& adress, const std::string& subject, const std::string& body);
  static void ShowAlert(const std::string& title, const std::string& msg);
  static void ShowDialog(const std::string& title, const std::string& msg, const std::string& yes,
                         const std::string& no);
  static void ShowRateUsPopUp();
  static void OpenAppStore();
  static std::string StoreLink();
  static Engine::Routine RequestReviewC();
};

}  // namespace Common::Utils
