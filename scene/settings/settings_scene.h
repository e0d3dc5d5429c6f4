// The settings scene "SettingsScene": sound switch, languages, feedback mail and copyright.
#pragma once

namespace Pebblix::Scene::SettingsScene {

void RegisterSettingsScene();

}  // namespace Pebblix::Scene::SettingsScene
