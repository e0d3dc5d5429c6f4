/*
 * Turns a vector page into colourable layers and runs one drawing from its appearance to its
 * success. The view's loaded event starts the build, and a pencil's selection event sets the
 * colour for later taps. A tap finds the shape under the finger, colours the layer that owns it
 * and saves the colour through the view. When the layers needed for finishing are coloured, the
 * success routine raises the event that ends the drawing. A page that cannot be built raises the
 * same event at once.
 */
#include "minigames/happy_coloring/item.h"

#include <algorithm>
#include <vector>

#include "common/sound/sound_manager.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/platform/core/asset_catalog.h"
#include "engine/ui/canvas_group.h"
#include "engine/vector_ui/vector_asset_loader.h"
#include "engine/vector_ui/vector_image.h"
#include "minigames/base/title_pair.h"
#include "minigames/drawings/drawing_set.h"
#include "minigames/happy_coloring/happy_coloring_view.h"
#include "minigames/happy_coloring/layer.h"
#include "minigames/happy_coloring/pencil.h"

namespace Pebblix::Minigames::HappyColoring {

using Scene::MinigameScene::HappyColoringView;

Engine::Event<> Item::OnItemWasDisappearedEvent;

namespace {

// Kept outside the component so that the count survives when the scene and its Item are built
// anew.
int brokenPagesInARow = 0;

// The region nodes of a page: those whose id holds the mark, outermost only, so a group "details"
// and the "detail-1" inside it make one region, not two.
std::vector<int> RegionNodes(const Engine::Vector::SvgDocument& document) {
  std::vector<int> found;
  const auto& nodes = document.Nodes();
  for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
    if (nodes[i].id.find(Drawings::kRegionMark) == std::string::npos) continue;
    bool inside = false;
    // Climbs through all ancestors, not just the direct parent, so a mark several groups up also
    // counts.
    for (int p = nodes[i].parent; p >= 0 && !inside; p = nodes[p].parent) {
      inside = nodes[p].id.find(Drawings::kRegionMark) != std::string::npos;
    }
    // A marked group without shapes would make a layer with nothing to paint, so it is passed
    // over.
    if (!inside && !document.ShapesUnder(i).empty()) found.push_back(i);
  }
  return found;
}

}  // namespace

void Item::OnEnable() {
  HappyColoringView::OnLevelLoadedEvent.Subscribe(this, [this](HappyColoringView* view) { OnLevelLoaded(view); });
  // The colour is copied at the moment of selection; until a pencil is selected, taps paint white.
  Pencil::OnPencilSelectedEvent.Subscribe(this, [this](Pencil* pencil) {
    if (pencil) currentColor = pencil->Color();
  });
}

void Item::OnDisable() {
  HappyColoringView::OnLevelLoadedEvent.Unsubscribe(this);
  Pencil::OnPencilSelectedEvent.Unsubscribe(this);
}

// Relies on Build placing the layers as the first children. Gives null for an index out of range
// or a child that is no layer.
Layer* Item::LayerAt(int index) const {
  Engine::Node* child = index >= 0 && index < GetNode()->ChildCount() ? GetNode()->Child(index) : nullptr;
  return child ? child->GetComponent<Layer>() : nullptr;
}

// Null means that no layer owns the shape, as with a part of the page outside the marked regions.
Layer* Item::LayerOfShape(int shape) const {
  for (int i = 0; i < layerCount; ++i) {
    Layer* layer = LayerAt(i);
    if (layer && layer->HasShape(shape)) return layer;
  }
  return nullptr;
}

// Starts a drawing afresh. The name is spoken before the page is built, so it is heard even when
// the page turns out to be unusable.
void Item::OnLevelLoaded(HappyColoringView* view) {
  happyColoringView = view;
  canvasGroup = GetNode()->GetComponent<Engine::CanvasGroup>();
  completed = false;
  clip = Engine::AssetCatalog::Instance().Load<Engine::AudioClip>(SpeechPath(speechFormat, view->ItemName()));
  Speak();
  if (!Build()) {
    // A page that cannot be coloured would hold the child on it for good.
    ++brokenPagesInARow;
    // Set before the event, so taps are already ignored while the listeners run.
    completed = true;
    OnItemWasDisappearedEvent.Raise();
    return;
  }
  brokenPagesInARow = 0;
  StartRoutine(ShowC());
}

int Item::BrokenPagesInARow() { return brokenPagesInARow; }

void Item::ForgetBrokenPages() { brokenPagesInARow = 0; }

