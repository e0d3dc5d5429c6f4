/*
 * Runs one round of the jigsaw, from the opening to the reload. The start hides silhouettes and
 * pieces, shuffles the pieces and launches a timed routine that speaks the name and then raises
 * animatePlaces and canShuffle; OnUpdate reads those flags and does the fading frame by frame. The
 * help hint is a small state machine in helpHandState: the button starts it, the clip's events
 * move it on by name through the operation table, and OnUpdate steers the hand to the current
 * state's target. Completion empties the saved numbers, fades the silhouettes and reloads the
 * scene with NextState set.
 */
#include "minigames/animal_puzzles/animal_puzzles_controller.h"

#include <algorithm>

#include "common/localization/localization.h"
#include "common/sound/sound_manager.h"
#include "common/ui/popup_manager.h"
#include "engine/anim/animator.h"
#include "engine/anim/frame_smoothing.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/platform/core/asset_catalog.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "minigames/animal_puzzles/animal_puzzles_clips.h"
#include "minigames/animal_puzzles/difficulty_popup.h"
#include "minigames/animal_puzzles/place.h"
#include "minigames/animal_puzzles/puzzle.h"
#include "minigames/base/progress.h"
#include "minigames/base/title_pair.h"
#include "scene/navigation/scene_class.h"

