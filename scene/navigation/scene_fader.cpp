#include "scene/navigation/scene_fader.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/render_device.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/render/viewport.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_pass.h"
#include "engine/ui/image.h"

namespace Pebblix::Scene {

Engine::Event<>& SceneFader::OnSceneFadeOutEvent() {
  static Engine::Event<> event;
  return event;
}

Engine::Event<>& SceneFader::OnSceneFadeInEvent() {
  static Engine::Event<> event;
  return event;
}

void SceneFader::OnCreate() {
  // The overlay: its own canvas above every scene and a full-screen image, unless a scene
  // placed a fader with its own layout.
  if (image.Get()) return;
  Engine::Node* node = GetNode();
  auto* canvas = node->GetComponent<Engine::Canvas>();
  if (!canvas) canvas = node->AddComponent<Engine::Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = kSortingOrder;
  Engine::Node* overlay = Engine::Node::Create("Image", node);
  overlay->Transform().Stretch();
  auto* overlayImage = overlay->AddComponent<Engine::Image>();
  overlayImage->color = Engine::Color::Black();
  overlayImage->raycastTarget = true;  // swallows taps while the screen changes
  image = overlayImage;
}

bool SceneFader::HasTexture() const {
  Engine::Image* img = image.Get();
  return img && img->sprite && img->sprite->texture;
}

void SceneFader::Snapshot() {
  if (!image.Get()) {
    OnSceneFadeOutEvent().Raise();
    return;
  }
  GetNode()->SetActive(true);
  image->color = Engine::Color::Clear();
  StartRoutine(SnapshotC());
}

Engine::Routine SceneFader::SnapshotC() {
  co_await Engine::WaitForSeconds{0.1f};
  co_await Engine::WaitForEndOfFrame{};
  Engine::RenderDevice* device = Engine::RenderDevice::Current();
  Engine::DrawPass* drawPass = Engine::DrawPass::Current();
  if (device && drawPass) {
    // Only the canvas, not the letterbox bars: the snapshot is shown over the canvas.
    Engine::Rect view = Engine::Viewport::Of(static_cast<float>(device->Width()), static_cast<float>(device->Height()));
    int width = static_cast<int>(std::lround(view.width)), height = static_cast<int>(std::lround(view.height));
    if (renderTexture && (renderTexture->Width() != width || renderTexture->Height() != height)) renderTexture.reset();
    if (!renderTexture) {
      // The scene covers the whole canvas, and the fade blends it at a see-through alpha.
      renderTexture = Engine::Texture::OpaqueRenderTarget(device->Renderer(), width, height, "SceneFader");
    }
    if (renderTexture && drawPass->RenderToTexture(Engine::Camera::Main(), *renderTexture)) {
      if (Engine::Image* img = image.Get()) img->sprite = Engine::Sprite::WholeTexture(renderTexture, "SceneFader");
    }
  }
  OnSceneFadeOutEvent().Raise();
}

void SceneFader::ReleaseSnapshot() {
  // A full-screen picture nobody sees any more; the next snapshot makes a new one.
  if (Engine::Image* img = image.Get()) img->sprite.reset();
  renderTexture.reset();
}

void SceneFader::Animate(SceneFaderMethod m) {
  Engine::Image* img = image.Get();
  if (m == SceneFaderMethod::None || !img) {
    ReleaseSnapshot();
    OnSceneFadeInEvent().Raise();
    GetNode()->SetActive(false);
    return;
  }
  method = m;
  progress = 0;
  img->Transform().SetLocalRotation(0);
  SetOverlayColor(*img, HasTexture() ? Engine::Color::White() : Engine::Color::Black());
}

void SceneFader::SetOverlayColor(Engine::Image& img, Engine::Color color) {
  img.color = color;
  if (!HasTexture()) return;
  // The snapshot has no alpha of its own: at full alpha blending it gives the copy, only slower.
  SDL_SetTextureBlendMode(img.sprite->texture->Handle(), color.a * 255.0f >= 254.5f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

void SceneFader::Update() {
  if (method == SceneFaderMethod::None) return;
  if (progress == 1.0f) {
    method = SceneFaderMethod::None;
    ReleaseSnapshot();
    OnSceneFadeInEvent().Raise();
    GetNode()->SetActive(false);
    return;
  }
  progress = Engine::Mathf::Clamp01(progress);
  if (method == SceneFaderMethod::FadeAlpha) {
    if (Engine::Image* img = image.Get()) {
      Engine::Color from = HasTexture() ? Engine::Color::White() : Engine::Color::Black();
      SetOverlayColor(*img, Engine::Color::Lerp(from, from.WithAlpha(0), progress));
    }
  }
  if (progress < 1.0f) progress += Engine::Time::DeltaTime() / duration;
}

}  // namespace Pebblix::Scene
