// ParticleSystem: a graphic that emits, moves and draws many small sprites (or plain discs) with
// one geometry call per frame, in hierarchy order like any other graphic. It owns its random
// generator, so the same seed, settings and steps give the same particles (Simulate(t) steps in
// fixed increments for that reason). It never takes pointer hits and allocates only when
// maxParticles grows; drawing reuses the draw pass's scratch buffers.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/random.h"
#include "engine/fx/particle_modules.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace Engine {

class ParticleSystem : public Graphic {
 public:
  enum class SimulationSpace {
    Local,  // particles move with the node
    World,  // particles stay where they were emitted
  };

  // Main settings.
  float duration = 5;  // seconds of one emission cycle
  bool looping = true;
  float startDelay = 0;
  bool playOnEnable = true;
  bool unscaledTime = false;
  int maxParticles = 1000;
  SimulationSpace simulationSpace = SimulationSpace::Local;
  FloatRange startLifetime{1};
  FloatRange startSpeed{100};      // units per second
  FloatRange startSize{20};        // units, edge of the particle's square
  FloatRange startRotation{0};     // degrees
  FloatRange angularVelocity{0};   // degrees per second
  ColorRange startColor;
  Vec2 gravity{0, 0};              // units per second², in world space

  // Emission.
  float rateOverTime = 10;  // particles per second
  std::vector<ParticleBurst> bursts;

  // Shape: particles start within `radius` of the node's pivot and fly within `arc` degrees
  // centred on `direction` (degrees; 90 is up, in the node's space).
  float radius = 0;
  float direction = 90;
  float arc = 360;

  // Over the particle's life (normalised age 0..1).
  ParticleCurve sizeOverLifetime;
  ColorGradient colorOverLifetime;

  // Drawn picture; without one each particle is a plain disc of its colour.
  std::shared_ptr<Sprite> sprite;

  // With autoRandomSeed each restart draws a seed from the global generator (reproducible under
  // --seed); otherwise every restart uses `randomSeed`.
  bool autoRandomSeed = true;
  std::uint64_t randomSeed = 1;

  ParticleSystem();

  // Quality presets scale every system's emission counts and particle budget by this factor.
  static void SetCountFactor(float factor);
  static float CountFactor();

  // Starts (or resumes after Simulate/Pause) emitting. withChildren: systems below too.
  void Play(bool withChildren = true);
  // Stops emitting; live particles finish their lives unless `clear`.
  void Stop(bool withChildren = true, bool clear = false);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  // Restarts (when `restart`) and advances by `seconds` at once, then holds paused; Play resumes.
  void Simulate(float seconds, bool withChildren = true, bool restart = true);

  // From Play until Stop, or until a one-shot cycle has ended and its last particle died.
  bool IsPlaying() const { return playing; }
  bool IsPaused() const { return paused; }
  bool IsEmitting() const;
  // Playing, paused with particles, or still showing particles after Stop.
  bool IsAlive() const { return playing || !particles.empty(); }
  int ParticleCount() const { return static_cast<int>(particles.size()); }
  // Seconds into the current cycle (including the start delay).
  float PlaybackTime() const { return static_cast<float>(time); }
  // Emits `count` particles now, whatever the emission settings.
  void Emit(int count);

  struct Particle {
    Vec2 position;  // in the simulation space
    Vec2 velocity;
    float rotation = 0;
    float angularVelocity = 0;
    float size = 0;
    float age = 0;
    float lifetime = 1;
    Color color;
  };
  const std::vector<Particle>& Particles() const { return particles; }

  void Draw(DrawContext& ctx) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  template <class F>
  void ForSelfAndChildren(bool withChildren, F&& f);
  void Restart();
  void Advance(double delta);
  void EmitOne(const Affine2D& toSimulation, float simulationRotation);
  static void AgeNewborn(Particle& p, float head, Vec2 g);
  int Budget() const;

  std::vector<Particle> particles;
  Random random;
  double time = 0;          // seconds since the start, delay included
  double emitCarry = 0;     // fraction of a particle owed by the rate
  bool playing = false;
  bool paused = false;
  bool emitting = false;
  bool started = false;     // Restart ran since the last clear
};

}  // namespace Engine
