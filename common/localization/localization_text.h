// LocalizationText: the base of every component that shows localized text. Localization calls
// ChangeLanguageCommand on each one that exists, active or not, whenever a language is applied;
// components made later localize themselves on their first frame.
#pragma once
#include "engine/core/component.h"

namespace Common::Localization {

class LocalizationText : public Engine::Component {
 public:
  virtual void ChangeLanguageCommand() {}

 protected:
  LocalizationText() = default;
  LocalizationText(const LocalizationText&) = default;
};

}  // namespace Common::Localization
