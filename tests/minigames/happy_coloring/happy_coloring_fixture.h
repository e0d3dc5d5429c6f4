// Happy Coloring in the whole app (GameTest): the saved progress, finders for the drawing, its
// layers, the pencils and the palettes, and taps on a region through the real input path.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_group.h"
#include "engine/vector_ui/vector_image.h"
#include "engine/widgets/toggle.h"
#include "minigames/happy_coloring/happy_coloring_controller.h"
#include "minigames/happy_coloring/item.h"
#include "minigames/happy_coloring/layer.h"
#include "minigames/happy_coloring/pencil.h"
#include "tests/minigames/game_fixture.h"

namespace Pebblix::Minigames::HappyColoring::Testing {

using Common::Model::MinigameModel;
using Scene::MinigameScene::HappyColoringController;
using Scene::MinigameScene::HappyColoringView;

// From the drawing's load to the end of its fade-in.
constexpr float kShown = 2.8f;

// The finders keep no pointers: each call looks through the running app again, so they follow a
// drawing that is replaced. A pointer taken earlier is good only for telling the old drawing from
// the new one.
class HappyColoringTest : public Minigames::Testing::GameTest {
 protected:
  HappyColoringTest() : GameTest("HappyColoringScene", "HappyColoringController") {}

  // The setup runs while the menu is shown, so the model is changed before the game loads it.
  // Without a setup the model stays as it is, which means a new game or whatever a restart brought
  // back. A fatal assertion ends only this function, so callers wrap it in
  // ASSERT_NO_FATAL_FAILURE.
  void OpenGame(const std::function<void(MinigameModel&)>& setup = nullptr) {
    // From the menu, as a child comes, also for the next case of a table.
    if (app->ActiveSceneName() == scene) {
      app->LoadScene("MainScene");
      ASSERT_TRUE(RunUntilScene("MainScene", 5));
      app->RunSeconds(0.5f);
    }
    if (setup) {
      setup(*Model());
      Model()->HasProgress = true;
    }
    ASSERT_NO_FATAL_FAILURE(OpenThroughLoading());
    ASSERT_TRUE(Controller());
    app->RunSeconds(kShown);
  }

  HappyColoringController* Controller() const { return Find<HappyColoringController>(); }
  HappyColoringView* View() const { return Controller() ? Controller()->View() : nullptr; }
  Item* Drawing() const { return Find<Item>(); }
  std::vector<Layer*> Layers() const {
    std::vector<Layer*> layers;
    // With no drawing in the tree the condition fails at once and the list is empty.
    for (int i = 0; Drawing() && i < Drawing()->LayerCount(); ++i) layers.push_back(Drawing()->LayerAt(i));
    return layers;
  }
  // Goes by the pencil's own index, not by its place in the array or among its siblings; nullptr
  // when none has it.
  Pencil* PencilNumber(int index) const {
    for (Pencil* pencil : View()->PencilArray()) {
      if (pencil->PencilIndex() == index) return pencil;
    }
    return nullptr;
  }
  int SelectedPencil() const {
    for (Pencil* pencil : View()->PencilArray()) {
      if (pencil->IsSelected()) return pencil->PencilIndex();
    }
    return -1;
  }
  int PaletteOn() const {
    const auto& toggles = View()->colorToggles;
    for (int i = 0; i < static_cast<int>(toggles.size()); ++i) {
      if (toggles[i]->IsOn()) return i;
    }
    return -1;
  }

  // A screen point where the layer is the top-most region; false when it shows nowhere.
  bool PointOf(int layer, Engine::Vec2& screen) const {
    Item* item = Drawing();
    Engine::VectorImage* image = item->drawing.Get();
    const Engine::Rect rect = item->Transform().GetRect();
    // Samples 128 by 128 cell centres, row by row, and takes the first hit. For x = 0 that is
    // 0.5/128 of the width, so no sample lies on the border. A region thinner than a cell can be
    // missed.
    constexpr int kGrid = 128;
    for (int y = 0; y < kGrid; ++y) {
      for (int x = 0; x < kGrid; ++x) {
        const Engine::Vec2 local{rect.x + rect.width * (x + 0.5f) / kGrid, rect.y + rect.height * (y + 0.5f) / kGrid};
        const Engine::Vec2 point = Engine::Camera::Main()->WorldToScreenPoint(item->Transform().TransformPoint(local));
        const int shape = image->RegionAtScreen(point);
        // A negative shape means the point is beside every region. One layer may own several
        // shapes, so the layer is asked instead of comparing indices.
        if (shape >= 0 && item->LayerAt(layer)->HasShape(shape)) {
          screen = point;
          return true;
        }
      }
    }
    return false;
  }
  void TapLayer(int layer) {
    Engine::Vec2 screen;
    ASSERT_TRUE(PointOf(layer, screen)) << "layer " << layer << " shows nowhere";
    app->Tap(screen);
    app->RunSeconds(0.1f);
  }
  // Layers that no tap can reach are left out, since TapLayer would fail on them. It returns 0.1 s
  // after the last tap, while the finished drawing is still there to be checked.
  void ColourAll() {
    const std::vector<Layer*> layers = Layers();
    for (int i = 0; i < static_cast<int>(layers.size()); ++i) {
      if (layers[i]->Reachable()) {
        ASSERT_NO_FATAL_FAILURE(TapLayer(i));
      }
    }
  }
  void ChoosePencil(int index) {
    TapNode(PencilNumber(index)->GetNode());
    app->RunSeconds(0.3f);
  }
  // The wait is shorter than the slide of the pencils that follows, so a test that needs the new
  // colours has to run on for longer.
  void ChoosePalette(int index) {
    TapNode(View()->colorToggles[index]->GetNode());
    app->RunSeconds(0.1f);
  }
};

}  // namespace Pebblix::Minigames::HappyColoring::Testing
