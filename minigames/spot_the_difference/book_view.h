// BookView: the open book. When it starts it scales the book to the screen's shape: 0.9 on a 4:3
// screen or narrower, 1.0 at 2.16:1 or wider, in proportion between.
#pragma once
#include "common/ui/ui_view.h"

namespace Pebblix::Minigames::SpotTheDifference {

class BookView : public Common::UI::UIView {
 public:
  static constexpr float kNarrowAspect = 1.33f;
  static constexpr float kWideAspect = 2.16f;
  static constexpr float kNarrowScale = 0.9f;
  static constexpr float kScaleRange = 0.1f;

  static float ScaleForAspect(float aspect);

 protected:
  void OnStart() override;
};

}  // namespace Pebblix::Minigames::SpotTheDifference
