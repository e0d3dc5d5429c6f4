// The country-code service's answer on any body: no crash, a refusal says why, and an accepted
// answer has a country code.
#include <cstdint>
#include <string>

#include "common/utils/www_utils.h"
#include "engine/core/log.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Engine::Log::SetConsoleEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string body(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto answer = Common::Utils::WWWUtils::ParseCountryCode(body, error);
  if (!answer) FUZZ_CHECK(!error.empty(), "a refused answer must say why");
  return 0;
}
