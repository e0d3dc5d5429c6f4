// A button's click calls a method of a component for as long as that component lives; the scene
// builders wire their buttons with it instead of each writing the guarded lambda again.
#pragma once
#include "engine/core/ref.h"
#include "engine/widgets/button.h"

namespace Pebblix::Scene::Content {

template <class Owner, class Base>
Engine::Button* CallOnClick(Engine::Button* button, Owner* owner, void (Base::*method)()) {
  const Engine::Ref<Owner> self(owner);
  button->OnClick.Subscribe(owner, [self, method] {
    if (Owner* o = self.Get()) (o->*method)();
  });
  return button;
}

}  // namespace Pebblix::Scene::Content
