/*
 * Feeds small SVG texts to the parser and checks the resulting document: where contours land,
 * which paint each node ends up with, and which nodes exist at all. Most cases wrap a body with
 * Svg, parse it, and look nodes up by id. A LogCapture opened before the parse counts warnings,
 * because faults are reported through the log and the returned document rather than by an error
 * value. Faults in one attribute cost that attribute or the rest of a path, while faults in the
 * document as a whole give an empty one.
 */
#include "engine/vector/svg_parser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "engine/core/log.h"

namespace Engine::Vector {
namespace {

constexpr float kTolerance = 1e-3f;

// Both strings go in unescaped, so attributes must bring their own quotes. The namespace matters:
// a root svg element in another namespace is refused.
std::string Svg(const std::string& attributes, const std::string& body) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + attributes + ">" + body + "</svg>";
}

// An unknown id gives -1 from FindNode, and Node is expected to answer that with null. The failure
// is recorded and an empty node returned, so the caller can go on without a null check; it is
// static so that the reference stays valid.
const SvgNode& NodeById(const SvgDocument& d, const char* id) {
  const SvgNode* n = d.Node(d.FindNode(id));
  if (n == nullptr) {
    ADD_FAILURE() << "no node " << id;
    static SvgNode none;
    return none;
  }
  return *n;
}

// Start and segment end points of every contour, placed in the viewport.
std::vector<Vec2> PlacedCorners(const SvgNode& n) {
  // The closing segment of a closed contour ends at its start, so that point appears twice and a
  // rectangle gives five points.
  std::vector<Vec2> points;
  for (const Contour& c : n.contours) {
    points.push_back(n.transform.TransformPoint(c.start));
    for (const CubicSegment& s : c.segments) points.push_back(n.transform.TransformPoint(s.end));
  }
  return points;
}

TEST(SvgParserTest, NestedTransformsAndViewBoxPlaceContours) {
  // The viewBox doubles everything and moves its origin to (10, 0).
  const std::string text = Svg("width=\"200\" height=\"100\" viewBox=\"10 0 100 50\"",
                               R"svg(<g id="outer" transform="translate(20,5)">
                                    <g transform="scale(2)">
                                      <rect id="box" x="1" y="1" width="4" height="3"/>
                                    </g>
                                    <path id="tri" transform="rotate(90)" d="M0 0 L10 0 L0 5 Z"/>
                                  </g>)svg");
  LogCapture log;
  SvgDocument d = ParseSvg(text, "fixture");
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
  ASSERT_FALSE(d.Empty());
  // The size comes from width and height, not from the viewBox; 200 over 100 is where the factor
  // of two comes from.
  EXPECT_EQ(d.Size(), (Vec2{200, 100}));
  EXPECT_EQ(d.ViewBox(), (Rect{10, 0, 100, 50}));

  struct Case {
    const char* id;
    std::vector<Vec2> corners;
  };
  // For the triangle, the translate takes (0,10) to (20,15), and the viewBox takes that to
  // ((20-10)*2, 15*2) = (20,30).
  const Case cases[] = {
      // (1,1) -> scale 2 -> (2,2) -> translate -> (22,7) -> viewBox -> ((22-10)*2, 7*2)
      {"box", {{24, 14}, {40, 14}, {40, 26}, {24, 26}, {24, 14}}},
      // rotate(90) takes (10,0) to (0,10) and (0,5) to (-5,0)
      {"tri", {{20, 10}, {20, 30}, {10, 10}, {20, 10}}},
  };
  for (const Case& c : cases) {
    const SvgNode& n = NodeById(d, c.id);
    EXPECT_TRUE(n.IsShape()) << c.id;
    std::vector<Vec2> corners = PlacedCorners(n);
    ASSERT_EQ(corners.size(), c.corners.size()) << c.id;
    for (std::size_t i = 0; i < corners.size(); ++i) {
      EXPECT_NEAR(corners[i].x, c.corners[i].x, kTolerance) << c.id << " corner " << i;
      EXPECT_NEAR(corners[i].y, c.corners[i].y, kTolerance) << c.id << " corner " << i;
    }
  }
  const SvgNode& outer = NodeById(d, "outer");
  EXPECT_EQ(outer.kind, SvgNodeKind::Group);
  // Shapes are found through the unnamed inner group as well, are listed in document order, and
  // leave the groups themselves out.
  EXPECT_EQ(d.ShapesUnder(d.FindNode("outer")), (std::vector<int>{d.FindNode("box"), d.FindNode("tri")}));
  EXPECT_EQ(d.Node(0)->element, "svg");
}

TEST(SvgParserTest, ViewportSizeFollowsTheViewBoxAndAspectRules) {
  struct Case {
    const char* attributes;
    Vec2 size;
    Vec2 mappedOrigin;  // where user point (0,0) lands
    Vec2 mappedCorner;  // where user point (10,10) lands
  };
  // With only a width of 40, a 10 by 20 viewBox scales by 4 and gives a height of 80. A 10 by 10
  // box in 40 by 20 fits at scale 2 and leaves 20 units over, so the default centring shifts it by
  // 10. Slice takes the larger scale, 4, making the content 40 tall; aligned to the bottom, it
  // starts at -20. With none, the axes scale by 4 and 2 separately.
  const Case cases[] = {
      {"viewBox=\"0 0 10 10\"", {10, 10}, {0, 0}, {10, 10}},
      {"width=\"40\" viewBox=\"0 0 10 20\"", {40, 80}, {0, 0}, {40, 40}},
      {"width=\"40px\" height=\"20\" viewBox=\"0 0 10 10\"", {40, 20}, {10, 0}, {30, 20}},
      {"width=\"40\" height=\"20\" viewBox=\"0 0 10 10\" preserveAspectRatio=\"xMinYMin meet\"", {40, 20}, {0, 0}, {20, 20}},
      {"width=\"40\" height=\"20\" viewBox=\"0 0 10 10\" preserveAspectRatio=\"none\"", {40, 20}, {0, 0}, {40, 20}},
      {"width=\"40\" height=\"20\" viewBox=\"0 0 10 10\" preserveAspectRatio=\"xMidYMax slice\"", {40, 20}, {0, -20}, {40, 20}},
      {"width=\"30\" height=\"20\"", {30, 20}, {0, 0}, {10, 10}},
      // Neither size nor viewBox: the viewport reaches as far as the content.
      {"", {12, 11}, {0, 0}, {10, 10}},
  };
  for (const Case& c : cases) {
    SvgDocument d = ParseSvg(Svg(c.attributes, "<rect id=\"r\" x=\"2\" y=\"1\" width=\"10\" height=\"10\"/>"));
    ASSERT_FALSE(d.Empty()) << c.attributes;
    EXPECT_NEAR(d.Size().x, c.size.x, kTolerance) << c.attributes;
    EXPECT_NEAR(d.Size().y, c.size.y, kTolerance) << c.attributes;
    // The rect has no transform of its own, so what its node carries is the mapping from user
    // space to the viewport.
    const Affine2D& m = NodeById(d, "r").transform;
    Vec2 o = m.TransformPoint({0, 0}), k = m.TransformPoint({10, 10});
    EXPECT_NEAR(o.x, c.mappedOrigin.x, kTolerance) << c.attributes;
    EXPECT_NEAR(o.y, c.mappedOrigin.y, kTolerance) << c.attributes;
    EXPECT_NEAR(k.x, c.mappedCorner.x, kTolerance) << c.attributes;
    EXPECT_NEAR(k.y, c.mappedCorner.y, kTolerance) << c.attributes;
  }
}

TEST(SvgParserTest, StylesCascadeWithTheStyleAttributeWinning) {
  const std::string text = Svg("viewBox=\"0 0 100 100\"", R"svg(
      <g fill="#00f" stroke="red" stroke-width="3" opacity="0.5" fill-rule="evenodd" color="lime">
        <path id="inherits" d="M0 0h10v10z"/>
        <path id="styled" fill="yellow" style="fill: #010203; stroke:none ;fill-opacity:0.25" d="M0 0h10v10z"/>
        <g opacity="0.5" stroke-linejoin="round" stroke-linecap="square" stroke-miterlimit="8">
          <rect id="nested" style="stroke-opacity:40%" fill="currentColor" width="5" height="5"/>
        </g>
        <line id="line" x2="10" y2="10"/>
        <path id="hidden" visibility="hidden" d="M0 0h10v10z"/>
        <path id="gone" display="none" d="M0 0h10v10z"/>
      </g>
      <circle id="plain" r="4"/>)svg");
  LogCapture log;
  SvgDocument d = ParseSvg(text);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);

