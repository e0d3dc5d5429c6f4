/*
 * Turns a page's vector curves into tappable dots and runs the drawing from first dot to farewell.
 * When a level loads, BuildCurves fills the frame, the curves and the dot positions, and
 * CreatePointsC then places the dots from them, so that order matters. From there the static
 * events of Point drive everything: preset dots show their curve at once, a correct tap animates
 * it, and the last dot starts the fade and the title. OnItemWasDisappearedEvent ends both a
 * finished drawing and an unplayable one.
 */
#include "minigames/join_the_dots/item.h"

#include <algorithm>

#include "common/sound/sound_manager.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/curves/curve.h"
#include "engine/curves/curve_mover.h"
#include "engine/curves/curve_point.h"
#include "engine/fx/particle_system.h"
#include "engine/platform/core/asset_catalog.h"
#include "engine/ui/canvas_group.h"
#include "engine/vector/svg_document.h"
#include "engine/vector_ui/vector_asset_loader.h"
#include "engine/widgets/polyline.h"
#include "minigames/base/title_pair.h"
#include "minigames/drawings/drawing_set.h"
#include "minigames/join_the_dots/join_the_dots_view.h"
#include "minigames/join_the_dots/point.h"

namespace Pebblix::Minigames::JoinTheDots {

using Engine::Vec2;
using Scene::MinigameScene::JoinTheDotsView;

Engine::Event<> Item::OnItemWasDisappearedEvent;

namespace {

int brokenDrawingsInARow = 0;

Engine::Color White(float alpha) { return Engine::Color(1, 1, 1, alpha); }

}  // namespace

// A 200 x 100 viewport in a 400 x 300 rect gets scale min(2, 3) = 2, so the area is 400 x 200 with
// 50 units free above and below. The floor of 1e-3 keeps an empty viewport from causing a division
// by zero here and in ToLocal.
DrawingFrame DrawingFrame::Fit(Engine::Rect rect, Vec2 viewport) {
  DrawingFrame frame;
  frame.viewport = {std::max(viewport.x, 1e-3f), std::max(viewport.y, 1e-3f)};
  const float scale = std::min(rect.width / frame.viewport.x, rect.height / frame.viewport.y);
  const Vec2 size = frame.viewport * scale;
  frame.area = {rect.x + (rect.width - size.x) / 2, rect.y + (rect.height - size.y) / 2, size.x, size.y};
  return frame;
}

// Flips the vertical axis: viewport point (0, 0) lands at the area's left edge and at area.y +
// area.height, its top.
Vec2 DrawingFrame::ToLocal(Vec2 p) const {
  return {area.x + p.x / viewport.x * area.width, area.y + area.height - p.y / viewport.y * area.height};
}

int Item::BrokenDrawingsInARow() { return brokenDrawingsInARow; }

void Item::ForgetBrokenDrawings() { brokenDrawingsInARow = 0; }

void Item::Start() {
  if (stars) stars->Stop(true, true);
}

void Item::OnEnable() {
  JoinTheDotsView::OnLevelLoadedEvent.Subscribe(this, [this](JoinTheDotsView* v) { OnLevelLoaded(v); });
  // Dot numbers start at 1 and curve indices at 0, so dot 3 shows curves[2]. The click handler
  // below uses the same mapping.
  Point::OnPointPresetEvent.Subscribe(this, [this](Point* point) { ShowCurveAtOnce(point->CurrentNumber() - 1); });
  Point::OnActivePointClickEvent.Subscribe(this, [this](Point* point) {
    const int index = point->CurrentNumber() - 1;
    if (index >= 0 && index < static_cast<int>(curves.size())) {
      // One star run at a time: the one still going is finished first.
      StopStars();
      starRun = StartRoutine(ShowCurveC(curves[static_cast<std::size_t>(index)]));
    }
  });
  Point::OnLastPointSuccessfullyPressedEvent.Subscribe(this, [this](Point*) {
    if (itemImageGO) itemImageGO->SetActive(true);
    // The dots fade with the outline. They join its group only now: inside a group every pose of
    // the pulse would redraw the whole group.
    if (curvesCanvasGroup) {
      for (const Engine::Ref<Point>& point : points) {
        if (point) point->GetNode()->SetParent(curvesCanvasGroup->GetNode(), false);
      }
    }
    StartRoutine(HideCurvesC());
    // Runs beside the fade: the curves are gone after about 1 s, while the title routine waits 1.8
    // s and then 1 s more before it reports the drawing as finished.
    StartRoutine(ShowTitleC());
  });
}

void Item::OnDisable() {
  JoinTheDotsView::OnLevelLoadedEvent.Unsubscribe(this);
  Point::OnPointPresetEvent.Unsubscribe(this);
  Point::OnActivePointClickEvent.Unsubscribe(this);
  Point::OnLastPointSuccessfullyPressedEvent.Unsubscribe(this);
}

void Item::OnLevelLoaded(JoinTheDotsView* v) {
  view = v;
  auto model = v->Model();
  int step = model ? model->Step : 0;
  clip = Engine::AssetCatalog::Instance().Load<Engine::AudioClip>(SpeechPath(speechFormat, v->ItemName()));
  const std::string path = Drawings::PagePath(model ? model->Level : 1, v->ItemName());
  auto page = Engine::LoadVectorDrawing(path);
  const int count = page ? BuildCurves(page->Document()) : 0;
  if (count == 0) {
    // A drawing without dots would hold the child on it for good.
    Engine::Log::Warning("Item: the page " + path + " is missing or has no curve \"curve-1\"; the next drawing follows");
    ++brokenDrawingsInARow;
    // Raised inside the level-loaded call, before any routine has started, so listeners must
    // already be subscribed by then.
    OnItemWasDisappearedEvent.Raise();
    return;
  }
  brokenDrawingsInARow = 0;
  // With 8 curves a saved step of 8 becomes 7, which leaves the last dot to tap. The repaired
  // value is written back to the model so that later taps count on from it.
  if (step > count - 1) {
    // With every dot joined none would be left to tap.
    Engine::Log::Warning("Item: saved progress repaired: " + std::to_string(step) + " dots joined of " +
                         std::to_string(count) + " -> " + std::to_string(count - 1));
    step = count - 1;
    if (model) model->Step = step;
  }
  if (itemImageGO) {
    // The finished picture on the very rectangle the curves were mapped to.
    itemImageGO->Transform().SetLocalPosition(frame.area.Min() + frame.area.Size() * 0.5f);
    itemImageGO->Transform().SetSize(frame.area.Size());
  }
  StartRoutine(CreatePointsC(step));
}

// Pairs each Polyline below the item with the document node of the same name. The first one
// without a spline, a shape or a usable segment ends the loop instead of being skipped: that keeps
// curves[k], pointDataArray[k] and the dot numbers in step without gaps. Both lists are rebuilt
// from empty on each call.
int Item::BuildCurves(const Engine::Vector::SvgDocument& document) {
  pointDataArray.clear();
  curves.clear();
  frame = DrawingFrame::Fit(Transform().GetRect(), document.Size());
  const std::vector<Engine::Polyline*> lines = GetNode()->GetComponentsInChildren<Engine::Polyline>(true);
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    Engine::Polyline* line = lines[static_cast<std::size_t>(i)];
    Engine::Curve* spline = line->GetNode()->GetComponent<Engine::Curve>();
    const int id = document.FindNode(line->GetNode()->Name());
    const std::vector<int> shapes = id >= 0 ? document.ShapesUnder(id) : std::vector<int>{};
    if (!spline || shapes.empty()) break;
    const Engine::Vector::SvgNode& shape = *document.Node(shapes.front());
    // The shape's own transform, its groups' and the viewBox's: the resolved one.
    auto map = [&](Vec2 p) { return frame.ToLocal(shape.transform.TransformPoint(p)); };
    // start, then control 1, control 2 and end of every segment kept.
    std::vector<Vec2> points;
    for (const Engine::Vector::Contour& contour : shape.contours) {
      // Only the first contour gives a start point; the segments of later contours are appended to
      // the same line.
      if (points.empty()) points.push_back(map(contour.start));
      for (const Engine::Vector::CubicSegment& segment : contour.segments) {
        const Vec2 end = map(segment.end);
        // Distances are in the item's units, after mapping, and are measured from the last end
        // kept: an end 20 units away is dropped together with its controls, and the next one is
        // compared with the same kept point. While only the start is stored the test is off, so a
        // short curve still keeps its first segment.
        if (points.size() > 1 && Vec2::Distance(end, points.back()) < kMinSegmentEnd) continue;
        points.push_back(map(segment.control1));
        points.push_back(map(segment.control2));
        points.push_back(end);
      }
    }
    // Four points are a start and one whole segment; fewer cannot form a curve.
    if (points.size() < 4) break;
    line->GetNode()->SetActive(true);
    line->color = White(0);
    Engine::Node* splineNode = spline->GetNode();
    // Goes from the last child to the first, so a removal does not shift the children still to be
    // visited.
    for (int c = splineNode->ChildCount() - 1; c >= 0; --c) Engine::Destroy(splineNode->Child(c));
    // A spline node at every segment's start and end, its handles reaching to the controls.
    for (std::size_t k = 0; k < points.size(); k += 3) {
      Engine::Node* node = Engine::Node::Create(kSplineNodePrefix, splineNode);
      node->SetName(kSplineNodePrefix + std::to_string(node->SiblingIndex()));
      node->Transform().SetLocalPosition(points[k]);
      const Vec2 in = k >= 3 ? points[k - 1] - points[k] : Vec2{};
      const Vec2 out = k + 1 < points.size() ? points[k + 1] - points[k] : Vec2{};
      node->AddComponent<Engine::CurvePoint>()->SetHandles(in, out);
    }
    line->SetPoints(spline->SamplePoints(kSamplesPerSegment, Engine::CurveSpace::Local));
    pointDataArray.push_back({i, points.front()});
    curves.push_back(line);
  }
  return static_cast<int>(curves.size());
}