// Replaces the old layers with those of the current page. Both the page and its nodes are checked
// before any layer is made, so a failure leaves no layers and an empty drawing.
bool Item::Build() {
  ClearLayers();
  HappyColoringView* view = happyColoringView.Get();
  if (!drawing || !view) return false;
  auto model = view->Model();
  const std::string path = Drawings::PagePath(model ? model->Level : 1, view->ItemName());
  auto page = Engine::LoadVectorDrawing(path);
  if (!page || page->Empty()) {
    Engine::Log::Warning("Item: the page " + path + " is missing or unreadable; the next drawing follows");
    drawing->SetDrawing(nullptr);
    return false;
  }
  const std::vector<int> regions = RegionNodes(page->Document());
  if (page->Document().FindNode(Drawings::kOutlineId) < 0 || regions.empty()) {
    Engine::Log::Warning("Item: the page " + path + " has no outline \"" + Drawings::kOutlineId +
                         "\" or no region; the next drawing follows");
    drawing->SetDrawing(nullptr);
    return false;
  }
  // The page has to be set before the loop, since the layers are initialised with this drawing.
  drawing->SetDrawing(page);
  for (int i = 0; i < static_cast<int>(regions.size()); ++i) {
    Engine::Node* node = Engine::Node::Create(kLayerPrefix + std::to_string(i), GetNode());
    node->Transform().Stretch();
    // Makes child i the layer of region i. LayerAt, the saved colours and the reachability check
    // all depend on this match.
    node->SetSiblingIndex(i);
    auto* layer = node->AddComponent<Layer>();
    layer->Init(drawing.Get(), regions[i], Engine::Color::White());
    Engine::Color stored;
    if (view->FindColorByLayerIndex(node->SiblingIndex(), stored)) layer->SetColor(stored);
  }
  // Set before MarkReachableLayers, which loops up to this count and looks the layers up by index.
  layerCount = static_cast<int>(regions.size());
  view->DropColorsBeyond(layerCount);
  MarkReachableLayers();
  return true;
}

// Finds regions that are almost hidden by others, so that a child is not kept on a drawing by a
// spot too small to hit. It paints the page into a coarse grid, counts for each layer the points
// well inside its visible part and marks the layers with too few.
void Item::MarkReachableLayers() {
  // Measured on a copy tessellated finely enough for the grid, whatever size the page is drawn at.
  Engine::Vector::VectorDrawing d = drawing->Drawing();
  Engine::Vector::VectorDrawingOptions options = d.Options();
  const Engine::Vec2 size = d.Document().Size();
  // Scales the longer side to 384 units: a page 768 wide gets 0.5. The 1 in the maximum keeps a
  // page without size from dividing by zero.
  options.scale = kReachUnits / std::max({size.x, size.y, 1.0f});
  options.antialias = false;
  d.SetOptions(options);
  const Engine::Rect box = d.ViewportRect();
  // Without an area there is nothing to measure, and the layers keep the reachability they started
  // with.
  if (box.width <= 0 || box.height <= 0) return;
  // The shape on top at each point of the grid: the shapes' triangles painted in paint order.
  std::vector<int> top(static_cast<std::size_t>(kReachGrid * kReachGrid), -1);
  const float cell = box.width / kReachGrid;
  const float cellY = box.height / kReachGrid;
  auto side = [](Engine::Vec2 a, Engine::Vec2 b, Engine::Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
  const auto& regions = d.Regions();
  for (int shape = 0; shape < static_cast<int>(regions.size()); ++shape) {
    const auto& t = regions[static_cast<std::size_t>(shape)].triangles;
    for (std::size_t k = 0; k + 2 < t.size(); k += 3) {
      const Engine::Vec2 a = t[k], b = t[k + 1], c = t[k + 2];
      // Limits the test to the cells around the triangle, clamped to the grid. With cells 4 wide
      // and the box at 0, a triangle from x = 10 to 21 covers columns 2 to 5.
      const int x0 = std::max(0, static_cast<int>((std::min({a.x, b.x, c.x}) - box.x) / cell));
      const int x1 = std::min(kReachGrid - 1, static_cast<int>((std::max({a.x, b.x, c.x}) - box.x) / cell));
      const int y0 = std::max(0, static_cast<int>((std::min({a.y, b.y, c.y}) - box.y) / cellY));
      const int y1 = std::min(kReachGrid - 1, static_cast<int>((std::max({a.y, b.y, c.y}) - box.y) / cellY));
      for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
          const Engine::Vec2 p{box.x + cell * (x + 0.5f), box.y + cellY * (y + 0.5f)};
          const float u = side(a, b, p), v = side(b, c, p), w = side(c, a, p);
          // The centre is inside when it lies on the same side of all three edges. Accepting both
          // signs makes the winding of the triangle irrelevant. A later shape overwrites an
          // earlier one, which leaves the top-most.
          if ((u >= 0 && v >= 0 && w >= 0) || (u <= 0 && v <= 0 && w <= 0)) top[static_cast<std::size_t>(y * kReachGrid + x)] = shape;
        }
      }
    }
  }
  // Shapes owned by no layer stay at -1. They still cover what is beneath them, so a region hidden
  // by the outline does not count as visible there.
  std::vector<int> layerOfShape(regions.size(), -1);
  for (int i = 0; i < layerCount; ++i) {
    for (int shape = 0; shape < static_cast<int>(regions.size()); ++shape) {
      if (LayerAt(i)->HasShape(shape)) layerOfShape[static_cast<std::size_t>(shape)] = i;
    }
  }
  auto at = [&](int x, int y) {
    const int shape = top[static_cast<std::size_t>(y * kReachGrid + x)];
    return shape < 0 ? -1 : layerOfShape[static_cast<std::size_t>(shape)];
  };
  // A point counts where its neighbours show the same layer too: a finger covers more than a line.
  std::vector<int> shown(static_cast<std::size_t>(layerCount), 0);
  // The outermost points are left out because they lack a neighbour on one side.
  for (int y = 1; y + 1 < kReachGrid; ++y) {
    for (int x = 1; x + 1 < kReachGrid; ++x) {
      const int layer = at(x, y);
      if (layer >= 0 && at(x - 1, y) == layer && at(x + 1, y) == layer && at(x, y - 1) == layer && at(x, y + 1) == layer) {
        ++shown[static_cast<std::size_t>(layer)];
      }
    }
  }
  for (int i = 0; i < layerCount; ++i) {
    // A block of 4 by 4 points has 2 * 2 = 4 inner points and is needed; a strip of 3 by 5 has 3
    // and is not. Such a region can still be coloured by a tap.
    if (shown[static_cast<std::size_t>(i)] >= kReachPoints) continue;
    LayerAt(i)->SetReachable(false);
    Engine::Log::Info("Item: region " + std::to_string(i) + " of " + happyColoringView->ItemName() +
                      " hardly shows under the others and is not needed to finish");
  }
}

