/*
 * Plays the running app with seeded random input and stops at the first sign of trouble: a logged
 * error, a frame that took too long or a scene with nothing to tap. The constructor hooks State
 * into the host as a driver; each BeforeFrame call times the last frame, then Play looks at the
 * scene, moves the queued gestures on and lets Act choose the next action. Report keeps one
 * finding and fails the host, and Finish turns it into the exit code. The recent actions are also
 * kept as ready text in a global buffer, for a process that dies.
 */
#include "app/monkey.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>

#include "app/monkey_targets.h"
#include "common/localization/localization.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/host/app_host.h"
#include "engine/input/event_system.h"
#include "engine/render/render_device.h"
#include "scene/navigation/scene_class.h"
#include "scene/navigation/scene_loader.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the address sanitizer with a macro, Clang through __has_feature. The test below is
// nested because a compiler without __has_feature could not parse it within one condition.
#define PEBBLIX_MONKEY_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PEBBLIX_MONKEY_SANITIZED 1
#endif
#endif
#ifdef PEBBLIX_MONKEY_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

namespace Pebblix {
namespace {

using Clock = std::chrono::steady_clock;
using Engine::Vec2;

constexpr const char* kLaunchScene = "LaunchScene";
// Single gestures use pointer 0; a pair uses 1 and 2.
constexpr int kFirstPairPointer = 1;
constexpr std::size_t kTrailLength = 12;

// The last actions, rendered ahead so that a dying process can print them without allocating.
char gTrail[4096];
// Zero means that there is nothing to print.
std::size_t gTrailSize = 0;

// Uses write because it may be called from a signal handler, where the stdio functions may not.
void PrintTrail() {
  if (gTrailSize > 0) {
    ssize_t ignored = write(STDERR_FILENO, gTrail, gTrailSize);
    (void)ignored;
  }
}

#ifndef PEBBLIX_MONKEY_SANITIZED
// Restores the default action and raises the signal again, so the process still dies of it and its
// parent sees the true cause.
void OnFatalSignal(int signal) {
  PrintTrail();
  ::signal(signal, SIG_DFL);
  raise(signal);
}
#endif

void InstallDeathTrail() {
#ifdef PEBBLIX_MONKEY_SANITIZED
  // The sanitizers own the fatal signals; they call this after their report.
  __sanitizer_set_death_callback(PrintTrail);
#else
  for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) ::signal(s, OnFatalSignal);
#endif
}

// Empties the trail first, so that a death from here on prints nothing. The signals go back to
// their defaults, not to handlers that were installed before the monkey.
void RemoveDeathTrail() {
  gTrailSize = 0;
#ifdef PEBBLIX_MONKEY_SANITIZED
  __sanitizer_set_death_callback(nullptr);
#else
  for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) ::signal(s, SIG_DFL);
#endif
}

// Both numbers are always passed; a format with one conversion ignores the second, as C allows.
// The result is cut at 63 characters.
std::string Format(const char* format, double a, double b) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, a, b);
  return buffer;
}

}  // namespace

struct Monkey::State {
  // One press, move and release of a pointer. start is in app seconds and may lie ahead; path
  // needs at least two points, because AdvanceGestures interpolates between neighbours; down tells
  // whether the press was already sent.
  struct Gesture {
    int pointer = 0;
    float start = 0;
    float duration = 0;
    std::vector<Vec2> path;
    bool down = false;
  };
  // The first logged error, handed from the log sink to CheckErrors. It is held apart from State
  // so that the sink can keep a weak pointer to it, and the mutex allows for logging from another
  // thread.
  struct Errors {
    std::mutex mutex;
    std::string first;
  };

  Engine::AppHost& host;
  MonkeyHooks hooks;
  Options options;
  // The source of the monkey's random choices. An added, removed or reordered draw shifts all
  // later ones, so an old seed then plays a different run.
  Engine::Random random;
  std::shared_ptr<Errors> errors = std::make_shared<Errors>();
  int sinkId = 0;

