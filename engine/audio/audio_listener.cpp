/*
 * Forwards the listener volume to the current AudioSystem; without one, setting does nothing and
 * reading gives full volume.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"

namespace Engine {

void AudioListener::SetVolume(float volume) {
  if (AudioSystem* system = AudioSystem::Current()) system->SetMasterVolume(volume);
}

float AudioListener::Volume() {
  AudioSystem* system = AudioSystem::Current();
  return system ? system->MasterVolume() : 1.0f;
}

}  // namespace Engine
