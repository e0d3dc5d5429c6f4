// AudioListener: the master output volume of the running app (0 silent .. 1 full), the switch
// behind the user's mute setting. It reads and writes the current AudioSystem; without one the
// volume reads 1 and writes are dropped.
#pragma once

namespace Engine {

class AudioListener {
 public:
  static void SetVolume(float volume);
  static float Volume();
};

}  // namespace Engine
