/*
 * Shows the parental gate and reports the outcome through a callback. Ask builds the nodes,
 * Refresh fills them from the challenge, and OnDigit passes taps to it. The panel ends either
 * through Finish, on a pass or the close button, or through OnClosed, when its nodes are destroyed
 * from elsewhere; both take the callback out of pending, so it runs once. The challenge belongs to
 * the panel object rather than to the nodes, so failed tries and a running lock survive closing
 * and reopening.
 */
#include "scene/parental_gate/parental_gate_panel.h"

#include "common/localization/localization.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/text/arabic_display_shaper.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/widgets/button.h"
#include "scene/content/palette.h"
#include "scene/content/placeholder_format.h"
#include "scene/content/scene_content.h"
#include "scene/content/text_styled_label.h"
#include "scene/content/widget_content.h"

namespace Pebblix::Scene::ParentalGate {
namespace {

using namespace Pebblix::Scene::Content;
using Common::Localization::Localization;

constexpr Engine::Vec2 kPanelSize{1250, 900};
constexpr float kDigitDiameter = 150;
constexpr float kDigitSpacing = 175;
constexpr float kGridTop = -120;
const Engine::Color kHintColor = Engine::Color::FromHex(0xC0392B);

// English defaults, used when the resource lacks a key.
const char* const kNumberWords[] = {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};

// Fetches a text before any shaping, so pieces can be joined first; without a Localization
// instance the English fallback is used.
std::string Raw(const std::string& key, const std::string& fallback) {
  Localization* localization = Localization::Instance();
  return localization ? localization->GetValueByKey(key, fallback, true) : fallback;
}

std::string ForDisplay(std::string text) {
  Localization* localization = Localization::Instance();
  // Composed from raw pieces, so the whole sentence is shaped once, in its reading order.
  if (localization && localization->IsArabic()) return Engine::ShapeArabicForDisplay(text);
  return text;
}

// Sets the text and then lets the localization configure the label again, if it carries a
// TextStyledLabel. A null label is ignored, as the nodes may be gone.
void Show(Engine::Text* label, const std::string& text) {
  if (!label) return;
  label->text = text;
  if (auto* styled = label->GetNode()->GetComponent<Pebblix::Scene::Content::TextStyledLabel>()) {
    if (Localization* localization = Localization::Instance()) localization->ConfigTextMesh(styled);
  }
}

}  // namespace

// Lives on the panel's root: follows the lock's end and reports when the nodes are gone.
class ParentalGateView : public Engine::Component {
 public:
  // Null once the panel has let go of its nodes; Update and OnDestroy then do nothing.
  ParentalGatePanel* panel = nullptr;

