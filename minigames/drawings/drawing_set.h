// The drawing set of the colouring and dot-to-dot games: one row of object names per level, each
// name a colouring page (white regions "detail…" under the outline "happyColoring", in the folder
// numbered level + 2) and a finished, coloured picture. Made by assets/pictures/drawings.tsv and
// drawing-pages.tsv.
#pragma once
#include <string>
#include <vector>

namespace Pebblix::Minigames::Drawings {

inline constexpr const char* kOutlineId = "happyColoring";
inline constexpr const char* kRegionMark = "detail";
// "{0}" the level + 2, "{1}" the name; the catalog key of the file "….svg".
inline constexpr const char* kPageFormat = "Textures/games/_svg/{0}/game-object-{1}";
// The finished picture's sprite name, "{0}" the name, in kPictureFolder.
inline constexpr const char* kPictureNameFormat = "game-object-{0}@3x~iphone";
inline constexpr const char* kPictureFolder = "Textures/games/drawings/";

const std::vector<std::vector<std::string>>& Names();
// The name at (level, variation); empty outside the table.
const std::string& Name(int level, int variation);
// How many drawings the whole table holds: a run of that many broken ones means none is usable.
int Count();
std::string PagePath(int level, const std::string& name);
std::string PictureName(const std::string& name);
std::string PicturePath(const std::string& name);
// Every page and picture of the set, for a scene's asset list.
std::vector<std::string> Assets();
// The drawing after (level, variation) in the table: the next of the row, or the first of the
// next level (after the last level the first); true when a level was finished. A level outside
// the table counts as the nearest one.
bool NextDrawing(int& level, int& variation);

}  // namespace Pebblix::Minigames::Drawings
