/*
 * Walks the content tree depth first, sets each graphic's culled flag at once and queues the
 * changes. Every Update has a new pass number that Visit stamps on the states it meets; those left
 * with an old stamp are then unculled and dropped without a report, and only afterwards do
 * listeners run.
 */
#include "engine/widgets/viewport_culling.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/ui/graphic.h"
#include "engine/widgets/cull_state_handler.h"
#include "engine/widgets/scroll_rect.h"

namespace Engine {
namespace {

// A box around all four corners, so a rotated node can count as visible slightly beyond its real
// outline.
Rect WorldBounds(const Node& node) { return Rect::Around(node.Transform().WorldCorners()); }


}  // namespace

bool ViewportCulling::IsCulled(const Graphic* graphic) const {
  if (!graphic) return false;
  auto it = states.find(graphic->InstanceId());
  // The handle must still name this very graphic; a matching id alone is not enough.
  return it != states.end() && it->second.culled && it->second.graphic.Get() == graphic;
}

void ViewportCulling::Forget(State& state) {
  // Only what this view culled: a graphic that moved to another view may be culled by it now.
  if (Graphic* g = state.graphic.Get(); g && state.culled) g->SetCulled(false);
}

void ViewportCulling::Clear() {
  for (auto& entry : states) Forget(entry.second);
  states.clear();
}

void ViewportCulling::Update(const Node& content, const Rect& worldView, Event<Graphic*, bool>& changed) {
  ++pass;
  pending.clear();
  nestedContents.clear();
  Visit(content, worldView);
  for (auto it = states.begin(); it != states.end();) {
    if (it->second.pass == pass && it->second.graphic) {
      ++it;
      continue;
    }
    Forget(it->second);
    it = states.erase(it);
  }
  // Reported after the walk, so that a listener may change the tree freely.
  for (auto& [ref, culled] : pending) {
    // An earlier listener may have destroyed this graphic, which empties its handle.
    if (Graphic* g = ref.Get()) Notify(*g, culled, changed);
  }
  pending.clear();
}

void ViewportCulling::Visit(const Node& node, const Rect& worldView) {
  if (node.IsDestroyed() || !node.ActiveInHierarchy()) return;
  if (std::find(nestedContents.begin(), nestedContents.end(), &node) != nestedContents.end()) return;
  // Noted before the children are visited, so the walk stops on reaching that content. A nested
  // view that does not cull has its content handled here.
  if (ScrollRect* inner = node.GetComponent<ScrollRect>(); inner && inner->cullGraphics && inner->IsActiveAndEnabled()) {
    if (Node* innerContent = inner->content.Get()) nestedContents.push_back(innerContent);
  }
  bool hasGraphic = false;
  for (const auto& c : node.Components()) hasGraphic |= !c->IsDestroyed() && dynamic_cast<Graphic*>(c.get());
  if (hasGraphic) {
    // Touching edges count as visible, so a tile flush with the viewport's border is not culled.
    bool culled = !WorldBounds(node).Touches(worldView);
    for (const auto& c : node.Components()) {
      auto* g = dynamic_cast<Graphic*>(c.get());
      if (!g || g->IsDestroyed()) continue;
      auto [it, inserted] = states.try_emplace(g->InstanceId());
      State& s = it->second;
      // A new state starts unculled, so a graphic first seen in view queues nothing.
      if (inserted || s.graphic.Get() != g) {
        s.graphic = g;
        s.culled = false;
      }
      s.pass = pass;
      if (s.culled != culled) {
        s.culled = culled;
        pending.emplace_back(g, culled);
      }
      // Set even when unchanged, because another view that forgets this graphic clears the flag.
      g->SetCulled(culled);
    }
  }
  // Children are checked even below a culled node, since they may reach into the view.
  for (int i = 0; i < node.ChildCount(); ++i) {
    if (Node* child = node.Child(i)) Visit(*child, worldView);
  }
}

void ViewportCulling::Notify(Graphic& graphic, bool culled, Event<Graphic*, bool>& changed) {
  changed.Raise(&graphic, culled);
  Node* node = graphic.GetNode();
  // The event's listeners may have destroyed or detached the graphic, so its node is fetched only
  // after them.
  if (!node || graphic.IsDestroyed()) return;
  for (auto* handler : node->GetComponents<ICullStateHandler>()) handler->OnCullStateChanged(graphic, culled);
}

}  // namespace Engine
