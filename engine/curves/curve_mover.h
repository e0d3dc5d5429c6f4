// CurveMover: carries its node along a Curve at a speed in world units per second, from a start
// parameter to an end parameter (an end below the start runs backwards), once, looping or
// ping-ponging. It places the node's world position (and rotation, when oriented) in Update.
#pragma once
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace Engine {

class Curve;

enum class CurveMoveMode { Once, Loop, PingPong };

class CurveMover : public Component {
 public:
  Curve* GetCurve() const { return curve.Get(); }
  void SetCurve(Curve* value) { curve = value; }
  float Speed() const { return speed; }
  void SetSpeed(float unitsPerSecond);
  float StartParameter() const { return startParameter; }
  float EndParameter() const { return endParameter; }
  void SetRange(float start, float end);
  CurveMoveMode Mode() const { return mode; }
  void SetMode(CurveMoveMode value) { mode = value; }
  // Turns the node's x axis along the direction of travel, plus the offset in degrees.
  bool OrientToTangent() const { return orientToTangent; }
  void SetOrientToTangent(bool value, float rotationOffsetDegrees = 0);
  bool PlayOnStart() const { return playOnStart; }
  void SetPlayOnStart(bool value) { playOnStart = value; }

  void Play();
  void Stop() { moving = false; }
  bool IsMoving() const { return moving; }
  // Progress through the range, 0 at the start parameter, 1 at the end parameter.
  float Progress() const { return progress; }
  // Curve parameter at the current place.
  float Parameter() const;
  // Jumps to a progress (0..1) and places the node there.
  void SetProgress(float value);

  // Raised when the end parameter is reached (each lap when looping, each far turn when ping-ponging).
  Event<> OnReachedEndEvent;
  // Raised when ping-pong comes back to the start parameter.
  Event<> OnReachedStartEvent;

 protected:
  void Start() override;
  void Update() override;

 private:
  void Place();

  Ref<Curve> curve;
  float speed = 100;
  float startParameter = 0;
  float endParameter = 1;
  CurveMoveMode mode = CurveMoveMode::Once;
  bool orientToTangent = false;
  float rotationOffset = 0;
  bool playOnStart = true;
  bool moving = false;
  float progress = 0;
  float direction = 1;  // ping-pong: +1 towards the end, -1 back
};

}  // namespace Engine