  int actions = 0;
  std::vector<std::string> visited;
  std::map<std::string, int> visits;
  std::string finding;
  std::deque<std::string> trail;
  bool trace = std::getenv("PEBBLIX_MONKEY_TRACE") != nullptr;

  std::string scene;
  float tourAt = -1;      // the next move to another scene; -1 until the first scene
  float cutLoadAt = 1e30f;  // when the current load is cut short
  float lastTargetSeen = 0;
  float nextActionAt = 0;
  // The app time at which a pause ends, or -1 when the monkey has not paused the app.
  float resumeAt = -1;
  std::vector<Gesture> gestures;
  MonkeyTargets targets;
  Clock::time_point lastFrameMark{};
  bool hasFrameMark = false;
  bool sceneBuilt = false;  // since the last frame mark
  Engine::SubscriptionId sceneLoadedId = 0;

  State(Engine::AppHost& h, MonkeyHooks k, Options o) : host(h), hooks(std::move(k)), options(o), random(o.seed) {}

  Engine::Runtime& Runtime() { return host.GetRuntime(); }
  // Gestures, gaps and tours run on app time; only the slow-frame check in BeforeFrame uses the
  // real clock.
  float Now() { return host.AppSeconds(); }
  Vec2 ScreenSize() {
    if (Engine::RenderDevice* device = host.Device()) return {float(device->Width()), float(device->Height())};
    return {float(host.GetOptions().width), float(host.GetOptions().height)};
  }
  bool Coin(float probability) { return random.Value() < probability; }

  void BeforeFrame();
  void Play();
  void CheckErrors();
  void Report(const std::string& what);
  void Note(const std::string& what, bool isAction = true);
  void SceneArrived(const std::string& name);
  float TourGap();
  bool StuckRuleApplies() const;
  bool InLoadingScene() const;
  Vec2 PointOnTarget(bool& onTarget) { return targets.Pick(random, hooks.raycast, onTarget); }
  Vec2 RandomPoint() { return targets.Anywhere(random); }
  void AdvanceGestures();
  void Act();
  void Navigate();
  void Jump(const std::string& name);
  void Tap(int pointer, Vec2 at, float delay, float hold);
  void Drag(int pointer, Vec2 from, Vec2 to, float delay, float duration);
};

// Only the first finding counts: later calls return at once, and Play stops acting when one is
// set. The trail is printed here too, since a finding does not kill the process.
void Monkey::State::Report(const std::string& what) {
  if (!finding.empty()) return;
  finding = what;
  std::fprintf(stderr, "monkey: FINDING at %.2f s in %s (seed %llu): %s\n", double(Now()), scene.c_str(),
               static_cast<unsigned long long>(options.seed), what.c_str());
  PrintTrail();
  host.Fail(kFindingExitCode);
}

// Adds a line to the trail and renders the whole text anew, which moves the work away from the
// moment of a crash. Entries such as start and resume pass false and are not counted as actions.
void Monkey::State::Note(const std::string& what, bool isAction) {
  if (isAction) ++actions;
  char when[32];
  std::snprintf(when, sizeof when, "%8.2f s ", double(Now()));
  trail.push_back(when + scene + " " + what);
  if (trace) std::fprintf(stderr, "monkey: %s\n", trail.back().c_str());
  if (trail.size() > kTrailLength) trail.pop_front();
  std::string text = "monkey: seed " + std::to_string(options.seed) + ", last actions:\n";
  for (const std::string& line : trail) text += "  " + line + "\n";
  // The text carries no terminator, since write takes a length. If it is longer than the buffer,
  // its end is cut, which is where the newest actions stand.
  gTrailSize = std::min(text.size(), sizeof gTrail);
  std::memcpy(gTrail, text.data(), gTrailSize);
}

