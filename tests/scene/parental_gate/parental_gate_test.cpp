// The parental gate: its question alone (right and wrong answers, the lock, the odds of random
// tapping), the gate in front of the device set's links and review flow, and the panel played
// through taps in front of the settings scene's feedback mail.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

#include "engine/core/random.h"
#include "engine/ui/text.h"
#include "scene/parental_gate/parental_gate_challenge.h"
#include "scene/parental_gate/parental_gate_panel.h"
#include "tests/scene/main/shell_fixture.h"

namespace Pebblix::Testing {
namespace {

using Scene::ParentalGate::ParentalGateChallenge;
using Scene::ParentalGate::ParentalGatePanel;
using Result = ParentalGateChallenge::Result;

// Gives 1, or 2 when 1 is the digit now expected. It depends on the current question and progress,
// so ask for it afresh before each wrong press: a digit kept from an earlier question could be
// right in the next one.
int WrongDigit(const ParentalGateChallenge& c) {
  int expected = c.Asked()[c.Progress()];
  return expected == 1 ? 2 : 1;
}

TEST(ParentalGateChallengeTest, TheRightNumbersInOrderPassAndEachWrongTapAsksAnew) {
  Engine::Random random(11);
  ParentalGateChallenge c(random);
  auto asked = c.Asked();
  EXPECT_NE(asked[0], asked[1]);
  EXPECT_NE(asked[1], asked[2]);
  EXPECT_NE(asked[0], asked[2]);
  // Sorting a copy shows that the buttons carry each digit from 1 to 9 exactly once, in whatever
  // order they are laid out, so every asked digit can be tapped.
  auto buttons = c.ButtonDigits();
  std::sort(buttons.begin(), buttons.end());
  EXPECT_EQ(buttons, (std::array<int, 9>{1, 2, 3, 4, 5, 6, 7, 8, 9}));

  EXPECT_EQ(c.Press(asked[0], 0), Result::Next);
  EXPECT_EQ(c.Press(asked[1], 0), Result::Next);
  EXPECT_EQ(c.Press(asked[2], 0), Result::Passed);

  // Two wrong tries, then a right one: the count of wrong tries starts again after a pass.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(c.Press(WrongDigit(c), 1), Result::Wrong);
    EXPECT_EQ(c.Progress(), 0);
  }
  for (int i = 0; i < 3; ++i) EXPECT_NE(c.Press(c.Asked()[c.Progress()], 1), Result::Wrong);
  EXPECT_FALSE(c.Locked(1));
  // This is the first wrong try of a new count. Had the two before the pass still counted, it
  // would be the third and return Locked.
  EXPECT_EQ(c.Press(WrongDigit(c), 2), Result::Wrong);
  EXPECT_FALSE(c.Locked(2));
}

// The caller passes the time in seconds. The third wrong try at 10 locks until 70, with the end
// itself already open: 69.9 is locked, 70 is not. The press at 40 neither counts as an answer nor
// extends the lock.
TEST(ParentalGateChallengeTest, ThreeWrongTriesLockItForAMinute) {
  Engine::Random random(5);
  ParentalGateChallenge c(random);
  EXPECT_EQ(c.Press(WrongDigit(c), 10), Result::Wrong);
  // A wrong tap after a right one still ends the try.
  ASSERT_EQ(c.Press(c.Asked()[0], 10), Result::Next);
  // Progress is 1 here, so the wrong digit is chosen against the second asked number, not the
  // first.
  EXPECT_EQ(c.Press(WrongDigit(c), 10), Result::Wrong);
  EXPECT_EQ(c.Press(WrongDigit(c), 10), Result::Locked);
  EXPECT_TRUE(c.Locked(69.9));
  EXPECT_EQ(c.Press(c.Asked()[0], 40), Result::Locked) << "even the right number waits for the lock";
  EXPECT_FALSE(c.Locked(70));
  for (int i = 0; i < 2; ++i) EXPECT_EQ(c.Press(c.Asked()[c.Progress()], 70), Result::Next);
  EXPECT_EQ(c.Press(c.Asked()[c.Progress()], 70), Result::Passed);
}

// A child tapping at random: three taps on random buttons per try, the lock waited out.
TEST(ParentalGateChallengeTest, RandomTappingPassesFarLessThanOnceInAHundredTries) {
  Engine::Random random(2024);
  Engine::Random child(77);
  ParentalGateChallenge c(random);
  const int tries = 20000;
  int passed = 0;
  double now = 0;
  for (int t = 0; t < tries; ++t) {
    // Moving past the lock time before each try means a lock set by the previous one has run out,
    // so no try is lost to waiting.
    now += ParentalGateChallenge::kLockSeconds + 1;
    for (int tap = 0; tap < ParentalGateChallenge::kAsked; ++tap) {
      // The digits are read again for each tap, because the layout belongs to the current question
      // and may change with it.
      Result r = c.Press(c.ButtonDigits()[child.Range(0, ParentalGateChallenge::kButtons)], now);
      if (r == Result::Passed) ++passed;
      // Wrong, Locked and Passed all end the try; only Next goes on. A pass therefore needs three
      // hits in a row at 1 in 9 each, 1 in 729. Over 20000 tries that is about 27 passes, well
      // under the limits of 200 and 66.
      if (r != Result::Next) break;
    }
  }
  EXPECT_LT(passed, tries / 100);
  EXPECT_LT(passed, tries / 300) << "about one in 729 is expected";
}

TEST(ParentalGateServicesTest, NothingLeavesWithoutAPassedGate) {
  struct Case {
    const char* name;
    bool install;
    bool answer;
    bool reaches;
  };
  const Case cases[] = {{"no gate", false, false, false}, {"refused", true, false, false}, {"passed", true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto services = Engine::Platform::DeviceServices::Fakes();
    // An empty gate must refuse just as a gate answering no does, so the first case removes it
    // altogether.
    if (c.install) static_cast<Engine::Platform::FakeParentalGate&>(*services->gate).answer = c.answer;
    else services->gate.reset();
    // This is the opener behind the gate. Links are opened through the gated one, and what is
    // recorded here is what really got through.
    auto& links = static_cast<Engine::Platform::FakeUrlOpener&>(services->UngatedLinks());
    services->links->Open("mailto:hello@brindle.example");
    // The rate dialog's link goes through the same opener.
    EXPECT_EQ(links.opened.size(), c.reaches ? 1u : 0u);

    std::optional<Engine::Platform::ReviewError> launched;
    services->review->LaunchReviewFlow({"token"}, [&](Engine::Platform::ReviewError e) { launched = e; });
    services->Poll();
    ASSERT_TRUE(launched.has_value());
    // Compares two truths: LaunchFailed must be reported exactly when the gate did not pass. A
    // refused flow still calls back, so its caller is not left waiting.
    EXPECT_EQ(*launched == Engine::Platform::ReviewError::LaunchFailed, !c.reaches);
  }
}

class ParentalGatePanelTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    auto panel = std::make_unique<ParentalGatePanel>();
    gate = panel.get();
    // The device set owns the panel from here on. The raw pointer is taken before the move, which
    // empties the local one, and stays valid while the set keeps this gate.
    services->gate = std::move(panel);
  }
  Engine::Platform::FakeUrlOpener& Links() {
    return static_cast<Engine::Platform::FakeUrlOpener&>(services->UngatedLinks());
  }
  // Buttons are named by position, not by digit: if 7 sits on the third button, its path ends in
  // Digit2. The result holds only for the layout shown now.
  std::string DigitPath(int digit) const {
    const auto& buttons = gate->Challenge().ButtonDigits();
    int index = static_cast<int>(std::find(buttons.begin(), buttons.end(), digit) - buttons.begin());
    return "ParentalGate/Panel/Digits/Digit" + std::to_string(index);
  }
  // The panel must be open. A right answer takes three taps, with the expected digit read again
  // after each since progress moves on; a wrong answer is one tap, as that already ends the try.
  void Answer(bool right) {
    for (int i = 0; i < ParentalGateChallenge::kAsked; ++i) {
      int digit = gate->Challenge().Asked()[gate->Challenge().Progress()];
      if (!right) digit = WrongDigit(gate->Challenge());
      Tap(DigitPath(digit));
      app->RunFrames(2);
      if (!right) return;
    }
  }
  // Call it only while the panel is open, because the node found is used without a null check.
  std::string Question() const {
    auto* label = Find("ParentalGate/Panel/Question")->GetComponent<Engine::Text>();
    return label ? label->text : "";
  }
  ParentalGatePanel* gate = nullptr;
};

