// HappyColoringView: the drawing the model points at, the chosen pencil and palette and the
// colour of every region. Saved progress that does not fit the drawing table, the pencils or the
// palettes is repaired (with one warning) before anything is built from it.
#pragma once
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "minigames/base/minigame_view.h"

namespace Engine {
class CanvasGroup;
class Image;
class Node;
class Toggle;
}  // namespace Engine

namespace Pebblix::Minigames::HappyColoring {
class Pencil;
}

namespace Pebblix::Scene::MinigameScene {

// Indexes the model's Colors.
enum class ColorIndexType { Pencil = 0, Color = 1 };

class HappyColoringView : public MinigameView {
 public:
  HappyColoringView();

  // Scene content. itemSprites are the asset paths of the finished pictures; only the one shown
  // is loaded.
  std::vector<std::string> itemSprites;
  Engine::Ref<Engine::Image> itemImage;
  Engine::Ref<Engine::Node> pencils;
  std::vector<Engine::Ref<Engine::Toggle>> colorToggles;
  Engine::Ref<Engine::CanvasGroup> ToggleCanvasGroup;
  Engine::Ref<Engine::Node> FinalItemContainer;

  // The drawing table: one row of names per level.
  std::vector<std::vector<std::string>> spriteNames;

  static Engine::Event<HappyColoringView*> OnLevelLoadedEvent;

  const std::string& ItemName() const;
  // The pencils under `pencils`, collected on first use.
  const std::vector<Minigames::HappyColoring::Pencil*>& PencilArray();

  void CommitColorIndex(int index, ColorIndexType type);
  int GetColorIndex(ColorIndexType type) const;
  void CommitColor(Engine::Color color, int layer);
  bool FindColorByLayerIndex(int index, Engine::Color& color) const;
  // Stored colours of layers the shown drawing does not have (a save of another drawing or a
  // changed picture) are dropped with a warning.
  void DropColorsBeyond(int layerCount);
  void ResetLevel();
  // The next drawing; true when the level was finished (after the last level comes the first).
  bool NextLevel();

  // "RRGGBB" and back; false for text that is not six hexadecimal digits.
  static std::string ToHex(Engine::Color color);
  static bool ParseHex(const std::string& text, Engine::Color& color);

 protected:
  void OnModelApplied() override;

 private:
  bool Repair(Common::Model::MinigameModel& model);
  void LoadLevel(Common::Model::MinigameModel& model);

  std::vector<Minigames::HappyColoring::Pencil*> pencilArray;
  bool pencilsCollected = false;
};

}  // namespace Pebblix::Scene::MinigameScene