// The launch scene is tested by name first; a scene missing from the table counts as not loading.
bool Monkey::State::InLoadingScene() const {
  if (scene == kLaunchScene) return true;
  const Scene::SceneClass* type = Scene::SceneClasses::BySceneName(scene);
  return type && type->loading;
}

// A child reaches only the scenes of the table (and the launch); a developer scene may have
// nothing to tap by design.
bool Monkey::State::StuckRuleApplies() const {
  return scene == kLaunchScene || Scene::SceneClasses::BySceneName(scene) != nullptr;
}

// Play calls this when the active scene name changes, so a reload that keeps the name is not a new
// visit. Resetting lastTargetSeen gives the new scene the full kStuckSeconds to show something to
// tap.
void Monkey::State::SceneArrived(const std::string& name) {
  scene = name;
  if (visits[name]++ == 0) visited.push_back(name);
  float now = Now();
  lastTargetSeen = now;
  if (tourAt < 0) tourAt = now + TourGap();
  // Loading scenes leave by themselves; now and then a load is cut short on purpose.
  cutLoadAt = InLoadingScene() && Coin(0.1f) ? now + random.Range(0.1f, 1.5f) : 1e30f;
}

// Play moves between scenes by itself; the tour makes sure that a run of the given length also
// reaches the scenes play would not, without leaving too little time to play in each.
float Monkey::State::TourGap() {
  std::size_t built = std::max<std::size_t>(1, Engine::SceneRegistry::Names().size());
  // A run of 300 s with 20 scenes gives 300 / 30 = 10 s, which the last line spreads to between 5
  // and 15 s. A run of 60 s would give 2 s and is raised to 4; without a length the base is 25 s.
  float base = options.seconds > 0 ? std::clamp(options.seconds / (1.5f * float(built)), 4.0f, 40.0f) : 25.0f;
  return base * random.Range(0.5f, 1.5f);
}

// A tap is a drag that stays in place; the point is given twice because a path needs two. Nothing
// is sent here: Play advances gestures before it calls Act, so the press goes out in a later frame
// at the earliest.
void Monkey::State::Tap(int pointer, Vec2 at, float delay, float hold) {
  gestures.push_back({pointer, Now() + delay, hold, {at, at}, false});
}

void Monkey::State::Drag(int pointer, Vec2 from, Vec2 to, float delay, float duration) {
  std::vector<Vec2> path{from};
  // A hand wobbles: one or two bends on the way.
  int bends = random.Range(0, 3);
  Vec2 size = ScreenSize();
  for (int i = 1; i <= bends; ++i) {
    Vec2 mid = Vec2::Lerp(from, to, float(i) / float(bends + 1));
    // Both offsets are scaled by the height, so the wobble is the same across and down: at most 36
    // pixels on a screen 720 high. The clamp keeps the bends on the screen.
    Vec2 off{random.Range(-0.05f, 0.05f) * size.y, random.Range(-0.05f, 0.05f) * size.y};
    Vec2 p = mid + off;
    path.push_back({std::clamp(p.x, 0.0f, size.x - 1), std::clamp(p.y, 0.0f, size.y - 1)});
  }
  path.push_back(to);
  gestures.push_back({pointer, Now() + delay, duration, std::move(path), false});
}

