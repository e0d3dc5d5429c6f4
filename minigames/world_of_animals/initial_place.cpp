/*
 * Offers the animals of the current location one by one. The level-loaded event stores the
 * location and loads the panel's pictures, and the map's event then asks for the first animal.
 * ShowAnimalC brings up its title, outline and node; once the animal has appeared the outline is
 * held visible, and once it is placed the title and outline are hidden and the next one is
 * requested. The chain ends when the map has no animal to give. The location must be stored before
 * the first animal is requested, since the nodes are looked up by it.
 */
#include "minigames/world_of_animals/initial_place.h"

#include <algorithm>
#include <vector>

#include "common/localization/localization.h"
#include "common/sound/sound_manager.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/node.h"
#include "engine/platform/core/asset_catalog.h"
#include "engine/render/render_device.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "minigames/base/title_pair.h"
#include "minigames/world_of_animals/animal_item.h"
#include "minigames/world_of_animals/map.h"
#include "minigames/world_of_animals/world_of_animals_clips.h"
#include "minigames/world_of_animals/world_of_animals_controller.h"
#include "minigames/world_of_animals/world_of_animals_view.h"
#include "scene/content/placeholder_format.h"

namespace Pebblix::Minigames::WorldOfAnimals {

using Scene::MinigameScene::WorldOfAnimalsController;
using Scene::MinigameScene::WorldOfAnimalsView;

namespace {

std::vector<Engine::Node*> ChildrenOf(const Engine::Node* node) {
  std::vector<Engine::Node*> children;
  // A null node gives an empty list, so callers can pass the result of a failed Find.
  for (int i = 0; node && i < node->ChildCount(); ++i) children.push_back(node->Child(i));
  return children;
}

}  // namespace

// The events outlive this panel and the handlers capture it, so each subscription here needs its
// counterpart in OnDisable. The animal events are shared by all animals, not tied to one.
void InitialPlace::OnEnable() {
  Map::OnShowAnimalsFinishedEvent().Subscribe(this, [this] { NextAnimal(); });
  WorldOfAnimalsView::OnLevelLoadedEvent().Subscribe(
      this, [this](std::shared_ptr<Common::Model::MinigameModel> model, std::string location) { OnLevelLoaded(model, location); });
  AnimalItem::OnAnimalItemSuccessfullyPlacedEvent().Subscribe(this, [this](AnimalItem* item) { OnAnimalItemSuccessfullyPlaced(item); });
  AnimalItem::OnAnimalItemDidAppearEvent().Subscribe(this, [this](AnimalItem* item) { OnAnimalItemDidAppear(item); });
}

void InitialPlace::OnDisable() {
  Map::OnShowAnimalsFinishedEvent().Unsubscribe(this);
  WorldOfAnimalsView::OnLevelLoadedEvent().Unsubscribe(this);
  AnimalItem::OnAnimalItemSuccessfullyPlacedEvent().Unsubscribe(this);
  AnimalItem::OnAnimalItemDidAppearEvent().Unsubscribe(this);
}

Engine::Node* InitialPlace::GetAnimal(const std::string& location, const std::string& animalName) const {
  Engine::Node* container = imageContainer.Get();
  Engine::Node* continent = container ? container->Find(location) : nullptr;
  return continent ? continent->Find(animalName) : nullptr;
}

void InitialPlace::OnLevelLoaded(const std::shared_ptr<Common::Model::MinigameModel>& /*model*/, const std::string& location) {
  currentLocationName = location;
  if (Engine::Image* bg = bgImage.Get()) {
    bg->sprite = Engine::AssetCatalog::Instance().Load<Engine::Sprite>(Scene::Content::FillPlaceholders(bgImageFormat, {location}));
  }
  LoadPictures(location);
  UpdatePosition();
}

void InitialPlace::LoadPictures(const std::string& location) {
  auto& catalog = Engine::AssetCatalog::Instance();
  Engine::Node* outlines = outlineImageContainer.Get();
  // The outline nodes are named after their animals, and the name fills the picture path. Renaming
  // a node changes which picture it asks for.
  for (Engine::Node* outline : ChildrenOf(outlines ? outlines->Find(location) : nullptr)) {
    const std::string path = Scene::Content::FillPlaceholders(kAnimalPictureFormat, {outline->Name()});
    Engine::TextureCache::Instance().ExpectShown(path, {animalSize, animalSize});
    if (auto* image = outline->GetComponent<Engine::Image>()) image->sprite = catalog.Load<Engine::Sprite>(path);
  }
}

void InitialPlace::UpdatePosition() {
  const Engine::RenderDevice* device = Engine::RenderDevice::Current();
  const float aspect = device ? device->CanvasAspect() : 16.0f / 9.0f;
  // 1 / aspect is height over width. A 4:3 canvas gives 0.75, so k is 1 and the panel gets three
  // quarters of the width. 16:9 gives 0.5625, so k is about 0.35 and the panel keeps about 0.91 of
  // it. The full width is reached at about 2.16:1 and stays for wider canvases.
  const float k = std::clamp((1 / aspect - kAspectFrom) / kAspectSpan, 0.0f, 1.0f);
  const Engine::Image* bg = bgImage.Get();
  const float width = bg ? bg->Transform().Size().x : LayoutRect().Size().x;
  const float w = width + (kNarrowShare * width - width) * k;
  LayoutRect().SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, w);
}

