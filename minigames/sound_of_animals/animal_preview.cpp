/*
 * Runs a presentation as a chain in which each stage starts the next. Show activates the panel and
 * plays its opening, whose end starts the animal's sound; Update waits for silence and calls
 * ShowTitle, and the end of the title animation triggers the close. The animation ends arrive by
 * name through InvokeOperation. The flags waitingForSoundPlayingFinish and closing carry the state
 * between stages, and the close button breaks the chain by clearing the first and setting the
 * second.
 */
#include "minigames/sound_of_animals/animal_preview.h"

#include <vector>

#include "common/localization/localization.h"
#include "common/sound/sound_manager.h"
#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/platform/core/asset_catalog.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "minigames/base/help_hand.h"
#include "minigames/base/operation_table.h"
#include "minigames/base/title_pair.h"
#include "minigames/sound_of_animals/sound_of_animal_utils.h"
#include "minigames/sound_of_animals/sound_of_animals_clips.h"

namespace Pebblix::Minigames::SoundOfAnimals {
namespace {

std::string Fill(std::string text, const std::string& tag, const std::string& value) {
  // The search goes on behind the inserted value, so a value that contains the tag cannot be
  // replaced again and again: "{0}" filled with "x{0}" gives "x{0}" and the loop ends.
  for (std::size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + value.size())) {
    text.replace(at, tag.size(), value);
  }
  return text;
}

// A packaged photo of the animal: the drawn number first, else any other of its numbers.
std::shared_ptr<Engine::Sprite> LoadPhoto(const std::string& animalName, int variationCount) {
  Engine::AssetCatalog& catalog = Engine::AssetCatalog::Instance();
  const int drawn = Engine::Random::Global().Range(1, variationCount + 1);
  std::vector<int> numbers{drawn};
  // With three variations and 2 drawn, the numbers are tried in the order 2, 1, 3.
  for (int n = 1; n <= variationCount; ++n) {
    if (n != drawn) numbers.push_back(n);
  }
  for (int n : numbers) {
    const std::string path = AnimalPreview::PhotoPath(animalName, n);
    if (catalog.Exists(path, catalog.Extensions<Engine::Sprite>())) return catalog.Load<Engine::Sprite>(path);
  }
  return catalog.Load<Engine::Sprite>(Fill(AnimalPreview::kIconPath, "{0}", animalName));
}

}  // namespace

std::string AnimalPreview::PhotoPath(const std::string& animalName, int number) {
  return Fill(Fill(imagePath, "{0}", animalName), "{1}", std::to_string(number));
}

bool AnimalPreview::Open() const { return GetNode()->ActiveSelf(); }

void AnimalPreview::Show(const std::string& animalName, int variationCount) {
  if (Open()) return;
  AnimalName = animalName;
  // Without this the previous animal's name would stay in the texts until ShowTitle runs.
  if (Engine::Text* t = title.Get()) t->text.clear();
  if (Engine::Text* o = titleOutline.Get()) o->text.clear();
  waitingForSoundPlayingFinish = false;
  // Still true from the last close; left so, it would make the end of the opening animation return
  // before the sound.
  closing = false;
  // A count below 1 is raised to 1, so that the draw has at least photo number 1 to choose.
  if (Engine::Image* picture = image.Get()) picture->sprite = LoadPhoto(animalName, variationCount < 1 ? 1 : variationCount);
  if (Engine::Animator* help = helpAnimator.Get()) help->SetBool(Help::kLockedBool, true);
  GetNode()->SetActive(true);
  if (Engine::Animator* a = animator.Get()) a->Play(kPresentState);
}

void AnimalPreview::OnPresentImageAnimationFinished() {
  // The close button may be pressed during the opening; the sound must not start after that.
  if (closing) return;
  if (auto* sound = Common::Sound::SoundManager::Instance()) {
    if (auto clip = SoundOfAnimalUtils::GetSound(AnimalName)) sound->PlaySoundFX(clip);
  }
  // Set even when there is no clip: Update then finds nothing playing and goes straight on to the
  // title.
  waitingForSoundPlayingFinish = true;
}

void AnimalPreview::Update() {
  if (!waitingForSoundPlayingFinish) return;
  auto* sound = Common::Sound::SoundManager::Instance();
  if (sound && sound->IsPlayingSoundFX()) return;
  // Cleared before the title so that ShowTitle runs once and not on every later update.
  waitingForSoundPlayingFinish = false;
  ShowTitle();
}

void AnimalPreview::ShowTitle() {
  if (Engine::Animator* a = animator.Get()) a->SetTrigger(kTitleTrigger);
  const std::string text = Common::Localization::Localization::GetValue("gameObject." + AnimalName, "");
  if (Engine::Text* t = title.Get()) t->text = text;
  if (Engine::Text* o = titleOutline.Get()) o->text = text;
  SpeakWord(speechPath, AnimalName);
}

void AnimalPreview::OnPresentTitleAnimationFinished() {
  if (Engine::Animator* a = animator.Get()) a->SetTrigger(kCloseTrigger);
  closing = true;
}

void AnimalPreview::OnCloseButtonClick() {
  // Must be cleared along with stopping the sound, or Update would take the silence for the
  // sound's natural end and present the title of a closing panel.
  waitingForSoundPlayingFinish = false;
  if (auto* sound = Common::Sound::SoundManager::Instance()) {
    sound->StopSoundFX();
    sound->StopSpeech();
    sound->PlayClick();
  }
  closing = true;
  if (Engine::Animator* a = animator.Get()) a->SetTrigger(kCloseTrigger);
}

void AnimalPreview::OnCloseAnimationFinished() {
  if (Engine::Animator* help = helpAnimator.Get()) {
    help->SetTrigger(Help::kStopTrigger);
    help->SetBool(Help::kLockedBool, false);
  }
  // The node is still active during this event, so a listener that calls Show from it is refused.
  OnPreviewAnimationFinishedEvent.Raise();
  GetNode()->SetActive(false);
}

bool AnimalPreview::InvokeOperation(const std::string& name) {
  static const OperationTable<AnimalPreview> table{
      {Clips::Events::kImagePresented, &AnimalPreview::OnPresentImageAnimationFinished},
      {Clips::Events::kTitlePresented, &AnimalPreview::OnPresentTitleAnimationFinished},
      {Clips::Events::kClosed, &AnimalPreview::OnCloseAnimationFinished},
  };
  // Names outside the table are passed on to the base class.
  return table.Invoke(*this, name) || Engine::Component::InvokeOperation(name);
}

}  // namespace Pebblix::Minigames::SoundOfAnimals
