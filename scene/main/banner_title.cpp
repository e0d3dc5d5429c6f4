/*
 * Activates the children whose name equals the current language and hides the others, touching
 * only those whose state differs; with no matching child, the title shows nothing.
 */
#include "scene/main/banner_title.h"

#include "common/localization/localization.h"
#include "engine/core/node.h"

namespace Pebblix::Banner {

void BannerTitle::ShowCurrentLanguage() {
  auto* localization = Common::Localization::Localization::Instance();
  if (!localization || !GetNode()) return;
  const std::string& language = localization->Language();
  for (int i = 0; i < GetNode()->ChildCount(); ++i) {
    Engine::Node* child = GetNode()->Child(i);
    bool current = child->Name() == language;
    if (child->ActiveSelf() != current) child->SetActive(current);
  }
}

}  // namespace Pebblix::Banner
