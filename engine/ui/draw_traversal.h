// DrawTraversal: the one walk over the loaded scenes in painter's order — layers (scene roots and
// canvases with overrideSorting) by sortingOrder, ties in hierarchy order, each tree depth first —
// with the canvas-group and clip state every graphic is drawn with. The draw pass draws along it
// and the pointer ray cast reads the same walk, so what is hit is what is drawn on top.
// Culled graphics are left out. A soft mask clips its subtree like a rect mask and brackets it
// with BeginSoftMask / EndSoftMask. Reuses its buffers: a walk allocates nothing once the
// scene's size is reached.
#pragma once
#include <SDL.h>

#include <vector>

#include "engine/core/math.h"

namespace Engine {

class Graphic;
class Node;
class Runtime;
class SoftMask;

struct DrawState {
  float alpha = 1;            // product of the enclosing canvas groups
  bool blocksRaycasts = true;  // false when an enclosing group lets rays through
  bool interactable = true;    // false when an enclosing group is not interactable
  bool hasClip = false;
  SDL_Rect clip{};  // screen pixels; the intersection of the enclosing masks
};

class DrawVisitor {
 public:
  virtual ~DrawVisitor() = default;
  // Every node drawn, in order, before its graphics.
  virtual void VisitNode(Node& /*node*/, const DrawState& /*state*/) {}
  virtual void VisitGraphic(Graphic& graphic, const DrawState& state) = 0;
  // Entering or leaving a mask changed the clip.
  virtual void ClipChanged(const DrawState& /*state*/) {}
  // Before the children of a node with a soft mask, once its clip is in `state`; false skips
  // them. EndSoftMask follows the children when it returned true.
  virtual bool BeginSoftMask(Node& /*node*/, SoftMask& /*mask*/, const DrawState& /*state*/) { return true; }
  virtual void EndSoftMask(Node& /*node*/, SoftMask& /*mask*/) {}
};

class DrawTraversal {
 public:
  // Re-lays the screen canvases for `aspect`, then visits every enabled graphic in draw order.
  void Run(Runtime& runtime, const Affine2D& worldToScreen, float aspect, DrawVisitor& visitor);

  // The screen rectangle (AABB in pixels) a rect or soft mask on `node` clips to.
  static SDL_Rect MaskRect(const Node& node, const Affine2D& worldToScreen);

 private:
  void CollectLayers(Node& node, bool isRoot, float aspect);
  void VisitNode(Node& node, bool layerRoot, DrawState state);

  struct Layer {
    int order;
    int sequence;  // hierarchy order, for ties
    Node* root;
  };
  std::vector<Layer> layers;
  const Affine2D* toScreen = nullptr;
  DrawVisitor* visitor = nullptr;
};

}  // namespace Engine
