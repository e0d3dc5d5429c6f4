// BannerTitle: the title of a menu tile. Its children are one title each per language, named
// exactly like the language; on its first frame and at every language change only the child of
// the current language is shown.
#pragma once
#include "common/localization/localization_text.h"

namespace Pebblix::Banner {

class BannerTitle : public Common::Localization::LocalizationText {
 public:
  void ChangeLanguageCommand() override { ShowCurrentLanguage(); }

 protected:
  void Start() override { ShowCurrentLanguage(); }

 private:
  void ShowCurrentLanguage();
};

}  // namespace Pebblix::Banner
