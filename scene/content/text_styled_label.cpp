/*
 * Passes localized text, font and alignment on to the Text component of the same node and reads
 * them back. The label keeps no copy: each call looks the Text up again, and without one the
 * getters give defaults and the setters do nothing.
 */
#include "scene/content/text_styled_label.h"

#include "engine/core/node.h"
#include "engine/ui/text.h"
#include "engine/ui/text_system.h"

namespace Pebblix::Scene::Content {
namespace {
const std::string kFontFolder = Engine::TextSystem::kFontFolder;
}

Engine::Text* TextStyledLabel::Label() const { return GetNode() ? GetNode()->GetComponent<Engine::Text>() : nullptr; }

std::string TextStyledLabel::LabelText() const {
  Engine::Text* label = Label();
  return label ? label->text : std::string();
}

void TextStyledLabel::SetLabelText(const std::string& text) {
  if (Engine::Text* label = Label()) label->text = text;
}

// Gives the font with its folder, adding it only when absent: Andika-Bold and Fonts/Andika-Bold
// both come back as Fonts/Andika-Bold.
std::string TextStyledLabel::FontPath() const {
  Engine::Text* label = Label();
  if (!label) return {};
  return label->font.rfind(kFontFolder, 0) == 0 ? label->font : kFontFolder + label->font;
}

// The reverse of FontPath: the folder is cut off, since the Text holds the bare name. An empty
// path keeps the current font.
void TextStyledLabel::SetFont(const std::string& fontPath, const std::string& /*materialPath*/) {
  Engine::Text* label = Label();
  if (!label || fontPath.empty()) return;
  label->font = fontPath.rfind(kFontFolder, 0) == 0 ? fontPath.substr(kFontFolder.size()) : fontPath;
}

Engine::TextHorizontalAlignment TextStyledLabel::HorizontalAlignment() const {
  Engine::Text* label = Label();
  return label ? label->horizontalAlignment : Engine::TextHorizontalAlignment::Center;
}

Engine::TextVerticalAlignment TextStyledLabel::VerticalAlignment() const {
  Engine::Text* label = Label();
  return label ? label->verticalAlignment : Engine::TextVerticalAlignment::Middle;
}

void TextStyledLabel::SetAlignment(Engine::TextHorizontalAlignment horizontal, Engine::TextVerticalAlignment vertical) {
  if (Engine::Text* label = Label()) {
    label->horizontalAlignment = horizontal;
    label->verticalAlignment = vertical;
  }
}

}  // namespace Pebblix::Scene::Content
