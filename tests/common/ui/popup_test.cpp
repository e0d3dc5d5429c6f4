/*
 * Exercises popups from registration to destruction inside a headless test app. The fixture builds
 * hidden popups under one root node, and a registrator added to that root makes them findable by
 * class. Activating a popup's node puts it in the manager's shown list, and the most recently
 * shown one is the upper popup that a back press closes. Closing plays an animation first, so the
 * node, the list entry and the closed event change only after simulated time has been run. The
 * manager, the scene loader hook and the scene registry are reached through static calls, so the
 * fixture resets the last two after each test.
 */
#include <gtest/gtest.h>

#include "common/ui/animated_popup_view.h"
#include "common/ui/popup_animator.h"
#include "common/ui/popup_manager.h"
#include "common/ui/popup_registrator.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "engine/testing/test_app.h"
#include "scene/navigation/scene_loader.h"

namespace Common::UI {
namespace {

// Lengths in seconds, handed to the animator controller in MakePopup. The waits below are built
// from them, usually with 0.05 s added so that a frame boundary cannot leave an animation just
// short of its end.
constexpr float kOpen = 0.3f;
constexpr float kClose = 0.25f;

// Counts click sounds instead of playing them, which shows how many taps reached the popup even
// when a tap has no further effect.
class ChoicePopup : public AnimatedPopupView {
 public:
  int clicks = 0;

 protected:
  void PlayClickSound() override { ++clicks; }
};

// Adds nothing to its base, but it has to be a separate type because the registry looks popups up
// by exact class.
class RatePopup : public AnimatedPopupView {};

// Derives from PopupView directly and hides its node at once, so it stands for popups that have no
// closing animation.
class PlainPopup : public PopupView {
 public:
  void Close() override { GetNode()->SetActive(false); }
};

class PopupTest : public ::testing::Test {
 protected:
  // The hook and the registered scenes are static and would otherwise carry over into the next
  // test in the same process.
  void TearDown() override {
    Pebblix::Scene::SceneLoader::SetBeforeLoadHook(nullptr);
    Pebblix::Scene::SceneLoader::Reset();
    Engine::SceneRegistry::Clear();
  }

  // A hidden popup with the shared animator, under the scene's popup root.
  template <class T>
  T* MakePopup(const std::string& name, bool withAnimator = true) {
    // The root is created by the first popup of a test and shared by the later ones.
    if (!popups.Get()) {
      popups = Engine::Node::Create("Popups");
    }
    Engine::Node* node = Engine::Node::Create(name, popups.Get());
    // Hidden before the component is added, because a popup added to an active node registers
    // itself and would leave the registrator nothing to do.
    node->SetActive(false);
    T* popup = node->AddComponent<T>();
    if (withAnimator) node->AddComponent<Engine::Animator>(MakePopupAnimatorController({"", kOpen, kClose}));
    return popup;
  }
  // Call this after MakePopup: the root does not exist until the first popup has been made, and
  // popups is null before that.
  void Register() { popups->AddComponent<PopupRegistrator>(); }
  static PopupManager& Manager() { return *PopupManager::Instance(); }
  static void Show(PopupView* popup) { popup->GetNode()->SetActive(true); }
  static bool Shown(PopupView* popup) { return popup->GetNode()->ActiveSelf(); }
  static Engine::Animator& AnimatorOf(PopupView* popup) { return *popup->GetNode()->GetComponent<Engine::Animator>(); }

