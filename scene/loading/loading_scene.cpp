/*
 * Registers the launch scene and the loading scene, both built by one layout function that takes a
 * flag. The layout puts the background, logo and bar on a canvas, then makes a separate node for
 * the view, which refers to the fill image, and the controller, which moves the bar through that
 * view. Launch extras are read during the build, so they have to be set before the launch scene is
 * built.
 */
#include "scene/loading/loading_scene.h"

#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/image.h"
#include "scene/content/scene_content.h"
#include "scene/loading/loading_controller.h"
#include "scene/loading/loading_view.h"

namespace Pebblix::Scene::LoadingScene {
namespace {

using namespace Content;

constexpr const char* kBackground = "Textures/loading/background";
constexpr const char* kLogo = "Textures/menu/logo";
const Engine::Color kSky = Engine::Color::FromHex(0x7EC8F2);
const Engine::Color kBarFrame = Engine::Color::FromHex(0xFFFFFF, 0.85f);
const Engine::Color kBarTrack = Engine::Color::FromHex(0x3B7DB8, 0.35f);
const Engine::Color kBarFill = Engine::Color::FromHex(0xFFB731);
constexpr Engine::Vec2 kBarSize{900, 64};
constexpr float kBarBorder = 10;

std::function<void(Engine::Node*)>& LaunchExtras() {
  // Created on first use, so the setter does not depend on the order in which statics are
  // initialized.
  static std::function<void(Engine::Node*)> extras;
  return extras;
}

void BuildLayout(bool launch) {
  MakeCamera(kSky);
  Engine::Node* canvas = MakeCanvas("Canvas");
  MakeBackground(canvas, kBackground, kSky);
  Engine::Image* logo = MakeImage(canvas, "Logo", kLogo, {0, 140}, {1000, 400});
  logo->raycastTarget = false;

  // The border is added on both sides: 900 + 2 * 10 by 64 + 2 * 10 makes a frame of 920 by 84
  // around the track.
  Engine::Node* bar = MakeNode(canvas, "ProgressBar", {0, -300}, kBarSize + Engine::Vec2{kBarBorder, kBarBorder} * 2);
  MakeRect(bar, "Frame", {0, 0}, kBarSize + Engine::Vec2{kBarBorder, kBarBorder} * 2, kBarFrame)->raycastTarget = false;
  MakeRect(bar, "Track", {0, 0}, kBarSize, kBarTrack)->raycastTarget = false;
  Engine::Image* fill = MakeRect(bar, "Fill", {0, 0}, kBarSize, kBarFill);
  fill->raycastTarget = false;
  // A filled image shows only the share given by fillAmount, so progress never resizes the node.
  fill->type = Engine::Image::Type::Filled;
  fill->fillMethod = Engine::Image::FillMethod::Horizontal;
  fill->fillAmount = 0;

  Engine::Node* controllerNode = Engine::Node::Create(launch ? "LaunchController" : "LoadingController");
  auto* view = controllerNode->AddComponent<LoadingView>();
  view->progress = fill;
  auto* controller = controllerNode->AddComponent<LoadingController>();
  controller->SetView(view);
  // Calling an empty std::function throws, hence the test; with no extras set, the launch scene is
  // just the layout.
  if (launch && LaunchExtras()) LaunchExtras()(controllerNode);
}

}  // namespace

void SetLaunchExtras(std::function<void(Engine::Node*)> extras) { LaunchExtras() = std::move(extras); }

void RegisterLoadingScenes() {
  Engine::SceneRegistry::Register({LoadingController::kLaunchSceneName, [](Engine::Scene&) { BuildLayout(true); },
                                   [] { return std::vector<std::string>{kBackground, kLogo}; }});
  Engine::SceneRegistry::Register(
      {"LoadingScene", [](Engine::Scene&) { BuildLayout(false); },
       [] { return std::vector<std::string>{kBackground, kLogo}; }});
}

}  // namespace Pebblix::Scene::LoadingScene