// Sends what is due for each queued gesture. The press has a pass of its own, so even the shortest
// gesture spans two frames, and the release is preceded by a move to the exact end point.
void Monkey::State::AdvanceGestures() {
  const Engine::ScriptInputHooks& in = hooks.input;
  float now = Now();
  for (auto it = gestures.begin(); it != gestures.end();) {
    Gesture& g = *it;
    if (now < g.start) {
      ++it;
      continue;
    }
    if (!g.down) {
      if (in.pointerDown) in.pointerDown(g.pointer, g.path.front());
      g.down = true;
      ++it;
      continue;
    }
    float t = g.duration > 0 ? (now - g.start) / g.duration : 1.0f;
    if (t >= 1.0f) {
      if (in.pointerMove) in.pointerMove(g.pointer, g.path.back());
      if (in.pointerUp) in.pointerUp(g.pointer, g.path.back());
      it = gestures.erase(it);
      continue;
    }
    // Spreads the time evenly over the segments: with three points and t = 0.75, along is 1.5, so
    // the pointer is halfway along the second segment. The min keeps segment + 1 inside the path
    // if rounding brings along to the last point.
    float along = t * float(g.path.size() - 1);
    std::size_t segment = std::min(static_cast<std::size_t>(along), g.path.size() - 2);
    Vec2 p = Vec2::Lerp(g.path[segment], g.path[segment + 1], along - float(segment));
    if (in.pointerMove) in.pointerMove(g.pointer, p);
    ++it;
  }
}

void Monkey::State::Jump(const std::string& name) {
  const Scene::SceneClass* type = Scene::SceneClasses::BySceneName(name);
  // Drawn before the branch, so both ways use up the same number of random values.
  bool withLoader = Coin(0.5f);
  if (type && !type->loading) {
    Note((withLoader ? "load (with the loading scene) " : "load ") + name);
    Scene::SceneLoader::LoadScene(type, withLoader);
  } else {
    // The launch and loading scenes go on to the loader's next scene, as after a cold start.
    Note("load " + name);
    Runtime().Scenes().LoadScene(name);
  }
}

// About one move in five is a back key, three in twenty are a reload, and the rest go to a scene
// with the fewest visits. Without a back hook the first share becomes reloads as well.
void Monkey::State::Navigate() {
  std::vector<std::string> names = Engine::SceneRegistry::Names();
  float roll = random.Value();
  if (roll < 0.2f && hooks.input.backKey) {
    Note("back (leaving)");
    hooks.input.backKey();
  } else if (roll < 0.35f || names.size() <= 1) {
    Jump(scene);  // a reload
  } else {
    int fewest = 1 << 30;
    for (const std::string& n : names) {
      if (n != scene) fewest = std::min(fewest, visits[n]);
    }
    // If the current scene is A and the visits are B 1, C 0 and D 0, the choice falls between C
    // and D. The list cannot be empty, since two or more names leave at least one other than the
    // current scene.
    std::vector<std::string> candidates;
    for (const std::string& n : names) {
      if (n != scene && visits[n] == fewest) candidates.push_back(n);
    }
    Jump(candidates[std::size_t(random.Range(0, int(candidates.size())))]);
  }
  // Set whatever the move was, so a back key that left the scene unchanged is followed by a normal
  // gap and not by another move at once.
  tourAt = Now() + TourGap();
}

