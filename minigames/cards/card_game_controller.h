// CardGameController: what the controllers of the card games share — the help lock (busy while
// the row fills and once the round is won, held while a finger is on a card), the sounds of a
// drop, and the help hand that goes to the right card and carries a translucent copy of it to
// its place. The game finds the hand's targets (OnHelpAnimationStarted) and runs its round.
#pragma once
#include <memory>

#include "common/sound/sound_manager.h"
#include "engine/anim/animator.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "minigames/base/help_hand.h"
#include "minigames/base/minigame_controller.h"
#include "minigames/cards/card.h"

namespace Engine {
class AudioClip;
}

namespace Pebblix::Minigames {
class FireworksController;
}

namespace Pebblix::Minigames::Cards {

template <class TView, class TItem>
class CardGameController : public Scene::MinigameScene::MinigameController<TView> {
 public:
  enum class HelpHandState { Hidden = 0, GotoItem = 1, GotoPlace = 2 };

  static constexpr const char* kLockedBool = Help::kLockedBool;
  // Rates of the hand's per-frame easing.
  static constexpr float kGotoItemRate = 4;
  static constexpr float kGotoPlaceRate = 3;
  static constexpr float kHiddenRate = 4;

  // Scene content.
  Engine::Ref<Engine::Animator> helpAnimator;
  std::shared_ptr<Engine::AudioClip> dragEndClip;
  std::shared_ptr<Engine::AudioClip> successClip;
  std::shared_ptr<Engine::AudioClip> completeClip;
  Engine::Ref<FireworksController> fireworks;

  // The round is won: no card takes input any more.
  bool StepCompleted = false;
  HelpHandState helpHandState = HelpHandState::Hidden;
  Engine::Ref<TItem> activeItem;
  Engine::Ref<Engine::Image> tempItem;
  // World positions.
  Engine::Vec2 activeItemPos;
  Engine::Vec2 activePlacePos;
  Engine::Vec2 handOriginalPos;

  Engine::Animator* HelpAnimator() const { return helpAnimatorInUse.Get(); }

  void OnHelpButtonClick() {
    if (auto* sound = Common::Sound::SoundManager::Instance()) sound->PlayClick();
    if (Help::TryStart(HelpAnimator(), helpHandState == HelpHandState::Hidden)) OnHelpAnimationStarted();
  }
  // Sets activeItem and the two targets, and the state GotoItem; leaves the state Hidden when
  // there is nothing to show.
  virtual void OnHelpAnimationStarted() = 0;
  void OnHelpAnimationGotoPlace() {
    Help::Advance(helpHandState, HelpHandState::GotoItem, HelpHandState::GotoPlace);
    Engine::Image* hand = Hand();
    TItem* item = activeItem.Get();
    if (helpHandState != HelpHandState::GotoPlace || !hand || !item) return;
    tempItem = MakeCardGhost(hand->GetNode(), *item, ghostScale);
  }
  void OnHelpAnimationHidden() {
    activeItem = nullptr;
    if (Engine::Image* hand = Hand()) Help::RemoveGhost(hand->GetNode());
    tempItem = nullptr;
    helpHandState = HelpHandState::Hidden;
  }
  void OnHelpAnimationStoped() { OnHelpAnimationHidden(); }

  void PlaySuccess() { PlayEffect(successClip); }
  void PlayDragEnd() { PlayEffect(dragEndClip); }
  // A finger on a card stops the hand and locks the help until the last finger lets go.
  void HoldCard(int pointerId) {
    Help::Stop(HelpAnimator());
    helpLock.Hold(HelpAnimator(), pointerId);
  }
  void ReleaseCard(int pointerId) { helpLock.Release(HelpAnimator(), pointerId); }

 protected:
  explicit CardGameController(float ghostScale_) : ghostScale(ghostScale_) {}

  void OnCreate() override {
    Scene::MinigameScene::MinigameController<TView>::OnCreate();
    helpAnimatorInUse = helpAnimator;
    helpLock.SetBusy(HelpAnimator(), true);
  }
  void OnStart() override {
    // The base start applies the model: the view starts filling the row.
    Scene::MinigameScene::MinigameController<TView>::OnStart();
    if (Engine::Image* hand = Hand()) handOriginalPos = hand->Transform().Position();
  }
  void OnUpdate() override {
    Help::SteerHand(Hand(), helpHandState,
                    {{HelpHandState::Hidden, handOriginalPos, kHiddenRate},
                     {HelpHandState::GotoItem, activeItemPos, kGotoItemRate},
                     {HelpHandState::GotoPlace, activePlacePos, kGotoPlaceRate}});
  }
  // The row is filled: help may be asked for.
  void OnLevelLoaded() {
    Help::Stop(HelpAnimator());
    helpLock.SetBusy(HelpAnimator(), false);
  }
  // The round is won: no more help in this scene.
  void LockHelp() { helpLock.SetBusy(HelpAnimator(), true); }

  static void PlayEffect(const std::shared_ptr<Engine::AudioClip>& clip) {
    if (auto* sound = Common::Sound::SoundManager::Instance()) sound->PlaySoundFX(clip);
  }

 private:
  Engine::Image* Hand() const {
    TView* view = this->View();
    return view ? view->HandImage.Get() : nullptr;
  }

  float ghostScale;
  Engine::Ref<Engine::Animator> helpAnimatorInUse;
  Help::HelpLock helpLock;
};

}  // namespace Pebblix::Minigames::Cards