void Item::ShowCurveAtOnce(int index) {
  if (index >= 0 && index < static_cast<int>(curves.size()) && curves[static_cast<std::size_t>(index)]) {
    curves[static_cast<std::size_t>(index)]->color = White(1);
  }
}

// A stopped ShowCurveC never reaches its closing lines, so its work is completed here: the curve
// jumps to full white and mover and particles halt. Without this a quick second tap would leave
// the earlier curve half faded.
void Item::StopStars() {
  if (starRun.IsRunning()) StopRoutine(starRun);
  starRun = {};
  if (Engine::Polyline* curve = starCurve.Get()) curve->color = White(1);
  starCurve = nullptr;
  if (stars) {
    if (auto* mover = stars->GetNode()->GetComponent<Engine::CurveMover>()) mover->Stop();
    stars->Stop();
  }
}

Engine::Routine Item::CreatePointsC(int step) {
  co_await Engine::WaitForSeconds(kBeforePoints);
  if (auto* sound = Common::Sound::SoundManager::Instance()) sound->PlaySoundFX(showPointsClip);
  const int n = static_cast<int>(curves.size());
  if (n == 0 || !pointTemplate) co_return;
  // Beside the curves in the item's own frame.
  Engine::Node* parent = GetNode();
  // Curve 0 comes first but its dot carries the highest number, because the outline is closed by
  // tapping it last. For 5 curves the order is 0, 4, 3, 2, 1 and the dots are numbered 5, 4, 3, 2,
  // 1, each one receiving the dot made before it as previous.
  std::vector<int> order{0};
  for (int i = n - 1; i >= 1; --i) order.push_back(i);
  int remaining = n;
  Point* previous = nullptr;
  for (int i : order) {
    // The pauses shrink as dots appear: with 5 dots they are 0.1, 0.08, 0.06, 0.04 and 0.02 s.
    co_await Engine::WaitForSeconds(static_cast<float>(remaining) * kPointInterval);
    --remaining;
    Engine::Node* copy = Engine::Instantiate(pointTemplate.Get(), parent);
    copy->SetName("Point" + std::to_string(i == 0 ? n : i));
    copy->SetActive(true);
    copy->Transform().SetLocalPosition(pointDataArray[static_cast<std::size_t>(i)].position);
    Point* point = copy->GetComponent<Point>();
    // A copy without a Point is passed over, and previous still names the last valid dot.
    if (!point) continue;
    point->Init(i == 0 ? n : i, i == 0, step, previous);
    points.push_back(point);
    previous = point;
  }
}