// Chooses and starts one action. Play calls it only when no gesture is queued and the gap is over.
// Moving to another scene comes first and returns without setting nextActionAt, so the next frame
// may act again.
void Monkey::State::Act() {
  Vec2 size = ScreenSize();
  float now = Now();
  const Engine::ScriptInputHooks& in = hooks.input;
  if (InLoadingScene()) {
    // In a loading scene the tour waits and only a planned cut leaves early; otherwise the monkey
    // goes on tapping there as it does elsewhere.
    if (now >= cutLoadAt) {
      cutLoadAt = 1e30f;
      return Navigate();
    }
  } else if (now >= tourAt && (!targets.Empty() || !StuckRuleApplies())) {
    // Never away from a scene with nothing to tap: staying is how a stuck scene shows.
    return Navigate();
  }

  bool language = hooks.languages && hooks.setLanguage;
  struct Choice {
    float weight;
    int kind;
  };
  enum { TapTarget, TapAnywhere, DoubleTap, LongPress, DragShortFast, DragShortSlow, DragLongFast, DragLongSlow, Pair,
         Back, Pause, Language, Idle };
  // The weights are relative and add up to 89.5, or to 88 when the language hooks are missing and
  // that entry drops to 0.
  const Choice choices[] = {{34, TapTarget},     {6, TapAnywhere},   {4, DoubleTap},     {5, LongPress},
                            {7, DragShortFast},  {5, DragShortSlow}, {6, DragLongFast},  {5, DragLongSlow},
                            {7, Pair},           {1.5f, Back},       {1.5f, Pause},      {language ? 1.5f : 0, Language},
                            {6, Idle}};
  float total = 0;
  for (const Choice& c : choices) total += c.weight;
  float pick = random.Range(0.0f, total);
  int kind = Idle;
  for (const Choice& c : choices) {
    // Walks down the table until the drawn number is used up: 42 leaves 8 after TapTarget, 2 after
    // TapAnywhere and -2 after DoubleTap, which is chosen. The weight test keeps an entry of
    // weight 0 from being picked, and Idle remains if rounding leaves a rest.
    if ((pick -= c.weight) <= 0 && c.weight > 0) {
      kind = c.kind;
      break;
    }
  }
  // Reach is a share of the screen height in a random direction: 0.5 on a screen 720 high is 360
  // pixels. The clamp shortens drags that would leave the screen.
  auto dragTo = [&](Vec2 from, float reach) {
    float angle = random.Range(0.0f, 6.2831853f);
    Vec2 to = from + Vec2{std::cos(angle), std::sin(angle)} * (reach * size.y);
    return Vec2{std::clamp(to.x, 0.0f, size.x - 1), std::clamp(to.y, 0.0f, size.y - 1)};
  };
  auto where = [](Vec2 p, bool onTarget) { return Format(onTarget ? "%.0f,%.0f on a target" : "%.0f,%.0f", p.x, p.y); };
  bool onTarget = false;
  // Counted from now and not from the end of the gesture, so an action longer than the gap is
  // followed by the next one as soon as it is done.
  float gap = random.Range(0.02f, 0.6f);
  switch (kind) {
    case TapTarget:
    case TapAnywhere: {
      Vec2 p = kind == TapTarget ? PointOnTarget(onTarget) : RandomPoint();
      Tap(0, p, 0, random.Range(0.02f, 0.15f));
      Note("tap " + where(p, onTarget));
      break;
    }
    case DoubleTap: {
      Vec2 p = PointOnTarget(onTarget);
      Tap(0, p, 0, 0.05f);
      // Starts 0.07 s after the first tap is due to end, and on the same pointer.
      Tap(0, p, 0.12f, 0.05f);
      Note("double tap " + where(p, onTarget));
      break;
    }
    case LongPress: {
      Vec2 p = PointOnTarget(onTarget);
      Tap(0, p, 0, random.Range(0.6f, 1.6f));
      Note("long press " + where(p, onTarget));
      break;
    }
    case DragShortFast:
    case DragShortSlow:
    case DragLongFast:
    case DragLongSlow: {
      bool shortDrag = kind == DragShortFast || kind == DragShortSlow;
      bool fast = kind == DragShortFast || kind == DragLongFast;
      Vec2 from = Coin(0.8f) ? PointOnTarget(onTarget) : RandomPoint();
      Vec2 to = dragTo(from, shortDrag ? random.Range(0.02f, 0.12f) : random.Range(0.3f, 0.9f));
      float duration = fast ? random.Range(0.05f, 0.15f) : random.Range(0.6f, 2.0f);
      Drag(0, from, to, 0, duration);
      Note(std::string(shortDrag ? "short " : "long ") + (fast ? "fast" : "slow") + " drag from " + where(from, onTarget) +
           " to " + where(to, false));
      break;
    }
    case Pair: {
      // Two children at once: two pointers, overlapping in time, each tapping or dragging.
      for (int i = 0; i < 2; ++i) {
        Vec2 from = PointOnTarget(onTarget);
        float delay = i == 0 ? 0 : random.Range(0.0f, 0.25f);
        if (Coin(0.5f)) {
          Tap(kFirstPairPointer + i, from, delay, random.Range(0.05f, 0.4f));
        } else {
          Drag(kFirstPairPointer + i, from, dragTo(from, random.Range(0.05f, 0.6f)), delay, random.Range(0.1f, 1.2f));
        }
      }
      Note("two pointers at once");
      break;
    }
    case Back:
      if (in.backKey) in.backKey();
      Note("back");
      break;
    case Pause:
      // No gesture is queued when Act runs, so no pointer is held down across the pause. Play
      // lifts it once resumeAt is reached.
      host.SetPaused(true);
      resumeAt = now + random.Range(0.1f, 3.0f);
      Note("pause");
      break;
    case Language: {
      // Asked anew each time; an empty list uses up the turn without a note or a counted action.
      std::vector<std::string> codes = hooks.languages();
      if (!codes.empty()) {
        const std::string& code = codes[std::size_t(random.Range(0, int(codes.size())))];
        hooks.setLanguage(code);
        Note("language " + code);
      }
      break;
    }
    // Idle: a longer wait that is neither noted nor counted.
    default:
      gap = random.Range(0.2f, 2.0f);
      break;
  }
  nextActionAt = now + gap;
}

