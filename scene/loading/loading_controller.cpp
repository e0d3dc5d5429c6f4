/*
 * Runs the launch scene and the loading scene through one coroutine. At start the launch scene
 * first does its own steps, then both ask SceneLoader for the next scene, hold back its activation
 * and feed its progress to the view. The shared `op` carries the load across frames. With a bar
 * the routine waits for the load; without one only the minimum time counts. The fader then takes
 * over, or OnSceneFadeOut() is called directly when there is none.
 */
#include "scene/loading/loading_controller.h"

#include "engagement/push_manager.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/platform/core/preferences.h"
#include "engine/platform/services/device_services.h"
#include "engine/render/render_device.h"
#include "scene/navigation/scene_fader.h"
#include "scene/navigation/scene_loader.h"

namespace Pebblix::Scene::LoadingScene {
namespace {
std::function<void(const SceneClass*)>& MusicStep() {
  static std::function<void(const SceneClass*)> step;
  return step;
}
}  // namespace

void LoadingController::SetMusicStep(std::function<void(const SceneClass*)> step) { MusicStep() = std::move(step); }

bool LoadingController::IsLaunchScene() {
  // -1 means not looked up yet; the answer is then kept, even the 0 given when there is no
  // runtime.
  if (isLaunchScene < 0) {
    Engine::Runtime* runtime = Engine::Runtime::Current();
    isLaunchScene = runtime && runtime->Scenes().ActiveSceneName() == kLaunchSceneName ? 1 : 0;
  }
  return isLaunchScene == 1;
}

void LoadingController::OnStart() {
  SceneController<LoadingView>::OnStart();
  if (IsLaunchScene()) RunLaunchSteps();
  StartRoutine(LoadNextScene());
}

void LoadingController::RunLaunchSteps() {
  Engine::RenderDevice* device = Engine::RenderDevice::Current();
  if (device && device->Width() < kNarrowScreenPixels) {
    if (auto* services = Engine::Platform::DeviceServices::Current()) services->quality.SetLevel(kNarrowScreenQuality);
  }
  int launches = Engine::Preferences::GetInt("LaunchCount", 0) + 1;
  Engine::Preferences::SetInt("LaunchCount", launches);
  // Only the first start turns the flag on, so a 0 stored later survives the following starts.
  if (launches <= 1 && Engine::Preferences::GetInt("IsAllowNotification", 0) != 1) {
    Engine::Preferences::SetInt("IsAllowNotification", 1);
  }
  // Only now, so that the very first run already finds notifications allowed.
  Pebblix::Engagement::PushManager::Instance();
  // The advertising and game-services clients are not part of this app: nothing to start.
}

Engine::Routine LoadingController::LoadNextScene() {
  // A held operation means the load has begun, and a second call must not request another.
  if (op) co_return;
  if (View()) View()->SetProgress(0);
  SceneLoader::LoadNextScene(true);
  op = SceneLoader::CurrentAsyncOperation();
  if (op) op->SetAllowSceneActivation(false);
  co_await Engine::NextFrame{};

  if (MusicStep()) MusicStep()(SceneLoader::NextScene());

  if (View() && View()->HasBar()) {
    View()->SetProgress(kMinimalBar);
    co_await Engine::NextFrame{};
    while (true) {
      // Progress is rescaled to a full bar: 0.45 / 0.899 gives about 0.5, and 0.9 ends the loop. A
      // missing operation counts as finished.
      float p = op ? op->Progress() / kHeldProgress : 1.0f;
      if (p >= 1.0f) break;
      if (View()) View()->SetProgress(std::max(p, kMinimalBar));
      co_await Engine::NextFrame{};
    }
    co_await Engine::NextFrame{};
    if (View()) View()->SetProgress(1);
  }

  // Time already spent in this scene counts: 1.4 s gone leaves 0.6 s of the default 2.
  float remaining = minimalDuration - Engine::Time::TimeSinceLevelLoad();
  if (remaining > 0) co_await Engine::WaitForSeconds{remaining};

  if (SceneFader* fader = SceneFader::Instance()) {
    fader->Snapshot();
  } else {
    OnSceneFadeOut();
  }
}

}  // namespace Pebblix::Scene::LoadingScene
