// LanguageButton: one language of the resource in the settings scene, on a button node named
// exactly like the language. It shows its selected look while that language is current and
// switches the app's language when tapped, so exactly one language button is selected.
#pragma once
#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"

namespace Pebblix::Language {

class LanguageButton : public Engine::Component {
 public:
  Engine::Ref<Engine::Node> unselected;
  Engine::Ref<Engine::Node> selected;

  bool Selected() const;
  void SetSelected(bool value);
  void CheckSelected();
  void OnButtonClick();

 protected:
  void Start() override { CheckSelected(); }
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Pebblix::Language
