// DrawContext: what a graphic needs while the draw pass walks the tree — the renderer, the
// world → screen matrix and the state of the enclosing groups and masks. Graphics draw with
// the scratch buffers here so that a frame allocates nothing once they have grown.
#pragma once
#include <SDL.h>

#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/draw_submit.h"
#include "engine/ui/graphic.h"

namespace Engine {

struct DrawContext {
  SDL_Renderer* renderer = nullptr;
  Affine2D worldToScreen;
  int targetWidth = 0;
  int targetHeight = 0;
  float alpha = 1;  // product of the enclosing canvas groups
  bool blocksRaycasts = true;
  bool interactable = true;
  bool hasClip = false;
  SDL_Rect clip{};
  // Set while the pass measures the frame: graphics then draw nothing (see draw_submit.h).
  DrawRecord* record = nullptr;
  // Drawing changed regions into the pass's scratch target: `clip` is cut to them; `maskClip`
  // is the clip of the masks alone (see SubmitCopy).
  bool regionClipped = false;
  bool maskHasClip = false;
  SDL_Rect maskClip{};

  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};

// One drawn graphic, in draw order.
struct DrawnGraphic {
  Ref<Graphic> graphic;
  Vec2 corners[4];     // screen pixels: bottom-left, top-left, top-right, bottom-right of its rect
  bool hasClip = false;
  SDL_Rect clip{};
  bool blocksRaycasts = true;  // false when an enclosing canvas group lets rays through
  bool interactable = true;    // false when an enclosing canvas group is not interactable
};

}  // namespace Engine
