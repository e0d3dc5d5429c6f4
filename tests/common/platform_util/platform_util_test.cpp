/*
 * Checks the platform helpers against fake device services: mail links, alerts and the rating
 * dialog, the internet watcher, the country code lookup and time stamps. Most tests prepare a fake
 * answer, start the real call and then run frames, because the fixture polls the services once a
 * frame and callbacks arrive there. Waiting is measured in simulated frames. The link and time
 * stamp tests are pure functions and need no app.
 */
#include <gtest/gtest.h>

#include "common/utils/build_settings.h"
#include "common/utils/check_internet_service.h"
#include "common/utils/platform_util.h"
#include "common/utils/www_utils.h"
#include "engine/core/log.h"
#include "engine/platform/services/debug_console.h"
#include "tests/common/platform_util/services_fixture.h"

namespace Common::Utils {
namespace {
using Engine::Platform::DialogAnswer;

TEST(PlatformUtilTest, MailLinksKeepSpacesAsPercentTwenty) {
  struct Case {
    const char* subject;
    const char* body;
    const char* link;
  };
  // A plus sign or ampersand left as it is would change how the query is read, so they become %2B
  // and %26. Other characters are escaped byte by byte in UTF-8: ü is C3 BC and ß is C3 9F.
  const Case cases[] = {
      {"Hello there", "a+b & c", "mailto:me@x.org?subject=Hello%20there&body=a%2Bb%20%26%20c"},
      {"Grüße", "", "mailto:me@x.org?subject=Gr%C3%BC%C3%9Fe&body="},
      {"100% fun", "line\nnext", "mailto:me@x.org?subject=100%25%20fun&body=line%0Anext"},
  };
  for (const Case& c : cases) EXPECT_EQ(PlatformUtil::MailLink("me@x.org", c.subject, c.body), c.link) << c.subject;
}

// googletest builds a new object for each test, so the fixture's constructor and destructor give
// every test its own folder, services and app.
class PlatformServicesTest : public ::testing::Test, public Pebblix::Testing::ServicesFixture {};

TEST_F(PlatformServicesTest, AlertAndDialogCallbacksRunOnceOnTheirAnswer) {
  int message = 0, dialog = 0;
  PlatformUtil::OnMessagePopupComplete = [&] { ++message; };
  PlatformUtil::ShowAlert("Title", "Text");
  Dialogs().Answer(DialogAnswer::First);
  app->RunFrame();
  // The callback was used up by the first alert. Nobody sets it again, so the second alert leaves
  // the count at 1.
  PlatformUtil::ShowAlert("Again", "Text");
  Dialogs().Answer(DialogAnswer::Closed);
  app->RunFrame();
  EXPECT_EQ(message, 1);

  PlatformUtil::OnDialogPopupComplete = [&] { ++dialog; };
  PlatformUtil::ShowDialog("T", "M", "Yes", "No");
  Dialogs().Answer(DialogAnswer::Second);
  app->RunFrame();
  // "No" does not run the callback, but the callback is dropped all the same and cannot fire for a
  // later dialog.
  EXPECT_EQ(dialog, 0);
  EXPECT_FALSE(PlatformUtil::OnDialogPopupComplete) << "cleared in any case";
}

TEST_F(PlatformServicesTest, TheRateDialogStoresRatedForEveryAnswerButLaterAndClosing) {
  struct Case {
    DialogAnswer answer;
    int rated;
  };
  const Case cases[] = {{DialogAnswer::First, 1}, {DialogAnswer::Second, 0}, {DialogAnswer::Third, 1},
                        {DialogAnswer::Closed, 0}};
  for (const Case& c : cases) {
    // A stored rating would keep the dialog from opening, so each case starts without one.
    Engine::Preferences::DeleteKey(PlatformUtil::kRatedKey);
    int shown = Dialogs().shownCount;
    PlatformUtil::ShowRateUsPopUp();
    ASSERT_EQ(Dialogs().shownCount, shown + 1);
    Dialogs().Answer(c.answer);
    app->RunFrame();
    // A missing key reads as 0, which is how "not rated" looks for the second answer and for
    // closing.
    EXPECT_EQ(Engine::Preferences::GetInt(PlatformUtil::kRatedKey), c.rated) << static_cast<int>(c.answer);
  }
  Engine::Preferences::SetInt(PlatformUtil::kRatedKey, 1);
  int shown = Dialogs().shownCount;
  PlatformUtil::ShowRateUsPopUp();
  EXPECT_EQ(Dialogs().shownCount, shown);
}

class ConnectivityTest : public PlatformServicesTest {
 protected:
  void AnswerAllProbes() {
    for (const char* url : BuildSettings::kProbeUrls) Web().responses[url] = {"", 200, "<html>"};
  }
  // Called before the first frame, so the counters catch the first event as well.
  CheckInternetService* Watch() {
    auto* watcher = CheckInternetService::Instance();
    watcher->onInternetConnectionAppear.Subscribe([this] { ++appeared; });
    watcher->onInternetConnectionLost.Subscribe([this] { ++lost; });
    return watcher;
  }
  int appeared = 0;
  int lost = 0;
};

TEST_F(ConnectivityTest, OnlineIsConfirmedOnceThenASilentNetworkTurnsTheGuessWithinAboutFiveSeconds) {
  AnswerAllProbes();
  CheckInternetService* watcher = Watch();
  app->RunSeconds(1);
  EXPECT_TRUE(watcher->IsInternetAvailable());
  app->RunSeconds(5);
  // Several seconds of successful checks still raise the event once, since it marks the change and
  // not each check.
  EXPECT_EQ(appeared, 1);
  // Held requests neither succeed nor fail, so the watcher has to give up on its own.
  Web().holdRequests = true;
  float seconds = 0;
  // The 20 seconds just stop the loop if the status never changes; the real bound is the 7.5
  // seconds checked below.
  while (watcher->IsInternetAvailable() && seconds < 20) {
    app->RunFrame();
    seconds += app->FrameDelta();
  }
  EXPECT_FALSE(watcher->IsInternetAvailable());
  EXPECT_LE(seconds, 2 + 5 + 0.5f);
  app->RunSeconds(10);
  EXPECT_EQ(lost, 1);
}

TEST_F(ConnectivityTest, AFailingAddressIsLeftForTheNext) {
  CheckInternetService* watcher = Watch();
  app->RunSeconds(1);
  // No answers are set up, so the probes fail and the index has to move on to another address.
  int first = watcher->urlIndex;
  EXPECT_LT(first, static_cast<int>(BuildSettings::kProbeUrls.size()));
  app->RunSeconds(2.5f);
  EXPECT_NE(watcher->urlIndex, first);
  EXPECT_FALSE(watcher->IsInternetAvailable());
  EXPECT_EQ(lost, 0) << "never available, so nothing was lost";
}

TEST_F(ConnectivityTest, CheckInternetWhileReachableButUnconfirmedFails) {
  Web().holdRequests = true;
  CheckInternetService* watcher = Watch();
  app->RunFrame();
  int success = 0, fail = 0;
  watcher->CheckInternet([&] { ++success; }, [&] { ++fail; }, false);
  // No frame runs between the call and these checks, so the callbacks must have been called before
  // CheckInternet returned.
  EXPECT_EQ(success, 0);
  EXPECT_EQ(fail, 1);
  EXPECT_FLOAT_EQ(watcher->timeout, 5);
  Network().state = Engine::Platform::Reachability::None;
  // A null success callback is fine here because the device reports no network and the failing
  // path is taken.
  watcher->CheckInternet(nullptr, [&] { ++fail; }, true);
  EXPECT_EQ(fail, 2);
  EXPECT_FLOAT_EQ(watcher->timeout, 2);
}

TEST_F(ConnectivityTest, TheConsoleCommandSwitchesTheStatusOutput) {
  CheckInternetService* watcher = Watch();
  auto& console = Engine::Platform::DebugConsole::Shared();
  EXPECT_NE(console.Execute("showInternetStatus").find("For enable output status of Connection enter: "),
            std::string::npos);
  EXPECT_EQ(console.Execute("showInternetStatus 1"), "showconnectionStatus set to true");
  EXPECT_TRUE(watcher->showconnectionStatus);
  // Quotes around the argument are stripped, so "0" works like a bare 0.
  EXPECT_EQ(console.Execute("showInternetStatus \"0\""), "showconnectionStatus set to false");
  EXPECT_EQ(console.Execute("showInternetStatus x").rfind("ERROR!!!\nUsage: ", 0), 0u);
}

TEST_F(PlatformServicesTest, TheCountryCodeIsLowerCaseAndAFailureKeepsThePreviousOne) {
  WWWUtils* www = WWWUtils::Instance();
  int called = 0;
  Web().responses[BuildSettings::kCountryCodeEndpoint] = {"", 200, R"({"ip":"1.2.3.4","country":"DE","coutry_name":"Germany"})"};
  www->InitializeCountryCode([&] { ++called; });
  app->RunFrames(3);
  EXPECT_EQ(www->CountryCode, "de");
  EXPECT_EQ(called, 1);
  // The second body is valid JSON holding text that is no country code, the third a number. All
  // three must leave "de" in place.
  const char* bad[] = {"not json", R"({"country":"<script>"})", R"({"country":5})"};
  for (const char* body : bad) {
    Engine::LogCapture log;
    Web().responses[BuildSettings::kCountryCodeEndpoint] = {"", 200, body};
    www->InitializeCountryCode([&] { ++called; });
    app->RunFrames(3);
    EXPECT_EQ(www->CountryCode, "de") << body;
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "WWWUtils::GetCountryCode ")) << body;
  }
  // With no answer set up the request itself fails, which is logged with a different text than a
  // bad body.
  Web().responses.erase(BuildSettings::kCountryCodeEndpoint);
  Engine::LogCapture log;
  www->InitializeCountryCode(nullptr);
  app->RunFrames(3);
  EXPECT_TRUE(log.Contains("WWWUtils::GetCountryCode Error "));
  // Still 1 from the first lookup: the callbacks handed to the failed ones never ran.
  EXPECT_EQ(called, 1);
}

TEST(WWWUtilsTest, TimeStampsCountWholeSecondsFromTheEpoch) {
  using namespace std::chrono;
  // 1500 milliseconds give 1, so the fraction is cut off and not rounded up.
  EXPECT_EQ(WWWUtils::ConvertToTimestamp(WWWUtils::Epoch + milliseconds(1500)), 1);
  EXPECT_EQ(WWWUtils::ConvertToTimestamp(WWWUtils::UnixTimeStampToDateTime(1700000000.25)), 1700000000);
  // NaN has no integer value and converting it would be undefined, so it maps to the epoch.
  EXPECT_EQ(WWWUtils::UnixTimeStampToDateTime(std::nan("")), WWWUtils::Epoch);
}

}  // namespace
}  // namespace Common::Utils
