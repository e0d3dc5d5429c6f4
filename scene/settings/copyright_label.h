// CopyrightLabel: fills the text label on its node, once when created, with the copyright line:
// copyrightFormat with {0} the product, {1} the version, {2} the company and {3} the year.
#pragma once
#include <string>

#include "engine/core/component.h"

namespace Common::UI {

class CopyrightLabel : public Engine::Component {
 public:
  static constexpr const char* kDefaultFormat = "{0} {1} · © {3} {2}";

  std::string copyrightFormat = kDefaultFormat;

  // The line for a year; the build's product, version and company.
  std::string Line(int year) const;

 protected:
  void Awake() override;
};

}  // namespace Common::UI
