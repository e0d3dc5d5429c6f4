// Background music: the loading scene's choice of a random menu or game track, played through
// SoundManager so that a track of the same name goes on where it is and a missing track leaves
// the current music playing. Call it only on the way to the main menu or to a game.
#pragma once
#include <string>

namespace Engine {
class Random;
}

namespace Common::Sound {

constexpr const char* kBackgroundMusicPath = "Sounds/background/sound-background-{0}";
constexpr int kMenuTrackCount = 4;  // main-1 … main-4
constexpr int kGameTrackCount = 9;  // 1 … 9

// "main-1" … "main-4" with isMain, else "1" … "9"; every track equally likely.
std::string BackgroundMusicNamePart(bool isMain, Engine::Random& random);
// kBackgroundMusicPath with the name part in place of {0}.
std::string BackgroundMusicPath(const std::string& namePart);
// Loads a random track of the kind from the asset catalog and hands it to SoundManager PlayMusic.
void PlayBackgroundMusic(bool isMain);
void PlayBackgroundMusic(bool isMain, Engine::Random& random);

}  // namespace Common::Sound
