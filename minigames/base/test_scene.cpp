/*
 * Registers a small scene that shows a panel, waits and then leaves by itself. The scene's builder
 * puts the view and the controller on one node and links them; the controller's start launches the
 * routine that does the waiting and loads the next scene.
 */
#include "minigames/base/test_scene.h"

#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "scene/content/scene_content.h"
#include "scene/navigation/scene_loader.h"

namespace Pebblix::Scene::MinigameScene {

void TestController::OnStart() {
  MinigameController<TestView>::OnStart();
  StartRoutine(ReturnC());
}

Engine::Routine TestController::ReturnC() {
  co_await Engine::WaitForSeconds{kReturnSeconds};
  // Read after the wait, so the choice rests on the history at the moment of leaving.
  const auto& history = SceneLoader::PrevScenes();
  // The empty case is tested first because back() needs at least one element; the main menu is
  // then the destination.
  LoadScene(history.empty() ? SceneClasses::MainController() : history.back(), true);
}

void RegisterTestScene() {
  Engine::SceneRegistry::Register({"TestScene",
                                   [](Engine::Scene&) {
                                     Content::MakeCamera(Engine::Color::FromHex(0xB5E3A8));
                                     Engine::Node* canvas = Content::MakeCanvas("Canvas");
                                     Content::MakeRect(canvas, "Panel", {0, 0}, {600, 400}, Engine::Color::FromHex(0xFFFFFF, 0.7f));
                                     Engine::Node* node = Engine::Node::Create("TestController");
                                     auto* view = node->AddComponent<TestView>();
                                     node->AddComponent<TestController>()->SetView(view);
                                   },
                                   nullptr});
}

}  // namespace Pebblix::Scene::MinigameScene
