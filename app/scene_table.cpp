#include "app/scene_table.h"

#include "engine/core/node.h"
#include "engine/core/scene_manager.h"

namespace Pebblix {
namespace {
constexpr const char* kDemoScene = "DemoScene";
}

void RegisterScenes() {
  // Stands in for the launch scene until the app's own scenes exist.
  Engine::SceneRegistry::Register({kDemoScene, [](Engine::Scene&) { Engine::Node::Create("Demo"); }, nullptr});
}

std::string FirstScene() { return kDemoScene; }

}  // namespace Pebblix
