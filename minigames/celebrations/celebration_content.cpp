/*
 * Describes fireworks and a poof as tables of particle layers and offers them as node templates.
 * When a template is built, BuildEffect turns each table row into a child node with its own
 * particle system. FireworkTemplates and MagicPoofTemplate register the templates before looking
 * them up by path, so callers need no setup of their own. MakeFireworks and MakeFallingPicture
 * hand those templates to the components they place in a scene.
 */
#include "minigames/celebrations/celebration_content.h"

#include <cstdint>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/node.h"
#include "engine/fx/particle_system.h"
#include "engine/platform/core/asset_catalog.h"
#include "engine/pool/node_template.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "minigames/celebrations/destroy_when_particles_done.h"
#include "minigames/celebrations/falling_down_animation.h"
#include "minigames/celebrations/fireworks_controller.h"
#include "scene/content/scene_content.h"

namespace Pebblix::Minigames {
namespace {

using Engine::Color;
using Engine::FloatRange;

constexpr const char* kSparklePath = "Textures/ui/icon-star";

// One layer of an effect: its own particle system, so that one effect shows several colours
// (a system picks its colours between two ends only).
struct Layer {
  // Also used as the system's particle limit, so the whole burst fits.
  int count;
  FloatRange speed;     // units per second
  FloatRange size;      // units
  FloatRange lifetime;  // seconds
  std::uint32_t colourFrom;
  std::uint32_t colourTo;
  // Written as a positive number here; BuildEffect negates it, since y points up.
  float gravity;        // units per second², downward
  // Above 1 the particle swells: the flash of kPeony grows from 90 to 162 units with 1.8.
  float endSize;        // share of the start size at the end of a life
  // Also turns on a random start angle and spin, which would not show on a plain disc.
  bool sparkle;         // the star picture instead of a plain disc
};

// Warm round burst with a white flash; a ring in two cool circles; a slow golden willow.
const Layer kPeony[] = {
    {1, {0}, {90}, {0.2f}, 0xFFFDE7, 0xFFF59D, 0, 1.8f, false},
    {24, {300, 470}, {32, 44}, {1.0f, 1.4f}, 0xFF5252, 0xFF9100, 260, 0.5f, false},
    {22, {240, 430}, {30, 40}, {1.0f, 1.4f}, 0xFFEB3B, 0xFFC400, 260, 0.5f, false},
    {18, {180, 400}, {40, 54}, {0.9f, 1.3f}, 0xFF4081, 0xE040FB, 260, 0.4f, true},
};
// The narrow speed ranges make the circles: after the same time all particles of a layer are about
// equally far out, near 440 units per second for the outer and 237 for the inner. A wide range
// would fill the disc instead. Both circles share one gravity, so they sink together.
const Layer kRing[] = {
    {1, {0}, {80}, {0.2f}, 0xFFFFFF, 0xE1F5FE, 0, 1.8f, false},
    {32, {430, 450}, {32, 38}, {1.1f, 1.3f}, 0x00E5FF, 0x2979FF, 120, 0.5f, false},
    {22, {230, 245}, {30, 34}, {1.1f, 1.3f}, 0x76FF03, 0x1DE9B6, 120, 0.5f, false},
    {12, {40, 120}, {40, 54}, {0.8f, 1.1f}, 0xFFFFFF, 0xFFF59D, 60, 0.4f, true},
};
// Strong gravity and long lives make the branches droop: 430 over 1.5 s pulls a spark down by
// about 484 units, while 260 over 1 s in kPeony gives 130.
const Layer kWillow[] = {
    {1, {0}, {90}, {0.2f}, 0xFFFDE7, 0xFFE082, 0, 1.8f, false},
    {30, {180, 380}, {36, 48}, {1.5f, 1.9f}, 0xFFD740, 0xFF6D00, 430, 0.4f, true},
    {18, {120, 300}, {26, 34}, {1.3f, 1.7f}, 0xB388FF, 0xFF80AB, 430, 0.5f, false},
};
// Soft clouds that swell and fade, with a few stars flying out.
const Layer kPoof[] = {
    {14, {60, 200}, {60, 100}, {0.35f, 0.55f}, 0xFFFFFF, 0xE1BEE7, 0, 1.6f, false},
    {10, {220, 380}, {30, 42}, {0.4f, 0.6f}, 0xFFEB3B, 0xFF80AB, 0, 0.3f, true},
};

// Full colour for most of the life, then a quick fade: small children see the colours.
const Engine::ColorGradient kLateFade{{{0, Color::White()}, {0.6f, Color::White()}, {1, Color::White().WithAlpha(0)}}};

// N comes from the table itself, so a row can be added or removed without a count to keep in step.
template <std::size_t N>
void BuildEffect(Engine::Node& root, const Layer (&layers)[N], float duration) {
  std::shared_ptr<Engine::Sprite> sparkle = Engine::AssetCatalog::Instance().Load<Engine::Sprite>(kSparklePath);
  root.Transform().SetSizeDelta({10, 10});
  int index = 0;
  for (const Layer& layer : layers) {
    Engine::Node* node = Scene::Content::MakeNode(&root, "Layer" + std::to_string(++index), {0, 0}, {10, 10});
    auto* system = node->AddComponent<Engine::ParticleSystem>();
    // Each system must run out by itself, because the effect is meant to end once its particles
    // are gone.
    system->looping = false;
    system->duration = duration;
    // With no steady rate, the particles come from the single burst below. The duration can
    // therefore be much shorter than their lives, 0.1 s against up to 1.9 s.
    system->rateOverTime = 0;
    system->bursts = {{0, layer.count, 1, 0}};
    system->maxParticles = layer.count;
    system->startSpeed = layer.speed;
    system->startSize = layer.size;
    system->startLifetime = layer.lifetime;
    system->startColor = {Color::FromHex(layer.colourFrom), Color::FromHex(layer.colourTo)};
    system->gravity = {0, -layer.gravity};
    // A factor on the start size, not a size in units: a poof cloud that starts at 100 ends at 160
    // with 1.6.
    system->sizeOverLifetime = {{{0, 1}, {1, layer.endSize}}};
    system->colorOverLifetime = kLateFade;
    if (layer.sparkle) {
      system->sprite = sparkle;
      system->startRotation = {0, 360};
      system->angularVelocity = {-240, 240};
    }
  }
  // Belongs on the root and not on a layer, as the layers end at different times: in kPeony the
  // flash lives 0.2 s and the sparks up to 1.4 s.
  root.AddComponent<DestroyWhenParticlesDone>();
}

}  // namespace

// The builders capture nothing and read only the constant tables above, so they can run long after
// this function has returned. Calling it again registers the same builders under the same paths.
void RegisterCelebrationTemplates() {
  auto& catalog = Engine::AssetCatalog::Instance();
  // FireworkTemplates walks the whole path array, so a path added there needs its own registration
  // here.
  catalog.RegisterTemplate(kFireworkTemplatePaths[0], [](Engine::Node& root) { BuildEffect(root, kPeony, 0.1f); });
  catalog.RegisterTemplate(kFireworkTemplatePaths[1], [](Engine::Node& root) { BuildEffect(root, kRing, 0.1f); });
  catalog.RegisterTemplate(kFireworkTemplatePaths[2], [](Engine::Node& root) { BuildEffect(root, kWillow, 0.1f); });
  catalog.RegisterTemplate(kMagicPoofTemplatePath, [](Engine::Node& root) { BuildEffect(root, kPoof, 0.1f); });
}

std::vector<std::shared_ptr<Engine::NodeTemplate>> FireworkTemplates() {
  RegisterCelebrationTemplates();
  std::vector<std::shared_ptr<Engine::NodeTemplate>> templates;
  for (const char* path : kFireworkTemplatePaths) templates.push_back(Engine::NodeTemplate::FromCatalog(path));
  return templates;
}

std::shared_ptr<Engine::NodeTemplate> MagicPoofTemplate() {
  RegisterCelebrationTemplates();
  return Engine::NodeTemplate::FromCatalog(kMagicPoofTemplatePath);
}

// Must name what the code here loads by path: the clip in MakeFireworks and the star in
// BuildEffect. A new picture or sound in an effect has to be added to this list too.
std::vector<std::string> CelebrationAssets() { return {kFireworkClipPath, kSparklePath}; }

FireworksController* MakeFireworks(Engine::Node* parent, const std::string& name, std::vector<Engine::Vec3> positions) {
  Engine::Node* node = Scene::Content::MakeNode(parent, name, {0, 0}, {10, 10});
  auto* fireworks = node->AddComponent<FireworksController>();
  fireworks->fireworkTemplates = FireworkTemplates();
  fireworks->positions = std::move(positions);
  fireworks->clip = Engine::AssetCatalog::Instance().Load<Engine::AudioClip>(kFireworkClipPath);
  return fireworks;
}

FallingDownAnimation* MakeFallingPicture(Engine::Node* container, const std::string& name,
                                         const std::string& spritePath, Engine::Vec2 position, Engine::Vec2 size) {
  Engine::Image* image = Scene::Content::MakeImage(container, name, spritePath, position, size);
  Engine::Node* node = image->GetNode();
  // The picture stays unseen until its node is activated, and magicPoof is already set by then.
  node->SetActive(false);
  auto* falling = node->AddComponent<FallingDownAnimation>();
  falling->magicPoof = MagicPoofTemplate();
  return falling;
}

}  // namespace Pebblix::Minigames
