/*
 * Fills the panel's title, picture and sound first, then activates its node and triggers the
 * animation. The animation's closing event comes back by name through InvokeOperation, which ends
 * the showing. The node's active state is the only record of whether the panel is up.
 */
#include "minigames/collect_animals/success_handler.h"

#include "common/localization/localization.h"
#include "common/sound/sound_manager.h"
#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "minigames/base/operation_table.h"
#include "minigames/collect_animals/collect_animals_clips.h"

namespace Pebblix::Minigames::CollectAnimals {

bool SuccessHandler::Showing() const { return GetNode()->ActiveSelf(); }

void SuccessHandler::Show(const std::string& animalName, const std::shared_ptr<Engine::Sprite>& sprite) {
  const std::string text = Common::Localization::Localization::GetValue("gameObject." + animalName, "");
  if (Engine::Text* t = title.Get()) t->text = text;
  if (Engine::Text* o = titleOutline.Get()) o->text = text;
  SpeakWord(path, animalName);
  if (auto* sound = Common::Sound::SoundManager::Instance()) sound->PlaySoundFX(successClip);
  if (Engine::Image* picture = image.Get()) picture->sprite = sprite;
  GetNode()->SetActive(true);
  if (Engine::Animator* a = animator.Get()) a->SetTrigger(kShowTrigger);
}

void SuccessHandler::OnSuccessAnimationFinished() {
  // Hidden before the event is raised, so a listener sees Showing() as false and can call Show
  // again without the panel being hidden afterwards.
  GetNode()->SetActive(false);
  OnSuccessAnimationFinishedEvent.Raise();
}

bool SuccessHandler::InvokeOperation(const std::string& name) {
  static const OperationTable<SuccessHandler> table{
      {Clips::Events::kSuccessFinished, &SuccessHandler::OnSuccessAnimationFinished},
  };
  // Names the table doesn't know go on to the base component.
  return table.Invoke(*this, name) || Engine::Component::InvokeOperation(name);
}

}  // namespace Pebblix::Minigames::CollectAnimals
