// The help hand every game shares: the help animator's parameters, the lock that counts held
// pieces, the hand's per-state motion, the help clip and the translucent copy of a piece the hand
// carries. The game keeps its own state enumeration and target fields; these are the parts under
// them.
#pragma once
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace Engine {
class Animator;
class AnimatorController;
class Image;
class Node;
}  // namespace Engine

namespace Pebblix::Minigames::Help {

inline constexpr const char* kLockedBool = "Locked";
inline constexpr const char* kStartTrigger = "Start";
inline constexpr const char* kStopTrigger = "Stop";
inline constexpr float kGhostAlpha = 0.5f;

// The help button's rule: nothing while "Locked" is set or the hand is already out; otherwise
// the trigger "Start". True when the help started.
bool TryStart(Engine::Animator* help, bool handHidden);
void Stop(Engine::Animator* help);

// "Locked" as the sum of its reasons: the game's own (a page turning, a level loading) and every
// pointer that holds a piece. A second finger letting go does not unlock the help while the first
// still holds its piece; the last release fires "Stop".
class HelpLock {
 public:
  void Hold(Engine::Animator* help, int pointerId);
  void Release(Engine::Animator* help, int pointerId);
  void SetBusy(Engine::Animator* help, bool busy);
  bool Locked() const { return busy || !held.empty(); }
  int HeldCount() const { return static_cast<int>(held.size()); }

 private:
  void Apply(Engine::Animator* help) const;
  std::set<int> held;
  bool busy = false;
};

// One leg of the hand's travel: in `state` it eases toward `target` at `rate`.
template <class State>
struct HandLeg {
  State state;
  Engine::Vec2 target;
  float rate;
};

// One frame of per-frame smoothing of the hand's world position toward `target`.
void EaseHand(Engine::Image* hand, Engine::Vec2 target, float rate);

// One frame of the hand's motion (per-frame smoothing of its world position): toward the leg of
// the current state, or the first leg (the rest position) when no leg names that state.
template <class State>
void SteerHand(Engine::Image* hand, State state, std::initializer_list<HandLeg<State>> legs) {
  if (!hand || legs.size() == 0) return;
  const HandLeg<State>* leg = legs.begin();
  for (const HandLeg<State>& l : legs) {
    if (l.state == state) leg = &l;
  }
  EaseHand(hand, leg->target, leg->rate);
}

// A later moment of the help animation moves the hand on only from the leg before it: a hint that
// found no target left the hand hidden, and it must not fly to a stale or zero target.
template <class State>
void Advance(State& state, State from, State to) {
  if (state == from) state = to;
}

// The help animation: "Idle" (hand invisible), "Help" on "Start" unless "Locked", and "Stopped"
// on "Stop" from any state, which calls `stoppedEvent` at once.
struct HelpClip {
  std::string handPath;          // from the animator's node to the hand's image
  float seconds = 3.4f;          // the whole help
  float fadeOutAt = 2.9f;        // the hand fades out from here (0.4 s)
  std::vector<float> presses;    // moments the finger presses (a 0.15 s dip either side)
  std::vector<std::pair<float, std::string>> events;  // the game's operations, in time order
  std::string stoppedEvent;
  float stoppedSeconds = 0.3f;
};
std::shared_ptr<Engine::AnimatorController> MakeHelpAnimation(const HelpClip& clip);

// The translucent copy of `piece` the hand carries: its picture at its size, alpha 0.5, never a
// tap target; a child "Ghost" of `hand`, at the hand's fingertip. Replaces an earlier ghost.
Engine::Image* MakeGhost(Engine::Node* hand, const Engine::Image* piece);
void RemoveGhost(Engine::Node* hand);

}  // namespace Pebblix::Minigames::Help
