// ParentalGatePanel: the app's parental gate, a panel over whatever scene is shown. It asks for
// three numbers written in words in the current language; a right answer lets the waiting link
// (mail, store, review) go, the close button or a scene change refuses it. One question at a
// time: a second request while the panel is open is refused at once.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/platform/services/parental_gate.h"
#include "scene/parental_gate/parental_gate_challenge.h"

namespace Engine {
class Node;
class Text;
}  // namespace Engine

namespace Pebblix::Scene::ParentalGate {

class ParentalGateView;

class ParentalGatePanel final : public Engine::Platform::ParentalGate {
 public:
  static constexpr int kSortingOrder = 1000;  // above every scene's popups
  static constexpr const char* kRootName = "ParentalGate";

  ParentalGatePanel();
  ~ParentalGatePanel() override;

  void Ask(std::function<void(bool passed)> done) override;

  // The open panel, or nullptr; and the digit shown on button i (tests tap through these).
  Engine::Node* Root() const;
  const ParentalGateChallenge& Challenge() const { return challenge; }
  // The question in words in the current language ("Tap the numbers in this order: …").
  std::string QuestionText() const;

 private:
  friend class ParentalGateView;
  void Build();
  void Refresh();
  void OnDigit(int buttonIndex);
  void Finish(bool passed);
  void OnClosed();  // the panel's nodes are gone

  ParentalGateChallenge challenge;
  std::function<void(bool)> pending;
  Engine::Ref<Engine::Node> root;
  Engine::Ref<Engine::Node> grid;
  Engine::Ref<Engine::Text> question;
  Engine::Ref<Engine::Text> hint;
  std::vector<Engine::Ref<Engine::Text>> digitLabels;
  bool wasLocked = false;
};

}  // namespace Pebblix::Scene::ParentalGate