void Monkey::State::CheckErrors() {
  std::string first;
  {
    // The text is copied and the lock released before Report runs. The sink takes the same mutex,
    // so an error logged while it was held would deadlock.
    std::lock_guard lock(errors->mutex);
    first = errors->first;
  }
  if (!first.empty()) Report("an error was logged: " + first);
}

void Monkey::State::BeforeFrame() {
  if (hasFrameMark) {
    // From the end of the last call to now: the frame, its drawing and every other driver.
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - lastFrameMark).count();
    // A frame in which a scene was loaded gets its own limit. The flag is cleared before Play, so
    // a scene that Play itself loads counts for the interval that starts after it.
    double limit = sceneBuilt ? kSceneBuildMilliseconds : kSlowFrameMilliseconds;
    if (ms > limit) {
      Report(Format(sceneBuilt ? "a frame that built a scene took %.0f ms of real time" : "a frame took %.0f ms of real time",
                    ms, 0));
    }
  }
  sceneBuilt = false;
  Play();
  // Taken after Play, so the monkey's own work is not charged to the app.
  lastFrameMark = Clock::now();
  hasFrameMark = true;
}

// Errors are checked first and end the turn. Targets are collected even while the app is paused,
// so the stuck rule stays in force then. Gestures move before the test for a new action, so one
// that ends in this frame can be followed at once.
void Monkey::State::Play() {
  CheckErrors();
  if (!finding.empty()) return;

  std::string active = Runtime().Scenes().ActiveSceneName();
  if (active.empty()) return;  // the first scene is not built yet
  if (active != scene) SceneArrived(active);
  float now = Now();
  targets.Collect(host.Drawing(), ScreenSize());
  if (!targets.Empty()) {
    lastTargetSeen = now;
  } else if (StuckRuleApplies() && now - lastTargetSeen >= kStuckSeconds) {
    Report(Format("nothing to tap for %.0f s", double(kStuckSeconds), 0));
    return;
  }

  if (resumeAt >= 0) {
    if (now < resumeAt) return;  // a paused app gets no input
    host.SetPaused(false);
    resumeAt = -1;
    Note("resume", false);
  }
  AdvanceGestures();
  if (gestures.empty() && now >= nextActionAt) Act();
}

