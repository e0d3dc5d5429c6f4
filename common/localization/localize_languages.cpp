/*
 * Parses the localization JSON into LocalizeLanguages in one pass. Reader walks the string maps
 * and records trouble in the caller's ParseReport: a map of the wrong shape sets the problem and
 * returns false, which is passed up until the parse ends with nullopt, while a single bad entry is
 * only counted. ReadRules and ReadLanguage share that one Reader, so the skip count spans the
 * whole document.
 */
#include "common/localization/localize_languages.h"

#include <cctype>

#include <nlohmann/json.hpp>

namespace Common::Localization {
namespace {

using Json = nlohmann::ordered_json;

class Reader {
 public:
  explicit Reader(ParseReport& report) : report(report) {}

  // A member that is absent or null reads as empty; any other non-object refuses the resource.
  bool Object(const Json& parent, const char* member, const std::string& where, const Json*& out) {
    out = nullptr;
    auto it = parent.find(member);
    if (it == parent.end() || it->is_null()) return true;
    if (!it->is_object()) {
      report.problem = where + member + " is not an object";
      return false;
    }
    out = &*it;
    return true;
  }

  template <class Sink>
  bool Strings(const Json& parent, const char* member, const std::string& where, Sink&& sink) {
    const Json* object = nullptr;
    if (!Object(parent, member, where, object)) return false;
    // An absent map succeeds without calling the sink, so the caller's map stays as it was.
    if (!object) return true;
    for (const auto& [key, value] : object->items()) {
      if (value.is_string()) {
        sink(key, value.template get<std::string>());
      } else {
        Skip(where + member + "." + key);
      }
    }
    return true;
  }

  void Skip(const std::string& where) {
    // The old count is tested, so only the first skip records its place.
    if (report.skipped++ == 0) report.firstSkipped = where;
  }

 private:
  ParseReport& report;
};

std::string Lower(std::string text) {
  // Without the cast, a UTF-8 byte that is negative as a char would be undefined behaviour in
  // tolower.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool ReadRules(Reader& reader, const Json& json, const std::string& where, LocalizeRules& rules) {
  bool ok = reader.Strings(json, "alignments", where, [&](const std::string& from, const std::string& to) {
    auto a = ParseHorizontalAlignment(from);
    auto b = ParseHorizontalAlignment(to);
    // Both names must be known: for "Top": "Left" nothing is stored and the entry is skipped under
    // its left-hand name.
    if (a && b) {
      rules.alignments[*a] = *b;
    } else {
      reader.Skip(where + "alignments." + from);
    }
  });
  // The short circuit stops at the first refusal, so its problem text is not overwritten by a
  // later one.
  ok = ok && reader.Strings(json, "fonts", where, [&](const std::string& k, const std::string& v) { rules.fonts[k] = v; });
  ok = ok && reader.Strings(json, "styledFonts", where,
                            [&](const std::string& k, const std::string& v) { rules.styledFonts[k] = v; });
  return ok;
}

bool ReadLanguage(Reader& reader, const Json& json, const std::string& where, KeyValueLocalize& entry) {
  // Null clears the rules that a new entry starts with; a non-object is skipped and leaves them
  // present but empty. Only a malformed map inside an object refuses the resource.
  if (auto rules = json.find("rules"); rules != json.end()) {
    if (rules->is_null()) {
      entry.rules.reset();
    } else if (!rules->is_object()) {
      reader.Skip(where + "rules");
    } else if (!ReadRules(reader, *rules, where + "rules.", *entry.rules)) {
      return false;
    }
  }
  return reader.Strings(json, "localizeItems", where,
                        [&](const std::string& k, const std::string& v) { entry.localizeItems[k] = v; });
}

}  // namespace

std::optional<HorizontalAlignment> ParseHorizontalAlignment(std::string_view name) {
  if (name == "Left") return HorizontalAlignment::Left;
  if (name == "Center") return HorizontalAlignment::Center;
  if (name == "Right") return HorizontalAlignment::Right;
  return std::nullopt;
}

std::optional<LocalizeLanguages> ParseLocalizeLanguages(std::string_view text, ParseReport& report) {
  report = {};
  // The last argument turns exceptions off, so bad text comes back as a discarded value.
  Json json = Json::parse(text.begin(), text.end(), nullptr, false);
  if (json.is_discarded()) {
    report.problem = "not JSON";
    return std::nullopt;
  }
  if (!json.is_object()) {
    report.problem = "not a JSON object";
    return std::nullopt;
  }
  Reader reader(report);
  LocalizeLanguages result;
  // Entries are set in document order, which ordered_json keeps.
  auto into = [](OrderedMap<std::string>& map) {
    return [&map](const std::string& k, const std::string& v) { map.Set(k, v); };
  };
  // Locale codes that differ only in case merge: "en-US" followed by "en-us" gives one entry, in
  // the first one's place with the last one's language.
  if (!reader.Strings(json, "fonts", "", into(result.fonts)) ||
      !reader.Strings(json, "styledFonts", "", into(result.styledFonts)) ||
      !reader.Strings(json, "fontsCustomMaterials", "", into(result.fontsCustomMaterials)) ||
      // Device locales arrive in lower case; codes are compared in lower case too.
      !reader.Strings(json, "locales", "",
                      [&](const std::string& k, const std::string& v) { result.locales.Set(Lower(k), v); })) {
    return std::nullopt;
  }
  const Json* localization = nullptr;
  if (!reader.Object(json, "localization", "", localization)) return std::nullopt;
  if (localization) {
    for (const auto& [name, value] : localization->items()) {
      std::string where = "localization." + name + ".";
      if (!value.is_object()) {
        reader.Skip("localization." + name);
        continue;
      }
      KeyValueLocalize entry;
      if (!ReadLanguage(reader, value, where, entry)) return std::nullopt;
      result.localization.Set(name, std::move(entry));
    }
  }
  return result;
}

}  // namespace Common::Localization
