/*
 * One loop turn handles one command with its operands, read through a NumberReader and passed to a
 * PathBuilder in absolute coordinates. The parser tracks its own current point, subpath start and
 * last control points, which relative commands, closes and smooth curves depend on. Operands are
 * read completely before the builder is called, so a fault in the middle of a command adds no
 * partial segment. A fault ends the loop, and Finish still collects the contours drawn up to
 * there.
 */
#include "engine/vector/path_data.h"

#include <cctype>

#include "engine/vector/number_reader.h"
#include "engine/vector/path_builder.h"

namespace Engine::Vector {
namespace {

constexpr std::string_view kCommands = "MmZzLlHhVvCcSsQqTtAa";

bool IsCommand(char c) { return c != '\0' && kCommands.find(c) != std::string_view::npos; }

// When the second number is bad the cursor stays after the first, so for "M10,x" the reported
// offset is 4, the position of the x.
bool ReadPoint(NumberReader& r, Vec2& p) {
  if (!r.ReadNumber(p.x)) return false;
  r.SkipSeparator();
  return r.ReadNumber(p.y);
}

}  // namespace

PathData ParsePathData(std::string_view text) {
  PathData result;
  PathBuilder builder;
  NumberReader r(text);
  char command = '\0';
  Vec2 current, subpathStart;
  // The reflected handles of S and T come from the previous command's last control point.
  Vec2 lastCubicControl, lastQuadControl;
  char previous = '\0';
  bool first = true;

  auto fail = [&]() {
    result.ok = false;
    // The text length less what is left unread is the cursor's position.
    result.errorOffset = text.size() - r.Rest().size();
  };

  while (!r.AtEnd()) {
    char c = r.Peek();
    if (IsCommand(c)) {
      // The letter is remembered for later turns: when a number follows instead of a letter, the
      // same command runs again, so "L1 2 3 4" draws two lines.
      command = c;
      r.Advance();
    } else if (command == '\0' || command == 'Z' || command == 'z' || !r.StartsNumber()) {
      // Numbers need a command before them, and nothing repeats a close.
      fail();
      break;
    }
    if (first && command != 'M' && command != 'm') {
      fail();
      break;
    }
    first = false;
    bool relative = std::islower(static_cast<unsigned char>(command)) != 0;
    // A zero base lets absolute and relative commands share the same sums below.
    Vec2 base = relative ? current : Vec2{};
    char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(command)));
    bool ok = true;
    switch (upper) {
      case 'Z':
        builder.Close();
        current = subpathStart;
        break;
      case 'M': {
        Vec2 p;
        if (!(ok = ReadPoint(r, p))) break;
        current = base + p;
        // Remembered for Z, which brings the current point back here.
        subpathStart = current;
        builder.MoveTo(current);
        // Coordinate pairs after a move are implicit lines.
        command = relative ? 'l' : 'L';
        break;
      }
      case 'L': {
        Vec2 p;
        if (!(ok = ReadPoint(r, p))) break;
        current = base + p;
        builder.LineTo(current);
        break;
      }
      case 'H': {
        float x = 0;
        if (!(ok = r.ReadNumber(x))) break;
        current.x = relative ? current.x + x : x;
        builder.LineTo(current);
        break;
      }
      case 'V': {
        float y = 0;
        if (!(ok = r.ReadNumber(y))) break;
        current.y = relative ? current.y + y : y;
        builder.LineTo(current);
        break;
      }
      case 'C': {
        Vec2 c1, c2, p;
        if (!(ok = ReadPoint(r, c1))) break;
        r.SkipSeparator();
        if (!(ok = ReadPoint(r, c2))) break;
        r.SkipSeparator();
        if (!(ok = ReadPoint(r, p))) break;
        // The three points are all offsets from the point before the command, so current may
        // change only after they have been used.
        builder.CubicTo(base + c1, base + c2, base + p);
        lastCubicControl = base + c2;
        current = base + p;
        break;
      }
      case 'S': {
        Vec2 c2, p;
        if (!(ok = ReadPoint(r, c2))) break;
        r.SkipSeparator();
        if (!(ok = ReadPoint(r, p))) break;
        bool smooth = previous == 'C' || previous == 'S';
        // The previous handle mirrored through the current point: with current (10,0) and last
        // control (8,3) it is (12,-3). After anything but C or S the handle sits on the current
        // point.
        Vec2 c1 = smooth ? current * 2.0f - lastCubicControl : current;
        builder.CubicTo(c1, base + c2, base + p);
        lastCubicControl = base + c2;
        current = base + p;
        break;
      }
      case 'Q': {
        Vec2 q, p;
        if (!(ok = ReadPoint(r, q))) break;
        r.SkipSeparator();
        if (!(ok = ReadPoint(r, p))) break;
        builder.QuadTo(base + q, base + p);
        lastQuadControl = base + q;
        current = base + p;
        break;
      }
      case 'T': {
        Vec2 p;
        if (!(ok = ReadPoint(r, p))) break;
        bool smooth = previous == 'Q' || previous == 'T';
        Vec2 q = smooth ? current * 2.0f - lastQuadControl : current;
        builder.QuadTo(q, base + p);
        // The implied control is stored as well, so a run of T commands keeps reflecting from one
        // to the next.
        lastQuadControl = q;
        current = base + p;
        break;
      }
      case 'A': {
        Vec2 radii, p;
        float rotation = 0;
        bool large = false, sweep = false;
        if (!(ok = ReadPoint(r, radii))) break;
        r.SkipSeparator();
        if (!(ok = r.ReadNumber(rotation))) break;
        r.SkipSeparator();
        // Separators between flags are optional, since a flag takes a single digit.
        if (!(ok = r.ReadFlag(large))) break;
        r.SkipSeparator();
        if (!(ok = r.ReadFlag(sweep))) break;
        r.SkipSeparator();
        if (!(ok = ReadPoint(r, p))) break;
        builder.ArcTo(radii, rotation, large, sweep, base + p);
        current = base + p;
        break;
      }
      default:
        ok = false;
        break;
    }
    if (!ok) {
      fail();
      break;
    }
    // This holds the command just carried out, in upper case, and not the implicit line that a
    // move leaves for the next turn.
    previous = upper;
    // Takes one comma between repeated operands; a second comma is neither a command nor a number,
    // so the next turn reports it as a fault.
    r.SkipSeparator();
  }
  result.contours = builder.Finish();
  return result;
}

}  // namespace Engine::Vector
