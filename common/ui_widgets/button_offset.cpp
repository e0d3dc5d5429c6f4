#include "common/ui_widgets/button_offset.h"

#include "engine/core/node.h"

namespace Pebblix {
namespace {
// A position of 0 counts as the positive side.
float Sign(float v) { return v < 0 ? -1.0f : 1.0f; }
}  // namespace

void ButtonOffset::Awake() {
  Engine::RectTransform& t = Transform();
  const Engine::Vec2 p = t.AnchoredPosition();
  t.SetAnchoredPosition({Sign(p.x) * offsetX, Sign(p.y) * offsetY});
}

}  // namespace Pebblix