  // Sets no paint itself, so everything checked here comes down from the group.
  const SvgNode& inherits = NodeById(d, "inherits");
  EXPECT_TRUE(inherits.fill.enabled);
  EXPECT_EQ(inherits.fill.color, (Color{0, 0, 1, 1}));
  EXPECT_EQ(inherits.fill.rule, FillRule::EvenOdd);
  EXPECT_TRUE(inherits.stroke.enabled);
  EXPECT_EQ(inherits.stroke.color, (Color{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(inherits.stroke.width, 3);
  EXPECT_FLOAT_EQ(inherits.opacity, 0.5f);

  // The style attribute beats the fill attribute on the same element, and stroke:none switches off
  // the stroke inherited from the group. The uneven spaces and semicolons in the style text must
  // not matter.
  const SvgNode& styled = NodeById(d, "styled");
  EXPECT_EQ(styled.fill.color, Color::FromHex(0x010203));
  EXPECT_FLOAT_EQ(styled.fill.opacity, 0.25f);
  EXPECT_FALSE(styled.stroke.enabled);

  const SvgNode& nested = NodeById(d, "nested");
  EXPECT_FLOAT_EQ(nested.opacity, 0.25f);  // opacities multiply down the tree
  // currentColor takes the color property inherited from the outer group, and lime is full green.
  EXPECT_EQ(nested.fill.color, (Color{0, 1, 0, 1}));
  // A percentage counts as a share of one, so 40% is 0.4. Join, cap and miter limit come from the
  // inner group.
  EXPECT_FLOAT_EQ(nested.stroke.opacity, 0.4f);
  EXPECT_EQ(nested.stroke.join, LineJoin::Round);
  EXPECT_EQ(nested.stroke.cap, LineCap::Square);
  EXPECT_FLOAT_EQ(nested.stroke.miterLimit, 8);

  // A line has no interior, so it does not take up the group's blue fill although it does inherit
  // the stroke.
  EXPECT_FALSE(NodeById(d, "line").fill.enabled);
  EXPECT_TRUE(NodeById(d, "line").stroke.enabled);
  // A hidden shape keeps its node but paints nothing, while display none leaves the node out
  // altogether.
  EXPECT_FALSE(NodeById(d, "hidden").fill.enabled);
  EXPECT_EQ(d.FindNode("gone"), -1);

  // Outside the group the SVG defaults apply: black fill, no stroke, full opacity.
  const SvgNode& plain = NodeById(d, "plain");
  EXPECT_EQ(plain.fill.color, Color::Black());
  EXPECT_FALSE(plain.stroke.enabled);
  EXPECT_FLOAT_EQ(plain.opacity, 1);
}

TEST(SvgParserTest, GradientsCountAsTheirAverageColourWhereverTheyAreDefined) {
  // Emoji files put their defs after the shapes that use them.
  const std::string text = Svg("viewBox=\"0 0 10 10\"", R"svg(
      <path id="linear" fill="url(#ramp)" d="M0 0h10v10z"/>
      <path id="linked" fill="url(#alias)" d="M0 0h10v10z"/>
      <path id="styled" style="fill:url(#styledStops)" d="M0 0h10v10z"/>
      <path id="fallback" fill="url(#missing) #0f0" d="M0 0h10v10z"/>
      <path id="halfClear" fill="url(#fade)" d="M0 0h10v10z"/>
      <defs>
        <linearGradient id="ramp"><stop offset="0" stop-color="#000"/><stop offset="1" stop-color="#fff"/></linearGradient>
        <radialGradient id="alias" xlink:href="#ramp" xmlns:xlink="http://www.w3.org/1999/xlink"/>
        <linearGradient id="styledStops">
          <stop offset="0%" style="stop-color:#f00"/><stop offset="50%" style="stop-color:#f00"/>
          <stop offset="100%" style="stop-color:#00f"/>
        </linearGradient>
        <linearGradient id="fade"><stop stop-color="red"/><stop offset="1" stop-color="red" stop-opacity="0"/></linearGradient>
      </defs>)svg");
  LogCapture log;
  SvgDocument d = ParseSvg(text);
  // Neither a gradient defined after its use nor a missing one with a fallback colour counts as a
  // fault.
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
  struct Case {
    const char* id;
    Color expected;
  };
  // The average is weighted by the distance between stops. In styled the first half is red and the
  // second runs from red to blue, so red is 0.5 + 0.5 * 0.5 = 0.75; a plain mean of the three
  // stops would give 2/3. The linked gradient has no stops and takes those of the one it refers
  // to. In halfClear the first stop has no offset and counts as 0, so alpha averages 1 and 0.
  const Case cases[] = {
      {"linear", {0.5f, 0.5f, 0.5f, 1}},
      {"linked", {0.5f, 0.5f, 0.5f, 1}},
      {"styled", {0.75f, 0, 0.25f, 1}},
      {"fallback", {0, 1, 0, 1}},
      {"halfClear", {1, 0, 0, 0.5f}},
  };
  for (const Case& c : cases) {
    const SvgNode& n = NodeById(d, c.id);
    EXPECT_TRUE(n.fill.enabled) << c.id;
    EXPECT_NEAR(n.fill.color.r, c.expected.r, kTolerance) << c.id;
    EXPECT_NEAR(n.fill.color.g, c.expected.g, kTolerance) << c.id;
    EXPECT_NEAR(n.fill.color.b, c.expected.b, kTolerance) << c.id;
    EXPECT_NEAR(n.fill.color.a, c.expected.a, kTolerance) << c.id;
  }
}

TEST(SvgParserTest, BasicShapesBecomeClosedCubicContours) {
  const std::string text = Svg("viewBox=\"0 0 100 100\"", R"svg(
      <rect id="rect" x="10" y="10" width="20" height="10"/>
      <rect id="rounded" x="10" y="10" width="20" height="10" rx="3"/>
      <rect id="clamped" width="20" height="10" rx="30" ry="30"/>
      <circle id="circle" cx="50" cy="50" r="10"/>
      <ellipse id="ellipse" cx="50" cy="50" rx="10" ry="5"/>
      <line id="line" x1="1" y1="2" x2="3" y2="4"/>
      <polyline id="polyline" points="0,0 10,0 10,10"/>
      <polygon id="polygon" points="0 0 10 0 10 10"/>
      <rect id="empty" width="0" height="10"/>
      <circle id="noRadius" cx="5" cy="5"/>)svg");
  SvgDocument d = ParseSvg(text);
  struct Case {
    const char* id;
    std::size_t segments;
    bool closed;
  };
  // A rounded rect has four sides and four corners. The three points of the polyline make two
  // segments, and the polygon adds a closing one.
  const Case cases[] = {
      {"rect", 4, true},    {"rounded", 8, true}, {"clamped", 8, true}, {"circle", 4, true},
      {"ellipse", 4, true}, {"line", 1, false},   {"polyline", 2, false}, {"polygon", 3, true},
  };
  for (const Case& c : cases) {
    const SvgNode& n = NodeById(d, c.id);
    ASSERT_EQ(n.contours.size(), 1u) << c.id;
    EXPECT_EQ(n.contours[0].segments.size(), c.segments) << c.id;
    EXPECT_EQ(n.contours[0].closed, c.closed) << c.id;
  }
  // Radii larger than half the rect shrink to half of it, which makes this rect an ellipse.
  const Contour& clamped = NodeById(d, "clamped").contours[0];
  // The radii shrink from 30 to 10 and 5. The contour starts at (10,0), the top side has no length
  // left, and the first corner then ends at (20,5). The sides still count, which is why the case
  // above expects eight segments.
  EXPECT_NEAR(clamped.start.x, 10, kTolerance);
  EXPECT_NEAR(clamped.segments[1].end.y, 5, kTolerance);
  // A circle passes through its four extreme points.
  const Contour& circle = NodeById(d, "circle").contours[0];
  // It starts at (60,50) and goes through (50,60) to (40,50), one quarter a segment.
  EXPECT_NEAR(circle.start.x, 60, kTolerance);
  EXPECT_NEAR(circle.segments[0].end.y, 60, kTolerance);
  EXPECT_NEAR(circle.segments[1].end.x, 40, kTolerance);
  // A shape without extent still has a node, which NodeById must find, but no contours.
  EXPECT_TRUE(NodeById(d, "empty").contours.empty());
  EXPECT_TRUE(NodeById(d, "noRadius").contours.empty());
}

TEST(SvgParserTest, UnsupportedElementsAreSkippedQuietly) {
  const std::string text = Svg("viewBox=\"0 0 10 10\" xmlns:ink=\"urn:example:ink\"", R"svg(
      <title>A drawing</title>
      <text id="label">Hello</text>
      <image id="picture" href="cat.png"/>
      <ink:layer><path id="foreign" d="M0 0h1v1z"/></ink:layer>
      <clipPath id="clip"><path id="clipShape" d="M0 0h1v1z"/></clipPath>
      <g filter="url(#blur)"><path id="kept" d="M0 0h1v1z"/></g>)svg");
  LogCapture log;
  SvgDocument d = ParseSvg(text);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
  // A skipped element takes its children with it: the path in the foreign layer is an ordinary SVG
  // path, yet it goes too, and so does the outline inside the clipPath.
  for (const char* skipped : {"label", "picture", "foreign", "clipShape"}) EXPECT_EQ(d.FindNode(skipped), -1) << skipped;
  // The filter is ignored without a warning and the group's content stays.
  EXPECT_NE(d.FindNode("kept"), -1);
}

TEST(SvgParserTest, MalformedOrUnsupportedDocumentsAreEmptyWithOneWarning) {
  struct Case {
    const char* name;
    std::string text;
  };
  // The truncated text holds a complete path before the break, which must not survive: a document
  // that cannot be read to its end gives nothing.
  const Case cases[] = {
      {"empty text", ""},
      {"not XML", "this is not a drawing"},
      {"truncated XML", "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\"><path d=\"M0 0h10v10z\"/><g>"},
      {"mismatched tags", "<svg><g></svg></g>"},
      {"another root", "<html><path d=\"M0 0h10v10z\"/></html>"},
      {"svg in another namespace", "<svg xmlns=\"urn:not-svg\"><path d=\"M0 0h10v10z\"/></svg>"},
      {"empty viewBox", Svg("viewBox=\"0 0 0 10\"", "<path d=\"M0 0h10v10z\"/>")},
      {"zero size", Svg("width=\"0\" height=\"10\"", "<path d=\"M0 0h10v10z\"/>")},
      {"undefined entity", "<svg>&nope;</svg>"},
  };
  // The name passed to the parser has to appear in the warning, so that the log tells which
  // drawing failed.
  for (const Case& c : cases) {
    LogCapture log;
    SvgDocument d = ParseSvg(c.text, c.name);
    EXPECT_TRUE(d.Empty()) << c.name;
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << c.name;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.name)) << c.name;
  }
}

TEST(SvgParserTest, SmallFaultsKeepTheRestAndWarnOnce) {
  const std::string text = Svg("viewBox=\"0 0 10 10\"", R"svg(
      <path id="garbage" d="M 10 10 garbage"/>
      <path id="partial" d="M0 0 L10 0 L10 10 L"/>
      <rect id="badColour" fill="blurple" width="1" height="1"/>
      <rect id="badTransform" transform="spin(4)" width="1" height="1"/>
      <rect id="good" width="1" height="1"/>)svg");
  LogCapture log;
  SvgDocument d = ParseSvg(text, "faulty");
  // Four elements are faulty but share one warning, which describes the first and counts the
  // others as "3 more".
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "garbage"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "3 more"));
  // The move before the fault is valid, but a move with no segment after it makes no contour.
  EXPECT_TRUE(NodeById(d, "garbage").contours.empty());
  ASSERT_EQ(NodeById(d, "partial").contours.size(), 1u);
  // The two lines read before the incomplete L are kept.
  EXPECT_EQ(NodeById(d, "partial").contours[0].segments.size(), 2u);
  EXPECT_EQ(NodeById(d, "badColour").fill.color, Color::Black());  // keeps the inherited fill
  // The unknown transform is dropped and the rect is kept. The viewBox maps one to one here, so
  // (1,1) stays where it is.
  EXPECT_EQ(NodeById(d, "badTransform").transform.TransformPoint({1, 1}), (Vec2{1, 1}));
  EXPECT_EQ(NodeById(d, "good").contours.size(), 1u);
}

