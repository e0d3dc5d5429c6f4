/*
 * Tests the desktop dialogs with a scripted message box, the fake dialogs, and the link opener's
 * refusal of bad input. In both dialog classes the answer is held back until Poll, so callbacks do
 * not run inside the call that opened the dialog. The rate dialog also hands its store link to the
 * URL opener when its first button is chosen.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/log.h"
#include "engine/platform/services/desktop_dialogs.h"
#include "engine/platform/services/fake_dialogs.h"
#include "engine/platform/services/url_opener.h"

namespace Engine::Platform {
namespace {

// The desktop dialog logic with the message box itself replaced by a scripted answer.
class DesktopDialogsTest : public ::testing::Test {
 protected:
  LogCapture log;
  FakeUrlOpener links;
  std::vector<DialogContent> boxes;
  int nextChoice = 0;
  // The box function reads nextChoice at the moment it is called, so a test sets the choice before
  // showing the dialog. The members it uses are declared above dialogs and therefore outlive it.
  DesktopDialogs dialogs{&links, [this](const DialogContent& content) {
                           boxes.push_back(content);
                           return nextChoice;
                         }};
};

TEST_F(DesktopDialogsTest, AnswersMapToButtonsAndArriveAtPoll) {
  using A = DialogAnswer;
  struct Case {
    int buttons;
    int choice;
    A answer;
  };
  // The choice is a zero-based button index or one of the two special results. A closed box, a
  // failed box and an index the dialog does not have all become Closed, so the caller gets an
  // answer in each case.
  const Case cases[] = {
      {1, 0, A::First},  {1, kBoxClosed, A::Closed}, {2, 0, A::First},  {2, 1, A::Second},
      {2, kBoxClosed, A::Closed}, {3, 2, A::Third},   {3, kBoxFailed, A::Closed},
      {2, 7, A::Closed},  // a button the box never had
  };
  for (const Case& c : cases) {
    nextChoice = c.choice;
    std::optional<A> got;
    auto done = [&](A a) { got = a; };
    if (c.buttons == 1) dialogs.ShowMessage("t", "m", "OK", done);
    if (c.buttons == 2) dialogs.ShowChoice("t", "m", "Yes", "No", done);
    if (c.buttons == 3) dialogs.ShowRate("t", "m", "Rate", "Later", "No", "", done);
    EXPECT_FALSE(got) << "never from inside Show";
    dialogs.Poll();
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, c.answer) << c.buttons << " buttons, choice " << c.choice;
    EXPECT_EQ(boxes.back().buttons.size(), static_cast<std::size_t>(c.buttons));
  }
}

TEST_F(DesktopDialogsTest, RateOpensTheStoreLinkOnlyWhenRateIsChosen) {
  const std::string link = "market://details?id=com.example.app";
  // Four dialogs are shown before a single Poll, and only the last one picks button 0, so exactly
  // one link is opened. The null callback is accepted.
  for (int choice : {1, 2, kBoxClosed, 0}) {
    nextChoice = choice;
    dialogs.ShowRate("Enjoying?", "Rate us", "Rate", "Later", "No, thanks", link, nullptr);
  }
  dialogs.Poll();
  EXPECT_EQ(links.opened, std::vector<std::string>{link});
  // A box needs at least one button and holds at most three: an empty list becomes a single OK,
  // and a fourth button is cut.
  dialogs.Show({"t", "m", {}, {}}, nullptr);
  EXPECT_EQ(boxes.back().buttons, std::vector<std::string>{"OK"});
  dialogs.Show({"t", "m", {"1", "2", "3", "4"}, {}}, nullptr);
  EXPECT_EQ(boxes.back().buttons.size(), 3u);
}

TEST(FakeDialogsTest, AnswersInOrderAtPoll) {
  FakeDialogs dialogs;
  std::vector<DialogAnswer> answers;
  dialogs.ShowMessage("a", "m", "OK", [&](DialogAnswer a) { answers.push_back(a); });
  dialogs.ShowChoice("b", "m", "Y", "N", [&](DialogAnswer a) { answers.push_back(a); });
  EXPECT_EQ(dialogs.open.size(), 2u);
  // Answers go to the oldest open dialog first; with none left, Answer returns false.
  EXPECT_TRUE(dialogs.Answer(DialogAnswer::First));
  EXPECT_TRUE(dialogs.Answer(DialogAnswer::Closed));
  EXPECT_FALSE(dialogs.Answer(DialogAnswer::First));
  EXPECT_TRUE(answers.empty());
  dialogs.Poll();
  EXPECT_EQ(answers, (std::vector<DialogAnswer>{DialogAnswer::First, DialogAnswer::Closed}));
}

TEST(UrlOpenerTest, DesktopRefusesWhatIsNotALink) {
  LogCapture log;
  DesktopUrlOpener opener;
  // Text starting with a dash could be read as a command-line option, and a URL scheme must begin
  // with a letter, which rules out 1http. Each refusal logs one warning.
  for (const char* bad : {"", "--help", "-x", "no scheme", "https://a\nb", "1http://x"}) {
    EXPECT_FALSE(opener.Open(bad)) << bad;
  }
  EXPECT_EQ(log.Count(LogLevel::Warning), 6u);
}

}  // namespace
}  // namespace Engine::Platform
