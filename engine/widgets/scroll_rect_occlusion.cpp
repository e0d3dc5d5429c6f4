#include "engine/widgets/scroll_rect_occlusion.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/widgets/layout_group.h"
#include "engine/widgets/scroll_rect.h"

namespace Engine {
namespace {

Rect WorldBounds(const Node& node) {
  auto c = node.Transform().WorldCorners();
  float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
  for (const Vec2& p : c) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace

void ScrollRectOcclusion::Start() {
  if (!initByUser) Init();
}

void ScrollRectOcclusion::Init() {
  if (initialised) return;
  ScrollRect* s = GetNode() ? GetNode()->GetComponent<ScrollRect>() : nullptr;
  Node* content = s ? s->content.Get() : nullptr;
  if (!content) {
    Log::Warning("ScrollRectOcclusion: needs a ScrollRect with content on " + (GetNode() ? GetNode()->Path() : std::string("?")));
    return;
  }
  if (LayoutGroup* layout = content->GetComponent<LayoutGroup>()) {
    layout->Layout();
    layout->SetEnabled(false);
  }
  scroll = s;
  initialised = true;
  s->OnValueChanged.Subscribe(this, [this](Vec2 p) { OnScroll(p); });
  OnScroll(s->NormalizedPosition());
}

void ScrollRectOcclusion::OnScroll(Vec2) {
  ScrollRect* s = scroll.Get();
  if (!initialised || !s || !s->content) return;
  Node* view = s->viewport ? s->viewport.Get() : s->GetNode();
  Rect visible = WorldBounds(*view);
  Node* content = s->content.Get();
  for (int i = 0; i < content->ChildCount(); ++i) {
    Node* child = content->Child(i);
    if (!child || child->IsDestroyed()) continue;
    Rect r = WorldBounds(*child);
    bool shown = r.x <= visible.XMax() && r.XMax() >= visible.x && r.y <= visible.YMax() && r.YMax() >= visible.y;
    if (child->ActiveSelf() != shown) child->SetActive(shown);
  }
}

void ScrollRectOcclusion::OnDestroy() {
  if (ScrollRect* s = scroll.Get()) s->OnValueChanged.Unsubscribe(this);
}

}  // namespace Engine
