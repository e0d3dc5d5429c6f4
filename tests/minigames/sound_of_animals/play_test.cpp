// Playing through taps: an icon opens its animal's preview (photo, sound, name) which closes by
// itself or with its button; the preview takes one animal at a time; the strip drifts until
// touched, and the help hand comes by itself while it drifts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "common/localization/localization.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/platform/core/asset_catalog.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/widgets/scroll_rect.h"
#include "minigames/base/help_hand.h"
#include "minigames/base/operation_table.h"
#include "minigames/base/title_pair.h"
#include "minigames/sound_of_animals/animal_icon.h"
#include "minigames/sound_of_animals/animal_preview.h"
#include "minigames/sound_of_animals/animated_scroll.h"
#include "minigames/sound_of_animals/sound_of_animal_utils.h"
#include "minigames/sound_of_animals/sound_of_animals_clips.h"
#include "minigames/sound_of_animals/sound_of_animals_controller.h"
#include "minigames/sound_of_animals/sound_of_animals_scene.h"
#include "tests/minigames/game_fixture.h"

namespace Pebblix::Minigames::SoundOfAnimals::Testing {
namespace {

using Scene::MinigameScene::SoundOfAnimalsController;

// The tests run the game in a test app: each opens the scene, taps an icon or raises its click
// event, advances time, and then reads the state of the controller, the preview and the strip.
// OpenGame has to pass first, because the preview and strip accessors follow the controller
// pointer without checking it. BringToMiddle holds the strip still before a tap, while the drift
// test leaves it free. Three tests need no open scene and check only the static tables, the clips
// and the wave function.
class SoundOfAnimalsTest : public Minigames::Testing::GameTest {
 protected:
  SoundOfAnimalsTest() : GameTest("SoundOfAnimalsScene", "SoundOfAnimalsController") {}

  SoundOfAnimalsController* Controller() const { return Find<SoundOfAnimalsController>(); }
  AnimalPreview* Preview() const { return Controller()->animalPreview.Get(); }
  Engine::ScrollRect* Strip() const { return Controller()->View()->IconStrip.Get(); }
  Engine::Node* Icon(const std::string& key) const { return Strip()->content->Find(key); }

