// SceneController: the base of every scene's controller. Its start applies the saved models,
// subscribes to the fader's two events and fades in; a LoadScene request snapshots the screen and
// the fade-out event then loads the next scene. While a snapshot is pending further requests are
// dropped. After all updates, the back key becomes HandleEscape.
#pragma once
#include <functional>

#include "common/ui/ui_controller.h"
#include "scene/navigation/scene_class.h"

namespace Pebblix::Scene {

class ISceneController {
 public:
  virtual ~ISceneController() = default;
  virtual void LoadScene(const SceneClass* nextScene, bool withLoader = false) = 0;
  virtual bool HandleEscape() = 0;
  virtual Engine::Node* Node() const = 0;
};

class SceneControllerBase : public Common::UI::UIControllerBase, public ISceneController {
 public:
  const SceneClass* NextScene = nullptr;
  bool loadNextWithLoader = false;
  bool fadingOut = false;

  // The class of this controller (its scene name and marks).
  virtual const SceneClass* ControllerClass() const = 0;

  void LoadScene(const SceneClass* nextScene, bool withLoader = false) override;
  Engine::Node* Node() const override { return GetNode(); }
  virtual void Fade();
  virtual void OnSceneFadeIn() {}
  virtual void OnSceneFadeOut();
  bool HandleEscape() override;

  // How the platform's back key reaches controllers: true when it went down this frame.
  static void SetBackKeySource(std::function<bool()> source);

 protected:
  void OnStart() override;
  void OnReleaseResource() override;
  void LateUpdate() override;
};

template <class TView>
using SceneController = Common::UI::UIController<TView, SceneControllerBase>;

}  // namespace Pebblix::Scene
