/*
 * Checks a picture that travels vertically across the canvas: its path and easing, its random end,
 * and how a tap turns it into a puff. Each test builds an inactive picture, sets its fields,
 * activates it and steps the app's simulated frames, then compares the position with one computed
 * from the picture's own timestamp and speed. Because the speed is drawn from a range, run lengths
 * are derived from it rather than fixed. Pictures may destroy their own node, so tests that
 * outlive one watch it through a Ref.
 */
#include "minigames/celebrations/falling_down_animation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/pool/node_template.h"
#include "engine/ui/image.h"
#include "minigames/celebrations/celebration_content.h"
#include "tests/minigames/celebrations/celebrations_fixture.h"

namespace Pebblix::Minigames::Testing {
namespace {

// In canvas units, not window pixels. The far end lies one canvas plus one picture from zero: 1080
// + 100 = 1180, negative when falling and positive when rising.
constexpr float kCanvasHeight = 1080;
constexpr float kPictureHeight = 100;
const Engine::Vec2 kStart{200, 100};

class FallingDownTest : public CelebrationsTest {
 protected:
  FallingDownAnimation* MakePicture(Engine::Vec2 at = kStart) {
    Engine::Image* image = Scene::Content::MakeRect(canvas, "Picture", at, {80, kPictureHeight}, Engine::Color::White());
    // Inactive before the component is added, so a test can still set its fields before
    // SetActive(true) starts the run.
    image->GetNode()->SetActive(false);
    return image->GetNode()->AddComponent<FallingDownAnimation>();
  }
  static Engine::Vec2 Position(const FallingDownAnimation* picture) {
    return picture->GetNode()->Transform().AnchoredPosition();
  }
  // The share of the run done by now, before easing.
  float Progress(const FallingDownAnimation* picture) const {
    // The speed is the share of the run done per second: at 0.4 a crossing takes 2.5 s, at 0.5 it
    // takes 2 s.
    return Engine::Mathf::Clamp01((Now() - picture->timestamp) * picture->speed);
  }
};

TEST_F(FallingDownTest, APictureCrossesTheScreenUnderTheSquareEasingAndEndsPastTheEdge) {
  struct Case {
    const char* name;
    bool inverse;
    bool destroyAfter;
    float endY;
  };
  const Case cases[] = {
      {"falls and is removed", false, true, -(kCanvasHeight + kPictureHeight)},
      {"rises above the screen and is removed", true, true, kCanvasHeight + kPictureHeight},
      {"falls and stays at its end", false, false, -(kCanvasHeight + kPictureHeight)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FallingDownAnimation* picture = MakePicture();
    picture->inverse = c.inverse;
    picture->destroyAfter = c.destroyAfter;
    Engine::Ref<Engine::Node> node = picture->GetNode();
    node->SetActive(true);
    EXPECT_GE(picture->speed, 0.4f);
    EXPECT_LE(picture->speed, 0.5f);
    float crossing = 1 / picture->speed;
    app->RunFrame();
    EXPECT_EQ(picture->startPosition, kStart);
    EXPECT_EQ(picture->endPosition, (Engine::Vec2{kStart.x, c.endY}));

    // About half the time gives only a quarter of the way under the square easing. For a fall, p =
    // 0.5 puts y at 100 - 1280 × 0.25 = -220. The exact p is read back from the clock, since
    // frames do not land on the half precisely.
    app->RunSeconds(crossing / 2);
    float p = Progress(picture);
    EXPECT_NEAR(p, 0.5f, 0.05f);
    EXPECT_NEAR(Position(picture).y, Engine::Mathf::Lerp(kStart.y, c.endY, p * p), 0.01f);
    EXPECT_EQ(Position(picture).x, kStart.x);
    EXPECT_FALSE(picture->Finished());

    app->RunSeconds(crossing / 2 + 2 * kFrame);
    // After a removal the raw picture pointer dangles, so only the Ref may be asked here.
    if (c.destroyAfter) {
      EXPECT_FALSE(node);
    } else {
      ASSERT_TRUE(node);
      EXPECT_TRUE(picture->Finished());
      EXPECT_EQ(Position(picture), picture->endPosition);
      Engine::Destroy(node.Get());
    }
  }
}

TEST_F(FallingDownTest, AGamesEasingAndTheProgressScaleShapeTheRun) {
  struct Case {
    const char* name;
    std::function<float(float)> ease;
    float scale;
  };
  auto smooth = [](float t) { return t * t * (3 - 2 * t); };
  // An empty ease function means the square easing, and the scale is applied after easing. At
  // share 0.8 the second case gives 0.64 × 2 = 1.28, capped to 1, so the picture already stands at
  // its end; at 0.3 it gives 0.18.
  const Case cases[] = {{"an ease-in-out", smooth, 1}, {"twice the progress, capped at the end", nullptr, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FallingDownAnimation* picture = MakePicture();
    picture->EaseFunc = c.ease;
    picture->scale = c.scale;
    picture->destroyAfter = false;
    picture->GetNode()->SetActive(true);
    float crossing = 1 / picture->speed;
    for (float share : {0.3f, 0.8f}) {
      // Subtracting the time already spent makes both shares count from the start of the run. At
      // speed 0.5 the waits are 0.6 s and then 1.0 s, about 1.6 s in all.
      app->RunSeconds(crossing * share - (Now() - picture->timestamp));
      float p = Progress(picture);
      float eased = c.ease ? c.ease(p) : p * p;
      float expected = Engine::Mathf::Lerp(kStart.y, picture->endPosition.y, std::min(eased * c.scale, 1.0f));
      EXPECT_NEAR(Position(picture).y, expected, 0.01f) << "at " << share;
    }
    Engine::Destroy(picture->GetNode());
  }
}

TEST_F(FallingDownTest, ARandomEndLiesBetweenTheStartAndTheEdgeInBothDirections) {
  for (bool inverse : {false, true}) {
    SCOPED_TRACE(inverse ? "rising" : "falling");
    float edge = (inverse ? 1 : -1) * (kCanvasHeight + kPictureHeight);
    std::set<float> ends;
    for (int i = 0; i < 12; ++i) {
      FallingDownAnimation* picture = MakePicture();
      picture->inverse = inverse;
      picture->randomEnd = true;
      picture->GetNode()->SetActive(true);
      app->RunFrame();
      float end = picture->endPosition.y;
      // The start at 100 is the upper bound of a fall, -1180 to 100, but the lower bound of a
      // rise, 100 to 1180, hence min and max.
      EXPECT_GE(end, std::min(kStart.y, edge));
      EXPECT_LE(end, std::max(kStart.y, edge));
      ends.insert(end);
      Engine::Destroy(picture->GetNode());
    }
    // A falling picture must not be pinned to its start.
    EXPECT_GT(ends.size(), 6u);
  }
}

TEST_F(FallingDownTest, ATapWithAPuffHidesAndStopsThePictureAtOnceThenRemovesIt) {
  struct Case {
    const char* name;
    bool packagedPuff;  // the celebrations' own puff, or a plain effect made by a game
    bool realTap;       // through the event system, or the handler called directly
  };
  const Case cases[] = {{"packaged puff, tapped", true, true}, {"a game's own puff, handler called", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FallingDownAnimation* picture = MakePicture();
    picture->magicPoof = c.packagedPuff ? MagicPoofTemplate()
                                        : Engine::NodeTemplate::FromNode(MakeEffectSource("Poof", 0.4f));
    Engine::Ref<Engine::Node> node = picture->GetNode();
    Engine::Ref<Engine::Image> image = node->GetComponent<Engine::Image>();
    node->SetActive(true);
    app->RunSeconds(0.5f);
    Engine::Vec2 world = node->Transform().Position();
    // Counted after MakeEffectSource, which may add its Templates holder to the canvas and would
    // otherwise upset the comparison below.
    int children = canvas->ChildCount();
    std::size_t clicks = Heard(Common::Sound::kSoundFXGroup).size();

    if (c.realTap) {
      PressOn(node.Get());
    } else {
      // Calling the handler directly lets the picture be inspected before the next frame removes
      // its node. PressOn runs that frame itself, so the tapped case cannot look at this moment.
      Engine::PointerEventData press;
      picture->OnPointerDown(press);
      EXPECT_FALSE(picture->Enabled());
      EXPECT_FALSE(image->Enabled());
      EXPECT_TRUE(picture->Finished());
      app->RunFrame();
    }
    ASSERT_EQ(canvas->ChildCount(), children);  // the puff in, the picture out
    Engine::Ref<Engine::Node> puff = canvas->Child(canvas->ChildCount() - 1);
    EXPECT_EQ(puff->Name(), c.packagedPuff ? "magic-poof" : "Poof");
    EXPECT_LT((puff->Transform().Position() - world).Length(), 2.0f);
    EXPECT_EQ(Heard(Common::Sound::kSoundFXGroup).size(), clicks + 1);
    EXPECT_FALSE(node);
    // Released only after the checks, which shows that the press alone set off the puff and the
    // click.
    if (c.realTap) Release();

    // Long enough for the puff to play out and remove itself. The picture is gone too, so the
    // canvas ends one child short of the earlier count.
    app->RunSeconds(1.5f);
    EXPECT_FALSE(puff);
    EXPECT_EQ(canvas->ChildCount(), children - 1);
  }
}

TEST_F(FallingDownTest, ATapWithoutAPuffChangesNothing) {
  FallingDownAnimation* picture = MakePicture();
  auto* image = picture->GetNode()->GetComponent<Engine::Image>();
  picture->GetNode()->SetActive(true);
  app->RunSeconds(0.5f);
  int children = canvas->ChildCount();
  float before = Position(picture).y;

  PressOn(picture->GetNode());
  Release();
  EXPECT_TRUE(picture->Enabled());
  EXPECT_TRUE(image->Enabled());
  EXPECT_EQ(canvas->ChildCount(), children);
  // Still lower than before the tap, so the fall went on through the press and the release.
  EXPECT_LT(Position(picture).y, before);
  EXPECT_TRUE(Heard(Common::Sound::kSoundFXGroup).empty());
}

}  // namespace
}  // namespace Pebblix::Minigames::Testing