void Item::ClearLayers() {
  // Runs backwards because taking a child out shifts the indexes of those after it. Children
  // without a Layer stay.
  for (int i = GetNode()->ChildCount() - 1; i >= 0; --i) {
    Engine::Node* child = GetNode()->Child(i);
    if (!child || !child->GetComponent<Layer>()) continue;
    // Out of the way at once: the new layers' sibling indexes are the keys of their colours.
    child->SetActive(false);
    child->SetParent(nullptr, false);
    Engine::Destroy(child);
  }
  layerCount = 0;
}

void Item::Speak() {
  if (auto* sound = Common::Sound::SoundManager::Instance(); sound && clip) sound->PlaySpeech(clip);
}

// Waits, then raises the alpha with the time passed, so the fade lasts the same at any frame rate.
Engine::Routine Item::ShowC() {
  co_await Engine::WaitForSeconds(kShowDelay);
  float elapsed = 0;
  while (elapsed < kShowSeconds) {
    if (canvasGroup) canvasGroup->alpha = elapsed / kShowSeconds;
    co_await Engine::NextFrame{};
    elapsed += Engine::Time::DeltaTime();
  }
  // The loop ends with a value below 1, so full opacity is set here.
  if (canvasGroup) canvasGroup->alpha = 1;
}

// Colours one layer per tap and then looks for what is left to do. Painting a coloured layer again
// is allowed until the drawing is complete.
void Item::OnPointerDown(Engine::PointerEventData& eventData) {
  if (completed || !drawing) return;
  Layer* layer = LayerOfShape(drawing->RegionAtScreen(eventData.position));
  if (!layer) return;
  auto* sound = Common::Sound::SoundManager::Instance();
  if (sound) sound->PlaySoundFX(tapClip);
  layer->SetColor(currentColor);
  // Uses the sibling index as the key, the same one Build looks up when it restores the colours.
  if (HappyColoringView* view = happyColoringView.Get()) view->CommitColor(currentColor, layer->GetNode()->SiblingIndex());
  for (int i = 0; i < layerCount; ++i) {
    // One reachable layer without colour is enough to keep the drawing open.
    if (Layer* other = LayerAt(i); other && !other->IsDirty() && other->Reachable()) return;
  }
  // Blocks further taps, so the success routine starts once per drawing.
  completed = true;
  if (animator) animator->SetEnabled(true);
  Speak();
  StartRoutine(PlaySuccessC());
}

// The event follows 1.8 + 1 = 2.8 seconds after the last tap, which leaves time for the animation,
// the spoken name and the success sound.
Engine::Routine Item::PlaySuccessC() {
  co_await Engine::WaitForSeconds(kSuccessDelay);
  if (auto* sound = Common::Sound::SoundManager::Instance()) sound->PlaySoundFX(successClip);
  co_await Engine::WaitForSeconds(kAfterSuccessClip);
  OnItemWasDisappearedEvent.Raise();
}

}  // namespace Pebblix::Minigames::HappyColoring
