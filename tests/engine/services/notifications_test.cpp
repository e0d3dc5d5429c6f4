/*
 * Tests DesktopNotifications against a real file in a temporary folder, with a recording presenter
 * and a clock the test sets by hand. Schedule stores entries in memory and in the file, and Poll
 * compares them with the clock, then shows or drops those that are due. Opening a second instance
 * on the same folder stands for a restart of the app. The tests also cover damaged files and a
 * folder that cannot be written.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.h"
#include "engine/platform/services/desktop_notifications.h"
#include "engine/testing/temp_folder.h"

namespace Engine::Platform {
namespace {

using Engine::Testing::TempFolder;
using namespace std::chrono;

// The notifications object owns its presenter, so the records are kept by reference in the
// fixture, where the test can read them even after that object is gone.
class RecordingPresenter final : public NotificationPresenter {
 public:
  struct Shown {
    std::string title, text;
    int importance;
  };
  explicit RecordingPresenter(std::vector<Shown>& shown_, int& closes_)
      : shown(shown_), closes(closes_) {}
  void Show(const std::string& t, const std::string& x, int importance) override {
    shown.push_back({t, x, importance});
  }
  void CloseAll() override { ++closes; }
  std::vector<Shown>& shown;
  int& closes;
};

// The result is dereferenced unchecked, so day, hour and minute must form a valid time in May
// 2024.
LocalTime At(int day, int hour, int minute = 0) { return *MakeLocalTime(2024, 5, day, hour, minute, 0); }

class NotificationsTest : public ::testing::Test {
 protected:
  std::unique_ptr<DesktopNotifications> Open() {
    // The clock lambda reads the fixture's now on each call, so a test moves time by assigning to
    // it.
    auto n = std::make_unique<DesktopNotifications>(
        folder.Path(), std::make_unique<RecordingPresenter>(shown, closes), [this] { return now; });
    // Registered on each open, because Schedule and ShowNow refuse a channel they do not know and
    // return 0.
    n->RegisterChannel({"reminders", "Default Channel", "Generic notifications", 4});
    return n;
  }
  std::string FileText() {
    std::ifstream in(folder.Path() / DesktopNotifications::kFileName);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void WriteFile(const std::string& text) {
    std::ofstream(folder.Path() / DesktopNotifications::kFileName) << text;
  }

  LogCapture log;
  TempFolder folder;
  LocalTime now = At(1, 10);
  std::vector<RecordingPresenter::Shown> shown;
  int closes = 0;
};

TEST_F(NotificationsTest, ScheduleIsPersistedReloadedAndCancelled) {
  {
    // The inner scope destroys this instance before the next one opens the same folder, so the
    // list checked below must have come from the file.
    auto n = Open();
    EXPECT_EQ(n->Schedule({"reminders", "Come back", "A new puzzle", At(4, 9, 40)}), 1);
    EXPECT_EQ(n->Schedule({"reminders", "Ünïcödé \"quotes\"", "line\nbreak", At(7, 9, 40)}), 2);
    EXPECT_EQ(n->Schedule({"nowhere", "t", "x", At(4, 9)}), 0) << "unknown channel";
  }
  // Saving must not leave its temporary file behind.
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "notifications.json.tmp"));
  {
    auto n = Open();
    auto list = n->Scheduled();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].id, 2);
    EXPECT_EQ(list[1].notification.title, "Ünïcödé \"quotes\"");
    EXPECT_EQ(list[1].notification.text, "line\nbreak");
    EXPECT_EQ(list[1].notification.fireTime, At(7, 9, 40));
    EXPECT_EQ(n->Schedule({"reminders", "third", "x", At(9, 9)}), 3) << "ids never repeat";
    n->CancelAllScheduled();
  }
  EXPECT_TRUE(Open()->Scheduled().empty());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << "only the unknown channel";
}

TEST_F(NotificationsTest, DueNotificationsFireOnlyInTheBackgroundUnlessAllowed) {
  auto n = Open();
  n->Schedule({"reminders", "first", "a", At(2, 9)});
  n->Schedule({"reminders", "second", "b", At(3, 9)});
  n->Schedule({"reminders", "third", "c", At(4, 9)});
  // Exactly the first entry's fire time. It is removed without being shown, so it cannot pop up
  // later once the app is in the background.
  now = At(2, 9);
  n->Poll();
  EXPECT_TRUE(shown.empty()) << "due while in the foreground: dropped";
  EXPECT_EQ(n->Scheduled().size(), 2u);

  n->SetForeground(false);
  // One minute early shows nothing; at 09:00 itself the entry counts as due.
  now = At(3, 8, 59);
  n->Poll();
  EXPECT_TRUE(shown.empty()) << "not due yet";
  now = At(3, 9);
  n->Poll();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, "second");
  // The importance comes from the channel registered in Open, not from the notification.
  EXPECT_EQ(shown[0].importance, 4);

  n->SetForeground(true);
  n->SetShowWhileForeground(true);
  // The third entry was due on day 4. Being six days late does not cancel it, and the setting
  // above lets it show in the foreground.
  now = At(10, 9);
  n->Poll();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_TRUE(n->Scheduled().empty());
  EXPECT_TRUE(Open()->Scheduled().empty()) << "fired entries leave the file too";
}

TEST_F(NotificationsTest, ShowNowIgnoresForegroundAndCancelShownReachesTheDesktop) {
  auto n = Open();
  EXPECT_GT(n->ShowNow({"reminders", "now", "text", {}}), 0);
  EXPECT_EQ(n->ShowNow({"unknown", "now", "text", {}}), 0);
  ASSERT_EQ(shown.size(), 1u);
  n->CancelAllShown();
  EXPECT_EQ(closes, 1);
}

TEST_F(NotificationsTest, DamagedScheduleFileGivesOneWarningAndKeepsWhatIsSound) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t kept;
  };
  const std::string good = R"({"id":4,"channel":"reminders","title":"t","text":"x","fireTime":"2024-05-04T09:00:00"})";
  // The binary text is given an explicit length because its leading zero byte would otherwise end
  // the string. In the last case five entries leave one: an id stored as text, 30 February, a
  // repeated id 4 and a negative id are all dropped.
  const Case cases[] = {
      {"not json", "{\"version\":1,\"scheduled\":[", 0},
      {"binary", std::string("\x00\xFF\xFE garbage", 12), 0},
      {"wrong root", "[1,2,3]", 0},
      {"wrong version", R"({"version":7,"scheduled":[]})", 0},
      {"list missing", R"({"version":1})", 0},
      {"bad entries dropped", R"({"version":1,"nextId":2,"scheduled":[)" + good +
                                  R"(,{"id":"5"},{"id":6,"channel":"reminders","title":"t","text":"x","fireTime":"2024-02-30T09:00:00"},)" +
                                  good + R"(,{"id":-1,"channel":"c","title":"t","text":"x","fireTime":"2024-05-04T09:00:00"}]})",
       1},
  };
  for (const Case& c : cases) {
    WriteFile(c.text);
    // A capture per case, so that each one is checked for exactly one warning however many entries
    // were bad.
    LogCapture capture;
    auto n = Open();
    EXPECT_EQ(n->Scheduled().size(), c.kept) << c.name;
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u) << c.name;
    if (c.kept) {
      // The stored nextId of 2 is too low because id 4 is in use, so numbering goes on from 4 + 1
      // = 5.
      EXPECT_EQ(n->Schedule({"reminders", "next", "x", At(9, 9)}), 5) << "past every stored id";
    }
  }
}

TEST_F(NotificationsTest, AnUnwritableFolderIsReportedOnceNotEveryFrame) {
  // A regular file takes the place of the folder, so no schedule file can be created beneath it.
  std::ofstream(folder.Path() / "file") << "x";
  DesktopNotifications n(folder.Path() / "file", std::make_unique<RecordingPresenter>(shown, closes),
                         [this] { return now; });
  n.RegisterChannel({"reminders", "Default Channel", "Generic notifications", 4});
  EXPECT_GT(n.Schedule({"reminders", "t", "x", At(9, 9)}), 0);
  // With one report per frame, the count would reach at least five and break the upper limit of
  // two.
  for (int frame = 0; frame < 5; ++frame) n.Poll();
  std::size_t problems = log.Count(LogLevel::Error) + log.Count(LogLevel::Warning);
  EXPECT_GE(problems, 1u);
  EXPECT_LE(problems, 2u);
  EXPECT_EQ(n.Scheduled().size(), 1u) << "the schedule stays in memory";
}

}  // namespace
}  // namespace Engine::Platform
