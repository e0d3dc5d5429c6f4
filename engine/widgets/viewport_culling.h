// ViewportCulling: which graphics below a scroll view's content lie wholly outside its viewport.
// Each Update compares every graphic's world bounds with the viewport's and reports only changes:
// to the given event and to the ICullStateHandler components on the graphic's node. A graphic
// that appears is reported only when it starts out culled. Inactive subtrees are not looked at.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace Engine {

class Graphic;
class Node;

class ViewportCulling {
 public:
  void Update(const Node& content, const Rect& worldView, Event<Graphic*, bool>& changed);
  bool IsCulled(const Graphic* graphic) const;
  void Clear() { states.clear(); }

 private:
  struct State {
    Ref<Graphic> graphic;
    bool culled = false;
    std::uint64_t pass = 0;
  };
  void Visit(const Node& node, const Rect& worldView);
  static void Notify(Graphic& graphic, bool culled, Event<Graphic*, bool>& changed);

  std::unordered_map<std::uint64_t, State> states;  // by the graphic's instance id
  std::vector<std::pair<Ref<Graphic>, bool>> pending;  // changes of this pass, reported after the walk
  std::uint64_t pass = 0;
};

}  // namespace Engine
