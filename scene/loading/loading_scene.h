// The launch scene and the loading scene: one layout, one controller.
#pragma once
#include <functional>

namespace Engine {
class Node;
}

namespace Pebblix::Scene::LoadingScene {

// Adds what only the launch scene holds (the sound manager) under `root`.
void SetLaunchExtras(std::function<void(Engine::Node* root)> extras);
void RegisterLoadingScenes();

}  // namespace Pebblix::Scene::LoadingScene