  Engine::Testing::TestApp app;
  Engine::Ref<Engine::Node> popups;
};

TEST_F(PopupTest, TheRegistratorMakesHiddenPopupsFindableByTheirClass) {
  auto* choice = MakePopup<ChoicePopup>("Choice");
  auto* rate = MakePopup<RatePopup>("Rate");
  Engine::Node* shownNode = Engine::Node::Create("Plain", popups.Get());
  auto* plain = shownNode->AddComponent<PlainPopup>();  // active: registers itself
  // A popup on an inactive node has not registered itself, so the lookup gives null until the
  // registrator runs.
  EXPECT_EQ(Manager().GetRegisteredPopup<ChoicePopup>(), nullptr);
  Register();

  EXPECT_EQ(Manager().GetRegisteredPopup<ChoicePopup>(), choice);
  EXPECT_EQ(Manager().GetRegisteredPopup<RatePopup>(), rate);
  EXPECT_EQ(Manager().GetRegisteredPopup<PlainPopup>(), plain);
  EXPECT_EQ(Manager().GetRegisteredPopup(std::type_index(typeid(RatePopup))), rate);
  EXPECT_EQ(Manager().GetRegisteredPopup<AnimatedPopupView>(), nullptr);  // by exact class
  EXPECT_TRUE(Manager().IsShowing());  // the plain popup started shown
  EXPECT_EQ(Manager().GetUpper(), plain);
}

TEST_F(PopupTest, OpeningAndClosingRunTheAnimationsAndTheClosedEventComesAfterThem) {
  auto* choice = MakePopup<ChoicePopup>("Choice");
  Register();
  // Counts how often the event is raised. The handler also checks the node, because afterwards it
  // would be too late to tell which came first.
  int closed = 0;
  choice->OnPopupClosedEvent.Subscribe([&] {
    ++closed;
    EXPECT_TRUE(Shown(choice));  // raised before the node is hidden
  });

  Show(choice);
  EXPECT_EQ(Manager().GetUpper(), choice);
  // One frame lets the animator enter its first state, since activating the node does not by
  // itself advance the animation.
  app.RunFrame();
  EXPECT_TRUE(AnimatorOf(choice).IsInState(0, "Opening"));
  app.RunSeconds(kOpen + 0.05f);
  EXPECT_TRUE(AnimatorOf(choice).IsInState(0, "Shown"));
  EXPECT_FLOAT_EQ(choice->Transform().LocalScale().x, 1);

  choice->OnCloseButtonClick();
  // Both taps make a sound, but the second must not start another close. The single closed event
  // checked further down proves that.
  choice->OnCloseButtonClick();  // tapped twice quickly
  EXPECT_EQ(choice->clicks, 2);
  EXPECT_TRUE(choice->Closing());
  // Half of 0.25 s is 0.125 s, which lands in the middle of the closing animation. The next wait
  // brings the total to 0.375 s, well past its end.
  app.RunSeconds(kClose / 2);
  EXPECT_TRUE(AnimatorOf(choice).IsInState(0, "Closing"));
  EXPECT_TRUE(Shown(choice));
  EXPECT_EQ(Manager().GetUpper(), choice);  // still shown while the animation plays
  EXPECT_EQ(closed, 0);

  app.RunSeconds(kClose);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(Shown(choice));
  EXPECT_FALSE(choice->Closing());
  EXPECT_FALSE(Manager().IsShowing());
  // A further second shows that the event is not raised again once the popup is hidden.
  app.RunSeconds(1);
  EXPECT_EQ(closed, 1);

  // Shown again: it opens and closes as the first time.
  Show(choice);
  app.RunSeconds(kOpen + 0.05f);
  EXPECT_TRUE(AnimatorOf(choice).IsInState(0, "Shown"));
  choice->Close();
  app.RunSeconds(kClose + 0.05f);
  EXPECT_EQ(closed, 2);
  EXPECT_FALSE(Shown(choice));
}

TEST_F(PopupTest, TheBackKeyWithTwoPopupsClosesTheUpperOneOnly) {
  auto* lower = MakePopup<ChoicePopup>("Lower");
  auto* upper = MakePopup<RatePopup>("Upper");
  Register();
  Show(lower);
  // Shown last, so this is the upper popup whatever order the two were created in.
  Show(upper);
  app.RunSeconds(kOpen + 0.05f);

  EXPECT_TRUE(Manager().CloseCurrentPopup());
  EXPECT_TRUE(upper->Closing());
  // Pressed again during the closing animation: the same popup is still the upper one.
  EXPECT_TRUE(Manager().CloseCurrentPopup());
  EXPECT_FALSE(lower->Closing());
  app.RunSeconds(kClose + 0.05f);
  EXPECT_FALSE(Shown(upper));
  EXPECT_TRUE(Shown(lower));
  EXPECT_EQ(Manager().GetUpper(), lower);

  // With the upper popup gone, the same call now reaches the lower one.
  EXPECT_TRUE(Manager().CloseCurrentPopup());
  app.RunSeconds(kClose + 0.05f);
  EXPECT_FALSE(Shown(lower));
  EXPECT_FALSE(Manager().CloseCurrentPopup());  // nothing shown: the controller's own step runs
}

TEST_F(PopupTest, APopupHiddenDirectlyLeavesTheListWithoutTheClosedEvent) {
  auto* choice = MakePopup<ChoicePopup>("Choice");
  Register();
  int closed = 0;
  choice->OnPopupClosedEvent.Subscribe([&] { ++closed; });

  struct Case {
    const char* name;
    bool closeFirst;  // hidden in the middle of its closing animation
  };
  // Both cases reuse one popup, so the second also starts from whatever state the first left
  // behind.
  const Case cases[] = {{"while shown", false}, {"while closing", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Show(choice);
    app.RunSeconds(kOpen + 0.05f);
    if (c.closeFirst) {
      choice->Close();
      // One frame gets the closing animation under way without letting it finish.
      app.RunFrame();
    }
    choice->GetNode()->SetActive(false);
    EXPECT_FALSE(Manager().IsShowing());
    app.RunSeconds(1);
    EXPECT_EQ(closed, 0);

    // The next showing stays open and can be closed again.
    Show(choice);
    // 0.3 + 0.25 + 0.1 = 0.65 s covers a whole opening and a whole closing, so a close left over
    // from the interrupted showing would have hidden the popup by now.
    app.RunSeconds(kOpen + kClose + 0.1f);
    EXPECT_TRUE(Shown(choice));
    EXPECT_FALSE(choice->Closing());
    choice->Close();
    app.RunSeconds(kClose + 0.05f);
    EXPECT_EQ(closed, 1);
    // The subscription lives through both passes, so the count has to start from zero again.
    closed = 0;
  }
}

TEST_F(PopupTest, ClosingAHiddenPopupOrOneWithoutAnimator) {
  auto* hidden = MakePopup<ChoicePopup>("Hidden");
  auto* bare = MakePopup<RatePopup>("Bare", false);
  Register();
  int closed = 0;
  hidden->OnPopupClosedEvent.Subscribe([&] { ++closed; });
  // Closing a popup that is not shown must do nothing: no closing state, no event and nothing
  // remembered for the next showing.
  hidden->Close();
  EXPECT_FALSE(hidden->Closing());
  EXPECT_EQ(closed, 0);
  Show(hidden);
  app.RunSeconds(kOpen + kClose + 0.1f);
  EXPECT_TRUE(Shown(hidden));  // no close left pending from before

  // Nothing would end a closing animation: it closes at once instead of staying stuck.
  int bareClosed = 0;
  bare->OnPopupClosedEvent.Subscribe([&] { ++bareClosed; });
  Show(bare);
  Engine::LogCapture log;
  bare->Close();
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Bare has no playing animator"));
  EXPECT_EQ(bareClosed, 1);
  EXPECT_FALSE(Shown(bare));
}

TEST_F(PopupTest, EverySceneLoadForgetsTheShownPopupsButNotTheRegistry) {
  // The loader runs this hook before a load, which is how the shown list gets emptied whichever
  // way the scene is reached.
  Pebblix::Scene::SceneLoader::SetBeforeLoadHook(&PopupManager::ClearShown);
  for (const auto* c : Pebblix::Scene::SceneClasses::All()) {
    // Gives every scene class an empty builder, so that both the target scene and the loading
    // scene can be loaded without their real content.
    Engine::SceneRegistry::Register({c->sceneName, [](Engine::Scene&) {}, nullptr});
  }
  auto* choice = MakePopup<ChoicePopup>("Choice");
  auto* rate = MakePopup<RatePopup>("Rate");
  Register();
  Show(choice);
  Show(rate);
  ASSERT_EQ(Manager().ShownCount(), 2u);

  struct Case {
    const char* name;
    bool withLoader;
  };
  const Case cases[] = {{"direct", false}, {"through the loading scene", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Show(choice);
    Pebblix::Scene::SceneLoader::LoadScene(Pebblix::Scene::SceneClasses::SettingsController(), c.withLoader);
    EXPECT_FALSE(Manager().IsShowing());
    EXPECT_EQ(Manager().GetUpper(), nullptr);
    EXPECT_EQ(Manager().GetRegisteredPopup<ChoicePopup>(), choice);  // until its scene goes
  }
  // The old scene's nodes go away during a frame, not inside LoadScene, so the registry entry
  // survives until this point.
  app.RunFrame();
  EXPECT_EQ(Manager().GetRegisteredPopup<ChoicePopup>(), nullptr);
}

TEST_F(PopupTest, ADestroyedPopupTakesOnlyItsOwnRegistryEntry) {
  auto* first = MakePopup<ChoicePopup>("First");
  // No registrator is used here: activating the node is enough for the popup to register itself.
  Show(first);
  ASSERT_EQ(Manager().GetRegisteredPopup<ChoicePopup>(), first);
  // Created active, so its component registers at once and replaces the entry of the first popup.
  Engine::Node* later = Engine::Node::Create("Second");
  auto* second = later->AddComponent<ChoicePopup>();  // a newer popup of the same class
  ASSERT_EQ(Manager().GetRegisteredPopup<ChoicePopup>(), second);

  // The first popup is destroyed while the entry already points to the second. Removing the entry
  // by class alone, without comparing the popup, would lose the second one.
  Engine::DestroyImmediate(first->GetNode());
  EXPECT_EQ(Manager().GetRegisteredPopup<ChoicePopup>(), second);
  Engine::DestroyImmediate(later);
  EXPECT_EQ(Manager().GetRegisteredPopup<ChoicePopup>(), nullptr);
  EXPECT_FALSE(Manager().IsShowing());
}

}  // namespace
}  // namespace Common::UI
