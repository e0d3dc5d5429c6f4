/*
 * Drives the analytics queue with simulated time, a fake web and a fake service that records what
 * it is sent and when. An event is queued first and handed to the service later, in order and with
 * a minimum gap. A service that needs the network makes the queue wait until the connectivity
 * probes succeed. The service's answer decides whether the event is finished, repeated or held
 * back for an hour. Other tests restart the app to follow the stored queue, and a second fixture
 * checks that the default local service makes no web requests.
 */
#include "engagement/analytics_manager.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/utils/build_settings.h"
#include "common/utils/check_internet_service.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "tests/common/platform_util/services_fixture.h"

namespace Pebblix::Engagement {
namespace {

// Stands in for the real service. It records a call before choosing the answer, so refused
// attempts are counted as well.
struct FakeService : IAnalyticsService {
  // True makes the manager hold events until it is online.
  bool network = true;
  bool NeedsNetwork() const override { return network; }
  struct Sent {
    std::string name;
    float at;
  };
  std::vector<Sent> sent;
  // Lets a test script the first few results. After the list runs out the service accepts
  // everything.
  std::vector<int> answers;  // consumed in order; 0 once empty
  int SendCustomEvent(const std::string& name, const std::optional<nlohmann::json>&) override {
    sent.push_back({name, Engine::Time::RealtimeSinceStartup()});
    if (answers.empty()) return 0;
    int a = answers.front();
    answers.erase(answers.begin());
    return a;
  }
};

class AnalyticsTest : public ::testing::Test, public Pebblix::Testing::ServicesFixture {
 protected:
  void SetUp() override {
    service = std::make_shared<FakeService>();
    // Set before a test first asks for the manager, so that no event reaches the default service.
    AnalyticsManager::SetService(service);
    GoOnline();
  }
  void TearDown() override { AnalyticsManager::SetService(nullptr); }
  // Gives the probe addresses a 200 response and makes sure the connectivity watcher exists to
  // notice it.
  void GoOnline() {
    for (const char* url : Common::Utils::BuildSettings::kProbeUrls) Web().responses[url] = {"", 200, "ok"};
    Common::Utils::CheckInternetService::Instance();
  }
  std::vector<std::string> SentNames() const {
    std::vector<std::string> names;
    for (auto& s : service->sent) names.push_back(s.name);
    return names;
  }
  std::shared_ptr<FakeService> service;
};

TEST_F(AnalyticsTest, EventsGoInOrderAtMostOneEveryFifthOfASecond) {
  app->RunSeconds(0.5f);
  AnalyticsManager* analytics = AnalyticsManager::Instance();
  // Name and parameter are joined with a colon and a space. An empty parameter leaves the name
  // alone, as the second event shows.
  analytics->LogEventParams("StartMinigame", "SpotTheDifferenceScene");
  analytics->LogEventParams("OpenSettings", "");
  analytics->AddEvent("Third", nlohmann::json{{"k", 1}});
  app->RunSeconds(2);
  EXPECT_EQ(SentNames(), (std::vector<std::string>{"StartMinigame: SpotTheDifferenceScene", "OpenSettings", "Third"}));
  for (std::size_t i = 1; i < service->sent.size(); ++i) {
    // The small tolerance absorbs float rounding in the recorded times.
    EXPECT_GE(service->sent[i].at - service->sent[i - 1].at, analytics->SendEventInterval - 1e-4f);
  }
  EXPECT_FALSE(analytics->IsSending);
}

TEST_F(AnalyticsTest, EventsLoggedOfflineAreSentInOrderOnceOnline) {
  // SetUp has already gone online, so the probe answers are taken away again to start this test
  // offline.
  Web().responses.clear();
  app->RunSeconds(0.5f);
  AnalyticsManager* analytics = AnalyticsManager::Instance();
  analytics->AddEvent("A");
  analytics->AddEvent("B");
  app->RunSeconds(3);
  EXPECT_TRUE(service->sent.empty());
  GoOnline();
  app->RunSeconds(3);
  EXPECT_EQ(SentNames(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(AnalyticsTest, ThrottlingWaitsAnHourThenSendsTheSameEvent) {
  app->RunSeconds(0.5f);
  // Only the first send is throttled, and the retry finds the list empty and succeeds.
  service->answers = {AnalyticsManager::kThrottled};
  AnalyticsManager* analytics = AnalyticsManager::Instance();
  analytics->AddEvent("A");
  analytics->AddEvent("B");
  app->RunSeconds(10);
  EXPECT_EQ(SentNames(), (std::vector<std::string>{"A"}));
  // Ten seconds of the wait have already passed, so this ends about ten seconds after it, enough
  // for A to be repeated and B to follow.
  app->RunSeconds(AnalyticsManager::kThrottleWaitSeconds);
  EXPECT_EQ(SentNames(), (std::vector<std::string>{"A", "A", "B"}));
}

TEST_F(AnalyticsTest, AnEventRefusedAgainAndAgainIsDroppedSoTheRestCanGo) {
  app->RunSeconds(0.5f);
  service->answers = std::vector<int>(AnalyticsManager::kMaxRefusals + 3, 1);
  // Leaves exactly kMaxRefusals refusals, so the next send, which is Good, is accepted.
  service->answers.resize(AnalyticsManager::kMaxRefusals);
  AnalyticsManager* analytics = AnalyticsManager::Instance();
  Engine::LogCapture log;
  analytics->AddEvent("Bad");
  analytics->AddEvent("Good");
  app->RunSeconds(5);
  std::vector<std::string> expected(AnalyticsManager::kMaxRefusals, "Bad");
  expected.push_back("Good");
  EXPECT_EQ(SentNames(), expected);
  EXPECT_TRUE(log.Contains("Event wasn't sent: Bad. Result: InvalidParameters"));
  EXPECT_TRUE(log.Contains("gave up on Bad"));
}

TEST_F(AnalyticsTest, TheQueueIsStoredOnPauseKeptUntilSentAndReloadedAfterAKill) {
  Web().responses.clear();
  app->RunSeconds(0.5f);
  AnalyticsManager::Instance()->AddEvent("Saved", nlohmann::json{{"scene", "MainScene"}});
  // Pausing is what writes the unsent queue to the preferences.
  app->GetRuntime().SetPaused(true);
  ASSERT_TRUE(Engine::Preferences::HasKey(AnalyticsManager::kQueueKey));
  // Writes the preferences out, so that Reload has the entry to read after the restart.
  Engine::Preferences::Save();
  // Killed: a new app reads the entry and keeps it, in case it is killed again before sending.
  Start();
  Engine::Preferences::Reload();
  AnalyticsManager* analytics = AnalyticsManager::Instance();
  ASSERT_EQ(analytics->QueuedCount(), 1u);
  EXPECT_TRUE(Engine::Preferences::HasKey(AnalyticsManager::kQueueKey));
  EXPECT_EQ((*analytics->Events())[0].Parameters->at("scene"), "MainScene");
  GoOnline();
  app->RunSeconds(3);
  EXPECT_TRUE(service->sent.empty()) << "loading the queue does not start sending";
  // Adding an event is what starts sending again. The restored event is ahead in the queue, so it
  // goes first.
  analytics->AddEvent("Next");
  app->RunSeconds(3);
  EXPECT_EQ(SentNames(), (std::vector<std::string>{"Saved", "Next"}));
  // The stored copy is removed only now that its event has gone out.
  EXPECT_FALSE(Engine::Preferences::HasKey(AnalyticsManager::kQueueKey));
}

TEST_F(AnalyticsTest, ABrokenQueueEntryIsDroppedWithAWarning) {
  // One valid JSON value that is no list, one text that does not parse, and one object of the
  // wrong shape.
  const char* entries[] = {"null", "{oops", "{\"Name\":1}"};
  for (const char* entry : entries) {
    Engine::Preferences::SetString(AnalyticsManager::kQueueKey, entry);
    Start();
    // Capturing starts before the manager is created, because the entry is read, and the warning
    // logged, at that moment.
    Engine::LogCapture log;
    EXPECT_EQ(AnalyticsManager::Instance()->QueuedCount(), 0u) << entry;
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u) << entry;
    EXPECT_FALSE(Engine::Preferences::HasKey(AnalyticsManager::kQueueKey)) << entry;
  }
}


// A child's app contacts nobody unless something that needs the network was configured.
class AnalyticsNetworkUseTest : public ::testing::Test, public Pebblix::Testing::ServicesFixture {
 protected:
  void TearDown() override { AnalyticsManager::SetService(nullptr); }
  // Searches for an existing watcher instead of calling Instance(), so that the check cannot be
  // what starts it.
  bool WatcherRuns() const { return app->GetRuntime().FindComponent<Common::Utils::CheckInternetService>() != nullptr; }
};

TEST_F(AnalyticsNetworkUseTest, TheDefaultServiceWritesAtOnceOfflineAndNothingIsRequested) {
  // Null brings back the default service, which writes events to a local file.
  AnalyticsManager::SetService(nullptr);
  app->RunSeconds(0.5f);
  AnalyticsManager* analytics = AnalyticsManager::Instance();
  analytics->LogEventParams("StartMinigame", "SpotTheDifferenceScene");
  analytics->AddEvent("OpenSettings");
  app->RunSeconds(10);
  EXPECT_TRUE(Web().requested.empty());
  EXPECT_FALSE(WatcherRuns());
  EXPECT_EQ(analytics->QueuedCount(), 0u);
  std::ifstream in(folder.Path() / LocalAnalyticsService::kFileName);
  std::string first, second;
  std::getline(in, first);
  std::getline(in, second);
  // Looks for the name inside the line, so the test does not depend on what else is written there.
  // The two reads also prove the order.
  EXPECT_NE(first.find("StartMinigame: SpotTheDifferenceScene"), std::string::npos) << first;
  EXPECT_NE(second.find("OpenSettings"), std::string::npos) << second;
}

TEST_F(AnalyticsNetworkUseTest, AServiceThatSendsAwayStartsTheWatcherAndWaitsForTheNetwork) {
  auto service = std::make_shared<FakeService>();
  AnalyticsManager::SetService(service);
  app->RunSeconds(0.5f);
  // Installing a service that needs the network is not enough to start probing; the first event
  // does that.
  EXPECT_FALSE(WatcherRuns()) << "nothing asked for the network yet";
  AnalyticsManager::Instance()->AddEvent("A");
  app->RunSeconds(3);
  EXPECT_TRUE(WatcherRuns());
  EXPECT_FALSE(Web().requested.empty());
  EXPECT_TRUE(service->sent.empty());
  // The watcher is already running here, so only its answers change, and the waiting event must go
  // out without another call to the manager.
  for (const char* url : Common::Utils::BuildSettings::kProbeUrls) Web().responses[url] = {"", 200, "ok"};
  app->RunSeconds(5);
  ASSERT_EQ(service->sent.size(), 1u);
  EXPECT_EQ(service->sent[0].name, "A");
}

}  // namespace
}  // namespace Pebblix::Engagement
