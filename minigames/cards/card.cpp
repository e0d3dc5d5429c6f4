/*
 * Takes a card through appearing, being pressed and dragged, and then settling on a place or going
 * home. Init holds input back until AppearC has waited; after that the pointer handlers check
 * Blocked and call the hooks a game overrides. Inside Dropped the game may call SettleOn, which
 * sets successfullyPlaced; OnEndDrag reads that flag straight afterwards, and Update eases a
 * placed card to Position.
 */
#include "minigames/cards/card.h"

#include <algorithm>

#include "engine/anim/frame_smoothing.h"
#include "engine/core/node.h"
#include "engine/core/rect_transform.h"
#include "engine/core/time.h"
#include "engine/input/pointer_event_data.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "minigames/base/help_hand.h"

namespace Pebblix::Minigames::Cards {

void Card::Awake() {
  // Copied once, so a later change of moveRate alters the settling in Update but not returnRate.
  returnRate = moveRate;
  Position = Transform().AnchoredPosition();
}

Engine::RectTransform& Card::LayoutRect() const { return Transform(); }

float Card::WorldRadius() {
  // Zero means not measured yet. Once measured, the value stays even if the card is scaled later.
  if (radius == 0) {
    // The box around the corners also covers a turned card. An upright card of 100 by 60 gives a
    // radius of 50.
    const auto corners = Transform().WorldCorners();
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Engine::Vec2& c : corners) {
      minX = std::min(minX, c.x);
      maxX = std::max(maxX, c.x);
      minY = std::min(minY, c.y);
      maxY = std::max(maxY, c.y);
    }
    radius = 0.5f * std::max(maxX - minX, maxY - minY);
  }
  return radius;
}

void Card::Init(const std::shared_ptr<Engine::Sprite>& sprite, const std::string& key) {
  GetNode()->SetName(key);
  image = picture ? picture.Get() : GetNode()->GetComponentInChildren<Engine::Image>(true);
  if (Engine::Image* shown = image.Get()) shown->sprite = sprite;
  waitingForAppear = true;
  SetInteractable(false);
  StartRoutine(AppearC());
}

Engine::Routine Card::AppearC() {
  co_await Engine::WaitForSeconds{kAppearSeconds};
  waitingForAppear = false;
  SetInteractable(true);
}

void Card::OnPointerDown(Engine::PointerEventData& eventData) {
  if (!Blocked()) Pressed(eventData.pointerId);
}

void Card::OnPointerUp(Engine::PointerEventData& eventData) {
  if (!Blocked()) Released(eventData.pointerId);
}

void Card::OnBeginDrag(Engine::PointerEventData& eventData) {
  if (Blocked()) {
    // Not to be taken: no drag events reach the card for this gesture.
    eventData.pointerDrag = nullptr;
    return;
  }
  Lifted();
  DragPiece::OnBeginDrag(eventData);
}

void Card::OnEndDrag(Engine::PointerEventData& eventData) {
  // A gesture refused in OnBeginDrag never reached the base class, so its end is ignored here.
  if (!Dragged()) return;
  // Once the round is over no other card may land, but one still held must go home.
  if (!RoundOver()) Dropped();
  // A placed card must not reach the base handler below, which would send it back to its slot.
  if (successfullyPlaced) {
    Landed();
    return;
  }
  Missed();
  DragPiece::OnEndDrag(eventData);
}

void Card::SettleOn(Engine::Node* target, Engine::Vec2 position) {
  // The first place to take the card keeps it: a second call, or one without a target, changes
  // nothing.
  if (!target || successfullyPlaced) return;
  // Kept in world space and restored after Snap, so the card eases from where the finger let go
  // instead of jumping.
  const Engine::Vec2 dropped = Transform().Position();
  dropTarget = target;
  Snap();
  Transform().SetPosition(dropped);
  Position = position;
  successfullyPlaced = true;
  SetInteractable(false);
}

void Card::Update() {
  DragPiece::Update();
  if (!successfullyPlaced) return;
  Engine::RectTransform& t = Transform();
  const Engine::Vec2 now = Engine::FrameSmoothing::Toward(t.AnchoredPosition(), Position, moveRate, Engine::Time::DeltaTime());
  // Easing only comes closer to its goal, so the last hundredth of a unit is skipped to bring the
  // card to rest exactly on Position.
  t.SetAnchoredPosition(Engine::Vec2::Distance(now, Position) < kSettled ? Position : now);
}

}  // namespace Pebblix::Minigames::Cards

namespace Pebblix::Minigames::Cards {

Engine::Image* MakeCardGhost(Engine::Node* hand, const Card& card, float scale) {
  const Engine::Image* shown = card.Image();
  Engine::Image* ghost = Help::MakeGhost(hand, shown);
  if (!ghost) return nullptr;
  // The four fill fields belong together: a fillAmount of 0.5 with another method or origin could
  // show the wrong half.
  ghost->type = shown->type;
  ghost->fillMethod = shown->fillMethod;
  ghost->fillOrigin = shown->fillOrigin;
  ghost->fillAmount = shown->fillAmount;
  ghost->Transform().SetLocalScale(scale);
  return ghost;
}

}  // namespace Pebblix::Minigames::Cards
