// What Comes Next in the whole app (GameTest): finders for the row, the cards and the right one,
// and the moments of a pattern (the row filled, the next pattern loaded).
#pragma once
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "minigames/what_comes_next/initial_place.h"
#include "minigames/what_comes_next/item.h"
#include "minigames/what_comes_next/place.h"
#include "minigames/what_comes_next/what_comes_next_controller.h"
#include "tests/minigames/game_fixture.h"

namespace Pebblix::Minigames::WhatComesNext::Testing {

using Scene::MinigameScene::WhatComesNextController;
using Scene::MinigameScene::WhatComesNextView;
using HelpHandState = WhatComesNextController::HelpHandState;

// Opens the game and finds its current objects for the tests. The finders start from the live
// controller and search again on each call, since a new pattern brings another controller and
// pointers from the old one are out of date. OpenPattern() runs from loading the scene until the
// cards take input, and DragOnto() then turns nodes into screen points for a finger. The finders
// for the row and the cards need an open scene.
class WhatComesNextTest : public Minigames::Testing::GameTest {
 protected:
  WhatComesNextTest() : GameTest("WhatComesNextScene", "WhatComesNextController") {}

  WhatComesNextController* Controller() const { return Find<WhatComesNextController>(); }
  WhatComesNextView* View() const { return Controller() ? Controller()->View() : nullptr; }
  bool HelpLocked() const { return Controller()->HelpAnimator()->GetBool(WhatComesNextController::kLockedBool); }

  std::vector<Place*> Places() const {
    std::vector<Place*> places;
    for (const auto& place : View()->Places) places.push_back(place.Get());
    return places;
  }
  Place* QuestionPlace() const {
    for (Place* place : Places()) {
      if (place->QuestionMark()) return place;
    }
    return nullptr;
  }
  // Keeps one entry for each slot, in slot order. A slot without a card can give null, which is
  // why the finders below test each card.
  std::vector<Item*> Cards() const {
    std::vector<Item*> cards;
    for (const auto& slot : View()->InitialPlaces) cards.push_back(slot->SlotItem());
    return cards;
  }
  // The place with the question mark decides which card is right. The result is null before the
  // row has that place and again once the pattern is solved.
  Item* RightCard() const {
    Place* place = QuestionPlace();
    for (Item* card : Cards()) {
      if (card && place && place->ComparableWithItem(*card)) return card;
    }
    return nullptr;
  }
  // Null can also mean that there is no question mark, not just that each card fits.
  Item* WrongCard() const {
    Place* place = QuestionPlace();
    for (Item* card : Cards()) {
      if (card && place && !place->ComparableWithItem(*card)) return card;
    }
    return nullptr;
  }

  void OpenBeforeTheRowFills() {
    Scene::SceneLoader::LoadScene(Scene::SceneClasses::Find(controllerClass), true);
    ASSERT_TRUE(RunUntilScene(scene, 10));
    ASSERT_TRUE(Controller());
  }
  void OpenPattern() {
    ASSERT_NO_FATAL_FAILURE(OpenBeforeTheRowFills());
    ASSERT_TRUE(RunUntilCardsTakeInput());
    // Reads and drops the sounds of the opening, before a test listens for its own.
    Played();
  }
  bool RunUntilCardsTakeInput(float seconds = 5) {
    return app->RunUntil(
        [&] {
          if (!Controller() || HelpLocked() || !QuestionPlace()) return false;
          for (Item* card : Cards()) {
            if (!card || card->waitingForAppear) return false;
          }
          return true;
        },
        seconds);
  }
  // The old controller is compared by address and not followed, as it may be gone. The given
  // seconds cover the change alone; the cards then get up to 5 more.
  bool RunUntilNextPattern(const WhatComesNextController* old, float seconds = 15) {
    return app->RunUntil([&] { return Controller() && Controller() != old; }, seconds) && RunUntilCardsTakeInput();
  }
  // The offset is added in world units before the conversion, so {0, -250} aims below the target
  // on any screen size.
  void DragOnto(const Item* card, const Engine::Node* target, Engine::Vec2 offset = {}, int finger = 0) {
    const Engine::Vec2 to = Engine::Camera::Main()->WorldToScreenPoint(target->Transform().Position() + offset);
    app->Drag(app->ScreenCenter(card->GetNode()), to, 0.4f, finger);
  }
  // The parent decides and not the position, so a card that is still sliding home can already
  // count.
  bool InItsSlot(const Item* card) const {
    const Engine::Node* parent = card->GetNode()->Parent();
    return parent && parent->GetComponent<InitialPlace>();
  }
};

}  // namespace Pebblix::Minigames::WhatComesNext::Testing
