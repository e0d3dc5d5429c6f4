/*
 * Creates the cameras, canvases, nodes and images from which scene content is assembled. Images
 * and rectangles are built on the same node helper, which gives a node a fixed size around one
 * anchor point; the background stretches over its parent instead. A canvas is laid out as soon as
 * it is made, so children can be placed on it at once. Callers get pointers to the new parts and
 * may adjust them further.
 */
#include "scene/content/scene_content.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/platform/core/asset_catalog.h"
#include "engine/render/texture_cache.h"
#include "engine/render/camera.h"
#include "engine/render/render_device.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace Pebblix::Scene::Content {

Engine::Camera* MakeCamera(Engine::Color background) {
  Engine::Node* node = Engine::Node::Create("Main Camera");
  node->SetTag(Engine::Camera::kMainCameraTag);
  auto* camera = node->AddComponent<Engine::Camera>();
  camera->backgroundColor = background;
  return camera;
}

Engine::Node* MakeCanvas(const std::string& name, int sortingOrder) {
  Engine::Node* node = Engine::Node::Create(name);
  auto* canvas = node->AddComponent<Engine::Canvas>();
  canvas->sortingOrder = sortingOrder;
  // Sized now: the builder lays children out against it before any hook runs.
  Engine::RenderDevice* device = Engine::RenderDevice::Current();
  // Without a render device, the layout falls back to a 16:9 canvas.
  canvas->Relayout(device ? device->CanvasAspect() : 16.0f / 9.0f);
  return node;
}

Engine::Node* MakeNode(Engine::Node* parent, const std::string& name, Engine::Vec2 position, Engine::Vec2 size,
                       Engine::Vec2 anchor, Engine::Vec2 pivot) {
  Engine::Node* node = Engine::Node::Create(name, parent);
  Engine::RectTransform& t = node->Transform();
  // Both anchors are the same point, so the node does not stretch with its parent and the size
  // delta below is its full size.
  t.SetAnchors(anchor, anchor);
  t.SetPivot(pivot);
  t.SetAnchoredPosition(position);
  t.SetSizeDelta(size);
  return node;
}

Engine::Image* MakeImage(Engine::Node* parent, const std::string& name, const std::string& spritePath,
                         Engine::Vec2 position, Engine::Vec2 size, Engine::Color color) {
  Engine::Node* node = MakeNode(parent, name, position, size);
  auto* image = node->AddComponent<Engine::Image>();
  // The display size goes to the cache along with the path, so a caller should pass the size the
  // picture is really shown at.
  image->sprite = Engine::TextureCache::Instance().Load(spritePath, size);
  image->color = color;
  // Keeps the picture's proportions inside the given size; a caller that wants the box filled
  // turns this off, as the popup panel does.
  image->preserveAspect = true;
  return image;
}

// No sprite is set, so the colour alone is drawn. The raycast flag keeps its default, and a purely
// decorative rectangle has to clear it.
Engine::Image* MakeRect(Engine::Node* parent, const std::string& name, Engine::Vec2 position, Engine::Vec2 size,
                        Engine::Color color) {
  Engine::Node* node = MakeNode(parent, name, position, size);
  auto* image = node->AddComponent<Engine::Image>();
  image->color = color;
  return image;
}

Engine::Image* MakeBackground(Engine::Node* parent, const std::string& spritePath, Engine::Color fallback) {
  Engine::Node* node = Engine::Node::Create("Background", parent);
  node->Transform().Stretch();
  auto* image = node->AddComponent<Engine::Image>();
  image->sprite = Engine::AssetCatalog::Instance().Load<Engine::Sprite>(spritePath);
  // White leaves the picture's own colours unchanged; the fallback tints only the plain area shown
  // when the sprite is missing.
  image->color = image->sprite ? Engine::Color::White() : fallback;
  image->raycastTarget = false;
  // Without a sprite the node simply stays stretched over its parent.
  if (image->sprite) {
    // Cover the widest screen we support (2.2:1), so no edge shows at any aspect ratio.
    Engine::Vec2 size = image->sprite->Size();
    const Engine::Vec2 widest = Engine::Canvas::SizeForAspect(2.2f);
    // The larger ratio covers both sides: for a 2200 x 1000 area, a 2000 x 1000 picture needs
    // max(1.1, 1) and becomes 2200 x 1100, with the extra height cut off.
    float scale = std::max(widest.x / size.x, widest.y / size.y);
    // The anchors return to a single point first, because on stretched anchors the size delta
    // would add to the parent's size.
    node->Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    node->Transform().SetSizeDelta(size * scale);
  }
  return image;
}

}  // namespace Pebblix::Scene::Content
