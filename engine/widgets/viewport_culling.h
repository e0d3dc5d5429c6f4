// ViewportCulling: which graphics below a scroll view's content lie wholly outside its viewport.
// Each Update compares every graphic's world bounds with the viewport's, marks the graphic culled
// (so it is neither drawn nor hit) and reports only changes: to the given event and to the
// ICullStateHandler components on the graphic's node. A graphic that appears is reported only
// when it starts out culled. Inactive subtrees are not looked at, and the content of a scroll
// view nested inside is left to that view. Graphics it forgets, or all on Clear, are unculled.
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
  ViewportCulling() = default;
  // A copy knows no graphics: the copied states would name the source's.
  ViewportCulling(const ViewportCulling&) {}
  ViewportCulling& operator=(const ViewportCulling&) = delete;
  ~ViewportCulling() { Clear(); }

  void Update(const Node& content, const Rect& worldView, Event<Graphic*, bool>& changed);
  bool IsCulled(const Graphic* graphic) const;
  void Clear();

 private:
  struct State {
    Ref<Graphic> graphic;
    bool culled = false;
    std::uint64_t pass = 0;
  };
  void Visit(const Node& node, const Rect& worldView);
  static void Forget(State& state);
  static void Notify(Graphic& graphic, bool culled, Event<Graphic*, bool>& changed);

  std::unordered_map<std::uint64_t, State> states;  // by the graphic's instance id
  std::vector<std::pair<Ref<Graphic>, bool>> pending;  // changes of this pass, reported after the walk
  std::vector<const Node*> nestedContents;  // of the scroll views met on the walk
  std::uint64_t pass = 0;
};

}  // namespace Engine