// Wires the monkey to the real app. Without an event system the input and raycast hooks stay
// empty, but the language hooks are set in either case. The lambdas keep a plain pointer to the
// event system, which must outlive them.
MonkeyHooks AppMonkeyHooks(Engine::AppHost& host) {
  MonkeyHooks hooks;
  if (Engine::EventSystem* events = host.Events()) {
    hooks.input.pointerDown = [events](int id, Vec2 p) { events->InjectPointerDown(id, p); };
    hooks.input.pointerMove = [events](int id, Vec2 p) { events->InjectPointerMove(id, p); };
    hooks.input.pointerUp = [events](int id, Vec2 p) { events->InjectPointerUp(id, p); };
    hooks.input.backKey = [events] { events->InjectKey(Engine::Key::Back); };
    hooks.raycast = [events](Vec2 p) -> Engine::Node* {
      std::optional<Engine::RaycastHit> hit = events->Raycast(p);
      return hit ? hit->GetNode() : nullptr;
    };
  }
  using Common::Localization::Localization;
  hooks.languages = [] {
    std::vector<std::string> names;
    // Looked up on each call and not captured, so a missing instance just gives an empty list.
    Localization* localization = Localization::Instance();
    if (const auto* resource = localization ? localization->Localizations() : nullptr) {
      for (const auto& [name, texts] : resource->localization) names.push_back(name);
    }
    return names;
  };
  hooks.setLanguage = [](const std::string& name) {
    if (Localization* localization = Localization::Instance()) localization->ChangeLanguage(name);
  };
  return hooks;
}

Monkey::Monkey(Engine::AppHost& host, MonkeyHooks hooks, Options options)
    : state(std::make_unique<State>(host, std::move(hooks), options)) {
  // The scene callback and the driver keep this plain pointer. The driver is not removed by the
  // destructor, so the monkey must live for as long as the host runs frames.
  State* self = state.get();
  state->sceneLoadedId = host.GetRuntime().Scenes().OnSceneLoaded.Subscribe([self](Engine::Scene&) { self->sceneBuilt = true; });
  std::weak_ptr<State::Errors> errors = state->errors;
  state->sinkId = Engine::Log::AddSink([errors](Engine::LogLevel level, const std::string& text) {
    // Warnings are not findings, so the one logged below when no pointer input is wired does not
    // end the run.
    if (level != Engine::LogLevel::Error) return;
    if (auto e = errors.lock()) {
      std::lock_guard lock(e->mutex);
      if (e->first.empty()) e->first = text;
    }
  });
  if (!state->hooks.input.pointerDown) Engine::Log::Warning("--monkey: no pointer input is wired; only scene moves");
  InstallDeathTrail();
  // Fills the trail at once, so a crash before the first action still prints the seed.
  state->Note("start", false);
  State* s = state.get();
  host.AddDriver([s](Engine::AppHost&) { s->BeforeFrame(); });
}

// Needs the host and its runtime alive, so the monkey has to be destroyed before them.
Monkey::~Monkey() {
  state->host.GetRuntime().Scenes().OnSceneLoaded.Unsubscribe(state->sceneLoadedId);
  Engine::Log::RemoveSink(state->sinkId);
  RemoveDeathTrail();
}

int Monkey::Actions() const { return state->actions; }
const std::vector<std::string>& Monkey::Visited() const { return state->visited; }
const std::string& Monkey::Finding() const { return state->finding; }

void Monkey::AddToReport(nlohmann::json& report) const {
  state->CheckErrors();  // the quit hooks ran after the last frame
  std::vector<std::string> unvisited;
  for (const std::string& name : Engine::SceneRegistry::Names()) {
    if (!state->visits.count(name)) unvisited.push_back(name);
  }
  report["visited"] = state->visited;
  report["actions"] = state->actions;
  report["monkey"] = {{"seed", state->options.seed},
                      {"finding", state->finding},
                      {"unvisited", unvisited},
                      {"visits", state->visits}};
}

// Checks once more for errors logged since the last frame, which also covers runs without a
// report. A finding takes the place of whatever code the host returned.
int Monkey::Finish(int hostCode) {
  state->CheckErrors();
  return state->finding.empty() ? hostCode : kFindingExitCode;
}

}  // namespace Pebblix