Engine::Routine Item::ShowCurveC(Engine::Ref<Engine::Polyline> curve) {
  starCurve = curve;
  Engine::CurveMover* mover = stars ? stars->GetNode()->GetComponent<Engine::CurveMover>() : nullptr;
  if (Engine::Curve* spline = curve ? curve->GetNode()->GetComponent<Engine::Curve>() : nullptr; mover && spline) {
    mover->SetCurve(spline);
    mover->SetMode(Engine::CurveMoveMode::Once);
    // Along the whole stretch in the second the line takes to fade in.
    mover->SetSpeed(std::max(spline->Length(), 1.0f));
    mover->SetProgress(0);
    mover->Play();
    stars->Simulate(0, true, true);
    stars->Play();
  }
  float t = 0;
  while (t < 1) {
    // The reference is resolved again after every wait, since the line may be destroyed while the
    // fade runs.
    if (Engine::Polyline* line = curve.Get()) line->color = White(t);
    co_await Engine::NextFrame{};
    t += Engine::Time::DeltaTime();
  }
  if (Engine::Polyline* line = curve.Get()) line->color = White(1);
  if (mover) mover->Stop();
  if (stars) stars->Stop();
  starCurve = nullptr;
}

Engine::Routine Item::HideCurvesC() {
  float t = 1;
  while (t > 0) {
    if (curvesCanvasGroup) curvesCanvasGroup->alpha = t;
    co_await Engine::NextFrame{};
    t -= Engine::Time::DeltaTime();
  }
  // The step that takes t to zero or below ends the loop undrawn, so the final alpha is set here.
  if (curvesCanvasGroup) curvesCanvasGroup->alpha = 0;
}

Engine::Routine Item::ShowTitleC() {
  if (titleAnimator) titleAnimator->SetEnabled(true);
  if (JoinTheDotsView* v = view.Get()) v->titlePair.Show(v->TitleText(), true);
  if (auto* sound = Common::Sound::SoundManager::Instance(); sound && clip) sound->PlaySpeech(clip);
  co_await PlaySuccessC();
}

Engine::Routine Item::PlaySuccessC() {
  co_await Engine::WaitForSeconds(kSuccessDelay);
  if (auto* sound = Common::Sound::SoundManager::Instance()) sound->PlaySoundFX(successClip);
  co_await Engine::WaitForSeconds(kAfterSuccessClip);
  OnItemWasDisappearedEvent.Raise();
}

}  // namespace Pebblix::Minigames::JoinTheDots
