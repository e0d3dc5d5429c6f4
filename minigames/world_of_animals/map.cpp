/*
 * Runs one continent's map from level load to the zoom-out after its last view. Loading lays the
 * tiles, fills the silhouettes and replays saved progress; when the title card has gone, the
 * current view's places pop up and OnShowAnimalsFinishedEvent is raised. NextAnimal then hands out
 * the view's animals, and once they are used up it moves currentViewId on and starts a delayed
 * pan, which Update carries out and ends by showing the next places. Step, Characters and
 * Character in the shared minigameModel are written along the way, so a reload can resume at the
 * same animal. While currentLocation is null, the steps after loading do nothing.
 */
#include "minigames/world_of_animals/map.h"

#include <algorithm>

#include "common/model/minigame_model.h"
#include "common/sound/sound_manager.h"
#include "common/utils/my_extensions.h"
#include "engine/anim/animator.h"
#include "engine/anim/frame_smoothing.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/platform/core/asset_catalog.h"
#include "engine/render/render_device.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/image.h"
#include "minigames/world_of_animals/animal_item.h"
#include "minigames/world_of_animals/initial_place.h"
#include "minigames/world_of_animals/location_preview.h"
#include "minigames/world_of_animals/map_layout.h"
#include "minigames/world_of_animals/world_of_animals_controller.h"
#include "minigames/world_of_animals/world_of_animals_view.h"
#include "scene/content/placeholder_format.h"

