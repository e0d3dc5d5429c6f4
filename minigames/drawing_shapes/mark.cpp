/*
 * Until it fills, a mark compares its place on the road with the car's in each Update and sets its
 * state from that. Start picks the nearest earlier mark by Progress, so the marks need their
 * Progress before it runs.
 */
#include "minigames/drawing_shapes/mark.h"

#include "common/sound/sound_manager.h"
#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/curves/curve.h"
#include "minigames/drawing_shapes/car.h"

namespace Pebblix::Minigames::DrawingShapes {

bool Mark::AllMarked() const {
  for (const Engine::Ref<Mark>& mark : marks) {
    if (mark && mark->currentState != State::Full) return false;
  }
  return true;
}

void Mark::Start() {
  marks.clear();
  previosMark = nullptr;
  if (Engine::Node* parent = GetNode()->Parent()) {
    for (Mark* mark : parent->GetComponentsInChildren<Mark>(true)) {
      marks.emplace_back(mark);
      if (mark->Progress < Progress && (!previosMark || mark->Progress > previosMark->Progress)) previosMark = mark;
    }
  }
  if (Engine::Curve* road = spline.Get()) Transform().SetPosition(road->PositionAt(Progress));
}

void Mark::Update() {
  Car* driver = car.Get();
  if (!driver) return;
  const float x = driver->Progress + kReachAhead;
  // With marks at 0.3 and 0.6 and the car at 0.2, x is 0.25: the first is Active and the second
  // Empty.
  if (Progress < x) {
    SetState(State::Full);
    // Ends the updates, so a filled mark stays full even if the car's progress drops.
    SetEnabled(false);
    // Asked after SetState, so that this mark counts as full too.
    driver->AllMarked = AllMarked();
    return;
  }
  const Mark* previous = previosMark.Get();
  SetState(!previous || x > previous->Progress ? State::Active : State::Empty);
}

void Mark::SetState(State state) {
  if (state == currentState) return;
  currentState = state;
  if (Engine::Animator* a = animator.Get()) a->SetInteger(kStateInteger, static_cast<int>(state));
  if (state == State::Full && Engine::Time::TimeSinceLevelLoad() > kSilentSeconds) {
    if (auto* sound = Common::Sound::SoundManager::Instance()) sound->PlaySoundFX(collectClip);
  }
}

}  // namespace Pebblix::Minigames::DrawingShapes
