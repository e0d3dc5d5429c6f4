// Item: the drawing. At level load it lays the page's curves ("curve-1"…) out of the drawing's
// file onto its line renderers and places one dot at the start of each; a correct tap draws the
// stretch that ends at the dot with a trail of stars. The last dot brings the finished picture,
// the curves fade, the name is shown and spoken, and the controller moves on.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace Engine {
class Animator;
class AudioClip;
class CanvasGroup;
class Curve;
class CurveMover;
class Node;
class ParticleSystem;
class Polyline;
}  // namespace Engine

namespace Engine::Vector {
class SvgDocument;
}

namespace Pebblix::Scene::MinigameScene {
class JoinTheDotsView;
}

namespace Pebblix::Minigames::JoinTheDots {

class Point;

// Where the page's viewport lies in the item: as large as fits, keeping its aspect, centred. The
// finished picture is laid on the same rectangle, so outline and picture meet.
struct DrawingFrame {
  Engine::Rect area;
  Engine::Vec2 viewport{1, 1};
  static DrawingFrame Fit(Engine::Rect rect, Engine::Vec2 viewport);
  // A point of the viewport (y down) in the item's local units (y up).
  Engine::Vec2 ToLocal(Engine::Vec2 p) const;
};

struct PointData {
  int index = 0;
  Engine::Vec2 position;
};

class Item : public Engine::Component {
 public:
  static constexpr const char* speechFormat = "Sounds/speech/{0}/objects/game-object-{1}-{2}";
  static constexpr const char* kSplineNodePrefix = "Node";
  // A segment ending this close to the curve's last point is left out.
  static constexpr float kMinSegmentEnd = 30;
  static constexpr int kSamplesPerSegment = 16;
  static constexpr float kBeforePoints = 0.05f;
  static constexpr float kPointInterval = 0.02f;
  static constexpr float kSuccessDelay = 1.8f;
  static constexpr float kAfterSuccessClip = 1;

  // Scene content.
  Engine::Ref<Engine::Node> pointTemplate;
  Engine::Ref<Engine::ParticleSystem> stars;
  Engine::Ref<Engine::Node> itemImageGO;
  Engine::Ref<Engine::CanvasGroup> curvesCanvasGroup;
  Engine::Ref<Engine::Animator> titleAnimator;
  std::shared_ptr<Engine::AudioClip> successClip;
  std::shared_ptr<Engine::AudioClip> showPointsClip;

  // The finished drawing has played its success; also raised for a drawing that cannot be
  // played, so the game moves past it.
  static Engine::Event<> OnItemWasDisappearedEvent;
  // Drawings in a row that could not be played, over scene reloads; when it reaches the whole
  // table nothing is left to play.
  static int BrokenDrawingsInARow();
  static void ForgetBrokenDrawings();

  const std::vector<PointData>& PointDataArray() const { return pointDataArray; }
  const std::vector<Engine::Ref<Engine::Polyline>>& Curves() const { return curves; }
  const DrawingFrame& Frame() const { return frame; }
  // The dots, in the order they were made.
  const std::vector<Engine::Ref<Point>>& Points() const { return points; }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnLevelLoaded(Scene::MinigameScene::JoinTheDotsView* view);
  // The number of curves laid out; 0 (with a warning) when the page gives none.
  int BuildCurves(const Engine::Vector::SvgDocument& document);
  void ShowCurveAtOnce(int index);
  void StopStars();
  Engine::Routine CreatePointsC(int step);
  Engine::Routine ShowCurveC(Engine::Ref<Engine::Polyline> curve);
  Engine::Routine HideCurvesC();
  Engine::Routine ShowTitleC();
  Engine::Routine PlaySuccessC();

  Engine::Ref<Scene::MinigameScene::JoinTheDotsView> view;
  std::shared_ptr<Engine::AudioClip> clip;
  std::vector<PointData> pointDataArray;
  std::vector<Engine::Ref<Engine::Polyline>> curves;
  std::vector<Engine::Ref<Point>> points;
  DrawingFrame frame;
  Engine::RoutineHandle starRun;
  Engine::Ref<Engine::Polyline> starCurve;
};

}  // namespace Pebblix::Minigames::JoinTheDots
