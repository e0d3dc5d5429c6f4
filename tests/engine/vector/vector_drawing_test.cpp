/*
 * Builds whole drawings from small SVG texts and checks what comes out: placement, colours,
 * strokes, antialiasing fringe, hit regions and the combined mesh. Shapes are looked up by id,
 * from document node to shape index to mesh, and then measured by bounds, area or vertex colours.
 * Other tests change a finished drawing through its setters or options and look the mesh up again.
 * Output has y pointing up, so viewport points are negated in y before a query. Warnings are
 * counted with a log capture, which has to exist before the call it watches.
 */
#include "engine/vector/vector_drawing.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"

namespace Engine::Vector {
namespace {

constexpr float kTolerance = 1e-3f;

std::string Svg(const std::string& size, const std::string& body) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + size + ">" + body + "</svg>";
}

// Output space equals the viewport with y negated: (x, y) lands at (x, -y).
VectorDrawingOptions TopLeftPivot() {
  VectorDrawingOptions o;
  // The pivot is a fraction of the viewport, with y counted from the bottom. {0, 1} puts the top
  // left corner at the origin, so a viewport 50 high spans y from -50 to 0.
  o.pivot = {0, 1};
  return o;
}

// The reference points into the drawing, so the drawing must outlive it, and the mesh should be
// fetched again after a change.
const TriangleMesh& MeshOf(const VectorDrawing& d, const char* id) {
  int k = d.ShapeIndexOfNode(d.Document().FindNode(id));
  if (k < 0) {
    ADD_FAILURE() << "no shape " << id;
    // The function has to return a reference even after a failed lookup, so it hands out an empty
    // mesh that outlives the call. The recorded failure keeps a misspelt id from passing as an
    // empty shape.
    static TriangleMesh none;
    return none;
  }
  return d.Shapes()[static_cast<std::size_t>(k)].mesh;
}

std::size_t TransparentVertices(const TriangleMesh& m) {
  std::size_t n = 0;
  // Only the outer rim of the fringe has alpha of exactly zero in these tests, so any such vertex
  // shows that feathering took place.
  for (const Color& c : m.colors) n += c.a == 0 ? 1 : 0;
  return n;
}

TEST(VectorDrawingTest, PivotScaleAndFlippedYPlaceTheMesh) {
  struct Case {
    Vec2 pivot;
    float scale;
    Rect shape;
    Rect viewport;
  };
  // The rect spans y 5 to 15 from the top of a viewport 50 high. With pivot {0, 0} its lower edge
  // lands at 50 - 15 = 35. With a centred pivot and scale 2, x becomes (10 - 50) * 2 = -80 and y
  // becomes (25 - 15) * 2 = 20.
  const Case cases[] = {
      {{0, 0}, 1, {10, 35, 20, 10}, {0, 0, 100, 50}},
      {{0, 1}, 1, {10, -15, 20, 10}, {0, -50, 100, 50}},
      {{0.5f, 0.5f}, 2, {-80, 20, 40, 20}, {-100, -50, 200, 100}},
  };
  for (const Case& c : cases) {
    VectorDrawingOptions o;
    o.pivot = c.pivot;
    o.scale = c.scale;
    VectorDrawing d = VectorDrawing::FromSvg(
        Svg("width=\"100\" height=\"50\"", "<rect id=\"r\" x=\"10\" y=\"5\" width=\"20\" height=\"10\"/>"), "placed", o);
    ASSERT_FALSE(d.Empty());
    Rect b = d.Bounds();
    EXPECT_NEAR(b.x, c.shape.x, kTolerance);
    EXPECT_NEAR(b.y, c.shape.y, kTolerance);
    EXPECT_NEAR(b.width, c.shape.width, kTolerance);
    EXPECT_NEAR(b.height, c.shape.height, kTolerance);
    EXPECT_EQ(d.ViewportRect(), c.viewport);
    EXPECT_NEAR(MeshOf(d, "r").Area(), 200 * c.scale * c.scale, kTolerance);
  }
}

TEST(VectorDrawingTest, ColoursCarryEveryOpacity) {
  VectorDrawing d = VectorDrawing::FromSvg(Svg("viewBox=\"0 0 10 10\"", R"svg(
      <g opacity="0.5"><rect id="r" fill="#ff0000" fill-opacity="0.5" width="4" height="4"/></g>)svg"));
  const TriangleMesh& m = MeshOf(d, "r");
  ASSERT_FALSE(m.colors.empty());
  // Group and fill opacity multiply: 0.5 * 0.5 = 0.25, which a float holds exactly. The default
  // options add no fringe here, so each vertex has the full colour.
  for (const Color& c : m.colors) EXPECT_EQ(c, (Color{1, 0, 0, 0.25f}));
}

TEST(VectorDrawingTest, StrokesWidenInTheShapesOwnSpace) {
  // SVG strokes before transforming, so a stretched line's stroke stretches with it.
  struct Case {
    const char* transform;
    const char* d;
    float area;
  };
  // The vertical line is the telling one: widening after the transform would give 10 * 2 = 20
  // instead of 60, while the horizontal line gives 60 either way. In the last row the scale counts
  // twice, for length and width: 20 * 4 = 80.
  const Case cases[] = {
      {"", "M0 0 H10", 20},
      {"scale(3 1)", "M0 0 H10", 60},   // 30 long, 2 wide
      {"scale(3 1)", "M0 0 V10", 60},   // 10 long, 6 wide
      {"rotate(30) scale(2)", "M0 0 H10", 80},
  };
  for (const Case& c : cases) {
    VectorDrawing d = VectorDrawing::FromSvg(Svg("viewBox=\"-50 -50 100 100\"",
                                                 std::string("<path id=\"p\" fill=\"none\" stroke=\"black\" stroke-width=\"2\" transform=\"") +
                                                     c.transform + "\" d=\"" + c.d + "\"/>"));
    EXPECT_NEAR(MeshOf(d, "p").Area(), c.area, c.area * 1e-3f) << c.transform << " " << c.d;
  }
}

TEST(VectorDrawingTest, RestyleChangesOnlyTheNamedShapes) {
  VectorDrawing d = VectorDrawing::FromSvg(Svg("viewBox=\"0 0 100 100\"", R"svg(
      <g id="pair">
        <rect id="a" x="0" y="0" width="10" height="10" fill="#00f" stroke="#000" stroke-width="2"/>
        <rect id="b" x="20" y="0" width="10" height="10" fill="#0f0"/>
      </g>
      <path id="line" d="M0 50 H100" stroke="#000" stroke-width="2"/>)svg"), "restyle", TopLeftPivot());
  // Looks the shape up anew at each call, so it reads the current version. The numbers stored
  // below are copies from before the first edit.
  auto version = [&](const char* id) { return d.Shapes()[static_cast<std::size_t>(d.ShapeIndexOfNode(d.Document().FindNode(id)))].version; };
  std::uint32_t a0 = version("a"), b0 = version("b"), line0 = version("line");

  // The setters return how many shapes they restyled. The edit must reach the document node as
  // well as the mesh, and leave the version of b alone.
  EXPECT_EQ(d.SetFillColor("a", Color{1, 0, 0, 1}), 1);
  EXPECT_GT(version("a"), a0);
  EXPECT_EQ(version("b"), b0);
  EXPECT_EQ(d.Document().Node(d.Document().FindNode("a"))->fill.color, (Color{1, 0, 0, 1}));
  // The fill's vertices turn red; the stroke's keep their black.
  std::size_t red = 0, black = 0;
  for (const Color& c : MeshOf(d, "a").colors) {
    red += c == Color{1, 0, 0, 1} ? 1 : 0;
    black += c == Color::Black() ? 1 : 0;
  }
  EXPECT_GT(red, 0u);
  EXPECT_GT(black, 0u);

  float thin = MeshOf(d, "line").Area();
  EXPECT_NEAR(thin, 200, 0.1f);
  EXPECT_EQ(d.SetStrokeWidth("line", 6), 1);
  EXPECT_NEAR(MeshOf(d, "line").Area(), 600, 0.1f);
  EXPECT_GT(version("line"), line0);
  // A negative width is accepted and counts as a change, but the stroke then draws nothing.
  EXPECT_EQ(d.SetStrokeWidth("line", -3), 1);
  EXPECT_TRUE(MeshOf(d, "line").Empty());

  // A group id restyles every shape under it.
  EXPECT_EQ(d.SetFillColor("pair", Color{0, 0, 1, 1}), 2);
  for (const char* id : {"a", "b"}) EXPECT_EQ(d.Document().Node(d.Document().FindNode(id))->fill.color, (Color{0, 0, 1, 1}));

  // An unknown id and an unknown node number both change nothing, return 0 and log one warning
  // each.
  LogCapture log;
  EXPECT_EQ(d.SetFillColor("nobody", Color::White()), 0);
  EXPECT_EQ(d.SetStrokeWidth(9999, 1), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

TEST(VectorDrawingTest, FeatherFringeFadesOutsideTheEdges) {
  struct Case {
    const char* name;
    std::string body;
    float featherWidth;
    float coveredArea;  // the regions: fill and stroke, no fringe
    float meshArea;     // with the fringe
  };
  // A strip of width w along a perimeter P adds P * w, plus w * w at each outward corner or minus
  // w * w where it runs into a hole. The ring gains 20 + 1 outside and 12 - 1 inside. The stroke's
  // edges are squares of 14 and 6, which gives 56 + 4 and 24 - 4.
  const Case cases[] = {
      // Outer strip: perimeter x width, plus the four miter corners.
      {"rect", "<rect id=\"s\" width=\"100\" height=\"50\"/>", 1, 5000, 5000 + 300 + 4},
      // The hole's strip runs inside the hole, where its corners shrink it instead.
      {"ring", "<path id=\"s\" fill-rule=\"evenodd\" d=\"M0 0h10v10h-10z M2 2h6v6h-6z\"/>", 0.5f, 64,
       64 + (40 * 0.5f + 4 * 0.25f) + (24 * 0.5f - 4 * 0.25f)},
      // An opaque stroke hides the fill's edge, so only the stroke is feathered.
      // The region counts the fill under the stroke too, as the triangles overlap there.
      {"stroked", "<rect id=\"s\" width=\"10\" height=\"10\" stroke=\"#000\" stroke-width=\"4\"/>", 1,
       100 + (14 * 14 - 6 * 6), 100 + (14 * 14 - 6 * 6) + (56 + 4) + (24 - 4)},
  };
  for (const Case& c : cases) {
    VectorDrawingOptions o = TopLeftPivot();
    o.antialias = true;
    o.featherWidth = c.featherWidth;
    VectorDrawing d = VectorDrawing::FromSvg(Svg("viewBox=\"-20 -20 200 200\"", c.body), c.name, o);
    const TriangleMesh& m = MeshOf(d, "s");
    EXPECT_GT(TransparentVertices(m), 0u) << c.name;
    EXPECT_NEAR(m.Area(), c.meshArea, 1e-2f) << c.name;
    TriangleMesh covered;
    // A region stores its triangles as a plain list of points, three for each, so counting indices
    // upwards turns it into a mesh that can be measured.
    covered.positions = d.Regions()[0].triangles;
    for (std::uint32_t i = 0; i < covered.positions.size(); ++i) covered.indices.push_back(i);
    EXPECT_NEAR(covered.Area(), c.coveredArea, 1e-2f) << c.name;

    o.antialias = false;
    // Switching antialiasing off must rebuild the existing drawing. The mesh is fetched again
    // below, as m was taken before this call.
    d.SetOptions(o);
    EXPECT_EQ(TransparentVertices(MeshOf(d, "s")), 0u) << c.name;
    EXPECT_NEAR(MeshOf(d, "s").Area(), c.coveredArea, 1e-2f) << c.name;
  }
}

TEST(VectorDrawingTest, RegionQueriesFindTheTopMostShape) {
  VectorDrawingOptions o = TopLeftPivot();
  o.antialias = true;  // the fringe must never catch a tap
  o.featherWidth = 2;
  VectorDrawing d = VectorDrawing::FromSvg(Svg("viewBox=\"0 0 100 100\"", R"svg(
      <rect id="bottom" x="0" y="0" width="60" height="60"/>
      <g id="petal"><circle cx="60" cy="60" r="20"/></g>
      <path id="outline" d="M0 90 H100" fill="none" stroke="#000" stroke-width="4"/>)svg"), "regions", o);
  ASSERT_EQ(d.Regions().size(), 3u);
  EXPECT_EQ(d.Regions()[1].id, "petal");  // an unnamed shape answers to its group's id
  struct Case {
    Vec2 viewportPoint;
    std::vector<std::string> ids;  // top-most first
  };
  // (55, 55) is about 7 from the circle's centre and also inside the rect, and the circle is
  // painted later, so it comes first. (75, 70) is about 18 away, within the radius of 20 but right
  // of the rect. The stroke covers y 88 to 92, so 91 hits and 94 does not. A point on an edge
  // counts as inside.
  const Case cases[] = {
      {{10, 10}, {"bottom"}},
      {{55, 55}, {"petal", "bottom"}},
      {{75, 70}, {"petal"}},
      {{50, 91}, {"outline"}},
      {{50, 94}, {}},     // past the stroke, inside its fringe
      {{61, 30}, {}},     // next to the rect, inside its fringe
      {{90, 10}, {}},
      {{60, 0}, {"bottom"}},  // on an edge
  };
  for (const Case& c : cases) {
    Vec2 local{c.viewportPoint.x, -c.viewportPoint.y};
    std::vector<std::string> ids;
    for (int i : d.RegionsAt(local)) ids.push_back(d.Regions()[static_cast<std::size_t>(i)].id);
    EXPECT_EQ(ids, c.ids) << c.viewportPoint.x << "," << c.viewportPoint.y;
    int top = d.RegionAt(local);
    // RegionAt gives -1 when nothing is hit, and otherwise must agree with the first entry of
    // RegionsAt.
    EXPECT_EQ(top < 0 ? std::string() : d.Regions()[static_cast<std::size_t>(top)].id, c.ids.empty() ? "" : c.ids[0]);
  }
}

TEST(VectorDrawingTest, MalformedInputGivesAnEmptyDrawingAndOneWarning) {
  struct Case {
    const char* name;
    std::string text;
  };
  // The second row has two bad paths and still expects a single warning, so the warning belongs to
  // the drawing and not to each element.
  const Case cases[] = {
      {"truncated", "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\"><rect width=\"5\" height=\"5\"/"},
      {"garbage path data", Svg("viewBox=\"0 0 10 10\"", "<path d=\"M 10 10 garbage\"/><path d=\"#*!\"/>")},
      {"no shapes", Svg("viewBox=\"0 0 10 10\"", "<text>hi</text><path/>")},
  };
  for (const Case& c : cases) {
    // A new capture for each row starts the count at zero.
    LogCapture log;
    VectorDrawing d = VectorDrawing::FromSvg(c.text, c.name);
    EXPECT_TRUE(d.Empty()) << c.name;
    EXPECT_TRUE(d.CombinedMesh().Empty()) << c.name;
    EXPECT_EQ(d.Bounds(), Rect{}) << c.name;
    EXPECT_EQ(d.RegionAt({1, -1}), -1) << c.name;
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << c.name;
  }
  LogCapture log;
  EXPECT_TRUE(VectorDrawing::Load("/nonexistent/picture.svg").Empty());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST(VectorDrawingTest, TransformsThatSquashOrOverflowDrawNothing) {
  LogCapture log;
  // A scale of 1e30 fits in a float, but the nested pair makes 1e60, far beyond the float limit of
  // about 3.4e38. The flat rect fails differently: its matrix has determinant zero.
  VectorDrawing d = VectorDrawing::FromSvg(Svg("viewBox=\"0 0 10 10\"", R"svg(
      <rect id="flat" transform="scale(1 0)" width="4" height="4" stroke="#000"/>
      <g transform="scale(1e30)"><rect id="huge" transform="scale(1e30)" width="4" height="4" stroke="#000"/></g>
      <rect id="fine" width="4" height="4"/>)svg"));
  // MeshOf reports a missing shape as a failure, so both undrawable rects must keep their entry
  // and just have an empty mesh. The plain rect next to them still draws, and no warning is
  // logged.
  EXPECT_TRUE(MeshOf(d, "flat").Empty());
  EXPECT_TRUE(MeshOf(d, "huge").Empty());
  EXPECT_FALSE(MeshOf(d, "fine").Empty());
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST(VectorDrawingTest, CombinedMeshKeepsPaintOrderAndValidIndices) {
  VectorDrawing d = VectorDrawing::FromSvg(Svg("viewBox=\"0 0 10 10\"", R"svg(
      <rect width="4" height="4" fill="#f00"/><rect x="5" width="4" height="4" fill="#0f0"/>)svg"));
  TriangleMesh all = d.CombinedMesh();
  ASSERT_EQ(d.Shapes().size(), 2u);
  EXPECT_EQ(all.TriangleCount(), d.Shapes()[0].mesh.TriangleCount() + d.Shapes()[1].mesh.TriangleCount());
  ASSERT_EQ(all.colors.size(), all.positions.size());
  // When meshes are joined, the second one's indices must be shifted by the vertex count of the
  // first. Without the shift they would still be in range but point at red vertices, which the
  // colour check on the last index catches.
  for (std::uint32_t i : all.indices) ASSERT_LT(i, all.positions.size());
  EXPECT_EQ(all.colors[all.indices.front()], (Color{1, 0, 0, 1}));
  EXPECT_EQ(all.colors[all.indices.back()], (Color{0, 1, 0, 1}));
  EXPECT_NEAR(all.Area(), 32, kTolerance);
}

}  // namespace
}  // namespace Engine::Vector
