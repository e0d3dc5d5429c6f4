/*
 * Plays pointer presses, releases and drags against buttons, toggles and toggle groups, and checks
 * the events and looks that result. Widgets are built with the fixture's helpers, and a frame is
 * run before the first press. Where a press is played by hand, frames are run between its steps so
 * that the state while held can be seen. Events are gathered in counters or lists through
 * subscriptions, which shows their order and also that none came when none should.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/widgets/button.h"
#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/toggle.h"
#include "engine/widgets/toggle_group.h"
#include "tests/engine/widgets/widget_fixture.h"

namespace Engine::Testing {
namespace {

class ButtonToggleTest : public WidgetFixture {};

TEST_F(ButtonToggleTest, ButtonClicksOnlyWhenPressedAndReleasedOnItWhileInteractable) {
  struct Case {
    const char* name;
    bool interactable;
    bool groupInteractable;
    // The button spans x -100..100 around the origin, so a release at x 500 is well outside it.
    Vec2 releaseAt;
    int clicks;
  };
  const Case cases[] = {
      {"tap", true, true, {0, 0}, 1},
      {"not interactable", false, true, {0, 0}, 0},
      {"group not interactable", true, false, {0, 0}, 0},
      {"released elsewhere", true, true, {500, 0}, 0},
  };
  for (const Case& c : cases) {
    Node* node = Panel("Button", nullptr, {0, 0}, {200, 100});
    auto* button = node->AddComponent<Button>();
    button->interactable = c.interactable;
    // The group sits on the button's own node; either switch being off is enough to stop the
    // click.
    node->AddComponent<CanvasGroup>()->interactable = c.groupInteractable;
    int clicks = 0;
    button->OnClick.Subscribe([&] { ++clicks; });
    Frame();
    Down({0, 0});
    Frame();
    Up(c.releaseAt);
    Frame();
    EXPECT_EQ(clicks, c.clicks) << c.name;
    // Removed at once, so that the next case's button doesn't share its place with this one, and
    // before the counter its handler refers to goes out of scope.
    DestroyImmediate(node);
  }
}

TEST_F(ButtonToggleTest, PressedLookLastsWhileHeldAndRestoresExactly) {
  Node* node = Panel("Button", nullptr, {0, 0}, {200, 100});
  // A scale other than 1 and a tinted colour, so that restoring to plain defaults would be
  // noticed.
  node->Transform().SetLocalScale(Vec3{2, 2, 1});
  auto* image = node->GetComponent<Image>();
  image->color = Color(1, 0.5f, 0.5f, 1);
  auto* button = node->AddComponent<Button>();
  // Both effects multiply the original: scale 2 × 0.5 = 1, red 1 × 0.5 = 0.5, green 0.5 × 0.5 =
  // 0.25.
  button->transition = Selectable::Transition::ScaleAndTint;
  button->pressedScale = 0.5f;
  button->pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
  Frame();
  Down({0, 0});
  Frame();
  EXPECT_TRUE(button->IsPressed());
  EXPECT_FLOAT_EQ(node->Transform().LocalScale().x, 1);
  EXPECT_FLOAT_EQ(image->color.r, 0.5f);
  EXPECT_FLOAT_EQ(image->color.g, 0.25f);
  // Were the tint applied again on each frame, red would fall to 0.25 after one more and go on
  // halving.
  Frame(3);
  EXPECT_FLOAT_EQ(image->color.r, 0.5f);  // applied over the original, never compounded
  Up({0, 0});
  Frame();
  EXPECT_FALSE(button->IsPressed());
  EXPECT_EQ(node->Transform().LocalScale(), (Vec3{2, 2, 1}));
  EXPECT_EQ(image->color, Color(1, 0.5f, 0.5f, 1));

  button->interactable = false;
  Frame();
  EXPECT_FLOAT_EQ(image->color.a, 0.5f);  // the disabled tint
  button->interactable = true;
  Frame();
  EXPECT_EQ(image->color, Color(1, 0.5f, 0.5f, 1));
}

TEST_F(ButtonToggleTest, AScrollViewTakingTheDragEndsThePressWithoutAClick) {
  Node* view = Panel("View", nullptr, {0, 0}, {600, 300});
  Node* content = Node::Create("Content", view);
  // Twice as wide as the view, which leaves room to scroll sideways.
  content->Transform().SetSizeDelta({1200, 300});
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->content = content;
  scroll->vertical = false;
  Node* node = Panel("Button", content, {0, 0}, {200, 100});
  auto* button = node->AddComponent<Button>();
  int clicks = 0;
  button->OnClick.Subscribe([&] { ++clicks; });
  Frame();
  // The pointer stays down after the drag, so the checks before Up() show that the press ended
  // when the scroll view took over, not at the release.
  DragHeld({0, 0}, {-200, 0}, 5);
  EXPECT_TRUE(scroll->Dragging());
  EXPECT_FALSE(button->IsPressed());
  EXPECT_FLOAT_EQ(node->Transform().LocalScale().x, 1);
  Up({-200, 0});
  Frame();
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonToggleTest, ToggleFlipsOnClickAndSilentSetsStaySilent) {
  Node* node = Panel("Toggle", nullptr, {0, 0}, {100, 100});
  Node* mark = Panel("Mark", node, {0, 0}, {50, 50});
  auto* toggle = node->AddComponent<Toggle>();
  toggle->checkmark = mark->GetComponent<Image>();
  std::vector<bool> values;
  toggle->OnValueChanged.Subscribe([&](bool on) { values.push_back(on); });
  Frame();
  EXPECT_FALSE(mark->GetComponent<Image>()->Enabled());
  // The mark covers -25..25 and the toggle -50..50, so this point is on the toggle but beside its
  // mark.
  Tap({30, 30});
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_TRUE(mark->GetComponent<Image>()->Enabled());
  Tap({30, 30});
  EXPECT_FALSE(toggle->IsOn());
  // State and checkmark follow, but the list at the end holds only the two taps.
  toggle->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_TRUE(mark->GetComponent<Image>()->Enabled());
  toggle->SetIsOn(true);  // no change, no event
  EXPECT_EQ(values, (std::vector<bool>{true, false}));
}

TEST_F(ButtonToggleTest, ToggleGroupKeepsOneOnUnlessSwitchOffIsAllowed) {
  Node* groupNode = Node::Create("Group", canvas);
  auto* group = groupNode->AddComponent<ToggleGroup>();
  std::vector<std::string> log;
  Toggle* toggles[3];
  const char* names[3] = {"A", "B", "C"};
  for (int i = 0; i < 3; ++i) {
    // Centres at x -200, 0 and 200, each 150 wide, so a tap at index × 200 - 200 reaches exactly
    // one toggle.
    Node* node = Panel(names[i], nullptr, {static_cast<float>(i) * 200 - 200, 0}, {150, 150});
    toggles[i] = node->AddComponent<Toggle>();
    toggles[i]->SetGroup(group);
    // A copy for the handler to keep, as the handler outlives this pass of the loop.
    std::string name = names[i];
    toggles[i]->OnValueChanged.Subscribe([&log, name](bool on) { log.push_back(name + (on ? "+" : "-")); });
  }
  Frame();
  EXPECT_TRUE(toggles[0]->IsOn());  // the group switched its first toggle on
  // Drops what was reported while the group picked its first toggle.
  log.clear();

  // The others report going off before the new one reports going on.
  struct Step {
    const char* what;
    int tap;  // index tapped, or -1 for setting B off by code
    std::vector<std::string> events;
    bool on[3];
  };
  // The steps build on each other: each starts from the state the one before left. An empty event
  // list means that the refused change was not reported either.
  const Step steps[] = {
      {"tap B", 1, {"A-", "B+"}, {false, true, false}},
      {"tap B again keeps it on", 1, {}, {false, true, false}},
      {"B off by code is refused", -1, {}, {false, true, false}},
      {"tap C", 2, {"B-", "C+"}, {false, false, true}},
  };
  for (const Step& s : steps) {
    log.clear();
    if (s.tap >= 0) {
      Tap({static_cast<float>(s.tap) * 200 - 200, 0});
    } else {
      toggles[1]->SetIsOn(false);
    }
    EXPECT_EQ(log, s.events) << s.what;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(toggles[i]->IsOn(), s.on[i]) << s.what << " toggle " << i;
  }
  // C is on after the last step. With switching off allowed, tapping it turns it off, no other
  // toggle takes its place, and its own event is the only one.
  group->allowSwitchOff = true;
  log.clear();
  Tap({200, 0});
  EXPECT_FALSE(toggles[2]->IsOn());
  EXPECT_FALSE(group->AnyTogglesOn());
  EXPECT_EQ(log, (std::vector<std::string>{"C-"}));
}

}  // namespace
}  // namespace Engine::Testing
