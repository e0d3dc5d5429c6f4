// StyledLabel: what localization needs of a styled text label — its text, its font (an asset
// path such as "Fonts/Andika-Regular", whose last part is the font's name), the material it
// draws with and its alignment. The text component implements it (or an adapter component on the
// label's node does); localization finds it on a node with GetComponent<StyledLabel>().
#pragma once
#include <string>

#include "engine/text/text_style.h"

namespace Common::Localization {

class StyledLabel {
 public:
  virtual ~StyledLabel() = default;

  virtual std::string LabelText() const = 0;
  virtual void SetLabelText(const std::string& text) = 0;

  virtual std::string FontPath() const = 0;
  // "" while the label draws with its font's own material; else the custom material's path.
  virtual std::string MaterialPath() const = 0;
  // `materialPath` "" means the new font's own material.
  virtual void SetFont(const std::string& fontPath, const std::string& materialPath) = 0;

  virtual Engine::TextHorizontalAlignment HorizontalAlignment() const = 0;
  virtual Engine::TextVerticalAlignment VerticalAlignment() const = 0;
  virtual void SetAlignment(Engine::TextHorizontalAlignment horizontal, Engine::TextVerticalAlignment vertical) = 0;

  // The font's name: the last part of its path.
  std::string FontName() const {
    std::string path = FontPath();
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
  }
};

}  // namespace Common::Localization
