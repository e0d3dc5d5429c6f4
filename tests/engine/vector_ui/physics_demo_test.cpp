// The physics corner of the engine demo plays: balls stay in their box and keep bouncing, the car
// keeps to its road, the jelly is poked, and a tap recolours a region of the picture.
#include "engine/demo/physics_demo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/curves/curve.h"
#include "engine/curves/curve_mover.h"
#include "engine/curves/soft_body.h"
#include "engine/demo/engine_demo_scene.h"
#include "engine/demo/physics_demo_behaviours.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/render_device.h"
#include "engine/testing/test_app.h"
#include "engine/vector_ui/vector_asset_loader.h"
#include "engine/vector_ui/vector_image.h"
#include "engine/vector_ui/vector_region_raycaster.h"

namespace Engine {
namespace {

// Loads the whole engine demo scene for every test, so the physics corner is exercised as it runs
// in the demo and not from hand-built nodes.
class PhysicsDemoTest : public ::testing::Test {
 protected:
  // The asset loader, the region ray caster and the scene are registered before the scene is
  // loaded by name. The tests look nodes up as soon as this returns, without running a frame
  // first.
  PhysicsDemoTest() : app({.width = 1280, .height = 720}) {
    RegisterVectorAssetLoader();
    if (app.Events()) AddVectorRegionRaycaster(*app.Events());
    RegisterEngineDemoScene();
    app.LoadScene(kEngineDemoScene);
  }
  Node* Find(const std::string& path) const { return app.FindNode("Canvas/PhysicsDemo/" + path); }

  // Declared before the app, so it is built first and destroyed last. The zero counts of errors
  // and warnings therefore cover start-up and scene loading as well as the frames played.
  LogCapture log;
  Testing::TestApp app;
};

TEST_F(PhysicsDemoTest, BodiesCarJellyAndPictureMove) {
  ASSERT_EQ(app.ActiveSceneName(), kEngineDemoScene);
  Node* arena = Find("Arena");
  ASSERT_NE(arena, nullptr);
  std::vector<Rigidbody2D*> balls;
  for (int i = 0; i < arena->ChildCount(); ++i) {
    if (auto* body = arena->Child(i)->GetComponent<Rigidbody2D>()) balls.push_back(body);
  }
  ASSERT_EQ(balls.size(), 5u);
  std::vector<Vec2> starts;
  for (Rigidbody2D* b : balls) starts.push_back(b->Position());
  // The rect is relative to the arena's own position, so that position is added before ball
  // positions are compared with it. A rect from x -100 with width 200 in an arena at x 300 becomes
  // 200..400. Only the offset is applied, no scale or rotation.
  Rect inside = arena->Transform().GetRect();
  Vec2 centre = arena->Transform().Position();
  inside = {centre.x + inside.x, centre.y + inside.y, inside.width, inside.height};

  auto* mover = Find("Car")->GetComponent<CurveMover>();
  auto* jelly = Find("Jelly")->GetComponent<SoftBody>();
  auto* poke = Find("Jelly")->GetComponent<DemoJellyPoke>();
  ASSERT_NE(mover, nullptr);
  ASSERT_NE(jelly, nullptr);
  // Taken before the first frame; after four seconds only a difference matters, not how many
  // versions went by.
  std::uint64_t jellyVersion = jelly->MeshVersion();

  int frame = 0;
  // These are points on the runtime's unscaled clock, not durations: the loop plays on from 1 to
  // 2.5 to 4 seconds and leaves a screenshot at each stop. The frame count runs through all three.
  for (float at : {1.0f, 2.5f, 4.0f}) {
    while (app.GetRuntime().TimeState().unscaledTime < at) {
      app.RunFrame();
      if (++frame % 10 != 0) continue;
      for (Rigidbody2D* b : balls) {
        EXPECT_TRUE(inside.Contains(b->Position())) << "frame " << frame << " at " << b->Position().x << ", "
                                                    << b->Position().y;
      }
      // The curve is asked for the place at the mover's own parameter, so the car may be anywhere
      // along the road but no more than a unit off it.
      Vec2 onRoad = mover->GetCurve()->PositionAt(mover->Parameter());
      EXPECT_LT(Vec2::Distance(mover->Transform().Position(), onRoad), 1.0f) << "frame " << frame;
    }
    EXPECT_TRUE(app.Device()->SaveScreenshot(::testing::TempDir() + "physics_demo_" + std::to_string(frame) + ".png"));
  }
  for (std::size_t i = 0; i < balls.size(); ++i) {
    // Distance alone would pass for a ball that fell once and lay still, so its speed is checked
    // as well.
    EXPECT_GT(Vec2::Distance(balls[i]->Position(), starts[i]), 5.0f) << i;
    EXPECT_GT(balls[i]->Velocity().Length(), 1.0f) << i;  // still bouncing
  }
  EXPECT_GT(mover->Progress(), 0.2f);
  // Nothing is tapped in this test, so these pushes come from the demo itself; taps are counted
  // apart, by Pokes().
  EXPECT_GE(poke->Pushes(), 2);
  EXPECT_NE(jelly->MeshVersion(), jellyVersion);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(PhysicsDemoTest, TappedRegionTakesThePalettesFirstColour) {
  Node* node = Find("Picture");
  ASSERT_NE(node, nullptr);
  auto* image = node->GetComponent<VectorImage>();
  auto* recolour = node->GetComponent<DemoRecolour>();
  ASSERT_FALSE(image->Drawing().Empty()) << "the picture asset did not load";
  Vec2 screen = app.ScreenCenter(node);
  // Asks the ray caster first which region lies under the point, because the tap below goes to the
  // same point and the colour has to be read from that region's shape.
  VectorRegionHit hit = RaycastVectorRegions(app.GetRuntime(), screen);
  ASSERT_TRUE(hit);
  ASSERT_EQ(hit.Image(), image);
  // A region index is not a document node index; the region holds the node whose fill is compared.
  int shapeNode = image->Region(hit.region)->node;

  app.Tap(screen);
  EXPECT_EQ(recolour->Recoloured(), 1);
  EXPECT_EQ(image->Drawing().Document().Node(shapeNode)->fill.color, recolour->palette.front());
  // The next tap gives the next colour.
  app.Tap(screen);
  EXPECT_EQ(image->Drawing().Document().Node(shapeNode)->fill.color, recolour->palette[1]);
}

TEST_F(PhysicsDemoTest, TapsKickABallAndDentTheJelly) {
  app.RunSeconds(0.5f);
  Node* ball = Find("Arena/Ball2");
  ASSERT_NE(ball, nullptr);
  // The ball is moving, so its screen position is read right at the tap. The check below takes the
  // size of the velocity, since a bounce turns its sign, and accepts 540 to 660, well clear of
  // falling speed.
  app.Tap(app.ScreenCenter(ball));
  // Thrown at the kick's speed (it may have met the ceiling since); falling in this box never
  // gets a ball past about 420 units per second.
  EXPECT_NEAR(std::fabs(ball->GetComponent<Rigidbody2D>()->Velocity().y), 600.0f, 60.0f);

  auto* poke = Find("Jelly")->GetComponent<DemoJellyPoke>();
  // Off the centre by 20 pixels each way, still on the jelly. No frame is run before the checks,
  // so the body is caught before it can settle.
  app.Tap(app.ScreenCenter(Find("Jelly")) + Vec2{20, -20});
  EXPECT_EQ(poke->Pokes(), 1);
  EXPECT_FALSE(Find("Jelly")->GetComponent<SoftBody>()->IsAtRest());
}

}  // namespace
}  // namespace Engine