void InitialPlace::NextAnimal() {
  Map* m = map.Get();
  std::string animal;
  // A false result means there is nothing to offer: no routine starts and the panel stays as it
  // is.
  if (m && m->NextAnimal(animal)) StartRoutine(ShowAnimalC(animal));
}

// The name is taken by value because the routine goes on after NextAnimal has returned and its
// local string is gone.
Engine::Routine InitialPlace::ShowAnimalC(std::string animalName) {
  WorldOfAnimalsController* controller = sceneController.Get();
  // Help counts as busy from here until the name is spoken, across both waits. An early exit added
  // in between would have to clear it too.
  if (controller) controller->SetHelpBusy(true);
  co_await Engine::WaitForSeconds(kShowDelay);

  auto clip = Engine::AssetCatalog::Instance().Load<Engine::AudioClip>(SpeechPath(speechFormat, animalName));
  // A name without a translation leaves the labels empty.
  const std::string text = Common::Localization::Localization::GetValue("gameObject." + animalName, "");
  for (Engine::Text* label : {title.Get(), titleOutline.Get()}) {
    if (label) label->text = text;
  }
  auto* sound = Common::Sound::SoundManager::Instance();
  if (sound && showAnimalClip) sound->PlaySoundFX(showAnimalClip);
  Engine::Node* outlines = outlineImageContainer.Get();
  if (Engine::Node* continent = outlines ? outlines->Find(currentLocationName) : nullptr) {
    for (Engine::Node* outline : ChildrenOf(continent)) {
      const bool wanted = outline->Name() == animalName;
      // Touches only the outlines that must change: the wanted one is switched on, others that are
      // still on are switched off, and the rest are left alone.
      if (wanted || outline->ActiveSelf()) outline->SetActive(wanted);
    }
  }
  // The first activation wakes the animal, which then loads its own picture. Nothing happens if
  // the scene has no such node.
  if (Engine::Node* animal = GetAnimal(currentLocationName, animalName)) animal->SetActive(true);
  co_await Engine::WaitForSeconds(kSpeakDelay);

  // Comes 0.2 seconds after the animal, 1.2 seconds after the request.
  if (sound && clip) sound->PlaySpeech(clip, false);
  if (Engine::Animator* animator = titleAnimator.Get()) animator->SetTrigger(Clips::kShowTrigger);
  // Looked up again rather than reusing the pointer from before the waits, as the controller may
  // have gone meanwhile.
  if (WorldOfAnimalsController* c = sceneController.Get()) {
    c->StopHelp();
    c->SetHelpBusy(false);
  }
}

void InitialPlace::OnAnimalItemDidAppear(AnimalItem* /*animalItem*/) {
  Engine::Node* outlines = outlineImageContainer.Get();
  if (!outlines) return;
  // With the animator off, the full alpha set below stays until the next successful drop switches
  // it on again.
  if (auto* animator = outlines->GetComponent<Engine::Animator>()) animator->SetEnabled(false);
  if (auto* group = outlines->GetComponent<Engine::CanvasGroup>()) group->alpha = 1;
}

void InitialPlace::OnAnimalItemSuccessfullyPlaced(AnimalItem* /*animalItem*/) {
  if (Engine::Animator* animator = titleAnimator.Get()) animator->SetTrigger(Clips::kHideTrigger);
  if (Engine::Node* outlines = outlineImageContainer.Get()) {
    if (auto* animator = outlines->GetComponent<Engine::Animator>()) {
      // OnAnimalItemDidAppear switched this animator off, so it has to be on again before the hide
      // trigger can play.
      animator->SetEnabled(true);
      animator->SetTrigger(Clips::kHideTrigger);
    }
  }
  // The next animal can be requested at once: ShowAnimalC waits a second before it changes the
  // title or the outlines, which leaves time for the hiding.
  NextAnimal();
}

}  // namespace Pebblix::Minigames::WorldOfAnimals
