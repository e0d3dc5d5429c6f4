// Card: a picture the child drags from a row of slots onto a place (the halves of Matching Halves,
// the cards of What Comes Next, the vehicles of Pick Vehicle). It rides on the kit's DragPiece
// (follow the finger, fly back to its slot, a card caught in mid-flight keeps its slot, a drag
// that ends after the round is over still sends it home) and adds what those games share: no
// input while it appears, the place deciding where it lands, and the settle onto the place.
#pragma once
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/input/pointer_handlers.h"
#include "minigames/base/drag_piece.h"

namespace Engine {
class Image;
class RectTransform;
struct Sprite;
}  // namespace Engine

namespace Pebblix::Minigames::Cards {

class Card : public DragPiece, public Engine::IPointerDownHandler, public Engine::IPointerUpHandler {
 public:
  static constexpr float kAppearSeconds = 0.7f;
  // Closer than this an easing is done: a still card must not change a pixel.
  static constexpr float kSettled = 0.01f;

  // On the place, where the card settles (anchored); in the row its slot keeps it.
  Engine::Vec2 Position{1, 1};
  bool waitingForAppear = true;
  bool successfullyPlaced = false;
  // How fast it flies back and settles.
  float moveRate = 10;
  // Scene content: the picture that shows the object (nullptr: the first image below the card).
  Engine::Ref<Engine::Image> picture;

  Engine::RectTransform& LayoutRect() const;
  Engine::Image* Image() const { return image.Get(); }
  // Half the larger side of the world rectangle, measured once.
  float WorldRadius();

  // The object this card shows: its key as the node's name and its sprite; input after the
  // appearance.
  void Init(const std::shared_ptr<Engine::Sprite>& sprite, const std::string& key);
  // Under `target`, settling from where it was let go to `position` there.
  void SettleOn(Engine::Node* target, Engine::Vec2 position);

  // No input while it appears, once placed, or when the game says the round is over.
  bool Blocked() const { return successfullyPlaced || waitingForAppear || RoundOver(); }

  // The gesture, in the order the games share; the steps of a game are the hooks below.
  void OnPointerDown(Engine::PointerEventData& eventData) override;
  void OnPointerUp(Engine::PointerEventData& eventData) override;
  void OnBeginDrag(Engine::PointerEventData& eventData) override;
  void OnEndDrag(Engine::PointerEventData& eventData) override;

 protected:
  virtual bool RoundOver() const = 0;
  // A finger pressed or let go (not blocked).
  virtual void Pressed(int /*pointerId*/) {}
  virtual void Released(int /*pointerId*/) {}
  // The card is lifted out of its slot.
  virtual void Lifted() {}
  // Let go while the round is open: the game's places may take it now (SettleOn).
  virtual void Dropped() = 0;
  // After the drop: it was taken, or it flies back to its slot.
  virtual void Landed() {}
  virtual void Missed() {}
  void Awake() override;
  void Update() override;

 private:
  Engine::Routine AppearC();

  Engine::Ref<Engine::Image> image;
  float radius = 0;
};

}  // namespace Pebblix::Minigames::Cards

namespace Pebblix::Minigames::Cards {
// The translucent copy of `card` the help hand carries (Help::MakeGhost), showing what the card
// shows (the same half, say) at `scale`.
Engine::Image* MakeCardGhost(Engine::Node* hand, const Card& card, float scale);
}  // namespace Pebblix::Minigames::Cards
