/*
 * Line builds the text for whatever year it is given, and Awake supplies the current one; a node
 * without a Text is left alone.
 */
#include "scene/settings/copyright_label.h"

#include <chrono>

#include "engine/core/node.h"
#include "engine/platform/core/build_info.h"
#include "engine/ui/text.h"
#include "scene/content/placeholder_format.h"

namespace Common::UI {

std::string CopyrightLabel::Line(int year) const {
  return Pebblix::Scene::Content::FillPlaceholders(
      copyrightFormat, {Engine::BuildInfo::ProductName(), Engine::BuildInfo::Version(), Engine::BuildInfo::CompanyName(),
                        std::to_string(year)});
}

void CopyrightLabel::Awake() {
  Engine::Text* label = GetNode()->GetComponent<Engine::Text>();
  if (!label) return;
  using namespace std::chrono;
  // system_clock counts in UTC, so the year turns at midnight UTC, whatever the device's time
  // zone.
  const year_month_day today{floor<days>(system_clock::now())};
  label->text = Line(static_cast<int>(today.year()));
}

}  // namespace Common::UI
