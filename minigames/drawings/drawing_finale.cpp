/*
 * Builds the pieces of the finale and later plays them. MakeRain and LevelAnimation prepare the
 * nodes and the controller; LevelCompleteC collects the pictures, starts the board's animation by
 * enabling its animator and lets the rain fall after a pause. ShowPicture stands apart and fills
 * an image with one finished drawing.
 */
#include "minigames/drawings/drawing_finale.h"

#include <algorithm>
#include <string>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/node.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/image.h"
#include "minigames/celebrations/celebration_content.h"
#include "minigames/celebrations/falling_down_animation.h"
#include "minigames/celebrations/falling_rain.h"
#include "minigames/drawings/drawing_set.h"
#include "scene/content/scene_content.h"

namespace Pebblix::Minigames::Drawings {
namespace {

// MakeRain's x formula has 8 and 7 written out for these eight names, so a longer or shorter list
// needs new numbers there.
constexpr const char* kRainNames[] = {"ball", "pear", "rocket", "kite", "flower", "apple", "duck-toy", "bear-toy"};
constexpr int kRainCopies = 2;
constexpr float kRainSize = 180;

}  // namespace

void ShowPicture(Engine::Image* image, const std::vector<std::string>& pictures, const std::string& name) {
  if (!image) return;
  const std::string wanted = PictureName(name);
  auto found = std::find_if(pictures.begin(), pictures.end(), [&](const std::string& path) {
    // The tail compared is the whole sprite name, so car does not match car-red. The size check
    // comes first because the subtraction would wrap round on a shorter path.
    return path.size() >= wanted.size() && path.compare(path.size() - wanted.size(), wanted.size(), wanted) == 0;
  });
  image->sprite = found == pictures.end() ? nullptr : Engine::TextureCache::Instance().Load(*found, image->Transform().Size());
}

Engine::Node* MakeRain(Engine::Node* root) {
  Engine::Node* container = Scene::Content::MakeNode(root, "FinalItemContainer", {0, 0}, {0, 0});
  int n = 0;
  for (int copy = 0; copy < kRainCopies; ++copy) {
    for (const char* name : kRainNames) {
      // Eight columns from -800 to 800: n 0 gives -800, n 7 gives 800 and n 8 is back at -800, so
      // both copies of a picture share a column.
      const float x = -800.0f + 1600.0f * static_cast<float>(n % 8) / 7.0f;
      MakeFallingPicture(container, std::string("Falling-") + name + "-" + std::to_string(copy), PicturePath(name), {x, 700},
                         {kRainSize, kRainSize});
      ++n;
    }
  }
  return container;
}

std::shared_ptr<Engine::AnimatorController> LevelAnimation() {
  auto away = Engine::AnimationClip::Make("LevelComplete", kLevelSeconds);
  away->Scale("", {{0, {1, 1}}, {0.2f, {1.06f, 1.06f}}, {kLevelSeconds, {0, 0}}}, Engine::Interpolation::Smooth);
  auto c = Engine::AnimatorController::Make();
  c->Base().AddState("LevelComplete", away);
  return c;
}

Engine::Routine LevelCompleteC(Engine::Node* container, Engine::Animator* levelAnimator, std::shared_ptr<Engine::AudioClip> clip,
                               float beforeRain) {
  // The pictures and the clip live in the coroutine's frame and last through both waits; container
  // and levelAnimator are not used after the first.
  FallingRain::Pictures pictures = FallingRain::Collect(container);
  if (levelAnimator) levelAnimator->SetEnabled(true);
  co_await Engine::WaitForSeconds(beforeRain);
  FallingRain::Until until;
  until.seconds = kRainSeconds;
  co_await FallingRain::RainC(pictures, clip, until);
}

}  // namespace Pebblix::Minigames::Drawings
