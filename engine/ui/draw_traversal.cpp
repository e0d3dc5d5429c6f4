/*
 * Walks the active and the persistent scene and reports nodes, graphics and masks to a DrawVisitor
 * in painter's order. Run first collects the layer roots, relaying their canvases on the way, then
 * sorts them and visits each tree. Group and clip state travels down by value, so a change made
 * for one node reaches its subtree but not its siblings. CollectLayers and VisitNode both rely on
 * IsOwnLayer: if they disagreed, a subtree would be drawn twice or not at all.
 */
#include "engine/ui/draw_traversal.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/soft_mask.h"

namespace Engine {
namespace {

// A node without a parent gives false; CollectLayers makes roots layers through `isRoot` instead.
bool IsOwnLayer(const Node& node) {
  Canvas* canvas = node.Parent() ? node.GetComponent<Canvas>() : nullptr;
  return canvas && canvas->overrideSorting && canvas->Enabled();
}

}  // namespace

// A turned mask clips to the upright box around its four transformed corners, not to its true
// outline.
SDL_Rect DrawTraversal::MaskRect(const Node& node, const Affine2D& worldToScreen) {
  auto corners = node.Transform().WorldCorners();
  for (Vec2& corner : corners) corner = worldToScreen.TransformPoint(corner);
  const Rect screen = Rect::Around(corners);
  const float minX = screen.XMin(), minY = screen.YMin(), maxX = screen.XMax(), maxY = screen.YMax();
  // Rounded to the nearest pixel edge, so adjacent masks neither overlap nor leave a gap.
  int x0 = static_cast<int>(std::lround(minX)), y0 = static_cast<int>(std::lround(minY));
  // Edges are rounded, not the width: masks over 0..10.4 and 10.4..20.8 become 0..10 and 10..21,
  // sharing edge 10.
  int x1 = static_cast<int>(std::lround(maxX)), y1 = static_cast<int>(std::lround(maxY));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void DrawTraversal::Run(Runtime& runtime, const Affine2D& worldToScreen, float aspect, DrawVisitor& v) {
  layers.clear();
  for (Scene* scene : {runtime.Scenes().ActiveScene(), runtime.Scenes().PersistentScene()}) {
    if (!scene) continue;
    for (int i = 0; i < scene->RootCount(); ++i) {
      Node* root = scene->Root(i);
      if (root && !root->IsDestroyed() && root->ActiveInHierarchy()) CollectLayers(*root, true, aspect);
    }
  }
  // Not stable_sort: it takes a temporary buffer every call.
  std::sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) {
    // `sequence` is unique per layer, so equal orders still come out in hierarchy order from an
    // unstable sort.
    return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
  });
  // Borrowed for the duration of the walk and cleared afterwards.
  toScreen = &worldToScreen;
  visitor = &v;
  // Each layer starts from a fresh state, so a canvas sorted on its own takes no alpha or clip
  // from the nodes above it.
  for (const Layer& layer : layers) VisitNode(*layer.root, true, DrawState{});
  visitor = nullptr;
  toScreen = nullptr;
}

void DrawTraversal::CollectLayers(Node& node, bool isRoot, float aspect) {
  if (isRoot || IsOwnLayer(node)) {
    Canvas* canvas = node.GetComponent<Canvas>();
    // Done before any node is visited, so the walk reads corners from after the layout.
    if (canvas) canvas->Relayout(aspect);
    layers.push_back({canvas ? canvas->sortingOrder : 0, static_cast<int>(layers.size()), &node});
  }
  // Goes on below a layer's root too, so nested layers get entries of their own.
  for (int i = 0; i < node.ChildCount(); ++i) {
    Node* child = node.Child(i);
    if (child && !child->IsDestroyed() && child->ActiveInHierarchy()) CollectLayers(*child, false, aspect);
  }
}

void DrawTraversal::VisitNode(Node& node, bool layerRoot, DrawState state) {
  if (!node.ActiveInHierarchy() || node.IsDestroyed()) return;
  // Layers of their own are visited in their turn, not inside their parent's tree.
  if (!layerRoot && IsOwnLayer(node)) return;
  // Taken before the group changes `state`; it is what the visitor gets back when the mask ends.
  const DrawState parent = state;
  if (CanvasGroup* group = node.GetComponent<CanvasGroup>(); group && group->Enabled()) {
    bool fresh = group->ignoreParentGroups;
    // A group at 0.5 inside another at 0.5 gives 0.25, or 0.5 if it ignores its parents. The clip
    // is inherited either way.
    state.alpha = (fresh ? 1.0f : state.alpha) * Mathf::Clamp01(group->alpha);
    state.blocksRaycasts = (fresh || state.blocksRaycasts) && group->blocksRaycasts;
    state.interactable = (fresh || state.interactable) && group->interactable;
  }
  visitor->VisitNode(node, state);
  // One pass over the components finds the graphics and the masks.
  bool rectMasked = false;
  SoftMask* softMask = nullptr;
  const auto& components = node.Components();
  for (std::size_t i = 0; i < components.size(); ++i) {
    Component* component = components[i].get();
    if (component->IsDestroyed()) continue;
    if (auto* graphic = dynamic_cast<Graphic*>(component)) {
      // Called before this node's mask is applied, so a mask clips the children and not the
      // graphics beside it.
      if (graphic->Enabled() && !graphic->Culled()) visitor->VisitGraphic(*graphic, state);
    } else if (auto* rect = dynamic_cast<RectMask*>(component)) {
      rectMasked |= rect->Enabled();
    } else if (auto* soft = dynamic_cast<SoftMask*>(component); soft && soft->Enabled() && !softMask) {
      // The first enabled soft mask wins; further ones on the node are ignored.
      softMask = soft;
    }
  }
  bool masked = false;
  if (rectMasked || softMask) {
    SDL_Rect rect = MaskRect(node, *toScreen);
    if (state.hasClip) {
      SDL_Rect inter{};
      if (!SDL_IntersectRect(&rect, &state.clip, &inter)) inter = {0, 0, 0, 0};
      rect = inter;
    }
    // Leaves before ClipChanged and BeginSoftMask, so there is nothing to undo.
    if (rect.w <= 0 || rect.h <= 0) return;  // nothing of the masked subtree can show
    state.hasClip = true;
    state.clip = rect;
    masked = true;
    visitor->ClipChanged(state);
  }
  bool layered = softMask && visitor->BeginSoftMask(node, *softMask, state);
  if (!softMask || layered) {
    for (int i = 0; i < node.ChildCount(); ++i) {
      Node* child = node.Child(i);
      if (child) VisitNode(*child, false, state);
    }
  }
  // The layer is closed while the mask's clip still holds; only then does the parent's clip
  // return.
  if (layered) visitor->EndSoftMask(node, *softMask);
  if (masked) visitor->ClipChanged(parent);
}

}  // namespace Engine
