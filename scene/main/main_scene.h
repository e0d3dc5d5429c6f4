// The main menu scene "MainScene".
#pragma once

namespace Pebblix::Scene::MainScene {

void RegisterMainScene();

}  // namespace Pebblix::Scene::MainScene