TEST(SvgParserTest, HostileInputStaysBounded) {
  // Far deeper nesting than any drawing: the excess is dropped, not recursed into.
  std::string deep;
  // The opening and closing tags must match in number, or the text would fail as malformed XML
  // instead of reaching the depth limit.
  for (int i = 0; i < 5000; ++i) deep += "<g>";
  deep += "<path id=\"bottom\" d=\"M0 0h1v1z\"/>";
  for (int i = 0; i < 5000; ++i) deep += "</g>";
  LogCapture log;
  SvgDocument d = ParseSvg(Svg("viewBox=\"0 0 1 1\"", deep), "deep");
  EXPECT_FALSE(d.Empty());
  // The path sits below the depth that is kept, so it is lost while the document itself survives
  // with a single warning.
  EXPECT_EQ(d.FindNode("bottom"), -1);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);

  // Millions of elements would exhaust memory long before they were drawn.
  std::string crowd;
  // These groups are siblings, so the number of elements is tested apart from depth. Here the
  // whole document is refused rather than trimmed.
  for (int i = 0; i < 200001; ++i) crowd += "<g/>";
  LogCapture crowdLog;
  EXPECT_TRUE(ParseSvg(Svg("viewBox=\"0 0 1 1\"", crowd), "crowd").Empty());
  EXPECT_TRUE(crowdLog.Contains(LogLevel::Warning, "elements"));

  // Exponential entity expansion is refused by the XML parser.
  std::string bomb = "<?xml version=\"1.0\"?><!DOCTYPE svg [<!ENTITY a \"aaaaaaaaaaaaaaaa\">";
  // The entity a is 16 characters long and each later one repeats the one before it 16 times, so b
  // is 256 and k would be 16 to the power 11, about 17.6 trillion characters, from a few hundred
  // bytes of text.
  char previous = 'a';
  for (char e = 'b'; e <= 'k'; ++e) {
    std::string ref = std::string("&") + previous + ";";
    std::string value;
    for (int i = 0; i < 16; ++i) value += ref;
    bomb += std::string("<!ENTITY ") + e + " \"" + value + "\">";
    previous = e;
  }
  // The reference to k is what sets off the expansion; the declarations alone would not.
  bomb += "]><svg><text>&k;</text></svg>";
  LogCapture bombLog;
  EXPECT_TRUE(ParseSvg(bomb, "bomb").Empty());
  EXPECT_EQ(bombLog.Count(LogLevel::Warning), 1u);
}

TEST(SvgParserTest, LoadingAMissingFileIsAWarning) {
  LogCapture log;
  // A path that cannot be opened gives an empty document and a warning, in the same way as bad
  // content.
  EXPECT_TRUE(LoadSvgFile("/nonexistent/drawing.svg").Empty());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);

  std::string path = testing::TempDir() + "/vector_parser_test.svg";
  {
    // The inner block closes the stream, so the text is written out before the file is loaded.
    std::ofstream out(path);
    out << Svg("viewBox=\"0 0 4 4\"", "<rect id=\"r\" width=\"2\" height=\"2\"/>");
  }
  SvgDocument d = LoadSvgFile(path);
  EXPECT_NE(d.FindNode("r"), -1);
  // The checks above do not return early, so the temporary file is removed even when one of them
  // fails.
  std::remove(path.c_str());
}

}  // namespace
}  // namespace Engine::Vector
