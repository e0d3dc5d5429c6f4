// Localization: the app's texts by key from the resource "Localization/GameLocalize", and the
// current language — the stored "CurrentLanguage", else the device locale, else English.
// Applying a language relocalizes every LocalizationText that exists and raises
// OnLanguageChanged. Looked-up texts of a locale starting with "ar" come back shaped for display
// (joined, visual order, no diacritics, Western digits); callers' defaults never do. A key that
// the current language lacks shows the English text, else the caller's default, with one
// warning per key and language. A missing or malformed resource leaves every lookup at its
// default and the language at English. Main thread.
#pragma once
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "common/localization/font_assets.h"
#include "common/localization/localize_languages.h"
#include "common/resources/resource_loader.h"
#include "common/utils/persistent_singleton.h"
#include "engine/core/event.h"

namespace Common::Localization {

class StyledLabel;

class Localization : public Utils::PersistentSingleton<Localization> {
 public:
  static constexpr const char* ResourcePath = "Localization/GameLocalize";
  static constexpr const char* CurrentLanguageKey = "CurrentLanguage";
  static constexpr const char* ArabicLocale = "ar";
  static constexpr const char* EnglishLocale = "en";
  static constexpr const char* EnglishLanguage = "English";
  static constexpr const char* ChineseLocale = "zh";
  static constexpr const char* ChineseLanguage = "Chinese";

  // The live instance, made on first need and ready at once: also inside a scene build, where
  // new components are woken only later, and from the text components that the instance's own
  // creation relocalizes.
  static Localization* Instance();
  // GetValueByKey through the instance; the default when there is none.
  static std::string GetValue(const std::string& key, const std::string& defaultValue = "");

  Engine::Event<> OnLanguageChanged;

  const std::string& Language() const { return language; }
  const std::string& Locale() const { return locale; }
  bool IsArabic() const { return _arabic; }
  // nullptr while no resource is loaded.
  const LocalizeLanguages* Localizations() const { return localizations ? &*localizations : nullptr; }

  // Reads the resource again (and the font registries with it); the language stays until the
  // next ChangeLanguage or LocalizeAll.
  void Load();

  // The stored locale, else the device's; unless isLaunch, then the next language of the
  // resource, cyclically. Then LocalizeAll.
  void ChangeLanguage(bool isLaunch = false);
  // The first locale of the language named exactly so (unchanged when none), then LocalizeAll.
  void ChangeLanguage(const std::string& newLanguage);
  void ChangeLanguage(const char* newLanguage) { ChangeLanguage(std::string(newLanguage)); }

  // The device's language code in lower case ("en-us"); "en" when it has none.
  std::string GetCurrentLocale() const;
  // The language of a locale code; codes of 3 or more characters fall back to their first two.
  std::string LocaleToLanguage(const std::string& localeCode) const;

  std::string GetValueByKey(const std::string& key) const;
  std::string GetValueByKey(const std::string& key, const std::string& defaultValue) const;
  std::string GetValueByKey(const std::string& key, const std::string& defaultValue, bool ignoreArabicFormat) const;
  std::string operator[](const std::string& key) const { return GetValueByKey(key); }
  // The text of `key` in the language named so, else the English text (both unshaped), else
  // nullptr; a key missing in that language warns once.
  const std::string* FindText(const std::string& languageName, const std::string& key) const;

  // Sets the label's text to the key's text (or the default) and applies ConfigTextMesh.
  void LocalizeTextMesh(StyledLabel* label, const std::string& key, const std::string& defaultValue = "");
  // The current language's font and alignment rules. An alignment swap is not undone by a
  // later language without the rule; the authored alignment returns with the scene's next load.
  void ConfigTextMesh(StyledLabel* label);
  bool ChangeFontByRule(const std::string& fontName, std::string& newFont, bool styled = false) const;
  bool ChangeAlignmentByRule(HorizontalAlignment alignment, HorizontalAlignment& newAlignment) const;

  // Applies Locale: stores it, picks the language and its texts, relocalizes every text
  // component and raises OnLanguageChanged. A language without texts in the resource is logged
  // and the current language stays.
  void LocalizeAll();

  ResourceLoader<FontAsset>& Fonts() { return fonts; }
  ResourceLoader<FontAsset>& StyledFonts() { return styledFonts; }
  ResourceLoader<FontMaterialAsset>& FontMaterials() { return fontMaterials; }

 protected:
  void OnCreate() override;
  void OnReleaseResource() override;

 private:
  std::optional<std::string> StoredLocale() const;
  const std::string* FindText(const KeyValueLocalize* entry, const std::string& languageName,
                              const std::string& key) const;
  void StoreLocale() const;

  std::optional<LocalizeLanguages> localizations;
  const KeyValueLocalize* currentLocalization = nullptr;
  ResourceLoader<FontAsset> fonts;
  ResourceLoader<FontAsset> styledFonts;
  ResourceLoader<FontMaterialAsset> fontMaterials;
  bool _arabic = false;
  std::string language = EnglishLanguage;
  std::string locale = EnglishLocale;
  std::string appliedLocale = EnglishLocale;  // the last locale that was applied, to fall back to
  bool created = false;
  // (language, key) pairs already reported missing: a label asks every frame it relocalizes.
  mutable std::set<std::pair<std::string, std::string>> reportedMissing;  // the creation steps ran (they may run before the engine wakes the node)

  // Set before the creation hook relocalizes the texts, which ask for the instance again.
  static inline Engine::Ref<Localization> live;
};

}  // namespace Common::Localization
