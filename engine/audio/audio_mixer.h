// AudioMixer: the app's tree of mixer groups ("Master" at the root; for example "Music" and
// "SFX" under it) and the exposed parameters, in decibels, that set a group's volume. A voice's
// gain is the product of its group's gain and every parent's. Values persist until changed;
// -80 dB and below is silence. One mixer per app, owned by AudioSystem. Main thread only.
#pragma once
#include <map>
#include <set>
#include <string>

namespace Engine {

class AudioMixer {
 public:
  static constexpr const char* kMasterGroup = "Master";
  static constexpr float kMinDecibels = -80;
  static constexpr float kMaxDecibels = 20;

  static float DecibelsToLinear(float decibels);
  static float LinearToDecibels(float linear);

  AudioMixer();

  // Adds `group` under `parent` (default Master); adding an existing group again moves it.
  // False with a warning for an unknown parent or a group that would become its own ancestor.
  bool AddGroup(const std::string& group, const std::string& parent = kMasterGroup);
  bool HasGroup(const std::string& group) const { return groups.count(group) > 0; }
  // Binds the parameter `name` to `group`'s volume; re-exposing moves it.
  bool ExposeParameter(const std::string& name, const std::string& group);

  // Clamped to [-80, 20] dB. False with a warning for an unknown name or a value that is no number.
  bool SetFloat(const std::string& name, float decibels);
  bool GetFloat(const std::string& name, float& decibels) const;
  // Back to 0 dB.
  bool ClearFloat(const std::string& name);

  // Linear gain of a group with its parents; unknown groups (and "") play through Master.
  float GroupGain(const std::string& group) const;

 private:
  struct Group {
    std::string parent;
    float decibels = 0;
  };
  const Group* FindGroup(const std::string& group) const;

  std::map<std::string, Group> groups;
  std::map<std::string, std::string> parameters;  // parameter → group
  mutable std::set<std::string> warnedGroups;
};

}  // namespace Engine
