/*
 * Plays a rumble through a haptic device that is looked up on the first Vibrate call and kept
 * until destruction.
 */
#include "engine/platform/services/vibrator.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace Engine::Platform {

SdlVibrator::~SdlVibrator() {
  if (haptic) SDL_HapticClose(haptic);
  // The device is closed before its subsystem, which is shut down only if this object started it.
  if (ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlVibrator::Open() {
  // Set before any step can fail, so the search and its log line happen once; a pad plugged in
  // later is not picked up.
  tried = true;
  if (!SDL_WasInit(SDL_INIT_HAPTIC)) {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
      Log::Info(std::string("Vibrator: no haptics: ") + SDL_GetError());
      return;
    }
    ownsSubsystem = true;
  }
  for (int i = 0; i < SDL_NumHaptics(); ++i) {
    SDL_Haptic* device = SDL_HapticOpen(i);
    if (!device) continue;
    if (SDL_HapticRumbleSupported(device) == SDL_TRUE && SDL_HapticRumbleInit(device) == 0) {
      haptic = device;
      return;
    }
    SDL_HapticClose(device);
  }
  Log::Info("Vibrator: no device can vibrate; vibration does nothing");
}

void SdlVibrator::Vibrate() {
  if (!tried) Open();
  if (haptic) SDL_HapticRumblePlay(haptic, kStrength, kDurationMs);
}

}  // namespace Engine::Platform
