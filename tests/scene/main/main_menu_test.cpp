// The main menu driven through real taps and drags: the remembered scroll position, tiles of
// never-played, saved and unbuilt games, the continue popup's choices, the review prompt, the
// titles per language, the logo and the settings button.
#include <gtest/gtest.h>

#include <fstream>

#include <cmath>

#include "engagement/analytics_manager.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/core/build_info.h"
#include "engine/render/sprite.h"
#include "engine/text/text_rasterizer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/selectable.h"
#include "minigames/popups/continue_popup_content.h"
#include "minigames/popups/continue_popup_view.h"
#include "scene/content/widget_content.h"
#include "scene/main/banner.h"
#include "scene/main/main_controller.h"
#include "scene/main/main_view.h"
#include "tests/scene/main/shell_fixture.h"

namespace Pebblix::Testing {
namespace {

using Scene::MainScene::MainController;
using Scene::MainScene::MainView;

constexpr const char* kStrip = "Canvas/Scroll";
constexpr const char* kBuiltTilePath = "Canvas/Scroll/Content/SpotTheDifference";
constexpr const char* kPopup = "Popups/ContinuePopup";

// Adds to the shell fixture the finders for the menu's parts and the round trips a child makes.
// The finders look the nodes up at each call, because opening a scene again makes new ones and an
// old pointer would dangle.
class MainMenuTest : public ShellTest {
 protected:
  Engine::ScrollRect* Strip() const { return Find(kStrip)->GetComponent<Engine::ScrollRect>(); }
  MainController* Menu() const { return app->GetRuntime().FindComponent<MainController>(); }
  Popup::ContinuePopupView* ContinuePopup() const {
    Engine::Node* node = Find(kPopup);
    return node ? node->GetComponent<Popup::ContinuePopupView>() : nullptr;
  }
  // Queued, or already written by the on-device service (which takes events at once).
  bool Queued(const std::string& event) const {
    // Without a manager or its event list the answer is false, so a check that an event was not
    // sent would also pass when analytics are not running.
    auto* analytics = Engagement::AnalyticsManager::Instance();
    if (!analytics || !analytics->Events()) return false;
    for (const auto& e : *analytics->Events()) {
      if (e.Name == event) return true;
    }
    std::ifstream written(folder.Path() / Engagement::LocalAnalyticsService::kFileName);
    for (std::string line; std::getline(written, line);) {
      // The name is searched with its quotes, so an event whose name merely begins with the same
      // words does not match.
      if (line.find("\"" + event + "\"") != std::string::npos) return true;
    }
    return false;
  }
  // A saved game with progress at level 3.
  std::shared_ptr<Common::Model::MinigameModel> SavedGame() {
    // Returned so that a test can later ask whether the game still has this very object or a new
    // one.
    auto model = std::make_shared<Common::Model::MinigameModel>();
    model->HasProgress = true;
    model->Level = 3;
    Models().SetMinigame(kBuiltGame, model);
    return model;
  }
  // Into the built game by its tile and back to the menu by the back key, as a child goes.
  void VisitGameAndReturn() {
    Tap(kBuiltTilePath);
    ASSERT_TRUE(RunUntilScene(kBuiltGame));
    Settle();
    app->PressBack();
    ASSERT_TRUE(RunUntilScene("MainScene"));
    Settle();
  }
  // Leaves the menu and comes back without a game in between, for the case where the return must
  // not count as one from a game.
  void VisitSettingsAndReturn() {
    Tap("Canvas/SettingsButton");
    ASSERT_TRUE(RunUntilScene("SettingsScene"));
    Settle();
    Tap("Canvas/BackButton");
    ASSERT_TRUE(RunUntilScene("MainScene"));
    Settle();
  }
};

// Flicks the strip, follows it frame by frame until it rests, and measures the time from its last
// visible move to the write. It then opens the menu again to see the stored place restored.
TEST_F(MainMenuTest, TheScrollPositionIsWrittenOnceAfterTheStripRestsAndOpensThereNextTime) {
  Open("MainScene");
  const std::string key = MainView::kScrollPositionKey;
  Engine::Vec2 from = app->ScreenCenter(Find(kStrip));
  app->Drag(from, from - Engine::Vec2{250, 0}, 0.25f);

  // Watch the strip coast and stop, and the frame the position is stored. Creeping slower than
  // the menu's rest speed (about 3 units a second) counts as still.
  const float kVisibleStep = std::sqrt(MainView::kMovingVelocitySquared) * app->FrameDelta();
  Engine::Node* content = Find("Canvas/Scroll/Content");
  float lastMove = Engine::Time::TimeSinceStartup();
  float previousX = content->Transform().AnchoredPosition().x;
  float written = -1;
  // Stops at the write or after 600 frames. The time of the write starts at -1, so a strip that
  // never stores leaves it negative and fails the check after the loop.
  for (int frame = 0; frame < 600 && written < 0; ++frame) {
    app->RunFrame();
    float x = content->Transform().AnchoredPosition().x;
    if (std::fabs(x - previousX) > kVisibleStep) {
      lastMove = Engine::Time::TimeSinceStartup();
      // Any visible movement starts the wait anew, so the key must still be absent in a frame that
      // moved.
      EXPECT_FALSE(Engine::Preferences::HasKey(key)) << "stored while moving";
    }
    previousX = x;
    if (Engine::Preferences::HasKey(key)) written = Engine::Time::TimeSinceStartup();
  }
  ASSERT_GT(written, 0) << "never stored";
  EXPECT_GE(written - lastMove, MainView::kStoreDelaySeconds);
  // Three frames of slack, because rest is noticed and the delay counted in whole frames.
  EXPECT_LE(written - lastMove, MainView::kStoreDelaySeconds + 3 * app->FrameDelta());
  const float stored = Engine::Preferences::GetFloat(key);
  // Shows that the flick really moved the strip; a value near 0 would match the start and make the
  // comparison after reopening worthless.
  EXPECT_GT(stored, 0.05f);
  EXPECT_NEAR(stored, Strip()->HorizontalNormalizedPosition(), 1e-4f);

  Open("MainScene");
  EXPECT_NEAR(Strip()->HorizontalNormalizedPosition(), stored, 1e-4f);
  // Resting at the restored place stores nothing more.
  Engine::Preferences::DeleteKey(key);
  app->RunSeconds(1);
  EXPECT_FALSE(Engine::Preferences::HasKey(key));
}

// A stored value may come from anywhere, so it is held to the range 0 to 1: -3 opens at the left
// end, 7 at the right, and 0.5 is kept as it is.
TEST_F(MainMenuTest, AStoredPositionOutsideTheStripOpensAtTheNearestEnd) {
  struct Case {
    float stored;
    float shown;
  };
  const Case cases[] = {{0.5f, 0.5f}, {-3, 0}, {7, 1}};
  for (const Case& c : cases) {
    Engine::Preferences::SetFloat(MainView::kScrollPositionKey, c.stored);
    Open("MainScene");
    EXPECT_NEAR(Strip()->HorizontalNormalizedPosition(), c.shown, 1e-4f) << c.stored;
  }
}

// With no saved progress there is nothing to continue, so the tap must skip the popup and start
// the load in the same step.
TEST_F(MainMenuTest, ANeverPlayedGameOpensAtOnceThroughTheLoadingScene) {
  Open("MainScene");
  Tap(kBuiltTilePath);
  EXPECT_FALSE(Common::UI::PopupManager::Instance()->IsShowing());
  EXPECT_TRUE(ClickPlayed());
  EXPECT_TRUE(Queued("StartMinigame: SpotTheDifferenceScene"));
  EXPECT_EQ(Menu()->NextScene, Scene::SceneClasses::Find("SpotTheDifferenceController"));
  EXPECT_TRUE(Menu()->loadNextWithLoader);
  EXPECT_TRUE(RunUntilScene("LoadingScene"));
  EXPECT_TRUE(RunUntilScene(kBuiltGame));
  // Opening a game is not playing it: progress must stay unset, or the next tap would bring up the
  // continue popup.
  EXPECT_FALSE(Model(kBuiltGame)->HasProgress);
}

// Runs all four ways out of the popup. Continue starts with the saved level 3, a new game starts
// at level 1 with a fresh model, and the close button and the back key both stay in the menu and
// keep the save.
TEST_F(MainMenuTest, TheContinuePopupActsOnItsChoiceOnlyAfterItHasClosed) {
  struct Case {
    const char* button;
    bool starts;
    bool keepsModel;
  };
  const Case cases[] = {
      {"ContinueButton", true, true},
      {"NewGameButton", true, false},
      {"CloseButton", false, true},
      {"the back key", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Open("MainScene");
    // A new save for each case, since the new game case replaces the one before it.
    auto saved = SavedGame();
    Tap(kBuiltTilePath);
    Popup::ContinuePopupView* popup = ContinuePopup();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(popup->GetNode()->ActiveSelf());
    EXPECT_EQ(Common::UI::PopupManager::Instance()->GetUpper(), popup);
    // The picture names can be checked just where the packaged assets are present; the rest of the
    // test runs without them.
    if (HasAssets()) {
      ASSERT_TRUE(popup->LeftBlockImage->sprite);
      EXPECT_EQ(popup->LeftBlockImage->sprite->name, "pic_continue_or_new_game_spotthedifference_left@3x~iphone");
      EXPECT_EQ(popup->RightBlockImage->sprite->name, "pic_continue_or_new_game_spotthedifference_right@3x~iphone");
    }
    app->RunSeconds(0.5f);  // the opening animation
    if (c.button == std::string("the back key")) {
      app->PressBack();
    } else {
      Tap(std::string(kPopup) + "/Panel/" + c.button);
    }

    // While the popup closes nothing is decided yet.
    int frames = 0;
    // Acting early would show here: while the popup is still visible no fade may begin and the
    // saved model must be the same object. The limit of 120 frames ends the loop if the popup
    // never closes.
    while (popup->GetNode()->ActiveSelf() && frames++ < 120) {
      EXPECT_FALSE(Menu()->fadingOut);
      EXPECT_EQ(Model(kBuiltGame), saved);
      app->RunFrame();
    }
    ASSERT_FALSE(popup->GetNode()->ActiveSelf());
    EXPECT_EQ(Menu()->fadingOut, c.starts);
    // Shared pointers compare by address, so this tells the kept model from a new one even if
    // their contents were equal.
    EXPECT_EQ(Model(kBuiltGame) == saved, c.keepsModel);
    if (!c.keepsModel) {
      EXPECT_FALSE(Model(kBuiltGame)->HasProgress);
      EXPECT_EQ(Model(kBuiltGame)->Level, 1);
    }
    if (c.starts) {
      EXPECT_TRUE(RunUntilScene(kBuiltGame));
      EXPECT_EQ(Model(kBuiltGame)->Level, c.keepsModel ? 3 : 1);
    } else {
      // A start that came late would have changed the scene within this second.
      app->RunSeconds(1);
      EXPECT_EQ(app->ActiveSceneName(), "MainScene");
    }
  }
}

// A tile without a built game has no class to start. The tap must end in a warning, with no fade,
// no event and no model.
TEST_F(MainMenuTest, ATileOfAGameNotBuiltOpensNothingAndSavesNothing) {
  Open("MainScene");
  Engine::LogCapture log;
  Tap("Canvas/Scroll/Content/AnimalPuzzles");
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Banner.StartMinigame() initialize this banner first"));
  EXPECT_FALSE(Menu()->fadingOut);
  // The empty name is checked as well, because a banner that was not set up could save its model
  // under an empty key.
  EXPECT_FALSE(Models().HasMinigame(""));
  EXPECT_FALSE(Models().HasMinigame("AnimalPuzzlesScene"));
  EXPECT_FALSE(Queued("StartMinigame: AnimalPuzzlesScene"));
  app->RunSeconds(1);
  EXPECT_EQ(app->ActiveSceneName(), "MainScene");
  // The wiggle that answers the tap has settled.
  EXPECT_EQ(Find("Canvas/Scroll/Content/AnimalPuzzles")->Transform().LocalRotation(), 0);
}

// Each case goes out and back twice, so one expected request also proves that the second return
// does not ask again. The first two cases stand on either side of the limit, at 5 and 4 launches.
TEST_F(MainMenuTest, TheReviewIsAskedForFromAGameOnAWellUsedInstallOncePerVersion) {
  struct Case {
    const char* name;
    int launches;
    bool fromGame;
    const char* lastPrompted;
    int rated;
    int requests;
  };
  const std::string version = Engine::BuildInfo::Version();
  const Case cases[] = {
      {"fifth launch, back from a game", 5, true, nullptr, 0, 1},
      {"fourth launch", 4, true, nullptr, 0, 0},
      {"back from the settings", 9, false, nullptr, 0, 0},
      {"asked in this version already", 9, true, version.c_str(), 0, 0},
      {"asked in an older version", 9, true, "0.0.1", 0, 1},
      {"already rated", 9, true, nullptr, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the launch count, the prompted version and the rating left by the previous case
    // before this one's values are set.
    Engine::Preferences::DeleteAll();
    Engine::Preferences::SetInt(MainController::kLaunchCountKey, c.launches);
    if (c.lastPrompted) Engine::Preferences::SetString(MainController::kLastVersionPromptedKey, c.lastPrompted);
    Engine::Preferences::SetInt("Rated", c.rated);
    auto* review = static_cast<Engine::Platform::FakeStoreReview*>(&services->UngatedReview());
    // The fake is shared by all cases, so its count has to start from 0 each time.
    review->requests = 0;
    Open("MainScene");
    for (int visit = 0; visit < 2; ++visit) {
      if (c.fromGame) {
        VisitGameAndReturn();
      } else {
        VisitSettingsAndReturn();
      }
    }
    EXPECT_EQ(review->requests, c.requests);
    // The rating is left out of this condition on purpose: in the already rated case no request is
    // made, yet the version is still expected to be recorded.
    bool prompted = c.fromGame && c.launches > MainController::kReviewAfterLaunches;
    EXPECT_EQ(Engine::Preferences::GetString(MainController::kLastVersionPromptedKey, ""),
              prompted ? version : std::string(c.lastPrompted ? c.lastPrompted : ""));
  }
}

// Each tile carries one title node per language, and a change of language switches which one is
// active. Exactly one may show, named after the language, in the frame after the change.
TEST_F(MainMenuTest, EveryTileTitleFollowsTheLanguage) {
  if (!HasAssets()) GTEST_SKIP() << "needs the packaged localization resource";
  Open("MainScene");
  Engine::Node* content = Find("Canvas/Scroll/Content");
  ASSERT_EQ(content->ChildCount(), 20);
  for (const char* language : {"English", "Russian", "Japanese", "Arabic"}) {
    Texts().ChangeLanguage(language);
    app->RunFrame();
    for (int i = 0; i < content->ChildCount(); ++i) {
      Engine::Node* titles = content->Child(i)->Find("Title");
      ASSERT_TRUE(titles);
      int shown = 0;
      for (int t = 0; t < titles->ChildCount(); ++t) {
        if (!titles->Child(t)->ActiveSelf()) continue;
        ++shown;
        EXPECT_EQ(titles->Child(t)->Name(), language) << content->Child(i)->Name();
      }
      EXPECT_EQ(shown, 1) << content->Child(i)->Name() << " in " << language;
    }
  }
}

// Goes through each tile in each language of the resource and checks the laid-out text against its
// box. The font may shrink to fit, but not below the label's own minimum.
TEST_F(MainMenuTest, EveryTileTitleFitsItsTileInEveryLanguageWithoutGoingBelowItsMinimumSize) {
  if (!HasAssets()) GTEST_SKIP() << "needs the packaged localization resource";
  Open("MainScene");
  Engine::Node* content = Find("Canvas/Scroll/Content");
  // Pixels per layout unit, here two thirds, so a label 300 units wide has 200 pixels. Layout
  // sizes are in pixels and the label's own in units, which is why the units are multiplied by
  // this below.
  const float ppu = 720.0f / 1080.0f;  // a 1280×720 window
  const auto* resource = Texts().Localizations();
  ASSERT_TRUE(resource);
  // Far to the left of everything, so the first title passes the neighbour check.
  float previousRight = -1e9f;
  for (int i = 0; i < content->ChildCount(); ++i) {
    Engine::Node* titles = content->Child(i)->Find("Title");
    ASSERT_TRUE(titles);
    // Neighbouring titles keep clear of each other.
    Engine::Rect box = titles->Transform().GetRect();
    // The rectangle is relative to the node's own position, so its x has to be added to get the
    // left edge. The comparison relies on the tiles being children in order from left to right.
    float left = titles->Transform().Position().x + box.x;
    EXPECT_GT(left, previousRight) << content->Child(i)->Name();
    previousRight = left + box.width;
    for (const auto& item : resource->localization) {
      Engine::Node* node = titles->Find(item.first);
      ASSERT_TRUE(node) << content->Child(i)->Name() << " has no title in " << item.first;
      auto* label = node->GetComponent<Engine::Text>();
      ASSERT_TRUE(label);
      const Engine::RenderedText* rendered = label->Rendered(ppu);
      ASSERT_TRUE(rendered);
      const Engine::TextLayout& layout = rendered->layout;
      const Engine::Rect rect = label->Transform().GetRect();
      SCOPED_TRACE(content->Child(i)->Name() + " in " + item.first + ": " + label->text);
      EXPECT_FALSE(layout.overflows);
      // Half a pixel is allowed for rounding, here and in the height and font size.
      EXPECT_LE(layout.bounds.width, rect.width * ppu + 0.5f);
      EXPECT_LE(layout.bounds.height, rect.height * ppu + 0.5f);
      EXPECT_LE(layout.lines.size(), static_cast<std::size_t>(label->maxLines));
      EXPECT_GE(layout.size, label->minFontSize * ppu - 0.5f);
    }
  }
}

TEST_F(MainMenuTest, TheLogoAnswersATapWithItsAnimationAndAClick) {
  Open("MainScene");
  auto* animator = Find("Canvas/Logo")->GetComponent<Engine::Animator>();
  ASSERT_TRUE(animator->IsInState(0, "Idle"));
  Tap("Canvas/Logo");
  EXPECT_TRUE(ClickPlayed());
  // Just after the tap the animator may still be blending towards the state, so both the current
  // and the coming state are accepted.
  EXPECT_TRUE(animator->IsInState(0, "Tap") || animator->NextStateName(0) == "Tap");
  // While a transition runs the animator can already or still count as idle, so the end of the
  // transition is awaited too.
  EXPECT_TRUE(app->RunUntil([&] { return animator->IsInState(0, "Idle") && !animator->IsInTransition(0); }, 2));
  EXPECT_FALSE(Menu()->fadingOut);
}

// Settings open directly, unlike a game.
TEST_F(MainMenuTest, TheSettingsButtonOpensTheSettingsWithoutTheLoadingScene) {
  Open("MainScene");
  Tap("Canvas/SettingsButton");
  EXPECT_TRUE(ClickPlayed());
  bool sawLoading = false;
  ASSERT_TRUE(app->RunUntil([&] {
    // Noted in each frame of the wait, because the loading scene would be gone again by the time
    // the settings are active.
    sawLoading = sawLoading || app->ActiveSceneName() == "LoadingScene";
    return app->ActiveSceneName() == "SettingsScene";
  }, 3));
  EXPECT_FALSE(sawLoading);
}

// Equal counts together with a tile found for each game rule out both missing and surplus tiles.
TEST_F(MainMenuTest, EveryGameOfTheSceneTableHasOneTileNamedAfterIt) {
  Open("MainScene");
  Engine::Node* content = Find("Canvas/Scroll/Content");
  const auto& games = Scene::SceneClasses::Minigames();
  ASSERT_EQ(content->ChildCount(), static_cast<int>(games.size()));
  for (const Scene::SceneClass* game : games) {
    // The tile's name is the scene's without its last five letters: SpotTheDifferenceScene gives
    // SpotTheDifference.
    const std::string tile = game->sceneName.substr(0, game->sceneName.size() - std::string("Scene").size());
    Engine::Node* node = content->Find(tile);
    ASSERT_TRUE(node) << tile;
    auto* banner = node->GetComponent<Banner::Banner>();
    ASSERT_TRUE(banner) << tile;
    EXPECT_EQ(banner->gameScript, game->className);
    // Only the game built here resolves; the others wait for their scenes.
    EXPECT_EQ(banner->gameType != nullptr, game->sceneName == kBuiltGame) << tile;
  }
}

// Checks whatever can be pressed in both scenes, so a new button that is too small fails here by
// its path without being listed.
TEST_F(MainMenuTest, EveryTappableThingIsBigEnoughForSmallFingers) {
  for (const char* scene : {"MainScene", "SettingsScene"}) {
    Open(scene);
    for (Engine::Selectable* target : app->GetRuntime().FindComponents<Engine::Selectable>(true)) {
      auto corners = target->Transform().WorldCorners();
      // The sides are measured between neighbouring world corners, so scale and rotation are taken
      // into account. The shorter side must reach the minimum.
      float width = std::hypot(corners[3].x - corners[0].x, corners[3].y - corners[0].y);
      float height = std::hypot(corners[1].x - corners[0].x, corners[1].y - corners[0].y);
      EXPECT_GE(std::min(width, height), Scene::Content::kMinTarget) << scene << ": " << target->GetNode()->Path();
    }
  }
}

// Collects the popup's pictures and the asset lists of both scenes, then looks each one up in the
// catalog. A path that is wrong or left out of the package is reported by name.
TEST_F(MainMenuTest, EveryPictureTheMenuSettingsAndPopupsAskForIsPackaged) {
  if (!HasAssets()) GTEST_SKIP() << "needs the packaged assets";
  auto& catalog = Engine::AssetCatalog::Instance();
  const auto extensions = catalog.Extensions<Engine::Sprite>();
  std::vector<std::string> paths = Popup::ContinueBlockPictures();
  // A left and a right picture for each of 25 entries, 50 paths in all; the count also guards
  // against an empty list that would pass the loop below unnoticed.
  EXPECT_EQ(paths.size(), 2u * (20 + 5));
  for (const char* scene : {"MainScene", "SettingsScene"}) {
    for (const std::string& path : Engine::SceneRegistry::Find(scene)->assets()) paths.push_back(path);
  }
  for (const std::string& path : paths) EXPECT_TRUE(catalog.Exists(path, extensions)) << path;
}

}  // namespace
}  // namespace Pebblix::Testing
