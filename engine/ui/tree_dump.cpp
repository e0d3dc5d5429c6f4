/*
 * Collects one JSON record per visited node, then wraps the array with the active scene's name and
 * the screen size. The main camera is fetched once, so all rectangles in a dump are projected
 * through the same one.
 */
#include "engine/ui/tree_dump.h"

#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform_utility.h"

namespace Engine {

nlohmann::json DumpTree(Runtime& runtime) {
  Vec2 screen = Camera::ScreenSize();
  nlohmann::json nodes = nlohmann::json::array();
  Camera* camera = Camera::Main();
  runtime.ForEachNode(
      [&](Node& node) {
        nlohmann::json components = nlohmann::json::array();
        for (const auto& component : node.Components()) {
          // A component can be marked destroyed while still in the node's list; such ones are left
          // out.
          if (!component->IsDestroyed()) components.push_back(component->TypeName());
        }
        Rect rect = RectTransformUtility::ScreenRect(node.Transform(), camera);
        nodes.push_back({{"path", node.Path()},
                         {"name", node.Name()},
                         {"active", node.ActiveInHierarchy()},
                         {"components", std::move(components)},
                         {"rect", {{"x", rect.x}, {"y", rect.y}, {"width", rect.width}, {"height", rect.height}}}});
      },
      true);
  // Screen sizes are truncated to whole pixels, whereas node rectangles keep their fractions.
  return {{"scene", runtime.Scenes().ActiveSceneName()},
          {"screen", {{"width", static_cast<int>(screen.x)}, {"height", static_cast<int>(screen.y)}}},
          {"nodes", std::move(nodes)}};
}

}  // namespace Engine
