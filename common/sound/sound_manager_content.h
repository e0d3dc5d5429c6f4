// The SoundManager's scene content for the launch scene: the manager node with its four channels,
// their mixer groups and the click sounds. Builders call it; it holds no logic of its own.
#pragma once
#include <string>
#include <vector>

namespace Engine {
class AudioMixer;
class Node;
}  // namespace Engine

namespace Common::Sound {

// Mixer groups under Master: music and effects have the exposed volumes; speech has its own
// group so that words stay clear of both.
constexpr const char* kMusicGroup = "Music";
constexpr const char* kSoundFXGroup = "SFX";
constexpr const char* kSpeechGroup = "Speech";
constexpr const char* kClickPath = "Sounds/ui/click-{0}";
constexpr int kClickCount = 4;

// The groups and the exposed "MusicVolume" / "SoundFXVolume" parameters; safe to call again.
void ConfigureSoundMixer(Engine::AudioMixer& mixer);
// The click clips' asset paths, for a scene's background preparation.
std::vector<std::string> SoundManagerAssets();
// Node "SoundManager" (a root when parent is nullptr) with the channels "Music" (looping),
// "Click", "FX" and "Speech", the clicks that exist and the current audio system's mixer.
Engine::Node* MakeSoundManager(Engine::Node* parent = nullptr);

}  // namespace Common::Sound
