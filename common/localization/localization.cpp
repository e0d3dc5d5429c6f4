/*
 * Holds the loaded texts, the chosen locale and the language applied to the screen. OnCreate loads
 * the resource and then picks the locale; both ChangeLanguage overloads only choose a locale code
 * and leave the switch to LocalizeAll, which resolves it to a language, stores it, refreshes the
 * text components and raises OnLanguageChanged. Lookups go to the current language first, then
 * English, then the caller's default. currentLocalization points into localizations, so after a
 * Load it stays null until LocalizeAll sets it again.
 */
#include "common/localization/localization.h"

#include <algorithm>
#include <cctype>

#include "common/localization/localization_text.h"
#include "common/localization/styled_label.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/core/asset_catalog.h"
#include "engine/platform/core/build_info.h"
#include "engine/platform/core/preferences.h"
#include "engine/text/arabic_display_shaper.h"

namespace Common::Localization {
namespace {

// Works byte by byte. The cast matters because tolower is undefined for negative values, which the
// bytes of non-ASCII text can be where char is signed.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool EqualsIgnoringCase(const std::string& a, const std::string& b) { return Lower(a) == Lower(b); }

// Reduces the engine's alignments to the three kinds the rules know; whatever is neither left nor
// right counts as centre.
HorizontalAlignment Classify(Engine::TextHorizontalAlignment alignment) {
  switch (alignment) {
    case Engine::TextHorizontalAlignment::Left:
      return HorizontalAlignment::Left;
    case Engine::TextHorizontalAlignment::Right:
      return HorizontalAlignment::Right;
    default:
      return HorizontalAlignment::Center;
  }
}

}  // namespace

// live answers the common case without a search. An instance found before its own creation hook
// has run is set up here, so callers get one with its texts already loaded, or null if there is
// none.
Localization* Localization::Instance() {
  if (Localization* instance = live.Get()) return instance;
  Localization* instance = PersistentSingleton::Instance();
  Engine::Runtime* runtime = Engine::Runtime::Current();
  // While hooks are deferred the new component is not woken yet, so the base finds nothing.
  if (!instance && runtime && runtime->HooksDeferred()) instance = runtime->FindComponent<Localization>(true);
  if (instance && !instance->created) instance->OnCreate();
  return instance;
}

std::string Localization::GetValue(const std::string& key, const std::string& defaultValue) {
  Localization* instance = Instance();
  return instance ? instance->GetValueByKey(key, defaultValue) : defaultValue;
}

// Runs once, whether the engine or Instance gets here first. Both created and live are set before
// the loading, because LocalizeAll refreshes texts and raises an event: a listener that calls
// Instance from there must get this object, not start the set-up again.
void Localization::OnCreate() {
  if (created) return;
  created = true;
  live = this;
  Load();
  ChangeLanguage(true);
  Engine::Log::Info("Localization::OnCreate currentLanguage " + language);
}

// Clears live only if it still refers to this object, so that releasing an old instance can't
// detach a newer one.
void Localization::OnReleaseResource() {
  if (live.Get() == this) live.Reset();
}

// Drops all earlier data first, including the record of reported gaps, so missing texts are
// reported afresh after a reload. If the resource is absent or malformed, localizations stays
// empty and lookups return defaults.
void Localization::Load() {
  localizations.reset();
  reportedMissing.clear();
  currentLocalization = nullptr;
  fonts.Clear();
  styledFonts.Clear();
  fontMaterials.Clear();
  // The catalog warns when the resource is missing.
  std::optional<std::string> text = Engine::AssetCatalog::Instance().LoadText(ResourcePath);
  if (!text) return;
  ParseReport report;
  localizations = ParseLocalizeLanguages(*text, report);
  if (!localizations) {
    Engine::Log::Warning(std::string("Localization.Load() ") + ResourcePath + " is malformed (" + report.problem +
                         "): texts show their keys or defaults");
    return;
  }
  if (report.skipped > 0) {
    Engine::Log::Warning(std::string("Localization.Load() ") + ResourcePath + ": " + std::to_string(report.skipped) +
                         " entries of the wrong type left out, the first at " + report.firstSkipped);
  }
  // Registered before any label is configured: the font rules name these.
  fonts.Add(localizations->fonts.Items());
  styledFonts.Add(localizations->styledFonts.Items());
  fontMaterials.Add(localizations->fontsCustomMaterials.Items());
}

std::optional<std::string> Localization::StoredLocale() const {
  if (!Engine::Preferences::HasKey(CurrentLanguageKey)) return std::nullopt;
  // The preference file is outside input: an empty code counts as none, and codes compare in
  // lower case.
  std::string stored = Lower(Engine::Preferences::GetString(CurrentLanguageKey));
  if (stored.empty()) return std::nullopt;
  return stored;
}

// Skips the write and the save when the stored code is already the same, as on most launches. The
// comparison is with the raw stored text, so a code stored in upper case is rewritten in lower
// case.
void Localization::StoreLocale() const {
  if (Engine::Preferences::HasKey(CurrentLanguageKey) &&
      Engine::Preferences::GetString(CurrentLanguageKey) == locale) {
    return;
  }
  Engine::Preferences::SetString(CurrentLanguageKey, locale);
  Engine::Preferences::Save();
}

std::string Localization::GetCurrentLocale() const {
  std::string code = Lower(Engine::BuildInfo::SystemLocale());
  return code.empty() ? EnglishLocale : code;
}

// Tries the full code, then its first two characters: "pt-br" falls back to the entry for "pt". If
// neither is listed the result is English, with a warning only for codes of three or more
// characters.
std::string Localization::LocaleToLanguage(const std::string& localeCode) const {
  if (!localizations || localizations->locales.Empty()) return EnglishLanguage;
  if (const std::string* name = localizations->locales.Find(localeCode)) return *name;
  if (localeCode.size() >= 3) {
    if (const std::string* name = localizations->locales.Find(localeCode.substr(0, 2))) return *name;
    Engine::Log::Warning("Language not Found " + localeCode);
  }
  return EnglishLanguage;
}

// At launch this only settles the locale: the stored one, or else the system's. Otherwise it moves
// on to the next language that has texts and wraps at the end; with three languages, index 2 leads
// to (2 + 1) % 3 = 0.
void Localization::ChangeLanguage(bool isLaunch) {
  locale = StoredLocale().value_or(GetCurrentLocale());
  if (!isLaunch && localizations && !localizations->localization.Empty()) {
    const auto& names = localizations->localization.Items();
    // Stays 0 when the current locale isn't listed or its language has no texts, so the step then
    // leads to the second language, or to the first if there is just one.
    std::size_t index = 0;
    if (const std::string* current = localizations->locales.Find(locale)) {
      auto it = std::find_if(names.begin(), names.end(),
                             [&](const auto& item) { return EqualsIgnoringCase(item.first, *current); });
      if (it != names.end()) index = static_cast<std::size_t>(it - names.begin());
    }
    const std::string& next = names[(index + 1) % names.size()].first;
    // Several codes can share a language name; the first one listed wins. If none matches, the
    // locale stays as it was and LocalizeAll applies it again.
    for (const auto& [code, name] : localizations->locales) {
      if (name == next) {
        locale = code;
        break;
      }
    }
  }
  LocalizeAll();
}

// Expects the language name exactly as the locale table spells it. An unknown name leaves the
// locale alone, but the texts are still refreshed and the event is still raised.
void Localization::ChangeLanguage(const std::string& newLanguage) {
  if (localizations) {
    for (const auto& [code, name] : localizations->locales) {
      if (name == newLanguage) {
        locale = code;
        break;
      }
    }
  }
  LocalizeAll();
}

// The state is updated before any text is refreshed, since the lookups those texts make read
// currentLocalization, language and _arabic.
void Localization::LocalizeAll() {
  std::string newLanguage = LocaleToLanguage(locale);
  if (localizations) {
    const KeyValueLocalize* entry = localizations->localization.Find(newLanguage);
    if (!entry) {
      // A resource error: the switch does not happen, rather than leaving the texts half-way.
      Engine::Log::Error("Localization.LocalizeAll() " + std::string(ResourcePath) + " has no texts for " +
                         newLanguage + " (locale " + locale + "); staying on " + language);
      // Goes back to the last locale that was applied. It isn't stored, so the preference keeps
      // its earlier value. On a first launch there may be no texts for that either, and
      // currentLocalization then becomes null, which the lookups allow for.
      locale = appliedLocale;
      newLanguage = language;
      entry = localizations->localization.Find(newLanguage);
    } else {
      StoreLocale();
    }
    currentLocalization = entry;
  } else {
    StoreLocale();
  }
  language = newLanguage;
  // A prefix test, so regional codes that begin with ArabicLocale count as well.
  _arabic = locale.rfind(ArabicLocale, 0) == 0;
  appliedLocale = locale;

  if (Engine::Runtime* runtime = Engine::Runtime::Current()) {
    // Collects weak references first, because refreshing one text may destroy others; each is
    // checked again just before its turn.
    std::vector<Engine::Ref<LocalizationText>> texts;
    for (LocalizationText* text : runtime->FindComponents<LocalizationText>(true)) texts.emplace_back(text);
    for (auto& text : texts) {
      if (LocalizationText* alive = text.Get()) alive->ChangeLanguageCommand();
    }
  }
  // Raised last, so listeners find the new language in place and the text components already
  // refreshed.
  OnLanguageChanged.Raise();
}

std::string Localization::GetValueByKey(const std::string& key) const { return GetValueByKey(key, "", false); }

std::string Localization::GetValueByKey(const std::string& key, const std::string& defaultValue) const {
  return GetValueByKey(key, defaultValue, false);
}

// Looks a key up in a named language, which needn't be the current one. The returned pointer leads
// into localizations and is invalid after the next Load.
const std::string* Localization::FindText(const std::string& languageName, const std::string& key) const {
  if (!localizations) return nullptr;
  return FindText(localizations->localization.Find(languageName), languageName, key);
}

// entry may be null when the language has no texts at all; the search then goes straight to
// English. A null result means that neither has the key.
const std::string* Localization::FindText(const KeyValueLocalize* entry, const std::string& languageName,
                                          const std::string& key) const {
  if (!localizations) return nullptr;
  if (entry) {
    if (auto it = entry->localizeItems.find(key); it != entry->localizeItems.end()) return &it->second;
  }
  const KeyValueLocalize* english = localizations->localization.Find(EnglishLanguage);
  const std::string* fallback = nullptr;
  // When the language asked for is English itself, a second search of the same table would be
  // pointless.
  if (english && english != entry) {
    if (auto it = english->localizeItems.find(key); it != english->localizeItems.end()) fallback = &it->second;
  }
  // emplace succeeds only for a new pair of language and key, so a label that asks again and again
  // logs one warning, not one per call.
  if (reportedMissing.emplace(languageName, key).second) {
    Engine::Log::Warning("Localization.GetValueByKey() " + std::string(ResourcePath) + " has no text for " + key +
                         " in " + languageName + (fallback ? "; showing the English text" : ""));
  }
  return fallback;
}

// A text that exists but is empty is returned as it is; the default is used only when the key is
// in neither the current language nor English. Set ignoreArabicFormat to get Arabic text in its
// stored order, without shaping for display.
std::string Localization::GetValueByKey(const std::string& key, const std::string& defaultValue,
                                        bool ignoreArabicFormat) const {
  if (!localizations) return defaultValue;
  if (currentLocalization) {
    auto it = currentLocalization->localizeItems.find(key);
    if (it != currentLocalization->localizeItems.end()) {
      if (_arabic && !ignoreArabicFormat) return Engine::ShapeArabicForDisplay(it->second);
      return it->second;
    }
  }
  // The English text is Latin script: shaping it for a right-to-left display would only
  // reorder its punctuation.
  const std::string* fallback = FindText(currentLocalization, language, key);
  return fallback ? *fallback : defaultValue;
}

void Localization::LocalizeTextMesh(StyledLabel* label, const std::string& key, const std::string& defaultValue) {
  if (!label) return;
  label->SetLabelText(GetValueByKey(key, defaultValue));
  ConfigTextMesh(label);
}

// Returns true only when a rule exists. Without any rules newFont repeats fontName; with rules but
// none for this font it is empty. Since newFont is cleared before fontName is looked up, the two
// must not be the same string.
bool Localization::ChangeFontByRule(const std::string& fontName, std::string& newFont, bool styled) const {
  if (!currentLocalization || !currentLocalization->rules) {
    newFont = fontName;
    return false;
  }
  newFont.clear();
  const auto& map = styled ? currentLocalization->rules->styledFonts : currentLocalization->rules->fonts;
  auto it = map.find(fontName);
  if (it == map.end()) return false;
  newFont = it->second;
  return true;
}

// When rules exist but none covers this alignment, newAlignment is Left and the result false, so
// use the value only after checking the result.
bool Localization::ChangeAlignmentByRule(HorizontalAlignment alignment, HorizontalAlignment& newAlignment) const {
  if (!currentLocalization || !currentLocalization->rules) {
    newAlignment = alignment;
    return false;
  }
  newAlignment = HorizontalAlignment::Left;
  const auto& map = currentLocalization->rules->alignments;
  auto it = map.find(alignment);
  if (it == map.end()) return false;
  newAlignment = it->second;
  return true;
}

// Applies the current language's rules to a label's font and alignment. The label keeps its font
// if no rule names a different one or if the new font isn't registered.
void Localization::ConfigTextMesh(StyledLabel* label) {
  if (!label) return;

  std::string fontName = label->FontName();
  std::string newFontName;
  if (ChangeFontByRule(fontName, newFontName, true) && !newFontName.empty() && newFontName != fontName) {
    if (std::shared_ptr<FontAsset> newFont = styledFonts.GetObjectByName(newFontName)) {
      std::string material;
      // A material is passed on only if the label already had a custom one and one is registered
      // under the new font's name; otherwise the path is empty.
      bool customMaterial = !label->MaterialPath().empty();
      if (customMaterial && fontMaterials.Contains(newFontName)) {
        if (auto registered = fontMaterials.GetObjectByName(newFontName)) material = registered->path;
      }
      label->SetFont(newFont->path, material);
    }
  }

  Engine::TextHorizontalAlignment horizontal = label->HorizontalAlignment();
  HorizontalAlignment kind = Classify(horizontal);
  HorizontalAlignment ruled;
  if (ChangeAlignmentByRule(kind, ruled)) {
    // Only swaps between left and right are carried out. Centred labels, and rules that lead to
    // the centre, change nothing, and the vertical alignment is kept.
    if (ruled == HorizontalAlignment::Right && kind == HorizontalAlignment::Left) {
      label->SetAlignment(Engine::TextHorizontalAlignment::Right, label->VerticalAlignment());
    } else if (ruled == HorizontalAlignment::Left && kind == HorizontalAlignment::Right) {
      label->SetAlignment(Engine::TextHorizontalAlignment::Left, label->VerticalAlignment());
    }
  }
}

}  // namespace Common::Localization
