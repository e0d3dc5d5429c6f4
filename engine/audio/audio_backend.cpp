/*
 * Chooses between the mixer and the simulation; a device that fails to open falls back to the
 * simulation, so callers get a backend either way.
 */
#include "engine/audio/audio_backend.h"

#include "engine/audio/mixer_audio_backend.h"
#include "engine/audio/simulated_audio_backend.h"
#include "engine/core/log.h"

namespace Engine {

std::unique_ptr<AudioBackend> CreateAudioBackend(bool headless) {
  if (!headless) {
    std::string error;
    if (std::unique_ptr<MixerAudioBackend> mixer = MixerAudioBackend::Open(error)) return mixer;
    Log::Warning("No audio device opened (" + error + "); sound is simulated");
  }
  return std::make_unique<SimulatedAudioBackend>();
}

}  // namespace Engine
