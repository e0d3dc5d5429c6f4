// The per-frame step of the Animator: transitions, time, pose and events, in that order.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/animator.h"
#include "engine/core/runtime.h"
#include "engine/core/log.h"
#include "engine/core/node.h"

namespace Engine {

namespace {
// Bounds the events one step can fire from a looping clip much shorter than the frame.
constexpr long kMaxLoopsPerStep = 64;
// Slack for float rounding, in whatever unit each comparison uses: loops or sample steps in
// OnSampleGrid, state lengths for exit times, seconds for events.
constexpr double kTimeEpsilon = 1e-6;

// Where a clip sampled `rate` times a second stands at clip time `now`: the clip time of the pose
// it shows and the clip time of its next pose. A loop starts the grid again at each loop; times
// within float rounding of a grid point count as on it.
struct SampleGridPoint {
  // Lies inside one loop, 0..length, ready for the curves; the other two stay on the cursor's
  // clock, which keeps growing over loops.
  double pose;
  double next;
  double loopStart;
};
SampleGridPoint OnSampleGrid(double now, double length, bool loops, float rate) {
  double step = 1.0 / rate;
  double loopStart = loops && length > 0 ? std::floor(now / length + kTimeEpsilon) * length : 0;
  // The epsilon can round a time just short of a loop's end into the next loop, which would leave
  // a tiny negative remainder.
  double inLoop = std::max(0.0, now - loopStart);
  double index = std::floor(inLoop / step + kTimeEpsilon);
  // A length that is no multiple of the step cuts the last sample short: with length 0.25 and step
  // 0.1, the pose at 0.2 lasts until 0.25.
  return {std::min(index * step, length), loopStart + std::min((index + 1) * step, length), loopStart};
}

bool Holds(const AnimatorCondition& c, double value) {
  switch (c.mode) {
    case ConditionMode::TriggerSet:
    case ConditionMode::IsTrue: return value != 0;
    case ConditionMode::IsFalse: return value == 0;
    case ConditionMode::Equals: return value == c.threshold;
    case ConditionMode::NotEquals: return value != c.threshold;
    case ConditionMode::Greater: return value > c.threshold;
    case ConditionMode::Less: return value < c.threshold;
  }
  // Reached only by a mode outside the enum, which never holds.
  return false;
}
}  // namespace

// Events are gathered while time advances but fire after the pose is written, so handlers see the
// node as this step leaves it.
void Animator::Evaluate(float deltaSeconds) {
  if (!controller || !GetNode() || IsDestroyed()) return;
  // Held for the whole step: an event may swap the controller.
  std::shared_ptr<AnimatorController> playing = controller;
  // Taken before any write or handler runs, so FireEvents can tell an animator switched off during
  // the step from one that was already off.
  bool wasPlaying = IsActiveAndEnabled();
  SyncParameters();
  SyncBindings();
  bindings.ResolveAll(*GetNode());
  double delta = static_cast<double>(std::max(0.0f, deltaSeconds)) * speed;
  pendingEvents.clear();
  for (int l = 0; l < LayerCount(); ++l) {
    // Transitions come first, so a state entered now already advances by this step's delta.
    CheckTransitions(l);
    Advance(l, delta);
  }
  ApplyPose();
  FireEvents(playing, wasPlaying);
  // Asked again because a write or handler may have switched the animator off. A wait of 0 asks
  // for the next frame; an infinite one schedules nothing.
  if (IsActiveAndEnabled()) {
    double wait = SecondsUntilChange();
    if (wait == 0) {
      Runtime::KeepCurrentAwake();
    } else if (std::isfinite(wait)) {
      Runtime::WakeCurrentWithin(wait);
    }
  }
}

// Gives the real seconds until some layer shows something new, 0 for every frame and infinity for
// never. At 10 samples a second and speed 2, clip time 0.35 has its next pose at 0.4, so the wait
// is 0.05 / 2 = 0.025.
double Animator::SecondsUntilChange() const {
  constexpr double kNever = std::numeric_limits<double>::infinity();
  if (!Moving()) return kNever;
  double soonest = kNever;
  for (int l = 0; l < LayerCount(); ++l) {
    const LayerPlayback& lp = layers[l];
    if (lp.current.state < 0) continue;
    // A cross-fade changes its blend continuously, so the sample grid cannot spare any frame.
    if (lp.inTransition) return 0;
    const AnimatorState& state = controller->Layer(l).States()[lp.current.state];
    const AnimationClip* clip = state.clip.get();
    double length = StateLength(lp.current.state, l);
    bool loops = clip && clip->Loops();
    if (!loops && lp.current.time >= length) continue;
    // Without a clip, time still runs toward the state's length; without a sample rate, the curves
    // change continuously. Both need every frame.
    if (!clip || clip->SampleRate() <= 0) return 0;
    // Clip seconds per real second, which the division below turns back into a real wait.
    double rate = speed * state.speed * (unscaledTime ? 1.0 : Time::TimeScale());
    if (rate <= 0) continue;  // clip time stands still
    double now = lp.current.time;
    SampleGridPoint grid = OnSampleGrid(now, length, loops, clip->SampleRate());
    double next = grid.next;
    // Events keep their own times.
    for (const ClipEvent& e : clip->Events()) {
      // The first later event ends the search, which relies on events sorted by time. Those of the
      // next loop can wait, because grid.next is never past the end of this one.
      if (grid.loopStart + e.time > now + kTimeEpsilon) {
        next = std::min(next, grid.loopStart + e.time);
        break;
      }
    }
    soonest = std::min(soonest, (next - now) / rate);
  }
  return soonest;
}

// Looks at playback alone: an animator at rest may still have a transition that a parameter change
// would let start.
bool Animator::Moving() const {
  if (!controller) return false;
  for (int l = 0; l < LayerCount(); ++l) {
    const LayerPlayback& lp = layers[l];
    if (lp.current.state < 0) continue;
    if (lp.inTransition) return true;
    const AnimationClip* clip = controller->Layer(l).States()[lp.current.state].clip.get();
    // A looping clip never rests; any other state rests once its length (its exit time) is past.
    if ((clip && clip->Loops()) || lp.current.time < StateLength(lp.current.state, l)) return true;
  }
  return false;
}

// All conditions must hold together. A transition with neither conditions nor an exit time never
// starts, and a negative parameter index fails its condition. Triggers are only read here;
// StartTransition resets them.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  if (!t.valid || (t.conditions.empty() && !t.hasExitTime)) return false;
  for (const AnimatorCondition& c : t.conditions) {
    if (c.parameter < 0 || !Holds(c, Value(c.parameter))) return false;
  }
  return true;
}

