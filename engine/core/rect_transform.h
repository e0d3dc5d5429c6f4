// RectTransform: the placement of every node, in canvas units (y up, origin at the screen
// centre). A node's rect comes from its parent's rect, its anchors and size delta; its local
// position is the anchored position measured from the anchor reference point. Nothing is
// cached, so a change anywhere up the tree is seen at once.
#pragma once
#include <array>

#include "engine/core/math.h"

namespace Engine {

class Node;

class RectTransform {
 public:
  enum class Axis { Horizontal, Vertical };

  explicit RectTransform(Node* owner) : node(owner) {}
  RectTransform(const RectTransform&) = delete;
  RectTransform& operator=(const RectTransform&) = delete;
  // Copies the placement only; the owner stays.
  void CopyPlacementFrom(const RectTransform& other);

  Vec2 AnchorMin() const { return anchorMin; }
  Vec2 AnchorMax() const { return anchorMax; }
  Vec2 Pivot() const { return pivot; }
  Vec2 AnchoredPosition() const { return anchoredPosition; }
  Vec2 SizeDelta() const { return sizeDelta; }
  float LocalRotation() const { return localRotation; }  // degrees about z
  Vec3 LocalScale() const { return localScale; }

  void SetAnchorMin(Vec2 v) { anchorMin = v; }
  void SetAnchorMax(Vec2 v) { anchorMax = v; }
  void SetAnchors(Vec2 min, Vec2 max) { anchorMin = min; anchorMax = max; }
  void SetPivot(Vec2 v) { pivot = v; }
  void SetAnchoredPosition(Vec2 v) { anchoredPosition = v; }
  void SetSizeDelta(Vec2 v) { sizeDelta = v; }
  void SetLocalRotation(float degrees) { localRotation = degrees; }
  void SetLocalScale(Vec3 v) { localScale = v; }
  void SetLocalScale(float uniform) { localScale = {uniform, uniform, uniform}; }
  // Fills the parent: anchors 0..1, no size delta, no offset.
  void Stretch();
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  void SetSize(Vec2 size);  // keeps anchors; size delta becomes what gives that size

  // The node's rectangle in its own space, relative to its pivot.
  Rect GetRect() const;
  Vec2 Size() const { return GetRect().Size(); }

  // Pivot position in the parent's space.
  Vec2 LocalPosition() const;
  void SetLocalPosition(Vec2 p);

  Affine2D LocalMatrix() const;
  Affine2D WorldMatrix() const;

  Vec2 Position() const;  // world position of the pivot
  void SetPosition(Vec2 world);
  float Rotation() const;  // world rotation, degrees
  void SetRotation(float worldDegrees);
  Vec2 LossyScale() const;

  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;
  Vec2 TransformVector(Vec2 local) const;
  Vec2 InverseTransformVector(Vec2 world) const;
  // Bottom-left, top-left, top-right, bottom-right, in world space.
  std::array<Vec2, 4> WorldCorners() const;
  // Makes the world placement equal to `world` (used when re-parenting keeps world placement).
  void SetWorldMatrix(const Affine2D& world);

 private:
  Rect ParentRect() const;

  Node* node;
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100, 100};
  float localRotation = 0;
  Vec3 localScale{1, 1, 1};
};

}  // namespace Engine
