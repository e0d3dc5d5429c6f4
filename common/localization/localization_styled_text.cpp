/*
 * Turns a label's authored text into a lookup key and then shows that key's text, by one path for
 * Start and for a language change, whichever comes first.
 */
#include "common/localization/localization_styled_text.h"

#include "common/localization/localization.h"
#include "common/localization/styled_label.h"
#include "engine/core/node.h"

namespace Common::Localization {

LocalizationStyledText::LocalizationStyledText(const LocalizationStyledText&) = default;

StyledLabel* LocalizationStyledText::Label() {
  if (!_textMesh.Get() && GetNode()) _textMesh = GetNode()->GetComponent<StyledLabel>();
  return _textMesh.Get();
}

std::string LocalizationStyledText::GetKey() {
  StyledLabel* label = Label();
  return label ? label->LabelText() : std::string();
}

void LocalizationStyledText::Start() { Localize(); }

void LocalizationStyledText::ChangeLanguageCommand() { Localize(); }

void LocalizationStyledText::Localize() {
  StyledLabel* label = Label();
  if (!label) return;
  // Must come before the lookup, which overwrites the label: a key read afterwards would be the
  // translated text.
  if (_localizationKey.empty()) _localizationKey = GetKey();
  if (Localization* localization = Localization::Instance()) {
    localization->LocalizeTextMesh(label, _localizationKey, _localizationKey);
  }
}

}  // namespace Common::Localization
