/*
 * Turns what the draw pass last drew into a list of pressable targets and picks points on them at
 * random. Collect must run first: it replaces the list and the screen size that the picking
 * methods read. Pick chooses a target by weight, takes a point inside it and, given a ray cast,
 * tests whether that target answers there. With no targets it falls back to a point anywhere on
 * the screen.
 */
#include "app/monkey_targets.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/input/pointer_handlers.h"
#include "engine/ui/draw_pass.h"
#include "engine/ui/graphic.h"

namespace Pebblix {
namespace {

using Engine::Vec2;

constexpr float kMinTargetPixels = 4;
// Things that answer a press are tapped this many times more often than plain pictures.
constexpr float kHandlerWeight = 4;
constexpr int kCoverTries = 3;

// Searches the node and its ancestors, so a picture inside a button counts as much as the button
// itself. Disabled components are passed over.
bool HasPointerHandler(const Engine::Node* node) {
  for (const Engine::Node* n = node; n; n = n->Parent()) {
    for (const auto& component : n->Components()) {
      const Engine::Component* c = component.get();
      if (!c->IsActiveAndEnabled()) continue;
      if (dynamic_cast<const Engine::IPointerClickHandler*>(c) || dynamic_cast<const Engine::IPointerDownHandler*>(c) ||
          dynamic_cast<const Engine::IBeginDragHandler*>(c) || dynamic_cast<const Engine::IDragHandler*>(c))
        return true;
    }
  }
  return false;
}

}  // namespace

void MonkeyTargets::Collect(const Engine::DrawPass* pass, Vec2 size) {
  targets.clear();
  screen = size;
  if (!pass) return;
  for (const Engine::DrawnGraphic& drawn : pass->Drawn()) {
    Engine::Graphic* graphic = drawn.graphic.Get();
    if (!graphic || !graphic->raycastTarget || !drawn.blocksRaycasts || !drawn.interactable) continue;
    if (!graphic->IsActiveAndEnabled()) continue;
    Engine::Rect box{0, 0, size.x, size.y};
    // Starts inverted, so the first corner sets each side. A quad wholly right of the screen ends
    // with x0 and x1 both at size.x and is dropped below for having no width.
    float x0 = size.x, y0 = size.y, x1 = 0, y1 = 0;
    for (Vec2 c : drawn.corners) {
      x0 = std::min(x0, c.x);
      y0 = std::min(y0, c.y);
      x1 = std::max(x1, c.x);
      y1 = std::max(y1, c.y);
    }
    if (drawn.hasClip) box = {float(drawn.clip.x), float(drawn.clip.y), float(drawn.clip.w), float(drawn.clip.h)};
    x0 = std::max({x0, 0.0f, box.XMin()});
    y0 = std::max({y0, 0.0f, box.YMin()});
    x1 = std::min({x1, size.x, box.XMax()});
    y1 = std::min({y1, size.y, box.YMax()});
    if (x1 - x0 < kMinTargetPixels || y1 - y0 < kMinTargetPixels) continue;
    Target target;
    std::copy(std::begin(drawn.corners), std::end(drawn.corners), target.corners.begin());
    target.bounds = {x0, y0, x1 - x0, y1 - y0};
    target.node = graphic->GetNode();
    target.weight = HasPointerHandler(graphic->GetNode()) ? kHandlerWeight : 1;
    targets.push_back(target);
  }
}

Vec2 MonkeyTargets::Anywhere(Engine::Random& random) const {
  // The inner max keeps the range from turning negative while the screen size is zero.
  return {random.Range(0.0f, std::max(0.0f, screen.x - 1)), random.Range(0.0f, std::max(0.0f, screen.y - 1))};
}

Vec2 MonkeyTargets::PointIn(Engine::Random& random, const Target& t) const {
  // Inside the (possibly rotated) quad, away from its edges, then into the visible part.
  float u = random.Range(0.15f, 0.85f), v = random.Range(0.15f, 0.85f);
  Vec2 p = Vec2::Lerp(Vec2::Lerp(t.corners[0], t.corners[3], u), Vec2::Lerp(t.corners[1], t.corners[2], u), v);
  // Collect drops boxes narrower or lower than 4 pixels, so the upper limit stays above the lower
  // one, as std::clamp requires.
  p.x = std::clamp(p.x, t.bounds.XMin(), t.bounds.XMax() - 1);
  p.y = std::clamp(p.y, t.bounds.YMin(), t.bounds.YMax() - 1);
  return p;
}

Vec2 MonkeyTargets::Pick(Engine::Random& random, const Raycast& raycast, bool& onTarget) const {
  onTarget = false;
  if (targets.empty()) return Anywhere(random);
  float total = 0;
  for (const Target& t : targets) total += t.weight;
  float pick = random.Range(0.0f, total);
  // The last target stands in if rounding leaves the pick just above zero after every weight is
  // subtracted. With weights 1, 4, 1 and a pick of 3, the rest goes to 2, then -2, choosing the
  // second.
  const Target* chosen = &targets.back();
  for (const Target& t : targets) {
    if ((pick -= t.weight) <= 0) {
      chosen = &t;
      break;
    }
  }
  Vec2 p = PointIn(random, *chosen);
  if (!raycast) {
    onTarget = true;
    return p;
  }
  // A covered target gets a few tries at a visible point before the press lands on the cover.
  for (int attempt = 0; attempt < kCoverTries; ++attempt) {
    // The hit may be a child of the chosen target, so its ancestors are compared too.
    for (Engine::Node* n = raycast(p); n; n = n->Parent()) {
      if (n == chosen->node.Get()) {
        onTarget = true;
        return p;
      }
    }
    // After the third miss this draws a fourth point, which is returned untested with onTarget
    // still false.
    p = PointIn(random, *chosen);
  }
  return p;
}

}  // namespace Pebblix