namespace Pebblix::Minigames::WorldOfAnimals {

using Scene::MinigameScene::WorldOfAnimalsController;
using Scene::MinigameScene::WorldOfAnimalsView;

namespace {

constexpr const char* kSilhouette = "Silhouette";

void PlaySoundFX(const std::shared_ptr<Engine::AudioClip>& clip) {
  auto* sound = Common::Sound::SoundManager::Instance();
  if (sound && clip) sound->PlaySoundFX(clip);
}

}  // namespace

Engine::Event<>& Map::OnShowAnimalsFinishedEvent() {
  static Engine::Event<> event;
  return event;
}

Engine::Event<>& Map::OnCompleteEvent() {
  static Engine::Event<> event;
  return event;
}

void Map::OnEnable() {
  WorldOfAnimalsView::OnLevelLoadedEvent().Subscribe(
      this, [this](std::shared_ptr<Common::Model::MinigameModel> model, std::string location) { OnLevelLoaded(model, location); });
  LocationPreview::OnPreviewDidDisappearEvent().Subscribe(this, [this] { OnPreviewDidDisappear(); });
}

// The events are static and their handlers capture this, so both subscriptions must go before the
// map does. The key is the same pointer OnEnable subscribed with.
void Map::OnDisable() {
  WorldOfAnimalsView::OnLevelLoadedEvent().Unsubscribe(this);
  LocationPreview::OnPreviewDidDisappearEvent().Unsubscribe(this);
}

// The order matters: RestoreView reads minigameModel, currentLocation and locationAnimals, so all
// three are set and checked first. On failure currentLocation goes back to null, which makes the
// later ShowAnimals call from the title card return at once.
void Map::OnLevelLoaded(const std::shared_ptr<Common::Model::MinigameModel>& model, const std::string& location) {
  minigameModel = model;
  currentLocation = locations.Item(location);
  Engine::Node* container = animals.Get();
  locationAnimals = container ? container->Find(location) : nullptr;
  if (!currentLocation || currentLocation->Views.empty() || !locationAnimals.Get() || !model) {
    // The view repairs the level first, so this is a scene without that continent.
    Engine::Log::Warning("Map.OnLevelLoaded() unknown location " + location);
    currentLocation = nullptr;
    return;
  }
  currentLocationName = location;
  LoadBackground(location);
  LoadPlaces();
  RestoreView(location);
}

// Sizes the map node to the whole grid and puts one image node per tile under background. For
// north-america, 4 by 2 tiles of 1008 by 1060 give a node of 4032 by 2120.
void Map::LoadBackground(const std::string& location) {
  Engine::Node* tiles = background.Get();
  const MapLayout::TileGrid grid = MapLayout::Tiles(location);
  if (!tiles || grid.Count() == 0) {
    Engine::Log::Warning("Map.LoadBackground() no tiles for " + location);
    return;
  }
  const Engine::Vec2 size{static_cast<float>(grid.columns) * grid.tileWidth, static_cast<float>(grid.rows) * grid.tileHeight};
  LayoutRect().SetSizeDelta(size);
  auto& catalog = Engine::AssetCatalog::Instance();
  // Child nodes that already exist are reused by index and only missing ones are created, so a
  // second load does not pile up tiles.
  for (int i = 0; i < grid.Count(); ++i) {
    Engine::Node* tile = i < tiles->ChildCount() ? tiles->Child(i) : nullptr;
    if (!tile) {
      tile = Engine::Node::Create("Tile" + std::to_string(i + 1), tiles);
      tile->AddComponent<Engine::Image>()->raycastTarget = false;
    }
    // Tiles run row by row: with 4 columns, i = 5 is column 1 of row 1. The picture numbers start
    // at 1, hence i + 1 in the path.
    const int column = i % grid.columns;
    const int row = i / grid.columns;
    // A unit of overlap: scaled tiles must not show a seam of sea between them.
    tile->Transform().SetSizeDelta({grid.tileWidth + 1, grid.tileHeight + 1});
    // Positions are tile centres measured from the map's centre with y up, so row 0 is at the top.
    // On north-america tile 0 lies at x = -2016 + 504 = -1512 and y = 1060 - 530 = 530.
    tile->Transform().SetAnchoredPosition({-size.x / 2 + (static_cast<float>(column) + 0.5f) * grid.tileWidth,
                                           size.y / 2 - (static_cast<float>(row) + 0.5f) * grid.tileHeight});
    const std::string path = Scene::Content::FillPlaceholders(imageFormat, {location, std::to_string(i + 1)});
    Engine::TextureCache::Instance().ExpectShown(path, {grid.tileWidth, grid.tileHeight});
    if (auto* image = tile->GetComponent<Engine::Image>()) image->sprite = catalog.Load<Engine::Sprite>(path);
  }
  // After the last view the whole continent shows.
  const Engine::RenderDevice* device = Engine::RenderDevice::Current();
  // Without a device a 16:9 canvas is assumed, 1920 wide. North-america then fits at min(1920 /
  // 4032, 1080 / 2120), about 0.476: the smaller ratio keeps both sides of the map on the canvas.
  const float canvasWidth = (device ? device->CanvasAspect() : 16.0f / 9.0f) * 1080;
  const float fit = std::min(canvasWidth / size.x, 1080 / size.y);
  finalScale = {fit, fit, 1};
  finalPosition = {0, 0};
}

// The name of a place node is its animal's name and also fills the picture path, so "otter" loads
// "Textures/objects/otter". Places without a silhouette image are skipped.
void Map::LoadPlaces() {
  Engine::Node* places = locationAnimals.Get();
  auto& catalog = Engine::AssetCatalog::Instance();
  for (int i = 0; places && i < places->ChildCount(); ++i) {
    Engine::Node* place = places->Child(i);
    Engine::Node* silhouette = place->Find(kSilhouette);
    auto* image = silhouette ? silhouette->GetComponent<Engine::Image>() : nullptr;
    if (!image) continue;
    const std::string path = Scene::Content::FillPlaceholders(kAnimalPictureFormat, {place->Name()});
    Engine::TextureCache::Instance().ExpectShown(path, {placePictureSize, placePictureSize});
    image->sprite = catalog.Load<Engine::Sprite>(path);
  }
}

// Rebuilds the state saved in the model: the animals of earlier views all sit on their places, and
// the current view gets those already done. Needs a location with at least one view, or the clamp
// would have no valid range.
void Map::RestoreView(const std::string& location) {
  Common::Model::MinigameModel& model = *minigameModel;
  // A saved Step outside the table is pulled into range: with 3 views, 5 becomes 2.
  currentViewId = std::clamp(model.Step, 0, static_cast<int>(currentLocation->Views.size()) - 1);
  for (int v = 0; v < currentViewId; ++v) {
    for (const std::string& animal : currentLocation->Views[v].Animals) RestoreAnimal(location, animal);
  }
  // Characters is the saved order and Character the animal handed out last, so only those before
  // it are done. With fox, bear, deer and Character deer, k is 2: fox and bear are placed, and
  // deer is handed out again. If Character is not in the list, k is -1 and the loop does not run.
  if (model.Characters) {
    const std::vector<std::string>& characters = *model.Characters;
    const auto found = std::find(characters.begin(), characters.end(), model.Character.value_or(""));
    const long k = found == characters.end() ? -1 : found - characters.begin();
    for (long i = 0; i < k; ++i) RestoreAnimal(location, characters[static_cast<std::size_t>(i)]);
  }
  LayoutRect().SetAnchoredPosition(currentLocation->Views[currentViewId].Position);
}

// Puts one finished animal on its place without any animation. Both the place on the map and the
// animal's node in the panel are needed; if either is missing, this animal is skipped and the rest
// still go on.
void Map::RestoreAnimal(const std::string& location, const std::string& animal) {
  Engine::Node* places = locationAnimals.Get();
  Engine::Node* place = places ? places->Find(animal) : nullptr;
  InitialPlace* panel = initialPlace.Get();
  Engine::Node* node = panel ? panel->GetAnimal(location, animal) : nullptr;
  if (!place || !node) {
    Engine::Log::Warning("Map.RestoreAnimal() no place or animal " + animal + " in " + location);
    return;
  }
  // Disabled before the place is activated, since activation would otherwise play its pop-up from
  // scale 0.
  if (auto* animator = place->GetComponent<Engine::Animator>()) animator->SetEnabled(false);
  place->SetActive(true);
  if (auto* item = node->GetComponent<AnimalItem>()) {
    item->Restore(place);
  } else {
    node->SetParent(place, false);
    node->SetActive(true);
  }
}

void Map::ShowAnimals() {
  if (!currentLocation) return;
  StartRoutine(ShowAnimalsC(currentViewId));
}

// Settles the order for the view about to be shown: a saved, non-empty list is taken over,
// otherwise the table's list is shuffled in place and saved. The empty list NextAnimal leaves
// behind therefore means a new shuffle.
void Map::RestoreAnimals(LocationView& view) {
  Common::Model::MinigameModel& model = *minigameModel;
  if (model.Characters && !model.Characters->empty()) {
    view.Animals = *model.Characters;
  } else {
    Common::Utils::MyExtensions::Shuffle(view.Animals);
    // A copy: emptying Characters at the end of the view must leave the table's list alone.
    model.Characters = view.Animals;
  }
  // One less than the index found, because NextAnimal counts up before it reads: a Character at
  // index 2 sets 1, and the next call returns index 2 again. If nothing is found, currentAnimalId
  // keeps its value.
  const auto found = std::find(view.Animals.begin(), view.Animals.end(), model.Character.value_or(""));
  if (found != view.Animals.end()) currentAnimalId = static_cast<int>(found - view.Animals.begin()) - 1;
}

// Takes the order before the first wait, then activates a place every kPlaceInterval. Five animals
// take 0.5 s of delay plus 5 times 0.1 s, so the finished event comes after about 1 s.
Engine::Routine Map::ShowAnimalsC(int viewId) {
  LocationView& view = currentLocation->Views[static_cast<std::size_t>(viewId)];
  RestoreAnimals(view);
  co_await Engine::WaitForSeconds(kShowDelay);
  PlaySoundFX(showAnimalsClip);
  // The loop waits between animals, so it walks its own copy and a change to view.Animals
  // meanwhile cannot upset it.
  const std::vector<std::string> shown = view.Animals;
  for (const std::string& animal : shown) {
    Engine::Node* places = locationAnimals.Get();
    if (Engine::Node* place = places ? places->Find(animal) : nullptr) place->SetActive(true);
    co_await Engine::WaitForSeconds(kPlaceInterval);
  }
  OnShowAnimalsFinishedEvent().Raise();
}

// Counts up and returns the animal at the new index, saving it as Character at once, so leaving
// the game before it is placed brings the same animal back. Past the end of the list it closes the
// view instead.
bool Map::NextAnimal(std::string& animal) {
  if (!currentLocation || !minigameModel) return false;
  ++currentAnimalId;
  const LocationView& view = currentLocation->Views[static_cast<std::size_t>(currentViewId)];
  if (currentAnimalId < static_cast<int>(view.Animals.size())) {
    animal = view.Animals[static_cast<std::size_t>(currentAnimalId)];
    minigameModel->Character = animal;
    return true;
  }
  currentAnimalId = -1;
  minigameModel->Characters = std::vector<std::string>{};
  minigameModel->Character = "";
  // The routine waits kChangeViewDelay before it sets changingView, so Update sees the new
  // currentViewId or levelCompleted set just below. With 3 views, ids 0 and 1 move on and id 2
  // completes the level.
  StartRoutine(StartChangingViewC());
  if (currentViewId < static_cast<int>(currentLocation->Views.size()) - 1) {
    ++currentViewId;
    minigameModel->Step = currentViewId;
  } else {
    levelCompleted = true;
    OnCompleteEvent().Raise();
  }
  animal.clear();
  return false;
}

// Help is locked before the delay, not after it, so no hint can start between the last animal and
// the pan.
Engine::Routine Map::StartChangingViewC() {
  if (WorldOfAnimalsController* controller = sceneController.Get()) controller->SetHelpBusy(true);
  co_await Engine::WaitForSeconds(kChangeViewDelay);
  changingView = true;
  PlaySoundFX(changingViewClip);
}

void Map::Update() {
  if (!changingView || !currentLocation) return;
  Engine::RectTransform& t = LayoutRect();
  const float dt = Engine::Time::DeltaTime();
  if (!levelCompleted) {
    const Engine::Vec2 target = currentLocation->Views[static_cast<std::size_t>(currentViewId)].Position;
    const Engine::Vec2 now = Engine::FrameSmoothing::Toward(t.AnchoredPosition(), target, kChangeViewRate, dt);
    // A step that ends within kArrived of the target snaps onto it. changingView is cleared before
    // ShowAnimals, so the pan runs once per view.
    if (Engine::Vec2::Distance(now, target) < kArrived) {
      t.SetAnchoredPosition(target);
      changingView = false;
      ShowAnimals();
      return;
    }
    t.SetAnchoredPosition(now);
    return;
  }
  // After the last view the map moves and shrinks together. Only the position decides when it has
  // arrived; the scale is then set to finalScale outright.
  const Engine::Vec3 scale = Engine::FrameSmoothing::Toward(t.LocalScale(), finalScale, kChangeViewRate, dt);
  const Engine::Vec2 now = Engine::FrameSmoothing::Toward(t.AnchoredPosition(), finalPosition, kChangeViewRate, dt);
  if (Engine::Vec2::Distance(now, finalPosition) < kArrived) {
    t.SetLocalScale(finalScale);
    t.SetAnchoredPosition(finalPosition);
    changingView = false;
    return;
  }
  t.SetLocalScale(scale);
  t.SetAnchoredPosition(now);
}

}  // namespace Pebblix::Minigames::WorldOfAnimals
