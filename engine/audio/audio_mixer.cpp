/*
 * Turns decibel settings on a tree of volume groups into one linear gain per group. SetFloat,
 * GetFloat and ClearFloat reach a group only through a name bound by ExposeParameter, while
 * GroupGain walks from a group up to Master and multiplies as it goes. That walk ends because
 * AddGroup accepts only existing parents and refuses cycles.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace Engine {

float AudioMixer::DecibelsToLinear(float decibels) {
  // The negated comparison also sends NaN to silence. Above the floor, every 20 dB is a factor of
  // ten: -20 gives 0.1 and 20 gives 10, the highest gain.
  if (!(decibels > kMinDecibels)) return 0;
  return std::pow(10.0f, std::min(decibels, kMaxDecibels) / 20.0f);
}

float AudioMixer::LinearToDecibels(float linear) {
  if (!(linear > 0)) return kMinDecibels;
  return std::clamp(20.0f * std::log10(linear), kMinDecibels, kMaxDecibels);
}

AudioMixer::AudioMixer() { groups[kMasterGroup] = {}; }

bool AudioMixer::AddGroup(const std::string& group, const std::string& parent) {
  if (group.empty() || group == kMasterGroup) return group == kMasterGroup;
  if (!HasGroup(parent)) {
    Log::Warning("Audio mixer: no group \"" + parent + "\" to hold \"" + group + "\"");
    return false;
  }
  // Climbs from the new parent towards Master; meeting the group itself would close a loop. With B
  // under A, moving A under B is refused at the second step.
  for (const std::string* at = &parent; *at != kMasterGroup; at = &groups.at(*at).parent) {
    if (*at == group) {
      Log::Warning("Audio mixer: group \"" + group + "\" cannot sit under itself");
      return false;
    }
  }
  // A new group starts at 0 dB; an existing one keeps its decibels and its children.
  groups[group].parent = parent;
  return true;
}

bool AudioMixer::ExposeParameter(const std::string& name, const std::string& group) {
  if (name.empty() || !HasGroup(group)) {
    Log::Warning("Audio mixer: cannot expose \"" + name + "\" on unknown group \"" + group + "\"");
    return false;
  }
  parameters[name] = group;
  return true;
}

bool AudioMixer::SetFloat(const std::string& name, float decibels) {
  auto it = parameters.find(name);
  if (it == parameters.end()) {
    Log::Warning("Audio mixer: no exposed parameter \"" + name + "\"");
    return false;
  }
  if (std::isnan(decibels)) {
    Log::Warning("Audio mixer: \"" + name + "\" set to a value that is not a number; kept");
    return false;
  }
  groups.at(it->second).decibels = std::clamp(decibels, kMinDecibels, kMaxDecibels);
  return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& decibels) const {
  auto it = parameters.find(name);
  if (it == parameters.end()) return false;
  decibels = groups.at(it->second).decibels;
  return true;
}

bool AudioMixer::ClearFloat(const std::string& name) {
  auto it = parameters.find(name);
  if (it == parameters.end()) return false;
  groups.at(it->second).decibels = 0;
  return true;
}

const AudioMixer::Group* AudioMixer::FindGroup(const std::string& group) const {
  auto it = groups.find(group.empty() ? std::string(kMasterGroup) : group);
  if (it != groups.end()) return &it->second;
  // The insert succeeds once per name, so repeated volume updates do not repeat the warning.
  if (warnedGroups.insert(group).second) {
    Log::Warning("Audio mixer: no group \"" + group + "\"; playing through " + kMasterGroup);
  }
  return &groups.at(kMasterGroup);
}

float AudioMixer::GroupGain(const std::string& group) const {
  float gain = 1;
  const Group* at = FindGroup(group);
  while (true) {
    gain *= DecibelsToLinear(at->decibels);
    if (at->parent.empty()) return gain;
    at = &groups.at(at->parent);
  }
}

}  // namespace Engine