// Starts at most one transition per layer and step, the first in list order that qualifies.
// Any-state transitions are tried first and may interrupt a cross-fade; a state's own transitions
// wait until it is over.
void Animator::CheckTransitions(int l) {
  LayerPlayback& lp = layers[l];
  if (lp.current.state < 0) return;
  const AnimatorLayer& data = controller->Layer(l);
  // During a cross-fade the destination counts as the present state, so an any-state transition
  // into it does not restart it unless it allows self-transitions.
  const Cursor& latest = lp.inTransition ? lp.next : lp.current;
  auto exitReached = [&](const AnimatorTransition& t, const Cursor& c) {
    if (!t.hasExitTime) return true;
    double length = StateLength(c.state, l);
    // Exit times are measured in state lengths, so both cursor times are converted: 0.75 means
    // three quarters through.
    double now = c.time / length, before = c.previousTime / length;
    const AnimationClip* clip = data.States()[c.state].clip.get();
    // An exit time of 1 or more on a looping clip counts total loops instead: 2.5 waits for two
    // and a half.
    if (clip && clip->Loops() && t.exitTime < 1) {
      // Each loop passes the exit time once; a long step may pass it without stopping there.
      bool passed = std::floor(now - t.exitTime) > std::floor(before - t.exitTime);
      // With exit time 0.75, a step from 0.7 to 1.1 passes it (floor 0.35 is above floor -0.05)
      // although 1.1 is only 0.1 into its loop. The second test keeps the exit open from 0.75 to
      // the loop's end, for conditions that come true late.
      return passed || now - std::floor(now) >= t.exitTime - kTimeEpsilon;
    }
    return now >= t.exitTime - kTimeEpsilon;
  };
  for (const AnimatorTransition& t : data.AnyStateTransitions()) {
    if (!t.canTransitionToSelf && t.to == latest.state) continue;
    if (ConditionsHold(t) && exitReached(t, latest)) {
      StartTransition(l, t.to, t.duration, t.offset, &t);
      return;
    }
  }
  if (lp.inTransition) return;
  for (const AnimatorTransition& t : data.Transitions()) {
    if (t.from != lp.current.state) continue;
    if (ConditionsHold(t) && exitReached(t, lp.current)) {
      StartTransition(l, t.to, t.duration, t.offset, &t);
      return;
    }
  }
}