TEST_F(ParentalGatePanelTest, TheFeedbackMailWaitsForTheRightAnswer) {
  Open("SettingsScene");
  Tap("Canvas/Panel/ContactUsButton");
  app->RunFrames(2);
  ASSERT_NE(gate->Root(), nullptr);
  EXPECT_TRUE(Links().opened.empty());
  // Taps around the panel reach nothing under it.
  Tap("ParentalGate/Dim");
  Tap("ParentalGate/Panel/Title");
  EXPECT_TRUE(Links().opened.empty());
  Answer(true);
  app->RunFrames(2);
  ASSERT_EQ(Links().opened.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(Links().opened[0].rfind("mailto:", 0), 0u);
  EXPECT_EQ(Find("ParentalGate"), nullptr);
}

TEST_F(ParentalGatePanelTest, ClosingOrWrongAnswersOpenNothingAndThreeWrongTriesLock) {
  Open("SettingsScene");
  Tap("Canvas/Panel/ContactUsButton");
  app->RunFrames(2);
  Tap("ParentalGate/Panel/CloseButton");
  app->RunFrames(2);
  EXPECT_EQ(Find("ParentalGate"), nullptr);

  Tap("Canvas/Panel/ContactUsButton");
  app->RunFrames(2);
  std::string first = Question();
  for (int i = 0; i < ParentalGateChallenge::kTriesBeforeLock; ++i) Answer(false);
  EXPECT_TRUE(Links().opened.empty());
  // While locked the digits are hidden, so there is nothing to answer with until the time is up.
  EXPECT_FALSE(Find("ParentalGate/Panel/Digits")->ActiveSelf());
  EXPECT_NE(Question(), first);
  app->RunSeconds(static_cast<float>(ParentalGateChallenge::kLockSeconds) + 1);
  EXPECT_TRUE(Find("ParentalGate/Panel/Digits")->ActiveSelf());
  Answer(true);
  app->RunFrames(2);
  // The request made before the lock survives it and goes out once answered, without another tap
  // on the contact button. The count of one also shows that the request closed earlier was
  // dropped, not kept for later.
  EXPECT_EQ(Links().opened.size(), 1u);
}

TEST_F(ParentalGatePanelTest, TheQuestionIsWrittenInWordsInEveryLanguage) {
  if (!HasAssets()) GTEST_SKIP() << "needs the packaged localization resource";
  Open("SettingsScene");
  Tap("Canvas/Panel/ContactUsButton");
  app->RunFrames(2);
  // Nothing is pressed in the loop, so the question stays the same and differing texts come from
  // the language. Equal texts collapse in the set.
  std::set<std::string> seen;
  for (const auto& [language, texts] : Texts().Localizations()->localization) {
    SCOPED_TRACE(language);
    Texts().ChangeLanguage(language);
    std::string text = gate->QuestionText();
    // A brace left in the text would mean a placeholder that was not filled in. The digit check
    // starts at 1 because 0 is not among the button digits.
    EXPECT_EQ(text.find('{'), std::string::npos) << text;
    for (char digit = '1'; digit <= '9'; ++digit) EXPECT_EQ(text.find(digit), std::string::npos) << text;
    seen.insert(text);
  }
  // English twice (two voices), every other language its own words.
  EXPECT_GE(seen.size(), Texts().Localizations()->localization.Size() - 1);
}

}  // namespace
}  // namespace Pebblix::Testing
