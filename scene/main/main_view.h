// MainView: the main menu's view — the strip of game tiles.
#pragma once
#include <vector>

#include "common/ui/ui_view.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"

namespace Pebblix::Scene::MainScene {

class MainView : public Common::UI::UIView {
 public:
  std::vector<Engine::Ref<Engine::Node>> tiles;
};

}  // namespace Pebblix::Scene::MainScene