namespace Pebblix::Scene::MinigameScene {

using Minigames::AnimalPuzzles::Place;
using Minigames::AnimalPuzzles::Puzzle;
namespace Help = Minigames::Help;

namespace {
Common::Sound::SoundManager* Sound() { return Common::Sound::SoundManager::Instance(); }
}  // namespace

const SceneClass* AnimalPuzzlesController::ControllerClass() const {
  static const SceneClass* type = SceneClasses::Find("AnimalPuzzlesController");
  return type;
}

// Help is marked busy from the first moment and stays so until PlayAnimalSpeechWithDelay has
// finished the opening, since before that there are no visible pieces to point at.
void AnimalPuzzlesController::OnCreate() {
  MinigameController<AnimalPuzzlesView>::OnCreate();
  Puzzle::OnPuzzleCompletedEvent().Subscribe(this, [this] { OnPuzzleCompleted(); });
  helpAnimatorInUse = helpAnimator;
  helpLock.SetBusy(HelpAnimator(), true);
}

void AnimalPuzzlesController::OnStart() {
  // The base start applies the saved model: the view loads the level.
  MinigameController<AnimalPuzzlesView>::OnStart();
  // Taken once the layout has placed the hand in its corner.
  if (AnimalPuzzlesView* view = View(); view && view->HandImage) handOriginalPos = view->HandImage->Transform().Position();
  // Both layers start transparent so that the whole picture shows alone; OnUpdate brings in the
  // silhouettes after animatePlaces is set and the pieces after canShuffle is set.
  if (levelCanvasGroup) levelCanvasGroup->alpha = 0;
  if (placesCanvasGroup) placesCanvasGroup->alpha = 0;
  ShufflePositions();
  StartRoutine(PlayAnimalSpeechWithDelay());
}

// The subscription made in OnCreate captures this, so it is taken back here before the controller
// goes; a later completion would otherwise call into a dead object.
void AnimalPuzzlesController::OnReleaseResource() {
  Puzzle::OnPuzzleCompletedEvent().Unsubscribe(this);
  MinigameController<AnimalPuzzlesView>::OnReleaseResource();
}

// Gathered afresh on each call, so a piece disabled since the last call is left out.
std::vector<Puzzle*> AnimalPuzzlesController::ActivePuzzles() const {
  std::vector<Puzzle*> pieces = GetNode()->GetComponentsInChildren<Puzzle>();
  // A disabled piece reacts to nothing and never completes the picture.
  std::erase_if(pieces, [](const Puzzle* p) { return !p->Enabled(); });
  return pieces;
}

void AnimalPuzzlesController::ShufflePositions() {
  // A uniform shuffle of the scattered spots over the pieces: every arrangement equally likely.
  const std::vector<Puzzle*> pieces = ActivePuzzles();
  std::vector<Engine::Vec2> spots;
  for (const Puzzle* p : pieces) spots.push_back(p->Position);
  Engine::Random& random = Engine::Random::Global();
  // Walks from the last spot down, swapping it with one at or before it; Range leaves out its
  // upper bound. With 4 spots the draws are from 4, 3 and 2 candidates, which gives 4 * 3 * 2 = 24
  // equally likely orders. No pieces or a single piece skip the loop.
  for (std::size_t i = spots.size(); i > 1; --i) {
    std::swap(spots[i - 1], spots[static_cast<std::size_t>(random.Range(0, static_cast<int>(i)))]);
  }
  for (std::size_t i = 0; i < pieces.size(); ++i) pieces[i]->Position = spots[i];
}

// The opening's timetable: the name is spoken at 0.3 s, the silhouettes start to appear at 2.3 s,
// and at 3.3 s the pieces are released and help is unlocked.
Engine::Routine AnimalPuzzlesController::PlayAnimalSpeechWithDelay() {
  co_await Engine::WaitForSeconds{kOpeningDelay};
  // The view has already used NextState to pick this animal. Left true, it would make the next
  // load of the same model skip on to another one.
  if (auto model = GameModel()) model->NextState = false;
  SpeakAnimal();
  co_await Engine::WaitForSeconds{kNameSeconds};
  animatePlaces = true;
  co_await Engine::WaitForSeconds{kPlacesSeconds};
  if (auto* sound = Sound()) sound->PlaySoundFX(shuffleClip);
  canShuffle = true;
  Help::Stop(HelpAnimator());
  helpLock.SetBusy(HelpAnimator(), false);
}

void AnimalPuzzlesController::OnUpdate() {
  const float dt = Engine::Time::DeltaTime();
  AnimalPuzzlesView* view = View();
  Engine::Image* hand = view ? view->HandImage.Get() : nullptr;
  Help::SteerHand(hand, helpHandState,
                  {{HelpHandState::Hidden, handOriginalPos, kHiddenRate},
                   {HelpHandState::GotoPuzzle, activePuzzlePos, kGotoPuzzleRate},
                   {HelpHandState::GotoPlace, activePlacePos, kGotoPlaceRate}});
  // The ghost straightens and grows to full size during the carrying leg alone, so it arrives
  // looking like the piece in its place.
  if (Engine::Image* ghost = tempPuzzle.Get(); ghost && helpHandState == HelpHandState::GotoPlace) {
    Engine::RectTransform& t = ghost->Transform();
    t.SetLocalRotation(Engine::FrameSmoothing::TowardAngle(t.LocalRotation(), 0, kGhostRate, dt));
    t.SetLocalScale(Engine::FrameSmoothing::Toward(t.LocalScale(), Engine::Vec3{1, 1, 1}, kGhostRate, dt));
  }
  Engine::CanvasGroup* places = placesCanvasGroup.Get();
  // One fade serves both directions: placesAlpha is 1 during the opening, and OnPuzzleCompleted
  // sets it to 0 and raises the flag again.
  if (animatePlaces && places) {
    places->alpha = Engine::FrameSmoothing::Toward(places->alpha, placesAlpha, kPlacesRate, dt);
    // Easing alone never lands: the last hair is closed so the fade ends and the screen can rest.
    if (std::abs(places->alpha - placesAlpha) < 1e-3f) places->alpha = placesAlpha;
    if (places->alpha == placesAlpha) animatePlaces = false;
  }
  Engine::CanvasGroup* level = levelCanvasGroup.Get();
  if (canShuffle && level && places && level->alpha < 1) {
    level->alpha = Engine::Mathf::Lerp(places->alpha, 1, Engine::FrameSmoothing::Factor(kLevelRate, dt));
    // Closes the last thousandth. At exactly 1 the condition above fails for good, so the
    // silhouettes fading to 0 on completion cannot pull the pieces down with them.
    if (1 - level->alpha < 1e-3f) level->alpha = 1;
  }
}

void AnimalPuzzlesController::SpeakAnimal() const {
  auto model = GameModel();
  auto* sound = Sound();
  if (!model || !sound) return;
  std::string format = speechFormat;
  // Slot {2} is turned into a second {0}, so the pattern ends in "game-object-{1}-{0}" and
  // SpeechPath meets two different slots, not three. speechFormat must keep its {2}: without it
  // find returns npos and replace throws.
  format.replace(format.find("{2}"), 3, "{0}");
  auto clip = Engine::AssetCatalog::Instance().Load<Engine::AudioClip>(
      Minigames::SpeechPath(format, model->Character.value_or("")));
  if (clip) sound->PlaySpeech(clip);
}

void AnimalPuzzlesController::OnPuzzleCompleted() {
  // A second completion event must not start a second routine, which would reload the scene twice.
  if (completed) return;
  completed = true;
  // An empty set, not a missing one: the next picture starts with no piece counted as placed.
  if (auto model = GameModel()) model->Numbers.emplace();
  placesAlpha = 0;
  animatePlaces = true;
  if (auto* sound = Sound()) sound->PlaySoundFX(completedClip);
  helpLock.SetBusy(HelpAnimator(), true);
  StartRoutine(PuzzleCompleteC());
}

Engine::Routine AnimalPuzzlesController::PuzzleCompleteC() {
  co_await Engine::WaitForSeconds{kCompleteDelay};
  SpeakAnimal();
  co_await Engine::WaitForSeconds{kCompleteNameSeconds};
  // NextState has to be set before the reload, because ChooseAnimal reads it while the scene loads
  // and would otherwise keep the same animal.
  if (auto model = GameModel()) model->NextState = true;
  Minigames::Progress::ReloadOwnScene(*this);
}

void AnimalPuzzlesController::SavePuzzleNumber(int number) {
  auto model = GameModel();
  if (!model) return;
  // Numbers is optional, so the first piece saved creates the set; without a model nothing is
  // recorded.
  if (!model->Numbers) model->Numbers.emplace();
  model->Numbers->insert(number);
}

void AnimalPuzzlesController::PlaySuccess() {
  if (auto* sound = Sound()) sound->PlaySoundFX(successClip);
}
void AnimalPuzzlesController::PlayDragStart() {
  if (auto* sound = Sound()) sound->PlaySoundFX(dragStartClip);
}
void AnimalPuzzlesController::PlayDragEnd() {
  if (auto* sound = Sound()) sound->PlaySoundFX(dragEndClip);
}

void AnimalPuzzlesController::HoldHelp(int pointerId) {
  // The hint in flight goes: its ghost and target would point at a piece the child now moves.
  Help::Stop(HelpAnimator());
  helpLock.Hold(HelpAnimator(), pointerId);
}
// Takes the same pointerId that was given to HoldHelp, since several fingers may hold pieces at
// once.
void AnimalPuzzlesController::ReleaseHelp(int pointerId) { helpLock.Release(HelpAnimator(), pointerId); }

void AnimalPuzzlesController::OnSoundButtonClick() {
  const Engine::Animator* help = HelpAnimator();
  // While help is locked the tap is dropped before the click sound, so the name is not spoken over
  // the opening or the completion. Without an animator the button stays usable.
  if (help && help->GetBool(Help::kLockedBool)) return;
  if (auto* sound = Sound()) sound->PlayClick();
  SpeakAnimal();
}

void AnimalPuzzlesController::OnDifficultyButtonClick() {
  if (auto* sound = Sound()) sound->PlayClick();
  auto* manager = Common::UI::PopupManager::Instance();
  auto* popup = manager ? manager->GetRegisteredPopup<Minigames::AnimalPuzzles::DifficultyPopupView>() : nullptr;
  auto model = GameModel();
  if (!popup) {
    Engine::Log::Warning("AnimalPuzzlesController.OnDifficultyButtonClick() no difficulty popup");
    return;
  }
  // The popup opens on the level being played, or on level 1 when there is no model.
  popup->Open(model ? model->Level : 1);
}

void AnimalPuzzlesController::OnHelpButtonClick() {
  if (auto* sound = Sound()) sound->PlayClick();
  // TryStart is told whether the hand is at rest, and a target is chosen only if it reports a
  // start.
  if (Help::TryStart(HelpAnimator(), helpHandState == HelpHandState::Hidden)) OnHelpAnimationStarted();
}

// Picks a random enabled piece and notes where it and its place are. An early return leaves
// helpHandState at Hidden, so the clip may play on but the hand stays in its corner and
// OnHelpAnimationGotoPlace does nothing.
void AnimalPuzzlesController::OnHelpAnimationStarted() {
  const std::vector<Puzzle*> pieces = ActivePuzzles();
  if (pieces.empty()) return;
  Puzzle* piece = pieces[static_cast<std::size_t>(Engine::Random::Global().Range(0, static_cast<int>(pieces.size())))];
  AnimalPuzzlesView* view = View();
  Place* place = view ? view->PlaceOf(piece->Number()) : nullptr;
  if (!place) {
    Engine::Log::Warning("OnHelpAnimationStarted() Puzzle place cannot be null");
    return;
  }
  activePuzzle = piece;
  helpHandState = HelpHandState::GotoPuzzle;
  // Positions are copied once, not followed; this holds because HoldHelp stops the hint as soon as
  // a finger takes a piece.
  activePuzzlePos = piece->Transform().Position();
  activePlacePos = place->Transform().Position();
}

void AnimalPuzzlesController::OnHelpAnimationGotoPlace() {
  // Only from the leg to the piece: a hint that found no piece leaves the hand at rest.
  if (helpHandState != HelpHandState::GotoPuzzle) return;
  // The state changes before the checks below, so the hand still travels to the place when no
  // ghost can be made.
  helpHandState = HelpHandState::GotoPlace;
  Puzzle* piece = activePuzzle.Get();
  AnimalPuzzlesView* view = View();
  Engine::Image* hand = view ? view->HandImage.Get() : nullptr;
  if (!piece || !piece->image || !hand) return;
  Engine::Image* ghost = Help::MakeGhost(hand->GetNode(), piece->image.Get());
  if (!ghost) return;
  // A piece not yet drawn from its own texture lends its mesh.
  if (piece->image->type == Engine::Image::Type::Mesh) ghost->SetMesh(piece->image->meshVertices, piece->image->meshIndices);
  // Like every loose piece, the copy starts tilted and shrunk and straightens on the way.
  Puzzle::LooseTurn turn = Puzzle::DrawLooseTurn();
  ghost->Transform().SetLocalRotation(turn.rotation);
  ghost->Transform().SetLocalScale(turn.scale);
  tempPuzzle = ghost;
}

// Puts the hint back to rest from any stage. The Hidden state sends the hand to handOriginalPos in
// OnUpdate and lets the help button start a new hint.
void AnimalPuzzlesController::OnHelpAnimationHidden() {
  activePuzzle = nullptr;
  AnimalPuzzlesView* view = View();
  if (Engine::Image* hand = view ? view->HandImage.Get() : nullptr) Help::RemoveGhost(hand->GetNode());
  tempPuzzle = nullptr;
  helpHandState = HelpHandState::Hidden;
}

// A hint cut short needs the same clean-up as one that ran to its end, wherever the hand was.
void AnimalPuzzlesController::OnHelpAnimationStoped() { OnHelpAnimationHidden(); }

// Maps the names used by the clip and the buttons to methods. The clip's three names come from
// shared constants, because a mismatch would show up only at run time as an event that does
// nothing here.
const Minigames::OperationTable<AnimalPuzzlesController>& AnimalPuzzlesController::Operations() {
  namespace Events = Minigames::AnimalPuzzles::Clips::Events;
  static const Minigames::OperationTable<AnimalPuzzlesController> table{
      {Events::kGotoPlace, &AnimalPuzzlesController::OnHelpAnimationGotoPlace},
      {Events::kHidden, &AnimalPuzzlesController::OnHelpAnimationHidden},
      {Events::kStopped, &AnimalPuzzlesController::OnHelpAnimationStoped},
      {"OnHelpButtonClick", &AnimalPuzzlesController::OnHelpButtonClick},
      {"OnSoundButtonClick", &AnimalPuzzlesController::OnSoundButtonClick},
      {"OnDifficultyButtonClick", &AnimalPuzzlesController::OnDifficultyButtonClick},
      {"OnBackToMainMenuButtonClick", &AnimalPuzzlesController::OnBackToMainMenuButtonClick},
  };
  return table;
}

// The controller's own table is tried first; the base class gets the names it does not hold.
bool AnimalPuzzlesController::InvokeOperation(const std::string& name) {
  return Operations().Invoke(*this, name) || MinigameController<AnimalPuzzlesView>::InvokeOperation(name);
}

}  // namespace Pebblix::Scene::MinigameScene
