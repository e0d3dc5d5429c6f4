#include "scene/main/main_scene.h"

#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/image.h"
#include "scene/content/scene_content.h"
#include "scene/main/main_controller.h"
#include "scene/navigation/scene_class.h"

namespace Pebblix::Scene::MainScene {
namespace {

using namespace Content;

constexpr const char* kBackground = "Textures/menu/background";
constexpr const char* kLogo = "Textures/menu/logo";
constexpr const char* kBannerFormat = "Textures/menu/banner-";
const Engine::Color kSky = Engine::Color::FromHex(0x8FD3F4);
constexpr Engine::Vec2 kTileSize{300, 300};
constexpr float kTileGap = 40;
constexpr int kTilesShown = 5;

std::vector<std::string> Assets() {
  std::vector<std::string> paths{kBackground, kLogo};
  for (const SceneClass* game : SceneClasses::Minigames()) paths.push_back(kBannerFormat + game->sceneName);
  return paths;
}

void Build() {
  MakeCamera(kSky);
  Engine::Node* canvas = MakeCanvas("Canvas");
  MakeBackground(canvas, kBackground, kSky);
  MakeImage(canvas, "Logo", kLogo, {0, 330}, {750, 300})->raycastTarget = false;

  Engine::Node* controllerNode = Engine::Node::Create("MainController");
  auto* view = controllerNode->AddComponent<MainView>();
  auto* controller = controllerNode->AddComponent<MainController>();
  controller->SetView(view);

  Engine::Node* strip = MakeNode(canvas, "Strip", {0, -120}, {1800, kTileSize.y});
  const auto& games = SceneClasses::Minigames();
  float width = kTilesShown * kTileSize.x + (kTilesShown - 1) * kTileGap;
  for (int i = 0; i < kTilesShown && i < static_cast<int>(games.size()); ++i) {
    float x = -width / 2 + kTileSize.x / 2 + i * (kTileSize.x + kTileGap);
    Engine::Image* tile = MakeImage(strip, games[i]->sceneName, kBannerFormat + games[i]->sceneName, {x, 0}, kTileSize);
    view->tiles.emplace_back(tile->GetNode());
  }
}

}  // namespace

void RegisterMainScene() { Engine::SceneRegistry::Register({"MainScene", [](Engine::Scene&) { Build(); }, Assets}); }

}  // namespace Pebblix::Scene::MainScene
