// The console's typed line and history, and the transcript above it: whole code points, capped
// sizes, recall order, line splitting and scrolling.
#include "engine/console_ui/console_line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/console_ui/console_transcript.h"

namespace Engine {
namespace {

// Each case runs on a fresh editor, all inserts first and then all backspaces, so only the final
// line is compared.
TEST(ConsoleLineEditorTest, EditsWholeCodePoints) {
  struct Case {
    const char* name;
    std::vector<std::string> inserts;
    int backspaces;
    std::string line;
  };
  const Case cases[] = {
      {"ascii", {"he", "llo"}, 1, "hell"},
      {"two-byte letters", {"héé"}, 1, "hé"},
      {"cyrillic", {"мир"}, 2, "м"},
      {"four-byte emoji", {"a\xF0\x9F\x90\xB1"}, 1, "a"},
      {"backspace on empty", {}, 3, ""},
      {"controls dropped", {"a\tb\nc\x7F\x1B"}, 0, "abc"},
      {"broken sequences dropped", {"a\xC3", "\x80z\xFF\xE2\x82"}, 0, "az"},
      {"truncated lead at end", {"ok\xF0\x9F"}, 0, "ok"},
  };
  for (const Case& c : cases) {
    ConsoleLineEditor editor;
    // Each piece is its own Insert call, and a sequence split between two calls is not joined: C3
    // ends one piece and 80 starts the next, yet the line is "az", not "aÀz".
    for (const std::string& piece : c.inserts) editor.Insert(piece);
    // One backspace removes a whole code point, however many bytes it has: "héé" loses two bytes
    // and the emoji four.
    for (int i = 0; i < c.backspaces; ++i) editor.Backspace();
    EXPECT_EQ(editor.Line(), c.line) << c.name;
  }
}

TEST(ConsoleLineEditorTest, LineIsCappedWithoutSplittingACodePoint) {
  ConsoleLineEditor editor;
  // Leaves exactly one byte free, so a two-byte letter cannot fit but an ASCII one can.
  editor.Insert(std::string(ConsoleLineEditor::kMaxLineBytes - 1, 'x'));
  editor.Insert("é");  // two bytes: one too many
  EXPECT_EQ(editor.Line().size(), ConsoleLineEditor::kMaxLineBytes - 1);
  editor.Insert("y");
  EXPECT_EQ(editor.Line().size(), ConsoleLineEditor::kMaxLineBytes);
  editor.Insert("z");
  // The size alone would not tell whether "z" was dropped or had replaced the last byte.
  EXPECT_EQ(editor.Line().back(), 'y');
}

TEST(ConsoleLineEditorTest, HistoryRecallsNewestFirstAndReturnsToAnEmptyLine) {
  ConsoleLineEditor editor;
  // Submit hands back even blank lines and clears the editor, so each insert starts from an empty
  // line; only the history filters.
  for (const char* line : {"first", "  ", "second", "second", ""}) {
    editor.Insert(line);
    EXPECT_EQ(editor.Submit(), line);
    EXPECT_EQ(editor.Line(), "");
  }
  EXPECT_EQ(editor.History(), (std::vector<std::string>{"first", "second"}));  // no blanks, no repeats

  // The draft is not kept: stepping newer than "second" below gives an empty line, not "draft".
  editor.Insert("draft");
  editor.RecallOlder();
  EXPECT_EQ(editor.Line(), "second");
  editor.RecallOlder();
  EXPECT_EQ(editor.Line(), "first");
  editor.RecallOlder();  // stays at the oldest
  EXPECT_EQ(editor.Line(), "first");
  editor.RecallNewer();
  EXPECT_EQ(editor.Line(), "second");
  editor.RecallNewer();
  EXPECT_EQ(editor.Line(), "");
  editor.RecallNewer();
  EXPECT_EQ(editor.Line(), "");

  editor.RecallOlder();
  editor.Backspace();
  EXPECT_EQ(editor.Submit(), "secon");
  editor.RecallOlder();  // a submit starts recalling from the newest again
  EXPECT_EQ(editor.Line(), "secon");
}

TEST(ConsoleLineEditorTest, HistoryIsBounded) {
  ConsoleLineEditor editor;
  // The number makes each command different, since a repeated line would not be stored. With five
  // too many, cmd0 to cmd4 fall out.
  for (std::size_t i = 0; i < ConsoleLineEditor::kMaxHistory + 5; ++i) {
    editor.Insert("cmd" + std::to_string(i));
    editor.Submit();
  }
  ASSERT_EQ(editor.History().size(), ConsoleLineEditor::kMaxHistory);
  EXPECT_EQ(editor.History().front(), "cmd5");
}

TEST(ConsoleTranscriptTest, SplitsRepliesIntoLines) {
  struct Case {
    const char* name;
    const char* command;
    const char* reply;
    const char* visible;
  };
  const Case cases[] = {
      {"one line", "ping", "pong", "> ping\npong"},
      {"no reply", "quiet", "", "> quiet"},
      {"several lines", "help", "a - one\nb - two", "> help\na - one\nb - two"},
      {"trailing break", "x", "done\n", "> x\ndone"},
      {"windows breaks", "x", "1\r\n2", "> x\n1\n2"},
      {"empty line kept", "x", "1\n\n2", "> x\n1\n\n2"},
      {"tabs become blanks", "x", "a\tb", "> x\na b"},
  };
  for (const Case& c : cases) {
    ConsoleTranscript transcript;
    transcript.AddExchange(c.command, c.reply);
    // Ten lines is more than any case makes (four at most), so the whole transcript is compared.
    EXPECT_EQ(transcript.Visible(10), c.visible) << c.name;
  }
}

TEST(ConsoleTranscriptTest, ShowsTheNewestLinesAndScrollsWithinTheScrollBack) {
  ConsoleTranscript transcript;
  for (int i = 0; i < 5; ++i) transcript.AddLines("line" + std::to_string(i));
  EXPECT_EQ(transcript.Visible(2), "line3\nline4");
  EXPECT_EQ(transcript.Visible(0), "");

  // The second argument is the number of lines in view. An offset of 2 skips line4 and line3,
  // leaving line1 and line2.
  transcript.Scroll(2, 2);
  EXPECT_EQ(transcript.Visible(2), "line1\nline2");
  // Five lines with two in view allow an offset of at most 5 - 2 = 3.
  transcript.Scroll(100, 2);  // the top of the scroll-back stays in view
  EXPECT_EQ(transcript.ScrollOffset(), 3u);
  EXPECT_EQ(transcript.Visible(2), "line0\nline1");
  transcript.Scroll(-100, 2);
  EXPECT_EQ(transcript.ScrollOffset(), 0u);

  transcript.Scroll(2, 2);
  // Had the offset stayed at 2, the view would be line2 and line3.
  transcript.AddLines("new");  // a new entry is shown at once
  EXPECT_EQ(transcript.Visible(2), "line4\nnew");

  ConsoleTranscript small;
  small.AddLines("only");
  // Fewer lines than the view holds: 1 - 2 must count as no room to scroll.
  small.Scroll(5, 2);
  EXPECT_EQ(small.ScrollOffset(), 0u);
}

TEST(ConsoleTranscriptTest, ScrollBackIsBounded) {
  ConsoleTranscript transcript;
  for (std::size_t i = 0; i < ConsoleTranscript::kMaxLines + 10; ++i) transcript.AddLines(std::to_string(i));
  EXPECT_EQ(transcript.LineCount(), ConsoleTranscript::kMaxLines);
  // The scroll must reach the top, so 1000 has to be at least kMaxLines - 1. Entries 0 to 9 were
  // dropped, which leaves "10" as the oldest.
  transcript.Scroll(1000, 1);
  EXPECT_EQ(transcript.Visible(1), "10");
}

}  // namespace
}  // namespace Engine
