/*
 * Moves the arrow between two points of the road on a clock of its own, where time 1 is the end of
 * the run. StartAnimation resets that clock and enables the component, Update advances it and
 * places the arrow when the pose number changes, and the animation's disappear event disables the
 * component again.
 */
#include "minigames/drawing_shapes/road_pointer.h"

#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/curves/curve.h"
#include "minigames/base/operation_table.h"
#include "minigames/drawing_shapes/drawing_shapes_clips.h"
#include "minigames/drawing_shapes/pose_beat.h"
#include "minigames/drawing_shapes/road_heading.h"

namespace Pebblix::Minigames::DrawingShapes {

void RoadPointer::Init(Engine::Curve* spline) { currentSpline = spline; }

void RoadPointer::StartAnimation(float from, float to) {
  progress = fromProgress = from;
  toProgress = to;
  time = 0;
  // No real pose is -1, so the first Update of a run places the arrow even within the pose last
  // shown.
  shownPose = -1;
  SetEnabled(true);
}

void RoadPointer::OnPointerWillAppear() { OnPointerWillAppearEvent.Raise(); }
void RoadPointer::OnPointerDidDisappear() { SetEnabled(false); }

bool RoadPointer::InvokeOperation(const std::string& name) {
  static const OperationTable<RoadPointer> table{
      {Clips::Events::kPointerWillAppear, &RoadPointer::OnPointerWillAppear},
      {Clips::Events::kPointerDidDisappear, &RoadPointer::OnPointerDidDisappear},
  };
  return table.Invoke(*this, name) || Engine::Component::InvokeOperation(name);
}

void RoadPointer::Update() {
  Engine::Curve* road = currentSpline.Get();
  if (!road) return;
  // Read before time advances, so the frame that crosses 1 still reaches Place and shows the end
  // point.
  const bool running = time < 1;
  time += kRunSpeed * Engine::Time::DeltaTime();
  progress = Engine::Mathf::Lerp(fromProgress, toProgress, time);
  // At the end of the run it stands still until the next run starts.
  if (!running) return;
  if (const std::int64_t pose = CurrentPose(); pose != shownPose || time >= 1) {
    shownPose = pose;
    Place(*road);
  }
  if (time < 1) WakeForNextPose();
}

void RoadPointer::Place(Engine::Curve& road) {
  const Engine::Vec2 position = road.PositionAt(progress);
  Transform().SetPosition(position);
  Heading heading;
  // At the road's end there is nothing ahead to aim at, so the last rotation stays.
  if (progress < 1 && HeadingAt(road, progress, position, heading)) Transform().SetRotation(heading.degrees);
}

}  // namespace Pebblix::Minigames::DrawingShapes
