// LocalizationStyledText: localizes the styled text label on its node (at most one per node).
// The label is authored with its key as its text; on first use that text becomes the key, so a
// key the resource lacks shows the key itself. Fonts and alignment follow the language's rules.
#pragma once
#include <string>

#include "common/localization/localization_text.h"
#include "engine/core/ref.h"

namespace Common::Localization {

class StyledLabel;

class LocalizationStyledText : public LocalizationText {
 public:
  LocalizationStyledText() = default;
  // Out of line, so that users of this header need not see StyledLabel.
  LocalizationStyledText(const LocalizationStyledText&);

  void ChangeLanguageCommand() override;
  // The label's current text; "" without a label.
  virtual std::string GetKey();
  const std::string& LocalizationKey() const { return _localizationKey; }
  // The label on this node, found on first need; nullptr without one.
  StyledLabel* Label();

 protected:
  void Start() override;

 private:
  void Localize();

  Engine::Ref<StyledLabel> _textMesh;
  std::string _localizationKey;
};

}  // namespace Common::Localization
