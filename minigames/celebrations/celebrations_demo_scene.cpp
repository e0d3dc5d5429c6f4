/*
 * Builds a scene that alternates a burst of fireworks with a rain of pictures until the fireworks
 * or the rain container is gone. Build() makes the nodes and hands both to a CelebrationsDemo
 * component, whose LoopC() then drives the show. Each pass waits for the burst to end, makes new
 * pictures under the container, collects them and waits for the rain to end.
 * RegisterCelebrationsDemoScene() has to run before the scene can be opened by name.
 */
#include "minigames/celebrations/celebrations_demo_scene.h"

#include <string>
#include <vector>

#include "common/sound/sound_manager.h"
#include "common/sound/sound_manager_content.h"
#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "minigames/celebrations/celebration_content.h"
#include "minigames/celebrations/falling_down_animation.h"
#include "minigames/celebrations/falling_rain.h"
#include "minigames/celebrations/fireworks_controller.h"
#include "scene/content/scene_content.h"

namespace Pebblix::Minigames {
namespace {

const char* const kPictures[] = {"apple", "bear", "bee", "butterfly", "cat", "chicken", "cow", "dog",
                                 "duck", "elephant", "fish", "fox", "frog", "giraffe", "lion", "owl"};
constexpr float kPictureSize = 170;
constexpr float kRowWidth = 1700;
const Engine::Vec3 kBurstPositions[] = {{-560, 200, 0}, {0, 260, 0}, {560, 180, 0}, {-300, -40, 0}, {320, -20, 0}};

// Two staggered rows just above the top edge, so that each picture falls in from outside.
void MakeRainPictures(Engine::Node* container) {
  int count = static_cast<int>(std::size(kPictures));
  for (int i = 0; i < count; ++i) {
    // The sixteen pictures span the row from end to end: i = 0 gives x = -850 and i = 15 gives
    // 850; the division needs at least two pictures. Odd ones sit 120 higher, so y is 625 or 745.
    float x = -kRowWidth / 2 + kRowWidth * static_cast<float>(i) / static_cast<float>(count - 1);
    float y = 540 + kPictureSize / 2 + (i % 2) * 120.0f;
    MakeFallingPicture(container, kPictures[i], std::string("Textures/objects/") + kPictures[i], {x, y},
                       {kPictureSize, kPictureSize});
  }
}

void Build() {
  // Opened directly, the scene has no launch scene before it to make the sound manager.
  if (!Common::Sound::SoundManager::IsAlive()) Common::Sound::MakeSoundManager();
  Scene::Content::MakeCamera(Engine::Color::FromHex(0x283593));
  Engine::Node* canvas = Scene::Content::MakeCanvas("Canvas");
  Engine::Node* rain = Scene::Content::MakeNode(canvas, "Rain", {0, 0}, {0, 0});
  rain->Transform().Stretch();
  std::vector<Engine::Vec3> positions(std::begin(kBurstPositions), std::end(kBurstPositions));
  FireworksController* fireworks = MakeFireworks(canvas, "Fireworks", std::move(positions));
  auto* demo = Engine::Node::Create("CelebrationsDemo")->AddComponent<CelebrationsDemo>();
  // Set after AddComponent(), which is early enough: LoopC() first reads both after its opening
  // wait.
  demo->fireworks = fireworks;
  demo->rainContainer = rain;
}

// The path prefix must match the one in MakeRainPictures(), or the pictures prepared here are not
// the ones shown.
std::vector<std::string> Assets() {
  std::vector<std::string> paths = CelebrationAssets();
  for (const char* name : kPictures) paths.push_back(std::string("Textures/objects/") + name);
  return paths;
}

}  // namespace

void CelebrationsDemo::Start() { StartRoutine(LoopC()); }

Engine::Routine CelebrationsDemo::LoopC() {
  co_await Engine::WaitForSeconds{kFirstBurstDelay};
  while (fireworks && rainContainer) {
    co_await fireworks->StartFireworksC();
    co_await Engine::WaitForSeconds{kPauseBetween};
    // The pictures must exist before Collect(), which lists what is under the container at that
    // moment.
    MakeRainPictures(rainContainer.Get());
    FallingRain::Pictures pictures = FallingRain::Collect(rainContainer.Get());
    std::shared_ptr<Engine::AudioClip> noClip;
    FallingRain::Until until;
    until.allFinished = true;
    co_await FallingRain::RainC(pictures, noClip, until);
    co_await Engine::WaitForSeconds{kPauseBetween};
  }
}

void RegisterCelebrationsDemoScene() {
  RegisterCelebrationTemplates();
  Engine::SceneRegistry::Register({kCelebrationsDemoScene, [](Engine::Scene&) { Build(); }, Assets});
}

}  // namespace Pebblix::Minigames
