// The save file's reader on any bytes, in whichever of its three forms they come (scrambled,
// reversed only, plain): it never crashes, and what it accepts survives the app's own write and
// read (ASCII text, scrambled) unchanged after that first write.
#include <cstdint>
#include <string>

#include "common/model/app_model.h"
#include "common/utils/io_system.h"
#include "engine/core/log.h"
#include "fuzz/fuzz_check.h"

using Common::Model::AppModel;
using Common::Utils::IOSystem;

namespace {

// The bytes ModelManager::Save puts in state.bin for a model.
IOSystem::Bytes Written(const AppModel& model) {
  return IOSystem::ReverseBytesArray(IOSystem::ToAscii(model.ToJson()), true);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Engine::Log::SetConsoleEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  IOSystem::Bytes bytes(data, data + size);
  std::string error;
  std::optional<AppModel> model = AppModel::FromJson(IOSystem::FromAscii(IOSystem::Restore(bytes)), error);
  if (!model) {
    FUZZ_CHECK(!error.empty(), "a rejected save file must say why");
    return 0;
  }
  IOSystem::Bytes first = Written(*model);
  std::optional<AppModel> reread = AppModel::FromJson(IOSystem::FromAscii(IOSystem::Restore(first)), error);
  FUZZ_CHECK(reread.has_value(), "the app cannot read back a save file it wrote");
  FUZZ_CHECK(reread->Minigames.size() == model->Minigames.size(), "games were lost by a write and read");
  FUZZ_CHECK(Written(*reread) == first, "a second write differs from the first");
  return 0;
}