 protected:
  void Update() override {
    // The end of a lock comes without a tap, so the state is compared each frame and the panel is
    // redrawn only when it has changed.
    if (panel && panel->wasLocked != panel->challenge.Locked(Engine::Time::RealtimeSinceStartup())) panel->Refresh();
  }
  void OnDestroy() override {
    if (panel) panel->OnClosed();
  }
};

ParentalGatePanel::ParentalGatePanel() : challenge(Engine::Random::Global()) {}

// Detaches the view, so that nodes outliving the panel do not call back into it through the view.
// The nodes are not destroyed here and a pending callback is not run.
ParentalGatePanel::~ParentalGatePanel() {
  if (Engine::Node* node = root.Get()) {
    if (auto* view = node->GetComponent<ParentalGateView>()) view->panel = nullptr;
  }
}

Engine::Node* ParentalGatePanel::Root() const { return root.Get(); }

void ParentalGatePanel::Ask(std::function<void(bool passed)> done) {
  // One question at a time: a second request is answered false at once and the open one goes on
  // undisturbed. Checking root as well covers an open panel that was given an empty callback.
  if (pending || root.Get()) {
    if (done) done(false);
    return;
  }
  pending = std::move(done);
  Build();
  Refresh();
}

std::string ParentalGatePanel::QuestionText() const {
  static_assert(ParentalGateChallenge::kAsked == 3, "the question names three numbers");
  auto word = [this](int i) {
    int digit = challenge.Asked()[i];
    // Digits run from 1 to 9 and the word array from 0, so digit 7 takes kNumberWords[6], "seven".
    return Raw("parentalGate.number." + std::to_string(digit), kNumberWords[digit - 1]);
  };
  return ForDisplay(FillPlaceholders(Raw("parentalGate.question", "Tap the numbers in this order: {0}, {1}, {2}"),
                                     {word(0), word(1), word(2)}));
}

void ParentalGatePanel::Build() {
  Engine::Node* canvas = Pebblix::Scene::Content::MakeCanvas(kRootName, kSortingOrder);
  root = canvas;
  canvas->AddComponent<ParentalGateView>()->panel = this;
  // Takes every tap around the panel: nothing under it can be reached while it is open.
  Pebblix::Scene::Content::MakeRect(canvas, "Dim", {0, 0}, {0, 0}, kDim)->Transform().Stretch();
  Engine::Image* panelImage = Pebblix::Scene::Content::MakeImage(canvas, "Panel", kPanelPicture, {0, 0}, kPanelSize);
  panelImage->preserveAspect = false;
  // Without the picture the panel is a plain coloured rectangle.
  if (!panelImage->sprite) panelImage->color = kPanelFallback;
  Engine::Node* panel = panelImage->GetNode();
  MakeLocalizedLabel(panel, "Title", "parentalGate.title", {0, 355}, {1000, 90}, 64);
  // Composed texts: font and alignment follow the language, the words are filled in here.
  question = MakeLabel(panel, "Question", "", {0, 255}, {1100, 110}, 46);
  question.Get()->GetNode()->AddComponent<Pebblix::Scene::Content::TextStyledLabel>();
  hint = MakeLabel(panel, "Hint", "", {0, 170}, {1100, 60}, 38, kHintColor);
  hint.Get()->GetNode()->AddComponent<Pebblix::Scene::Content::TextStyledLabel>();
  Engine::Button* close = MakeIconButton(panel, "CloseButton", kCloseIcon, {-24, -24}, 140, {1, 1});
  // Closing counts as not passed.
  close->OnClick.Subscribe(canvas, [this] { Finish(false); });

  Engine::Node* digits = Pebblix::Scene::Content::MakeNode(panel, "Digits", {0, kGridTop}, {3 * kDigitSpacing, 3 * kDigitSpacing});
  grid = digits;
  // Build runs for each accepted Ask, so labels of an earlier panel must go before the new ones
  // are added; Refresh relies on index i being button i.
  digitLabels.clear();
  for (int i = 0; i < ParentalGateChallenge::kButtons; ++i) {
    // Fills a 3 by 3 grid row by row around the centre: button 0 sits at (-175, 175), button 4 at
    // (0, 0) and button 5 at (175, 0).
    Engine::Vec2 at{(i % 3 - 1) * kDigitSpacing, (1 - i / 3) * kDigitSpacing};
    Engine::Button* button = MakeIconButton(digits, "Digit" + std::to_string(i), "", at, kDigitDiameter);
    // Western digits in every language, as the texts use them.
    digitLabels.emplace_back(MakeLabel(button->GetNode(), "Label", "", {0, 0}, {kDigitDiameter, kDigitDiameter}, 84));
    // Captures the button's position, not its digit, because the digits change with each new
    // question.
    button->OnClick.Subscribe(canvas, [this, i] { OnDigit(i); });
  }
}

void ParentalGatePanel::Refresh() {
  double now = Engine::Time::RealtimeSinceStartup();
  // Remembers the state now on screen, which the view's Update compares with the challenge.
  wasLocked = challenge.Locked(now);
  // The digits are hidden during a lock and return when it ends.
  if (Engine::Node* digits = grid.Get()) digits->SetActive(!wasLocked);
  for (int i = 0; i < ParentalGateChallenge::kButtons; ++i) {
    if (Engine::Text* label = digitLabels[i].Get()) label->text = std::to_string(challenge.ButtonDigits()[i]);
  }
  if (wasLocked) {
    Show(question.Get(), ForDisplay(Raw("parentalGate.locked", "Too many tries. Please wait a minute.")));
    Show(hint.Get(), "");
  } else {
    // The hint is left alone here, so the message OnDigit sets just before its Refresh stays
    // visible beside the new question.
    Show(question.Get(), QuestionText());
  }
}

void ParentalGatePanel::OnDigit(int buttonIndex) {
  double now = Engine::Time::RealtimeSinceStartup();
  // Read before Press, which may reshuffle the buttons.
  int digit = challenge.ButtonDigits()[buttonIndex];
  switch (challenge.Press(digit, now)) {
    // The question and the buttons are unchanged, so nothing needs redrawing.
    case ParentalGateChallenge::Result::Next: break;
    // The challenge has already drawn a new question, so the next Ask does not repeat this one.
    // Finish runs the callback, and nothing of the panel is touched after it.
    case ParentalGateChallenge::Result::Passed: Finish(true); return;
    case ParentalGateChallenge::Result::Wrong:
      Show(hint.Get(), ForDisplay(Raw("parentalGate.wrong", "Not quite. Here is a new one.")));
      Refresh();
      break;
    // Reached by the third wrong try and also by a tap while the lock is running.
    case ParentalGateChallenge::Result::Locked:
      Engine::Log::Info("ParentalGate: locked after repeated wrong answers");
      Refresh();
      break;
  }
}

// The order matters. The callback is taken out first, the view is detached before Destroy so that
// its OnDestroy does not report a second result, and root is cleared before the callback runs, so
// the callback may call Ask again at once.
void ParentalGatePanel::Finish(bool passed) {
  auto done = std::exchange(pending, nullptr);
  if (Engine::Node* node = root.Get()) {
    if (auto* view = node->GetComponent<ParentalGateView>()) view->panel = nullptr;
    Engine::Destroy(node);
  }
  root.Reset();
  if (done) done(passed);
}

// Called by the view when the nodes go without Finish, for instance with their scene. The waiting
// caller is then told false instead of being left without an answer.
void ParentalGatePanel::OnClosed() {
  root.Reset();
  auto done = std::exchange(pending, nullptr);
  if (done) done(false);
}

}  // namespace Pebblix::Scene::ParentalGate
