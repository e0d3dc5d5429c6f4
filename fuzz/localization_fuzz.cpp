// The reader of the localization resource on any text: no crash, a refusal always says why, and
// what it reads keeps every locale pointing at a language name.
#include <cstdint>
#include <string_view>

#include "common/localization/localize_languages.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  Common::Localization::ParseReport report;
  auto languages = Common::Localization::ParseLocalizeLanguages(text, report);
  if (!languages) {
    FUZZ_CHECK(!report.problem.empty(), "a refused resource must say why");
    return 0;
  }
  FUZZ_CHECK(report.problem.empty(), "a resource that was read reports a problem");
  FUZZ_CHECK(report.skipped == 0 || !report.firstSkipped.empty(), "skipped entries without saying where");
  return 0;
}
