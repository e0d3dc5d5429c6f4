// TextStyledLabel: lets localization drive an engine Text on the same node — its text, font
// (a name under "Fonts/") and alignment. Localized labels carry one next
// to their LocalizationStyledText. Text has no custom materials, so the material is always the
// font's own.
#pragma once
#include "common/localization/styled_label.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Engine {
class Text;
}

namespace Pebblix::Scene::Content {

class TextStyledLabel : public Engine::Component, public Common::Localization::StyledLabel {
 public:
  std::string LabelText() const override;
  void SetLabelText(const std::string& text) override;
  std::string FontPath() const override;
  std::string MaterialPath() const override { return {}; }
  void SetFont(const std::string& fontPath, const std::string& materialPath) override;
  Engine::TextHorizontalAlignment HorizontalAlignment() const override;
  Engine::TextVerticalAlignment VerticalAlignment() const override;
  void SetAlignment(Engine::TextHorizontalAlignment horizontal, Engine::TextVerticalAlignment vertical) override;

 private:
  Engine::Text* Label() const;
};

}  // namespace Pebblix::Scene::Content