void Animator::StartTransition(int l, int to, float duration, float offset, const AnimatorTransition* consumed) {
  // A trigger is spent only by the transition it helped start; other parameters keep their values.
  // A null `consumed` leaves all of them alone.
  if (consumed) {
    for (const AnimatorCondition& c : consumed->conditions) {
      if (c.mode == ConditionMode::TriggerSet && c.parameter >= 0 && c.parameter < static_cast<int>(parameters.size())) {
        parameters[c.parameter] = 0;
      }
    }
  }
  LayerPlayback& lp = layers[l];
  // Makes FireEvents drop events still queued from what this layer played before.
  ++lp.generation;
  // An interrupted cross-fade continues from its destination.
  if (lp.inTransition) lp.current = lp.next;
  // The offset is a fraction of the destination's length: 0.25 into a 2-second state starts at
  // 0.5.
  double start = std::max(0.0f, offset) * StateLength(to, l);
  // The last field marks the cursor as entering, so an event exactly at the start time still fires
  // in the first Step.
  Cursor next{to, start, start, true};
  // No duration means a cut. It also keeps zero out of the division in Advance.
  if (duration <= 0) {
    lp.current = next;
    lp.inTransition = false;
  } else {
    lp.next = next;
    lp.inTransition = true;
    lp.duration = duration;
  }
  lp.progress = 0;
}

void Animator::Advance(int l, double delta) {
  LayerPlayback& lp = layers[l];
  if (lp.current.state < 0) return;
  const auto& states = controller->Layer(l).States();
  Step(l, lp.current, delta * states[lp.current.state].speed);
  if (!lp.inTransition) return;
  Step(l, lp.next, delta * states[lp.next.state].speed);
  // The fade runs on the animator's delta, without either state's own speed.
  lp.progress += static_cast<float>(delta / lp.duration);
  if (lp.progress >= 1) {
    // The destination keeps the time it reached during the fade, so the pose does not jump. The
    // generation stays, so events queued by both sides in this step still fire.
    lp.current = lp.next;
    lp.inTransition = false;
    lp.progress = 0;
  }
}

// Moves the cursor and queues the events in (from, to]. The open start keeps an event on a step
// boundary from firing twice: one at 0.5 fires in the step 0.4 to 0.5, not in 0.5 to 0.6.
void Animator::Step(int l, Cursor& cursor, double delta) {
  double from = cursor.time, to = cursor.time + delta;
  bool inclusive = cursor.entering;
  // CheckTransitions reads this in the next step to see whether an exit time was passed.
  cursor.previousTime = from;
  cursor.time = to;
  cursor.entering = false;
  const AnimationClip* clip = controller->Layer(l).States()[cursor.state].clip.get();
  if (!clip || clip->Events().empty()) return;
  double length = StateLength(cursor.state, l);
  auto passes = [&](double at) { return (at > from || (inclusive && at >= from)) && at <= to; };
  long firstLoop = 0, lastLoop = 0;
  if (clip->Loops()) {
    // With length 1, a step from 0.9 to 2.1 visits loops 0 to 2; an event at 0.5 fires once, at
    // 1.5. Clips that do not loop visit loop 0 only.
    firstLoop = static_cast<long>(std::floor(from / length));
    lastLoop = static_cast<long>(std::floor(to / length));
    firstLoop = std::max(firstLoop, lastLoop - kMaxLoopsPerStep);
  }
  for (long loop = firstLoop; loop <= lastLoop; ++loop) {
    for (const ClipEvent& e : clip->Events()) {
      // Relies on events sorted by time; those beyond the state's length never fire.
      if (e.time > length + kTimeEpsilon) break;
      if (passes(loop * length + e.time)) pendingEvents.push_back({l, layers[l].generation, e.operation});
    }
  }
}

void Animator::Sample(int l, const Cursor& cursor, std::vector<float>& values, std::vector<char>& has) {
  // Only the flags are reset. An entry of `values` means something only where its flag is set.
  std::fill(has.begin(), has.end(), 0);
  const AnimatorState& state = controller->Layer(l).States()[cursor.state];
  // Defaults go in first and curves overwrite them, so properties the clip leaves out return to
  // their defaults. Without this they stay unflagged and ApplyPose leaves them alone.
  if (state.writeDefaults) {
    for (int b = 0; b < bindings.Count(); ++b) {
      if (bindings.HasDefault(b)) {
        values[b] = bindings.Default(b);
        has[b] = 1;
      }
    }
  }
  const AnimationClip* clip = state.clip.get();
  const std::vector<int>* map = clip ? bindings.CurveMap(*clip) : nullptr;
  if (!map) return;
  double length = StateLength(cursor.state, l);
  double t = clip->Loops() ? std::fmod(cursor.time, length) : std::min(cursor.time, length);
  // A finished clip that does not loop skips the grid to rest on its exact end: length 0.25 at 10
  // samples a second ends at 0.25, not at the grid point 0.2.
  if (clip->SampleRate() > 0 && (clip->Loops() || cursor.time < length)) {
    t = OnSampleGrid(cursor.time, length, clip->Loops(), clip->SampleRate()).pose;
  }
  const auto& curves = clip->Curves();
  for (std::size_t i = 0; i < curves.size(); ++i) {
    int b = (*map)[i];
    if (!bindings.IsBound(b)) continue;
    values[b] = curves[i].curve.Evaluate(static_cast<float>(t));
    has[b] = 1;
  }
}

