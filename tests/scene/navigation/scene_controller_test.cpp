/*
 * Runs one controller through a headless scene load and checks the order of its start steps: base
 * start, models applied, fade subscription, fade. The controller and its model observer append to
 * one shared list, which the test compares whole, so a missing, repeated or swapped step fails.
 */
#include "scene/navigation/scene_controller.h"

#include <gtest/gtest.h>

#include "common/model/model_manager.h"
#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/core/data_folder.h"
#include "engine/testing/test_app.h"
#include "scene/navigation/scene_fader.h"
#include "scene/navigation/scene_loader.h"
#include "engine/testing/temp_folder.h"

namespace Pebblix::Scene {
namespace {

// Points at the running test's list and is null otherwise. It is written through unchecked, so it
// must be set before the scene loads and reset only after the app is gone.
std::vector<std::string>* order = nullptr;

struct Observer : Common::Domain::Observer::IObserver {
  void OnObjectChanged(Common::Domain::Observer::Observable&) override { order->push_back("models applied"); }
};

class RecordingController : public SceneControllerBase {
 public:
  Observer observer;
  const SceneClass* ControllerClass() const override { return SceneClasses::MainController(); }

 protected:
  void OnCreate() override {
    Common::Model::ModelManager::Instance()->AddObserver(&observer, Common::Model::ModelNotification::Minigame, "G");
  }
  void OnStart() override {
    order->push_back("base start");
    SceneControllerBase::OnStart();
  }
  void Fade() override {
    // The fader subscription came first: this controller already hears the fade-in event.
    order->push_back(SceneFader::OnSceneFadeInEvent().Count() > before ? "subscribed, fade" : "fade before subscription");
    SceneControllerBase::Fade();
  }
  void OnReleaseResource() override {
    // The model manager holds a pointer to a member of this controller, so the observer must come
    // off while both exist; at shutdown the manager may already be gone.
    if (Common::Model::ModelManager::IsAlive()) {
      Common::Model::ModelManager::Instance()->RemoveObserver(&observer, Common::Model::ModelNotification::Minigame, "G");
    }
    SceneControllerBase::OnReleaseResource();
  }

 public:
  std::size_t before = 0;
};

TEST(SceneControllerTest, StartRunsBaseStartThenModelsThenSubscriptionThenFade) {
  Engine::Testing::TempFolder folder;
  Engine::DataFolder::SetOverride(folder.Path());
  std::vector<std::string> recorded;
  order = &recorded;
  {
    Engine::Testing::TestApp app;
    Engine::SceneRegistry::Register({"MainScene", [](Engine::Scene&) {
                                       auto* c = Engine::Node::Create("C")->AddComponent<RecordingController>();
                                       // The baseline for Fade: it is read while the scene is
                                       // built, before OnStart, so a higher count later means that
                                       // a listener was added in between.
                                       c->before = SceneFader::OnSceneFadeInEvent().Count();
                                     },
                                     nullptr});
    app.LoadScene("MainScene");
    app.RunFrames(2);
  }
  Engine::SceneRegistry::Clear();
  Engine::DataFolder::ClearOverride();
  order = nullptr;
  EXPECT_EQ(recorded, (std::vector<std::string>{"base start", "models applied", "subscribed, fade"}));
}

}  // namespace
}  // namespace Pebblix::Scene
