/*
 * Derives rects and matrices from the anchors, pivot, offsets, rotation and scale that each node
 * stores. Rects and world matrices recurse through the parents to the root, so their cost grows
 * with depth. Setters that take a size or a world value solve the same formulas backwards and
 * store only local fields, so the result holds for the parent's placement at that moment and
 * shifts when the parent changes later.
 */
#include "engine/core/rect_transform.h"

#include "engine/core/node.h"

namespace Engine {

void RectTransform::CopyPlacementFrom(const RectTransform& o) {
  anchorMin = o.anchorMin;
  anchorMax = o.anchorMax;
  pivot = o.pivot;
  anchoredPosition = o.anchoredPosition;
  sizeDelta = o.sizeDelta;
  localRotation = o.localRotation;
  localScale = o.localScale;
}

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  anchoredPosition = {0, 0};
}

Rect RectTransform::ParentRect() const {
  Node* parent = node ? node->Parent() : nullptr;
  if (!parent) return {};
  return parent->Transform().GetRect();
}

Rect RectTransform::GetRect() const {
  Rect parent = ParentRect();
  // The anchors take a share of the parent and the size delta is added: a parent 800 wide, anchors
  // 0.25 to 0.75 and a delta of 20 give 800 * 0.5 + 20 = 420. With pivot 0.5 the rect then starts
  // at x = -210.
  float w = parent.width * (anchorMax.x - anchorMin.x) + sizeDelta.x;
  float h = parent.height * (anchorMax.y - anchorMin.y) + sizeDelta.y;
  return {-pivot.x * w, -pivot.y * h, w, h};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Rect parent = ParentRect();
  if (axis == Axis::Horizontal) {
    // GetRect solved for the delta: in a parent 800 wide with anchors 0.25 to 0.75, a size of 500
    // stores 500 - 400 = 100.
    sizeDelta.x = size - parent.width * (anchorMax.x - anchorMin.x);
  } else {
    sizeDelta.y = size - parent.height * (anchorMax.y - anchorMin.y);
  }
}

void RectTransform::SetSize(Vec2 size) {
  SetSizeWithCurrentAnchors(Axis::Horizontal, size.x);
  SetSizeWithCurrentAnchors(Axis::Vertical, size.y);
}

Vec2 RectTransform::LocalPosition() const {
  Rect parent = ParentRect();
  // The reference point lies between the anchors at the pivot's fraction: anchors 0.2 and 0.6 with
  // pivot 0.5 give 0.4. In a parent rect from x = -400 and 800 wide that is -80, to which the
  // anchored position is added.
  float refX = anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x;
  float refY = anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y;
  return {parent.x + parent.width * refX + anchoredPosition.x, parent.y + parent.height * refY + anchoredPosition.y};
}

// Shifts the anchored position by the gap between the wanted and the current place, which leaves
// anchors and pivot as they are.
void RectTransform::SetLocalPosition(Vec2 p) { anchoredPosition += p - LocalPosition(); }

Affine2D RectTransform::LocalMatrix() const {
  return Affine2D::TRS(LocalPosition(), localRotation, {localScale.x, localScale.y});
}

Affine2D RectTransform::WorldMatrix() const {
  Node* parent = node ? node->Parent() : nullptr;
  Affine2D local = LocalMatrix();
  // SetWorldMatrix relies on this order when it multiplies by the parent's inverse on the left.
  return parent ? parent->Transform().WorldMatrix() * local : local;
}

Vec2 RectTransform::Position() const { return WorldMatrix().Translation(); }

void RectTransform::SetPosition(Vec2 world) {
  Node* parent = node ? node->Parent() : nullptr;
  Vec2 local = parent ? parent->Transform().InverseTransformPoint(world) : world;
  SetLocalPosition(local);
}

float RectTransform::Rotation() const { return WorldMatrix().RotationDegrees(); }

void RectTransform::SetRotation(float worldDegrees) {
  Node* parent = node ? node->Parent() : nullptr;
  float parentRotation = parent ? parent->Transform().Rotation() : 0.0f;
  localRotation = worldDegrees - parentRotation;
}

Vec2 RectTransform::LossyScale() const { return WorldMatrix().ScaleFactors(); }

Vec2 RectTransform::TransformPoint(Vec2 local) const { return WorldMatrix().TransformPoint(local); }
Vec2 RectTransform::InverseTransformPoint(Vec2 world) const { return WorldMatrix().Inverse().TransformPoint(world); }
Vec2 RectTransform::TransformVector(Vec2 local) const { return WorldMatrix().TransformVector(local); }
Vec2 RectTransform::InverseTransformVector(Vec2 world) const {
  return WorldMatrix().Inverse().TransformVector(world);
}

std::array<Vec2, 4> RectTransform::WorldCorners() const {
  Rect r = GetRect();
  Affine2D m = WorldMatrix();
  return {m.TransformPoint({r.XMin(), r.YMin()}), m.TransformPoint({r.XMin(), r.YMax()}),
          m.TransformPoint({r.XMax(), r.YMax()}), m.TransformPoint({r.XMax(), r.YMin()})};
}

void RectTransform::SetWorldMatrix(const Affine2D& world) {
  Node* parent = node ? node->Parent() : nullptr;
  Affine2D local = parent ? parent->Transform().WorldMatrix().Inverse() * world : world;
  Vec2 scale = local.ScaleFactors();
  // The 2D matrix carries no z scale, so the old one is kept.
  localScale = {scale.x, scale.y, localScale.z};
  localRotation = local.RotationDegrees();
  SetLocalPosition(local.Translation());
}

}  // namespace Engine