// Blends all layers into one pose before writing anything, so bound properties never see a
// half-blended value.
void Animator::ApplyPose() {
  const int n = bindings.Count();
  if (n == 0) return;
  for (auto* v : {&poseValues, &sourceValues, &targetValues}) v->assign(n, 0);
  for (auto* h : {&poseHas, &sourceHas, &targetHas}) h->assign(n, 0);
  for (int l = 0; l < LayerCount(); ++l) {
    const LayerPlayback& lp = layers[l];
    if (lp.current.state < 0) continue;
    float weight = l == 0 ? 1.0f : lp.weight;
    if (weight <= 0) continue;
    Sample(l, lp.current, sourceValues, sourceHas);
    if (lp.inTransition) Sample(l, lp.next, targetValues, targetHas);
    float fade = Mathf::Clamp01(lp.progress);
    for (int b = 0; b < n; ++b) {
      bool fromSource = sourceHas[b];
      // The target arrays are filled only during a fade and may still hold another layer's sample,
      // hence the check on inTransition.
      bool fromTarget = lp.inTransition && targetHas[b];
      if (!fromSource && !fromTarget) continue;
      // What this layer blends over: the layers below, or the value as it stands.
      float below = poseHas[b] ? poseValues[b] : bindings.Read(b);
      float value = sourceValues[b];
      if (lp.inTransition) {
        // A side without a value stands in with what lies below: source 2, no target, below 10 and
        // fade 0.25 give 4. At layer weight 0.5 the next line then makes it 7.
        value = Mathf::LerpUnclamped(fromSource ? sourceValues[b] : below, fromTarget ? targetValues[b] : below, fade);
      }
      poseValues[b] = l == 0 ? value : Mathf::LerpUnclamped(below, value, weight);
      poseHas[b] = 1;
    }
  }
  // A written active flag runs enable hooks, which may rebuild or destroy this animator.
  const unsigned build = bindingsBuild;
  // One pass per rank, so all writes of a lower rank precede those of a higher one, whatever the
  // binding order.
  for (int rank = 0; rank <= 2; ++rank) {
    for (int b = 0; b < n; ++b) {
      // Checked before each write because the previous one may have run hooks; after a rebuild,
      // index b could mean another property.
      if (IsDestroyed() || build != bindingsBuild || b >= bindings.Count()) return;
      if (poseHas[b] && AnimatorBindings::WriteRank(bindings.Property(b)) == rank && bindings.IsBound(b)) {
        bindings.Write(b, poseValues[b]);
      }
    }
  }
}

void Animator::FireEvents(const std::shared_ptr<AnimatorController>& playing, bool wasPlaying) {
  if (pendingEvents.empty()) return;
  // Taken out of the member so that a handler that evaluates this animator again cannot change the
  // list being walked.
  std::vector<PendingEvent> events = std::move(pendingEvents);
  pendingEvents.clear();
  std::vector<Ref<Component>> receivers;
  for (const PendingEvent& e : events) {
    // A handler may have destroyed, stopped or re-targeted this animator.
    if (IsDestroyed() || !GetNode() || controller != playing) return;
    if (wasPlaying && !IsActiveAndEnabled()) return;
    // A handler started something else on this layer, so its older events are dropped; other
    // layers' events go on.
    if (e.layer >= LayerCount() || layers[e.layer].generation != e.generation) continue;
    receivers.clear();
    // Handlers may add or remove components, so the calls go through a separate list of
    // references, each checked again before use.
    for (const auto& c : GetNode()->Components()) {
      if (!c->IsDestroyed()) receivers.emplace_back(c.get());
    }
    bool handled = false;
    for (const Ref<Component>& r : receivers) {
      // The call stands left of the `||` so that every component gets the event, even after one
      // has handled it.
      if (Component* c = r.Get()) handled = c->InvokeOperation(e.operation) || handled;
    }
#ifndef NDEBUG
    if (!handled) {
      WarnOnce("event\n" + e.operation,
               "Animator: no component of " + GetNode()->Name() + " handles the event " + e.operation);
    }
#endif
  }
}

}  // namespace Engine
