// The script-file reader (--script) on any text: no crash, and what it accepts is in time order
// with times and durations that are finite and not negative, and fingers that exist.
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/host/script.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto commands = Engine::ParseScript(text, error);
  if (!commands) {
    FUZZ_CHECK(error.rfind("line ", 0) == 0, "a rejected script must name its line");
    return 0;
  }
  float last = 0;
  for (const Engine::ScriptCommand& c : *commands) {
    FUZZ_CHECK(std::isfinite(c.time) && c.time >= 0 && c.time >= last, "script times out of order or not finite");
    FUZZ_CHECK(std::isfinite(c.duration) && c.duration >= 0, "a drag duration that is negative or not finite");
    FUZZ_CHECK(std::isfinite(c.from.x) && std::isfinite(c.from.y) && std::isfinite(c.to.x) && std::isfinite(c.to.y),
               "a position that is not finite");
    bool fingerCommand = c.kind == Engine::ScriptCommand::Kind::Down || c.kind == Engine::ScriptCommand::Kind::Move ||
                         c.kind == Engine::ScriptCommand::Kind::Up;
    FUZZ_CHECK(!fingerCommand || (c.finger >= 1 && c.finger <= Engine::ScriptCommand::kMaxFinger),
               "a finger outside 1 to 9");
    last = c.time;
  }
  return 0;
}
