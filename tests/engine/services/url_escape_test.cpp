/*
 * Checks both URL escapers against one table. They differ only in the space, which is "+" in the
 * form style and "%20" in the component style.
 */
#include "engine/platform/services/url_escape.h"

#include <gtest/gtest.h>

namespace Engine::Platform {
namespace {

TEST(UrlEscapeTest, FormAndComponentEscaping) {
  struct Case {
    const char* input;
    const char* form;
    const char* component;
  };
  // A literal plus becomes %2B, so it cannot be read back as a space. Escaping works byte by byte:
  // é gives %C3%A9, and invalid UTF-8 passes through as %FF%FE.
  const Case cases[] = {
      {"", "", ""},
      {"Hello World", "Hello+World", "Hello%20World"},
      {"a+b", "a%2Bb", "a%2Bb"},
      {"x=1&y=2", "x%3D1%26y%3D2", "x%3D1%26y%3D2"},
      {"keep-_.*AZaz09", "keep-_.*AZaz09", "keep-_.*AZaz09"},
      {"~!'()/?#%", "%7E%21%27%28%29%2F%3F%23%25", "%7E%21%27%28%29%2F%3F%23%25"},
      {"Привет", "%D0%9F%D1%80%D0%B8%D0%B2%D0%B5%D1%82", "%D0%9F%D1%80%D0%B8%D0%B2%D0%B5%D1%82"},
      {"é 😀", "%C3%A9+%F0%9F%98%80", "%C3%A9%20%F0%9F%98%80"},
      {"line\nbreak", "line%0Abreak", "line%0Abreak"},
      {"\xFF\xFE bad utf8", "%FF%FE+bad+utf8", "%FF%FE%20bad%20utf8"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EscapeUrlForm(c.input), c.form) << c.input;
    EXPECT_EQ(EscapeUrlComponent(c.input), c.component) << c.input;
  }
}

}  // namespace
}  // namespace Engine::Platform
