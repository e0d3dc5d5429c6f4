// BookController: turns the book's page — the animator's "NextPage" with its sound — and tells
// the shown spread, through a process-wide event, when the page-turn animation has ended (the
// clip calls OnNextPageAnimationFinished at its end).
#pragma once
#include <memory>
#include <string>

#include "common/ui/ui_controller.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "minigames/spot_the_difference/book_view.h"

namespace Engine {
class Animator;
class AudioClip;
}  // namespace Engine

namespace Pebblix::Minigames::SpotTheDifference {

class BookController : public Common::UI::UIController<BookView> {
 public:
  static constexpr const char* kNextPageTrigger = "NextPage";

  // Scene content.
  Engine::Ref<Engine::Animator> animator;
  std::shared_ptr<Engine::AudioClip> nextPageClip;

  static Engine::Event<>& OnNextPageAnimationFinishedEvent();

  void NextPage();
  void OnNextPageAnimationFinished();
  bool InvokeOperation(const std::string& name) override;
};

}  // namespace Pebblix::Minigames::SpotTheDifference
