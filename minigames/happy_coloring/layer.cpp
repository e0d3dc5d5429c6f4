/*
 * Gathers the shape indices under one region node and recolours them together; Init has to supply
 * the drawing and that list before SetColor can show anything.
 */
#include "minigames/happy_coloring/layer.h"

#include <algorithm>

#include "engine/vector_ui/vector_image.h"

namespace Pebblix::Minigames::HappyColoring {

void Layer::Init(Engine::VectorImage* image, int regionNode, Engine::Color initialColor) {
  drawing = image;
  node = regionNode;
  shapes.clear();
  if (!image) return;
  const Engine::Vector::VectorDrawing& d = image->Drawing();
  for (int shape : d.Document().ShapesUnder(regionNode)) {
    const int index = d.ShapeIndexOfNode(shape);
    if (index >= 0) shapes.push_back(index);
  }
  image->EditDrawing().SetStrokeWidth(node, 0);
  color = initialColor;
  Paint();
}

void Layer::SetColor(Engine::Color value) {
  // Alpha is forced to 1, so (1, 0, 0, 0.5) is kept and painted as (1, 0, 0, 1).
  color = Engine::Color(value.r, value.g, value.b, 1);
  dirty = true;
  Paint();
}

bool Layer::HasShape(int shape) const { return std::find(shapes.begin(), shapes.end(), shape) != shapes.end(); }

void Layer::Paint() {
  if (!drawing) return;
  for (int shape : shapes) drawing->SetRegionFillColor(shape, color);
}

}  // namespace Pebblix::Minigames::HappyColoring