  // A failed ASSERT returns only from this helper, so callers wrap the call in
  // ASSERT_NO_FATAL_FAILURE to stop the test as well.
  void OpenGame() {
    ASSERT_NO_FATAL_FAILURE(OpenThroughLoading());
    ASSERT_TRUE(Controller());
  }
  // The strip held still with the icon in the middle of the screen, so a tap reaches it.
  void BringToMiddle(const std::string& key) {
    // Set before the position, because a strip that still drifted would carry the icon away again
    // while the frames run.
    Controller()->animatedScroll->pressed = true;
    const auto& keys = StripOrder();
    // A key that is not in the order gives the index keys.size(), which puts the position past 1,
    // so callers pass keys the strip holds.
    const float index = static_cast<float>(std::find(keys.begin(), keys.end(), key) - keys.begin());
    // The first key maps to 0 and the last to 1: with five keys, index 2 gives 2 / 4 = 0.5. The
    // casts keep this from being an integer division.
    Strip()->SetHorizontalNormalizedPosition(index / static_cast<float>(keys.size() - 1));
    app->RunSeconds(0.1f);
  }
  // rfind with start 0 can match only at the beginning, so this is a starts-with test. It lets a
  // test accept whichever numbered recording of an animal was picked.
  static bool HeardPrefix(const std::vector<std::string>& clips, const std::string& prefix) {
    return std::any_of(clips.begin(), clips.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
  }
  // Keeps what follows the last slash, as "a/b/c" gives "c", because the played clips are compared
  // by bare name. Without a slash, npos + 1 wraps to 0 and the whole path is kept.
  static std::string SpokenName(const std::string& key) {
    const std::string path = SpeechPath("Sounds/speech/{0}/objects/game-object-{1}-{0}", key);
    return path.substr(path.rfind('/') + 1);
  }
};

TEST_F(SoundOfAnimalsTest, AnIconShowsItsPhotoThenPlaysItsSoundThenSaysItsName) {
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  ASSERT_NO_FATAL_FAILURE(BringToMiddle("cow"));
  // The result is dropped on purpose, so that the check after the tap is about clips played from
  // here on.
  Played();
  bool finished = false;
  // The flag follows the event rather than Open(), so the test proves that the end is announced as
  // well as that the panel is gone.
  Preview()->OnPreviewAnimationFinishedEvent.Subscribe([&] { finished = true; });
  TapNode(Icon("cow"));
  ASSERT_TRUE(Preview()->Open());
  EXPECT_EQ(Preview()->AnimalName, "cow");
  ASSERT_TRUE(Preview()->image->sprite);
  EXPECT_TRUE(Preview()->title->text.empty());
  // The help is locked for as long as the preview is open; the same flag must be down again after
  // the close.
  EXPECT_TRUE(Controller()->helpAnimator->GetBool(Help::kLockedBool));

  // A tenth of a second beyond the presenting part of the clip, so its closing event has fired and
  // the sound has started.
  app->RunSeconds(Clips::kPresentSeconds + 0.1f);
  EXPECT_TRUE(HeardPrefix(Played(), "sound-animal-cow-"));
  EXPECT_TRUE(Preview()->title->text.empty()) << "the name waits for the sound";

  // The length of the sound depends on the recording picked, so this waits for the name with a
  // limit of 15 seconds instead of a fixed time.
  ASSERT_TRUE(app->RunUntil([&] { return !Preview()->title->text.empty(); }, 15));
  EXPECT_EQ(Preview()->title->text, Common::Localization::Localization::GetValue("gameObject.cow"));
  // The outline is a separate text and has to be given the same name as the title.
  EXPECT_EQ(Preview()->titleOutline->text, Preview()->title->text);
  EXPECT_TRUE(Contains(Played(), SpokenName("cow")));

  ASSERT_TRUE(app->RunUntil([&] { return finished; }, Clips::kTitleSeconds + Clips::kCloseSeconds + 1));
  EXPECT_FALSE(Preview()->Open());
  EXPECT_FALSE(Controller()->helpAnimator->GetBool(Help::kLockedBool));
  // Nothing is saved: the menu never offers to continue.
  EXPECT_FALSE(Model()->HasProgress);
}

TEST_F(SoundOfAnimalsTest, ClosingDuringTheSoundStopsItAndSkipsTheName) {
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  ASSERT_NO_FATAL_FAILURE(BringToMiddle("pig"));
  TapNode(Icon("pig"));
  app->RunSeconds(Clips::kPresentSeconds + 0.1f);
  // The close must land inside the wait for the sound, or the test would pass without having tried
  // the interruption.
  ASSERT_TRUE(Preview()->waitingForSoundPlayingFinish);
  Played();
  TapNode(Preview()->GetNode()->Find("Panel/CloseButton"));
  // The wait ends with the tap itself, before any time is given to the closing animation.
  EXPECT_FALSE(Preview()->waitingForSoundPlayingFinish);
  app->RunSeconds(Clips::kCloseSeconds + 0.3f);
  EXPECT_FALSE(Preview()->Open());
  EXPECT_TRUE(Preview()->title->text.empty());
  EXPECT_FALSE(Contains(Played(), SpokenName("pig")));
}

TEST_F(SoundOfAnimalsTest, AnOpenPreviewRefusesASecondAnimalAndUnknownKeysOpenNothing) {
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  // Raising the event directly skips the tap, so a key with no animal behind it can be sent too.
  AnimalIcon::OnAnimalIconClickEvent.Raise("unicorn");
  EXPECT_FALSE(Preview()->Open());

  AnimalIcon::OnAnimalIconClickEvent.Raise("cow");
  ASSERT_TRUE(Preview()->Open());
  app->RunSeconds(Clips::kPresentSeconds + 0.1f);
  Played();
  AnimalIcon::OnAnimalIconClickEvent.Raise("dog");
  EXPECT_EQ(Preview()->AnimalName, "cow");
  // As long as the dog's sound would need to start, so its absence means the request was refused
  // and not merely late.
  app->RunSeconds(Clips::kPresentSeconds + 0.1f);
  EXPECT_FALSE(HeardPrefix(Played(), "sound-animal-dog-"));
  // Once closed, the next animal opens.
  ASSERT_TRUE(app->RunUntil([&] { return !Preview()->Open(); }, 20));
  AnimalIcon::OnAnimalIconClickEvent.Raise("dog");
  EXPECT_EQ(Preview()->AnimalName, "dog");
}

TEST_F(SoundOfAnimalsTest, TheStripDriftsWithTheHelpHandUntilTheFirstTouch) {
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  const float start = Strip()->HorizontalNormalizedPosition();
  // The hand comes by itself while the strip drifts, and points at the icon in the middle.
  ASSERT_TRUE(app->RunUntil([&] { return Controller()->helpHandIsActive; }, SoundOfAnimalsController::kHelpAfterSeconds + 2));
  EXPECT_GT(Strip()->HorizontalNormalizedPosition(), start);
  Engine::Node* target = Controller()->HelpTarget();
  ASSERT_TRUE(target);
  // The middle of the screen is at x = 0, so the icon may lie up to 160 units to either side.
  EXPECT_LT(std::fabs(target->Transform().Position().x), 160.f);

  const Engine::Vec2 centre = app->ScreenCenter(Strip()->GetNode());
  app->Drag(centre, centre + Engine::Vec2{60, 0}, 0.3f);
  // Most of the fling's inertia is spent here, before the reference position is read.
  app->RunSeconds(2);
  EXPECT_TRUE(Controller()->animatedScroll->pressed);
  const float touched = Strip()->HorizontalNormalizedPosition();
  app->RunSeconds(3);
  // The last of the fling's inertia may still creep; the drift would have gone 0.03 by now.
  EXPECT_NEAR(Strip()->HorizontalNormalizedPosition(), touched, 0.002f);

  // After the child's scroll the hand comes once more, and then the still screen stays still.
  ASSERT_TRUE(app->RunUntil([&] { return Controller()->helpHandIsActive; }, SoundOfAnimalsController::kHelpAfterSeconds + 6));
  // The hand has to leave first, or the last wait would see this same showing and end at once.
  ASSERT_TRUE(app->RunUntil([&] { return !Controller()->helpHandIsActive; }, Clips::kHelpSeconds + 1));
  EXPECT_FALSE(app->RunUntil([&] { return Controller()->helpHandIsActive; }, SoundOfAnimalsController::kHelpAfterSeconds * 2));
}

TEST_F(SoundOfAnimalsTest, EverySoundAndPhotoAPreviewCanPickIsPackaged) {
  Engine::AssetCatalog& catalog = Engine::AssetCatalog::Instance();
  // Silent by nature: these animals have neither a recording nor a made sound.
  const std::set<std::string> silent{"butterfly", "octopus", "panda", "shark", "snail", "turtle"};
  for (const auto& [key, item] : SoundOfAnimalsController::animals()) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(SoundOfAnimalUtils::animals().count(key)) << "no sound table entry";
    // The pick may differ from call to call, so each animal is asked several times; this samples
    // the choices rather than listing them.
    for (int pick = 0; pick < 12; ++pick) {
      const std::string path = SoundOfAnimalUtils::PickSoundPath(key);
      if (silent.count(key)) {
        EXPECT_EQ(path, "");
      } else {
        ASSERT_NE(path, "");
        EXPECT_TRUE(catalog.Exists(path, catalog.Extensions<Engine::AudioClip>())) << path;
      }
    }
    // Photos are numbered from 1, so the count itself is still a valid number.
    for (int n = 1; n <= item.VariationCount(); ++n) {
      EXPECT_TRUE(catalog.Exists(AnimalPreview::PhotoPath(key, n), catalog.Extensions<Engine::Sprite>())) << n;
    }
  }
  EXPECT_EQ(SoundOfAnimalUtils::PickSoundPath("unicorn"), "");
}

TEST_F(SoundOfAnimalsTest, TheDriftGoesToAndFroBetweenTheEnds) {
  // One round trip takes 2 units of time: up during the first, down during the second. Time 2.75
  // is 0.75 into the second trip and gives 0.75; time 3.5 is 1.5 into it, halfway back, and gives
  // 0.5.
  const struct {
    float time;
    float position;
  } cases[] = {{0, 0}, {0.25f, 0.25f}, {1, 1}, {1.5f, 0.5f}, {2, 0}, {2.75f, 0.75f}, {3.5f, 0.5f}};
  for (const auto& c : cases) EXPECT_NEAR(AnimatedScroll::TriangleWave(c.time), c.position, 1e-5f) << c.time;
}

TEST_F(SoundOfAnimalsTest, TheClipsCallOnlyOperationsTheirComponentsHave) {
  for (const std::string& name : ClipEventNames(*Clips::HelpAnimation())) {
    EXPECT_TRUE(SoundOfAnimalsController::Operations().Handles(name)) << name;
  }
  // The preview's events are compared with this list of names, whereas the help clip's are looked
  // up in the controller's operation table.
  const std::set<std::string> preview{Clips::Events::kImagePresented, Clips::Events::kTitlePresented, Clips::Events::kClosed};
  for (const std::string& name : ClipEventNames(*Clips::PreviewAnimation())) EXPECT_TRUE(preview.count(name)) << name;
}


TEST_F(SoundOfAnimalsTest, ASavedMarkOfProgressIsDroppedSoTheMenuNeverOffersToContinue) {
  // A save from elsewhere says the game has progress; it keeps none.
  Model()->HasProgress = true;
  Model()->Level = 7;
  // Has to exist before the game opens, because the warning is logged during the opening.
  Engine::LogCapture log;
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  EXPECT_FALSE(Model()->HasProgress);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "SoundOfAnimalsScene: saved progress for a game that keeps none was dropped"));
  // The flag must still be down after a restart, so dropping it only for the running session would
  // not be enough.
  ASSERT_NO_FATAL_FAILURE(Restart());
  EXPECT_FALSE(Model()->HasProgress);
}

}  // namespace
}  // namespace Pebblix::Minigames::SoundOfAnimals::Testing
