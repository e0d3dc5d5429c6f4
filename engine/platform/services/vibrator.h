// Vibrator: one short buzz of the device. Devices without a vibration motor or rumble do nothing;
// that is never an error worth more than one log line.
#pragma once

struct _SDL_Haptic;

namespace Engine::Platform {

class Vibrator {
 public:
  virtual ~Vibrator() = default;
  virtual void Vibrate() = 0;
};

// SDL haptics: the first device that can rumble (a game pad on desktop), opened on first use.
class SdlVibrator final : public Vibrator {
 public:
  static constexpr float kStrength = 0.75f;
  static constexpr unsigned kDurationMs = 400;

  SdlVibrator() = default;
  ~SdlVibrator() override;
  SdlVibrator(const SdlVibrator&) = delete;
  SdlVibrator& operator=(const SdlVibrator&) = delete;

  void Vibrate() override;

 private:
  void Open();

  _SDL_Haptic* haptic = nullptr;
  bool tried = false;
  bool ownsSubsystem = false;
};

class FakeVibrator final : public Vibrator {
 public:
  void Vibrate() override { ++count; }
  int count = 0;
};

}  // namespace Engine::Platform
