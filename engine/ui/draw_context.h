// DrawContext: what a graphic needs while the draw pass walks the tree.
#pragma once
#include <SDL.h>

#include <vector>

#include "engine/core/math.h"

namespace Engine {

class Node;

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

  // Scratch buffers reused across draws so that drawing allocates nothing per frame.
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};

// One drawn graphic, in draw order, for pointer ray casts.
struct DrawnGraphic {
  class Graphic* graphic;
  Vec2 corners[4];     // screen pixels: bottom-left, top-left, top-right, bottom-right of its rect
  bool hasClip;
  SDL_Rect clip;
  bool blocksRaycasts;  // false when an enclosing canvas group lets rays through
  bool interactable;    // false when an enclosing canvas group is not interactable
};

}  // namespace Engine
