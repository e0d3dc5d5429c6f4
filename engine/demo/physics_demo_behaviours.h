// The moving parts of the physics corner of the engine demo: a jelly pushed on a timer (and
// poked by taps), balls kicked up by taps, and a picture whose regions take the next colour of a palette
// when tapped. Demo content only; games never use these.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/input/pointer_handlers.h"

namespace Engine {

// On a SoftBody's node: every `period` seconds a sideways push on the whole jelly, right and left
// in turn, so that it sways on its pinned bottom row; a tap dents it where the finger is.
class DemoJellyPoke : public Component, public IPointerClickHandler {
 public:
  float period = 1.5f;
  float swayImpulse = 250;  // kg·units/s, shared by the whole grid
  float pokeImpulse = 25;   // kg·units/s, at the finger

  int Pushes() const { return pushes; }
  int Pokes() const { return pokes; }
  void OnPointerClick(PointerEventData& eventData) override;

 protected:
  void Update() override;

 private:
  void Poke(Vec2 worldPoint, Vec2 direction);

  float clock = 0;
  int pushes = 0;
  int pokes = 0;
};

// On a Rigidbody2D's node: a press throws the body upwards.
class DemoBallKick : public Component, public IPointerDownHandler {
 public:
  float kickSpeed = 600;  // units per second

  void OnPointerDown(PointerEventData& eventData) override;
};

// On a VectorImage's node with a VectorRegionTap: a tapped region takes the palette's next colour.
class DemoRecolour : public Component {
 public:
  std::vector<Color> palette;

  int Recoloured() const { return recoloured; }

 protected:
  void Awake() override;

 private:
  void Recolour(int region);

  int next = 0;
  int recoloured = 0;
};

}  // namespace Engine
