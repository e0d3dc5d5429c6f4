/*
 * Runs one page of a spread, from restoring saved finds through taps to the turn to the next
 * spread. A find marks the spot and its partner, saves the index, and once every spot is found
 * starts a routine that locks the help, fades the rings and asks for the page turn. Page B has
 * extra duties: it alone listens for the end of the turn, shows the next right-hand picture
 * meanwhile, and then swaps the spreads. The order there matters, because enabling a spread reads
 * the saved finds at once.
 */
#include "minigames/spot_the_difference/page.h"

#include "common/sound/sound_manager.h"
#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/ui/image.h"
#include "minigames/spot_the_difference/book_controller.h"
#include "minigames/spot_the_difference/difference.h"
#include "minigames/spot_the_difference/page_picture.h"
#include "minigames/spot_the_difference/spot_the_difference_controller.h"

namespace Pebblix::Minigames::SpotTheDifference {

using Scene::MinigameScene::SpotTheDifferenceController;
using Scene::MinigameScene::SpotTheDifferenceView;

namespace {
Engine::Image* PageImage(const Engine::Node* spread, const char* page) {
  Engine::Node* node = spread ? spread->Find(page) : nullptr;
  return node ? node->GetComponent<Engine::Image>() : nullptr;
}
}  // namespace

bool Page::IsPageB() const { return GetNode()->Name() == kPageB; }

SpotTheDifferenceController* Page::SceneController() {
  // Looked up on first use and kept; while the reference is empty, each call searches again.
  if (!sceneController) sceneController = GetNode()->GetComponentInParent<SpotTheDifferenceController>();
  return sceneController.Get();
}

void Page::OnEnable() {
  if (IsPageB()) BookController::OnNextPageAnimationFinishedEvent().Subscribe(this, [this] { OnNextPageAnimationFinished(); });
  Restore();
}

void Page::OnDisable() {
  // The page is already going inactive here, so inactive children are asked for too. Found spots
  // are reset fully, the others only get their collider back.
  for (Difference* spot : GetNode()->GetComponentsInChildren<Difference>(true)) {
    if (spot->Found()) {
      spot->ResetSpot();
    } else if (Engine::Collider2D* collider = spot->Collider()) {
      collider->SetEnabled(true);
    }
  }
  if (IsPageB()) BookController::OnNextPageAnimationFinishedEvent().Unsubscribe(this);
}

// Marks the saved finds of the current model on this page and on their partners. A saved number is
// a child index that both pages read, so a pair must have the same index on each: 2 means the
// third child on page A and on page B.
void Page::Restore() {
  SpotTheDifferenceController* controller = SceneController();
  auto model = controller ? controller->GameModel() : nullptr;
  const std::vector<Difference*> spots = Difference::SpotsUnder(GetNode()->Parent());
  if (model && model->Numbers) {
    for (int index : *model->Numbers) {
      // Saved numbers outside this page's children are skipped.
      if (index < 0 || index >= GetNode()->ChildCount()) continue;
      Difference* spot = GetNode()->Child(index)->GetComponent<Difference>();
      if (!spot) continue;
      spot->Find();
      if (Difference* partner = Difference::PartnerOf(spot, spots)) partner->Find();
    }
  }
  // Every pair found but the spread still shown: the app closed during the page turn.
  if (IsPageB() && AllFound(spots)) StartSpreadComplete(spots);
}

bool Page::AllFound(const std::vector<Difference*>& spots) {
  if (spots.empty()) return false;  // a spread without spots would turn for ever
  for (Difference* spot : spots) {
    if (!spot->Found()) return false;
  }
  return true;
}

// Each press clicks, whether it finds anything or not. No collider under the point, or one without
// a Difference, becomes nullptr, which FindSpot refuses.
void Page::OnPointerDown(Engine::PointerEventData& eventData) {
  if (auto* sound = Common::Sound::SoundManager::Instance()) sound->PlayClick();
  Engine::PhysicsWorld2D* physics = Engine::PhysicsWorld2D::Get();
  Engine::Collider2D* hit = physics ? physics->OverlapPoint(eventData.worldPosition) : nullptr;
  FindSpot(hit ? hit->GetNode()->GetComponent<Difference>() : nullptr);
}

bool Page::FindSpot(Difference* spot) {
  // A found spot whose animation has not yet turned its collider off takes no second find.
  if (!spot || spot->Found() || !spot->IsActiveAndEnabled()) return false;
  SpotTheDifferenceController* controller = SceneController();
  // The spread is reached through the spot's own page, since the point test is not limited to the
  // spots of this page.
  Engine::Node* spotPage = spot->GetNode()->Parent();
  spot->Find();
  const std::vector<Difference*> spots = Difference::SpotsUnder(spotPage ? spotPage->Parent() : nullptr);
  // The partner is marked before the check, or the last pair would still count as incomplete and
  // the spread would never turn.
  if (Difference* partner = Difference::PartnerOf(spot, spots)) partner->Find();
  if (AllFound(spots)) StartSpreadComplete(spots);
  if (controller) {
    if (SpotTheDifferenceView* view = controller->View()) view->MarkFound(spot->GetNode()->SiblingIndex());
    controller->PlaySuccess();
    if (Engine::Animator* help = controller->HelpAnimator()) help->SetTrigger(SpotTheDifferenceController::kStopTrigger);
  }
  return true;
}

void Page::StartSpreadComplete(const std::vector<Difference*>& spots) {
  // The routine outlives this call and waits in between, so it gets Refs it can test later instead
  // of raw pointers, in a vector of its own.
  std::vector<Engine::Ref<Difference>> refs(spots.begin(), spots.end());
  StartRoutine(SpreadCompleteC(std::move(refs)));
}

// Locks the help, waits, lets the rings fade, waits again for the fades, and then asks for the
// page turn. The next spread is looked up only after the waits, and when there is none the book
// stays where it is.
Engine::Routine Page::SpreadCompleteC(std::vector<Engine::Ref<Difference>> spots) {
  if (SpotTheDifferenceController* controller = SceneController()) {
    if (Engine::Animator* help = controller->HelpAnimator()) help->SetBool(SpotTheDifferenceController::kLockedBool, true);
  }
  co_await Engine::WaitForSeconds{kLockSeconds};
  for (const Engine::Ref<Difference>& spot : spots) {
    if (Difference* d = spot.Get()) d->Hide();
  }
  co_await Engine::WaitForSeconds{kHideSeconds};

  SpotTheDifferenceController* controller = SceneController();
  SpotTheDifferenceView* view = controller ? controller->View() : nullptr;
  Engine::Node* spread = GetNode()->Parent();
  const SpotTheDifferenceView::NextSpread next = view ? view->NextSpreadAfter(spread) : SpotTheDifferenceView::NextSpread{};
  if (!next.spread) co_return;
  controller->NextPage(PageImage(next.spread, kPageA), PageImage(spread, kPageB), next.nextLevel);
  // This routine may be running on either page, but the swap belongs to page B, which is the one
  // that hears the end of the turn.
  Engine::Node* pageB = spread->Find(kPageB);
  if (Page* right = pageB ? pageB->GetComponent<Page>() : nullptr) right->StartPictureSwap(PageImage(next.spread, kPageB));
}

void Page::StartPictureSwap(Engine::Image* nextRight) {
  if (!IsActiveAndEnabled()) return;
  StartRoutine(PictureSwapC(nextRight));
}

Engine::Routine Page::PictureSwapC(Engine::Ref<Engine::Image> nextRight) {
  Engine::Image* own = GetNode()->GetComponent<Engine::Image>();
  if (!own) co_return;
  // The page's own sprite is saved before the copy replaces it, and the flag tells
  // OnNextPageAnimationFinished that this spread asked for the turn.
  originalSpriteB = own->sprite;
  showingNext = true;
  co_await Engine::WaitForSeconds{kSwapSeconds};
  // Uncovered by the turning page, this page already shows the next right-hand picture.
  PagePicture::ShowCopy(GetNode()->GetComponent<Engine::Image>(), nextRight.Get());
}

void Page::OnNextPageAnimationFinished() {
  // Only the turn this spread asked for moves the book on.
  if (!showingNext) return;
  SpotTheDifferenceController* controller = SceneController();
  SpotTheDifferenceView* view = controller ? controller->View() : nullptr;
  Engine::Node* spread = GetNode()->Parent();
  const SpotTheDifferenceView::NextSpread next = view ? view->NextSpreadAfter(spread) : SpotTheDifferenceView::NextSpread{};
  if (!next.spread) return;
  if (Engine::Animator* help = controller->HelpAnimator()) {
    help->SetBool(SpotTheDifferenceController::kLockedBool, false);
    help->SetTrigger(SpotTheDifferenceController::kStopTrigger);
  }
  // Disabling the old spread resets its spots through OnDisable, ready for another visit.
  spread->SetActive(false);
  if (next.nextLevel) {
    // The strip's level change and its sound; the view moves the model to the next level.
    controller->NextLevel(true);
  } else {
    view->MoveTo(next);
  }
  // The model has to be moved on first: this call runs the new pages' OnEnable, and Restore would
  // otherwise mark the old spread's finds on them.
  next.spread->SetActive(true);
  RestorePicture();
}

// Undoes the picture swap while the spread is hidden, so it shows its own picture the next time.
// Without a swap under way it does nothing.
void Page::RestorePicture() {
  if (!showingNext) return;
  showingNext = false;
  if (Engine::Image* own = GetNode()->GetComponent<Engine::Image>()) {
    own->sprite = originalSpriteB;
    // The size is taken again from the restored sprite; a page without a sprite has none to take.
    if (own->sprite) own->SetNativeSize();
  }
  PagePicture::ShowOwn(GetNode());
}

}  // namespace Pebblix::Minigames::SpotTheDifference
