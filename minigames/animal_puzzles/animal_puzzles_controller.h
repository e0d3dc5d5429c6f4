// AnimalPuzzlesController: runs the jigsaw — the opening (the whole picture, the name, the
// silhouettes, the pieces flying apart), the sounds of the pieces, the completion and the move to
// the next animal, the help hand with its translucent copy of a piece, and the sound and
// difficulty buttons. The help animator sits on the controller's node, so its events reach it.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "minigames/animal_puzzles/animal_puzzles_view.h"
#include "minigames/base/help_hand.h"
#include "minigames/base/minigame_controller.h"
#include "minigames/base/operation_table.h"

namespace Engine {
class Animator;
class AudioClip;
class CanvasGroup;
class Image;
}  // namespace Engine

namespace Pebblix::Scene::MinigameScene {

class AnimalPuzzlesController : public MinigameController<AnimalPuzzlesView> {
 public:
  enum class HelpHandState { Hidden = 0, GotoPuzzle = 1, GotoPlace = 2 };

  static constexpr float kOpeningDelay = 0.3f;
  static constexpr float kNameSeconds = 2;
  static constexpr float kPlacesSeconds = 1;
  static constexpr float kPlacesRate = 3;
  static constexpr float kLevelRate = 3;
  static constexpr float kCompleteDelay = 1;
  static constexpr float kCompleteNameSeconds = 3;
  static constexpr float kGotoPuzzleRate = 4;
  static constexpr float kGotoPlaceRate = 3;
  static constexpr float kHiddenRate = 4;
  static constexpr float kGhostRate = 2;
  static constexpr const char* speechFormat = "Sounds/speech/{0}/objects/game-object-{1}-{2}";

  // Scene content.
  Engine::Ref<Engine::Animator> helpAnimator;
  std::shared_ptr<Engine::AudioClip> dragStartClip, dragEndClip, successClip, completedClip, shuffleClip;
  Engine::Ref<Engine::CanvasGroup> placesCanvasGroup;
  Engine::Ref<Engine::CanvasGroup> levelCanvasGroup;
  std::shared_ptr<Engine::AudioClip> clickClip;

  Engine::Ref<Engine::Image> tempPuzzle;  // the ghost copy the hand carries
  Engine::Ref<Minigames::AnimalPuzzles::Puzzle> activePuzzle;
  Engine::Vec2 activePuzzlePos;  // world positions, as the hand moves in them
  Engine::Vec2 activePlacePos;
  Engine::Vec2 handOriginalPos;
  HelpHandState helpHandState = HelpHandState::Hidden;
  bool animatePlaces = false;
  float placesAlpha = 1;

  const SceneClass* ControllerClass() const override;
  Engine::Animator* HelpAnimator() const { return helpAnimatorInUse.Get(); }
  bool CanShuffle() const { return canShuffle; }

  void OnDifficultyButtonClick();
  void OnSoundButtonClick();
  void OnHelpButtonClick();
  void OnHelpAnimationStarted();
  void OnHelpAnimationGotoPlace();
  void OnHelpAnimationHidden();
  void OnHelpAnimationStoped();

  void SavePuzzleNumber(int number);
  void PlaySuccess();
  void PlayDragStart();
  void PlayDragEnd();
  // A finger took or let go of a piece: the help stays locked while any finger holds one.
  void HoldHelp(int pointerId);
  void ReleaseHelp(int pointerId);

  // The enabled pieces under the controller's node.
  std::vector<Minigames::AnimalPuzzles::Puzzle*> ActivePuzzles() const;
  void ShufflePositions();

  static const Minigames::OperationTable<AnimalPuzzlesController>& Operations();
  bool InvokeOperation(const std::string& name) override;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnReleaseResource() override;

 private:
  Engine::Routine PlayAnimalSpeechWithDelay();
  Engine::Routine PuzzleCompleteC();
  void OnPuzzleCompleted();
  void SpeakAnimal() const;

  Engine::Ref<Engine::Animator> helpAnimatorInUse;
  Minigames::Help::HelpLock helpLock;
  bool canShuffle = false;
  bool completed = false;
};

}  // namespace Pebblix::Scene::MinigameScene
