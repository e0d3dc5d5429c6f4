#include "minigames/celebrations/falling_down_animation.h"

#include <algorithm>

#include "common/sound/sound_manager.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/pool/node_template.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "minigames/celebrations/destroy_when_particles_done.h"

namespace Pebblix::Minigames {

void FallingDownAnimation::Awake() { image = GetNode()->GetComponent<Engine::Image>(); }

void FallingDownAnimation::OnEnable() {
  speed = Engine::Random::Global().Range(speedFrom, speedTo);
  timestamp = Engine::Time::TimeSinceStartup();
  finished = false;
}

void FallingDownAnimation::Start() {
  startPosition = endPosition = Transform().AnchoredPosition();
  float height = inverse ? LeaveHeight() : -LeaveHeight();
  if (randomEnd) {
    // The engine's range gives its lower end when the ends are reversed, so a falling picture
    // (end below the start) would never move: order the ends first.
    float start = startPosition.y;
    height = Engine::Random::Global().Range(std::min(start, height), std::max(start, height));
  }
  endPosition.y = height;
}

void FallingDownAnimation::Update() {
  float p = Engine::Mathf::Clamp01((Engine::Time::TimeSinceStartup() - timestamp) * speed);
  p = EaseFunc ? EaseFunc(p) : p * p;
  Transform().SetAnchoredPosition(Engine::Vec2::Lerp(startPosition, endPosition, std::min(p * scale, 1.0f)));
  if (p >= 1) {
    finished = true;
    if (destroyAfter) Engine::Destroy(GetNode());
  }
}

float FallingDownAnimation::LeaveHeight() const {
  float canvasHeight = 0;
  for (Engine::Node* n = GetNode()->Parent(); n; n = n->Parent()) {
    if (n->GetComponent<Engine::Canvas>()) canvasHeight = n->Transform().Size().y;
  }
  if (canvasHeight <= 0) canvasHeight = Engine::Camera::kReferenceHeight;
  return canvasHeight + Transform().Size().y;
}

void FallingDownAnimation::OnPointerDown(Engine::PointerEventData&) {
  if (!magicPoof) return;
  Engine::Node* picture = GetNode();
  if (Engine::Node* poof = magicPoof->Instantiate(picture)) {
    poof->SetParent(picture->Parent(), true);
    poof->SetAsLastSibling();
    DestroyWhenParticlesDone::AddTo(poof);
  }
  SetEnabled(false);
  if (Engine::Image* shown = image.Get()) shown->SetEnabled(false);
  finished = true;
  if (auto* sound = Common::Sound::SoundManager::Instance()) sound->PlayClick();
  // The puff now lives beside the picture; the stopped, hidden picture would otherwise stay for
  // the rest of the scene.
  Engine::Destroy(picture);
}

}  // namespace Pebblix::Minigames
