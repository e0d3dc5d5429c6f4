// PopupRegistrator: placed above a scene's popups. A popup registers itself when it is created,
// but a hidden one is not created before it is first shown; when the registrator is created it
// registers every popup below it whose own node is inactive, so all are findable from the start.
#pragma once
#include "engine/core/component.h"

namespace Common::UI {

class PopupRegistrator : public Engine::Component {
 protected:
  void Awake() override;
};

}  // namespace Common::UI
