/*
 * Switches the content's direct children on and off as their world-space boxes enter and leave the
 * viewport's. Init lays the content out once, subscribes to the ScrollRect's changes and makes a
 * first pass; after that each reported change checks all children again. Once Init has succeeded,
 * further calls do nothing, but a failed one can be repeated.
 */
#include "engine/widgets/scroll_rect_occlusion.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/widgets/layout_group.h"
#include "engine/widgets/scroll_rect.h"

namespace Engine {
namespace {

Rect WorldBounds(const Node& node) { return Rect::Around(node.Transform().WorldCorners()); }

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
    // The positions of this one pass are kept. An enabled group would be laid out again by the
    // ScrollRect every frame, with some children switched off.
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
    bool shown = r.Touches(visible);
    // This decides by position alone: a child that other code switched off comes back while it is
    // in view.
    if (child->ActiveSelf() != shown) child->SetActive(shown);
  }
}

void ScrollRectOcclusion::OnDestroy() {
  if (ScrollRect* s = scroll.Get()) s->OnValueChanged.Unsubscribe(this);
}

}  // namespace Engine
