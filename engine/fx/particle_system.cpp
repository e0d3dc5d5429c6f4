/*
 * Runs a particle system from birth to drawing. Play, Pause, Stop and Simulate set the flags
 * playing, paused and started; Update and Simulate pass time to Advance, which ages and moves the
 * living particles, then emits by rate and by bursts through EmitOne. Draw only reads the
 * resulting list. Random values come from the system's own generator, seeded in Restart, so the
 * order of draws is part of the result.
 */
#include "engine/fx/particle_system.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/ui/draw_context.h"
#include "engine/ui/mesh_writer.h"

namespace Engine {
namespace {

// Shared by every system. It scales the budget, the rate and the burst counts; Emit's count is not
// scaled, though the budget still caps it.
float countFactor = 1;

// Simulate(t) always advances in steps of this size, so a given seed and time give the same
// particles whatever frame rate the caller runs at.
constexpr double kSimulateStep = 1.0 / 60.0;
constexpr int kDiscSegments = 8;
// Large frames (a hitch, a long Simulate step) never loop over more cycles than this.
constexpr int kMaxCyclesPerStep = 64;


// Rim points of a circle of diameter 1, so scaling by a particle's size gives a disc that wide.
// Computed once, on first use.
const std::array<Vec2, kDiscSegments>& DiscRim() {
  static const std::array<Vec2, kDiscSegments> rim = [] {
    std::array<Vec2, kDiscSegments> r{};
    for (int i = 0; i < kDiscSegments; ++i) {
      float a = 2 * kPi * static_cast<float>(i) / kDiscSegments;
      r[i] = {std::cos(a) * 0.5f, std::sin(a) * 0.5f};
    }
    return r;
  }();
  return rim;
}

}  // namespace

ParticleSystem::ParticleSystem() { raycastTarget = false; }

void ParticleSystem::SetCountFactor(float factor) { countFactor = std::max(0.0f, factor); }

float ParticleSystem::CountFactor() { return countFactor; }

int ParticleSystem::Budget() const {
  return std::max(0, static_cast<int>(std::lround(static_cast<float>(maxParticles) * countFactor)));
}

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
  if (!withChildren || !GetNode()) {
    f(*this);
    return;
  }
  for (ParticleSystem* system : GetNode()->GetComponentsInChildren<ParticleSystem>(true)) f(*system);
}

// Rewinds the clock and reseeds, but leaves living particles and the playing and paused flags to
// the caller. Reserving the whole budget here keeps later births from reallocating.
void ParticleSystem::Restart() {
  random.Seed(autoRandomSeed ? Random::Global().Next() : randomSeed);
  time = 0;
  emitCarry = 0;
  started = true;
  std::size_t budget = static_cast<std::size_t>(Budget());
  if (particles.capacity() < budget) particles.reserve(budget);
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
    if (s.playing) return;
    // Only a system that was paused after starting resumes where it was; any other begins again
    // from time 0 with a fresh seed.
    if (!s.paused || !s.started) s.Restart();
    s.playing = true;
    s.paused = false;
  });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  ForSelfAndChildren(withChildren, [clear](ParticleSystem& s) {
    s.playing = false;
    s.paused = false;
    s.started = false;
    if (clear) s.particles.clear();
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
    // Starting first means that a later Play resumes from time 0 instead of restarting.
    if (!s.started) s.Restart();
    s.playing = false;
    s.paused = true;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& s) { s.particles.clear(); });
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
  ForSelfAndChildren(withChildren, [seconds, restart](ParticleSystem& s) {
    if (restart || !s.started) {
      s.particles.clear();
      s.Restart();
    }
    // Advance emits only while playing, so the flag is raised for the loop and dropped after it.
    // If a one-shot system ends inside the loop, Advance clears started, and the next Play
    // restarts it.
    s.playing = true;
    double left = std::max(0.0f, seconds);
    // The small threshold stops rounding residue from running one more, nearly empty step. For
    // 0.04 seconds the steps are two of 1/60 and one of about 0.0067.
    while (left > 1e-9) {
      double step = std::min(left, kSimulateStep);
      s.Advance(step);
      left -= step;
    }
    s.playing = false;
    s.paused = true;
  });
}

bool ParticleSystem::IsEmitting() const {
  if (!playing) return false;
  double cycleTime = time - startDelay;
  // The start delay counts as emitting, since births are still to come.
  return cycleTime < 0 || looping || cycleTime < duration;
}

void ParticleSystem::OnEnable() {
  if (playOnEnable) Play(false);
}

void ParticleSystem::OnDisable() { Stop(false, true); }

