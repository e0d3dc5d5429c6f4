/*
 * Drives a scene's controller from fade-in to the load of the next scene. LoadScene stores the
 * target and asks the fader for a snapshot; the fader's event comes back to OnSceneFadeOut, which
 * hands the stored target to SceneLoader.
 */
#include "scene/navigation/scene_controller.h"

#include "common/model/model_manager.h"
#include "common/ui/popup_manager.h"
#include "common/ui/popup_view.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "scene/navigation/scene_fader.h"
#include "scene/navigation/scene_loader.h"

namespace Pebblix::Scene {
namespace {
std::function<bool()>& BackKeySource() {
  static std::function<bool()> source;
  return source;
}
}  // namespace

void SceneControllerBase::SetBackKeySource(std::function<bool()> source) { BackKeySource() = std::move(source); }

void SceneControllerBase::OnStart() {
  UIControllerBase::OnStart();
  if (auto* models = Common::Model::ModelManager::Instance()) models->AppModel.ApplyModel();
  // Subscribe before Fade: a fader without an image raises the fade-in event inside Animate
  // itself.
  SceneFader::OnSceneFadeInEvent().Subscribe(this, [this] { OnSceneFadeIn(); });
  SceneFader::OnSceneFadeOutEvent().Subscribe(this, [this] { OnSceneFadeOut(); });
  Fade();
}

void SceneControllerBase::OnReleaseResource() {
  SceneFader::OnSceneFadeInEvent().Unsubscribe(this);
  SceneFader::OnSceneFadeOutEvent().Unsubscribe(this);
  UIControllerBase::OnReleaseResource();
}

void SceneControllerBase::Fade() {
  if (SceneFader* fader = SceneFader::Instance()) fader->Animate(SceneFaderMethod::FadeAlpha);
}

void SceneControllerBase::LoadScene(const SceneClass* nextScene, bool withLoader) {
  if (fadingOut) return;
  if (!nextScene) {
    Engine::Log::Error("nextScene == null");
    return;
  }
  NextScene = nextScene;
  loadNextWithLoader = withLoader;
  // Set before Snapshot, which may raise the fade-out event at once. Set afterwards, the flag
  // would stay true and block later requests.
  fadingOut = true;
  if (SceneFader* fader = SceneFader::Instance()) {
    fader->Snapshot();
  } else {
    // Without a fader no event will come, so the load starts directly.
    OnSceneFadeOut();
  }
}

void SceneControllerBase::OnSceneFadeOut() {
  fadingOut = false;
  // On the loading scene the next scene is already loading asynchronously; the fade-out only lets
  // it activate.
  if (ControllerClass() && ControllerClass()->loading) {
    if (auto op = SceneLoader::CurrentAsyncOperation()) op->SetAllowSceneActivation(true);
    return;
  }
  SceneLoader::LoadScene(NextScene, loadNextWithLoader, false, false);
}

bool SceneControllerBase::HandleEscape() {
  auto* manager = Common::UI::PopupManager::Instance();
  return manager && manager->CloseCurrentPopup();
}

void SceneControllerBase::LateUpdate() {
  if (BackKeySource() && BackKeySource()()) HandleEscape();
}

}  // namespace Pebblix::Scene
