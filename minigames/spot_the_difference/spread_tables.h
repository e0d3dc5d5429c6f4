// The tables behind SpreadPlan: the objects a picture can hold and how each may differ, the
// picture of every spread name, and the places objects take on a page.
#pragma once
#include <span>

#include "engine/core/math.h"

namespace Pebblix::Minigames::SpotTheDifference::Tables {

struct Object {
  const char* key;     // picture name (an emoji or one of our drawings)
  const char* colour;  // the same thing in another colour, or ""
  const char* swap;    // a thing that could stand in its place, or ""
  bool mirrorable;     // looks different when mirrored
  bool upper;          // belongs to the sky or the wall rather than the ground or the table
};

struct Theme {
  const char* name;        // the spread's picture name; "name#level" for a level's own version
  const char* background;
  const char* hero;        // the big object the picture is about
  bool heroUpper;          // the hero flies (in the sky) rather than stands
  const char* companions;  // keys separated by spaces, the most important first
};

struct Slot {
  Engine::Vec2 position;
  float size;
};

struct Layout {
  Slot hero;
  std::span<const Slot> upper;
  std::span<const Slot> lower;
};

std::span<const Object> Objects();
std::span<const Theme> Themes();
std::span<const char* const> Backgrounds();
const Layout& GroundLayout();
const Layout& SkyLayout();

}  // namespace Pebblix::Minigames::SpotTheDifference::Tables
