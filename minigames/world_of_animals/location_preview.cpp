/*
 * Introduces the location of a newly loaded level. The level event fills in title and picture and
 * stores the location; afterwards the preview's animations call back by name, first to speak the
 * title and at the end to report that the preview is gone and switch its node off. The speech uses
 * the stored location, so the level event has to come before the title animation's call.
 */
#include "minigames/world_of_animals/location_preview.h"

#include <algorithm>
#include <cctype>

#include "common/localization/localization.h"
#include "common/sound/sound_manager.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/node.h"
#include "engine/platform/core/asset_catalog.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "minigames/base/title_pair.h"
#include "minigames/world_of_animals/world_of_animals_clips.h"
#include "minigames/world_of_animals/world_of_animals_view.h"
#include "scene/content/placeholder_format.h"

namespace Pebblix::Minigames::WorldOfAnimals {

using Scene::MinigameScene::WorldOfAnimalsView;

Engine::Event<>& LocationPreview::OnPreviewDidDisappearEvent() {
  static Engine::Event<> event;
  return event;
}

void LocationPreview::OnEnable() {
  WorldOfAnimalsView::OnLevelLoadedEvent().Subscribe(
      this, [this](std::shared_ptr<Common::Model::MinigameModel> model, std::string location) { OnLevelLoaded(model, location); });
}

void LocationPreview::OnDisable() { WorldOfAnimalsView::OnLevelLoadedEvent().Unsubscribe(this); }

std::string LocationPreview::FallbackTitle(const std::string& location) {
  std::string text = location;
  // Turns "north-america" into "NORTH AMERICA". The unsigned char matters, because toupper is
  // undefined for negative values.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return c == '-' ? ' ' : static_cast<char>(std::toupper(c)); });
  return text;
}

void LocationPreview::OnLevelLoaded(const std::shared_ptr<Common::Model::MinigameModel>& /*model*/, const std::string& location) {
  // The fallback built from the location's own name is shown when there is no translation.
  const std::string text = Common::Localization::Localization::GetValue("worldOfAnimals." + location, FallbackTitle(location));
  for (Engine::Text* label : {title.Get(), titleOutline.Get()}) {
    if (label) label->text = text;
  }
  currentLocationName = location;
  if (Engine::Image* image = previewImage.Get()) {
    image->sprite = Engine::AssetCatalog::Instance().Load<Engine::Sprite>(Scene::Content::FillPlaceholders(imageFormat, {location}));
  }
}

void LocationPreview::OnLocationTitleDidAppear() {
  auto* sound = Common::Sound::SoundManager::Instance();
  // The location is empty until a level has been loaded, and then there is no name to speak.
  if (!sound || currentLocationName.empty()) return;
  auto clip = Engine::AssetCatalog::Instance().Load<Engine::AudioClip>(SpeechPath(speechFormat, currentLocationName));
  if (clip) sound->PlaySpeech(clip, false);
}

void LocationPreview::OnHideAnimationFinished() {
  // Raised before the node is switched off, so listeners run while the preview is still active.
  OnPreviewDidDisappearEvent().Raise();
  GetNode()->SetActive(false);
}

const OperationTable<LocationPreview>& LocationPreview::Operations() {
  // Links the event names in the animation clips to methods. A name changed in the clips must
  // change here too, or its method is no longer reached.
  static const OperationTable<LocationPreview> table{
      {Clips::Events::kTitleDidAppear, &LocationPreview::OnLocationTitleDidAppear},
      {Clips::Events::kHideFinished, &LocationPreview::OnHideAnimationFinished},
  };
  return table;
}

bool LocationPreview::InvokeOperation(const std::string& name) {
  // The base component is asked only when the table doesn't handle the name.
  return Operations().Invoke(*this, name) || Engine::Component::InvokeOperation(name);
}

}  // namespace Pebblix::Minigames::WorldOfAnimals