void ParticleSystem::Update() {
  // A stopped system still advances until its last particle dies; a paused one is frozen.
  if (paused || (!playing && particles.empty())) return;
  Advance(unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
  Runtime::KeepCurrentAwake();
}

void ParticleSystem::Emit(int count) {
  if (!GetNode() || count <= 0) return;
  if (!started) Restart();
  bool world = simulationSpace == SimulationSpace::World;
  Affine2D toSimulation = world ? Transform().WorldMatrix() : Affine2D::Identity();
  float rotation = world ? toSimulation.RotationDegrees() : 0;
  for (int i = 0; i < count; ++i) EmitOne(toSimulation, rotation);
}

void ParticleSystem::EmitOne(const Affine2D& toSimulation, float simulationRotation) {
  // At the budget the birth is dropped before any random value is drawn, so the budget also
  // affects the sequence that follows.
  if (static_cast<int>(particles.size()) >= Budget()) return;
  // Draw every random value in a fixed order so that a seed fixes the whole particle.
  float spawnAngle = random.Value() * 2 * kPi;
  // The square root spreads births evenly over the disc's area; without it they would crowd the
  // centre. A draw of 0.25 lands at half the radius.
  float spawnDistance = radius * std::sqrt(random.Value());
  // With direction 90 and arc 40 the headings run from 70 to 110 degrees.
  float flight = (direction + (random.Value() - 0.5f) * arc) * kDegToRad;
  Particle p;
  // The floor keeps the lifetime above zero. A range with equal ends takes no random draw, so
  // turning a constant into a range shifts every later value for the same seed.
  p.lifetime = std::max(1e-3f, startLifetime.Pick(random));
  float speed = startSpeed.Pick(random);
  p.size = startSize.Pick(random);
  p.rotation = startRotation.Pick(random) + simulationRotation;
  p.angularVelocity = angularVelocity.Pick(random);
  p.color = startColor.Pick(random);
  Vec2 local{std::cos(spawnAngle) * spawnDistance, std::sin(spawnAngle) * spawnDistance};
  Vec2 heading{std::cos(flight), std::sin(flight)};
  p.position = toSimulation.TransformPoint(local);
  if (simulationSpace == SimulationSpace::World) {
    // World particles keep the node's scale from the moment they were born.
    float scale = std::sqrt(std::fabs(toSimulation.Determinant()));
    // Normalising after the transform keeps an uneven node scale from changing the speed with the
    // heading. The scale is the root of the area factor: doubling both axes gives a determinant of
    // 4 and a scale of 2.
    p.velocity = toSimulation.TransformVector(heading).Normalized() * (speed * scale);
    p.size *= scale;
  } else {
    p.velocity = heading * speed;
  }
  particles.push_back(p);
}

// A particle born inside a step has already lived the rest of that step.
void ParticleSystem::AgeNewborn(Particle& p, float head, Vec2 g) {
  // The head start may already exceed the lifetime; Draw then clamps the age and the next Advance
  // removes the particle.
  p.age = head;
  p.velocity += g * head;
  p.position += p.velocity * head;
  p.rotation += p.angularVelocity * head;
}

// Moves the living particles before emitting, so that newborns, which AgeNewborn brings up to
// date, are not moved twice in one step.
void ParticleSystem::Advance(double delta) {
  if (delta <= 0 || !GetNode()) return;
  auto dt = static_cast<float>(delta);
  bool world = simulationSpace == SimulationSpace::World;
  Affine2D worldMatrix = Transform().WorldMatrix();
  // Gravity is given in world space, so local particles need it turned into the node's space.
  Vec2 g = world ? gravity : worldMatrix.Inverse().TransformVector(gravity);

  for (std::size_t i = 0; i < particles.size();) {
    Particle& p = particles[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // Fills the gap with the last particle, which avoids shifting the rest but does not keep
      // their order. The index stays put so that the moved particle is handled next.
      particles[i] = particles.back();
      particles.pop_back();
      continue;
    }
    p.velocity += g * dt;
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
    ++i;
  }

  double previous = time;
  time += delta;
  if (!playing) return;

  Affine2D toSimulation = world ? worldMatrix : Affine2D::Identity();
  float rotation = world ? worldMatrix.RotationDegrees() : 0;
  double from = previous - startDelay;
  double to = time - startDelay;
  double cycle = std::max(1e-3, static_cast<double>(duration));
  // A one-shot system stops its rate at the end of the cycle, even in the middle of a step.
  double emitEnd = looping ? to : std::min(to, cycle);
  double emitStart = std::max(0.0, from);

  if (emitEnd > emitStart) {
    emitCarry += (emitEnd - emitStart) * std::max(0.0f, rateOverTime) * countFactor;
    // A hair of slack so that a rate times a time that is whole on paper emits the whole count.
    int n = static_cast<int>(emitCarry + 1e-6);
    // The fraction is carried to the next step: a rate of 10 at 1/60 second owes about 0.167 each
    // time, so one particle is born every sixth step.
    emitCarry -= n;
    for (int k = 0; k < n; ++k) {
      std::size_t before = particles.size();
      EmitOne(toSimulation, rotation);
      if (particles.size() == before) continue;
      // Spread the step's births over the step so that a steady rate leaves no clumps.
      double bornAt = emitStart + (emitEnd - emitStart) * (static_cast<double>(k) + 0.5) / n;
      // For two births in a step from 0 to 0.1, the birth times are 0.025 and 0.075, giving head
      // starts of 0.075 and 0.025.
      AgeNewborn(particles.back(), static_cast<float>(to - bornAt), g);
    }
  }

  if (!bursts.empty()) {
    // Half-open windows [from, to) cover the timeline without gaps or overlaps, so every burst
    // fires exactly once per cycle however the time is stepped.
    int firstCycle = looping ? static_cast<int>(std::floor(std::max(0.0, from) / cycle)) : 0;
    // A step may straddle cycles: with a cycle of 5 and a step from 4.9 to 5.1, cycles 0 and 1 are
    // both checked, and a burst at time 0 fires at 5.
    int lastCycle = looping ? static_cast<int>(std::floor(to / cycle)) : 0;
    lastCycle = std::min(lastCycle, firstCycle + kMaxCyclesPerStep);
    for (int c = firstCycle; c <= lastCycle; ++c) {
      for (const ParticleBurst& burst : bursts) {
        for (int r = 0; r < std::max(1, burst.cycles); ++r) {
          double at = burst.time + r * static_cast<double>(std::max(0.0f, burst.interval));
          // Repeats that would start past the cycle's end are cut; times never decrease with r, so
          // the loop can stop.
          if (at >= cycle) break;
          at += c * cycle;
          if (at < from || at >= to) continue;
          // A positive burst keeps at least one particle at any positive factor: 3 at factor 0.1
          // rounds to 0 and becomes 1.
          int count = burst.count <= 0 || countFactor <= 0
                          ? 0
                          : std::max(1, static_cast<int>(std::lround(static_cast<float>(burst.count) * countFactor)));
          for (int k = 0; k < count; ++k) {
            std::size_t before = particles.size();
            EmitOne(toSimulation, rotation);
            if (particles.size() != before) AgeNewborn(particles.back(), static_cast<float>(to - at), g);
          }
        }
      }
    }
  }

  // A one-shot system counts as playing until its last particle is gone; clearing started makes
  // the next Play begin afresh.
  if (!looping && to >= cycle && particles.empty()) {
    playing = false;
    started = false;
  }
}

void ParticleSystem::Draw(DrawContext& ctx) {
  if (particles.empty() || !GetNode()) return;
  Color tint = color;
  tint.a *= ctx.alpha;
  if (tint.a <= 0.002f) return;
  bool world = simulationSpace == SimulationSpace::World;
  // World particles already hold world positions, so applying the node's matrix would move them
  // twice.
  Affine2D toScreen = world ? ctx.worldToScreen : ctx.worldToScreen * Transform().WorldMatrix();
  SDL_Texture* texture = sprite && sprite->texture ? sprite->texture->Handle() : nullptr;

  float u0 = 0, v0 = 0, u1 = 1, v1 = 1, aspect = 1;
  if (texture) {
    auto texW = static_cast<float>(std::max(1, sprite->texture->Width()));
    auto texH = static_cast<float>(std::max(1, sprite->texture->Height()));
    const Rect& region = sprite->region;
    u0 = region.x / texW;
    v0 = region.y / texH;
    u1 = (region.x + region.width) / texW;
    v1 = (region.y + region.height) / texH;
    aspect = region.width > 0 ? region.height / region.width : 1;
  }

  // Each particle has its own frame, so the writer takes screen points and final colours.
  MeshWriter mesh(ctx, Affine2D::Identity(), Color::White());
  const auto& rim = DiscRim();
  for (const Particle& p : particles) {
    float t = p.lifetime > 0 ? Mathf::Clamp01(p.age / p.lifetime) : 1;
    Color c = p.color * colorOverLifetime.Evaluate(t) * tint;
    if (c.a <= 0.002f) continue;
    float size = p.size * sizeOverLifetime.Evaluate(t);
    if (size <= 0) continue;
    float r = p.rotation * kDegToRad;
    float cs = std::cos(r), sn = std::sin(r);
    // The particle's own frame: rotation and size, then the simulation space → screen.
    Affine2D m = toScreen * Affine2D{cs * size, sn * size, -sn * size, cs * size, p.position.x, p.position.y};
    if (texture) {
      // The longer side takes the full size: a 200 by 100 region has aspect 0.5, so w is 1 and h
      // is 0.5.
      float w = aspect > 1 ? 1 / aspect : 1;
      float h = aspect > 1 ? 1 : aspect;
      const Vec2 corners[4] = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
      // The corners with negative y take v1, the region's lower edge, because v grows downwards in
      // the texture while y grows upwards.
      const Vec2 uvs[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
      int first = -1;
      for (int k = 0; k < 4; ++k) {
        int index = mesh.ScreenVertex(m.TransformPoint(corners[k]), c, uvs[k]);
        if (k == 0) first = index;
      }
      mesh.Quad(first, first + 1, first + 2, first + 3);
    } else {
      int centre = mesh.ScreenVertex(m.TransformPoint({0, 0}), c);
      for (const Vec2& v : rim) mesh.ScreenVertex(m.TransformPoint(v), c);
      // The modulo closes the fan: the last triangle joins rim point 7 back to rim point 0.
      for (int k = 0; k < kDiscSegments; ++k) mesh.Triangle(centre, centre + 1 + k, centre + 1 + (k + 1) % kDiscSegments);
    }
  }
  mesh.Submit(texture);
}

}  // namespace Engine
