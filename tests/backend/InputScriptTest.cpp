// The input script's grammar: a table of lines that parse and lines that must not.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/input/InputScript.h"

namespace glint {
namespace {

// Feeds script text to ParseInputScript and checks the events or the error that come back. Good
// lines are rows of this struct, each parsed alone and compared field by field; fields a row
// leaves out keep defaults that the parsed event must match too, except the two pad fields, which
// count only for pad events. Bad lines are parsed behind two valid ones, so the reported line
// number is tested as well. Further tests cover time order, whole files, loading from disk and how
// odd bytes appear in messages.
struct GoodLine {
  const char* text;
  double time;
  ScriptEventKind kind;
  const char* name = "";
  Vec2 fraction{};
  Vec2i size{};
  const char* key = "";
  PadButton button = PadButton::A;
  bool down = false;
};

TEST(InputScript, GoodLinesParse) {
  const GoodLine cases[] = {
      {"1.5 press", 1.5, ScriptEventKind::Press},
      {"2 release", 2.0, ScriptEventKind::Release},
      // Keys go by SDL's names in any case; "back" is the Android back key.
      {"3.0 key escape", 3.0, ScriptEventKind::Key, "", {}, {}, "Escape"},
      {"3.0 key back", 3.0, ScriptEventKind::Key, "", {}, {}, "AC Back"},
      {"3.0 key Return", 3.0, ScriptEventKind::Key, "", {}, {}, "Return"},
      {"3.0 key keypad enter", 3.0, ScriptEventKind::Key, "", {}, {}, "Keypad Enter"},
      {"3.0 key UP # arrow", 3.0, ScriptEventKind::Key, "", {}, {}, "Up"},
      {"3.0 key q", 3.0, ScriptEventKind::Key, "", {}, {}, "Q"},
      {"3.0 key f11", 3.0, ScriptEventKind::Key, "", {}, {}, "F11"},
      {"3.5 pad a down", 3.5, ScriptEventKind::Pad, "", {}, {}, "", PadButton::A, true},
      {"3.5 pad A up", 3.5, ScriptEventKind::Pad, "", {}, {}, "", PadButton::A, false},
      {"3.5 pad start down", 3.5, ScriptEventKind::Pad, "", {}, {}, "", PadButton::Start, true},
      {"3.5 pad dpleft down", 3.5, ScriptEventKind::Pad, "", {}, {}, "", PadButton::DpadLeft, true},
      {"3.5 pad touchpad up", 3.5, ScriptEventKind::Pad, "", {}, {}, "", PadButton::Touchpad, false},
      {"4.0 click PlayButton", 4.0, ScriptEventKind::Click, "PlayButton"},
      {"4.0 click Play  Button", 4.0, ScriptEventKind::Click, "Play Button"},
      {"4.0 click Play # start the run", 4.0, ScriptEventKind::Click, "Play"},
      {"5.0 tap 0.5 0.25", 5.0, ScriptEventKind::Tap, "", {0.5f, 0.25f}},
      {"5 tap 0 1", 5.0, ScriptEventKind::Tap, "", {0.0f, 1.0f}},
      {"  \t0.25   press  \r", 0.25, ScriptEventKind::Press},
      {"0 press", 0.0, ScriptEventKind::Press},
      {"6 resize 1200 700", 6.0, ScriptEventKind::Resize, "", {}, {1200, 700}},
      {"6 resize 1 16384", 6.0, ScriptEventKind::Resize, "", {}, {1, 16384}},
  };
  for (const GoodLine& c : cases) {
    std::vector<ScriptEvent> events;
    std::string error;
    ASSERT_TRUE(ParseInputScript(c.text, events, error)) << c.text << ": " << error;
    ASSERT_EQ(events.size(), 1u) << c.text;
    // Exact comparison works because the times in the table, such as 0.25 and 3.5, have exact
    // binary forms.
    EXPECT_EQ(events[0].time, c.time) << c.text;
    EXPECT_EQ(events[0].kind, c.kind) << c.text;
    EXPECT_EQ(events[0].elementName, c.name) << c.text;
    EXPECT_EQ(events[0].screenFraction, c.fraction) << c.text;
    EXPECT_EQ(events[0].size, c.size) << c.text;
    EXPECT_EQ(events[0].keyName, c.key) << c.text;
    // The button and direction mean something for pad events alone, so other kinds are not held to
    // the defaults of the row.
    if (c.kind == ScriptEventKind::Pad) {
      EXPECT_EQ(events[0].padButton, c.button) << c.text;
      EXPECT_EQ(events[0].padDown, c.down) << c.text;
    }
    EXPECT_EQ(events[0].line, 1) << c.text;
  }
}

TEST(InputScript, BadLinesFailWithTheirLineNumber) {
  const char* cases[] = {
      "press",       // no time
      "1.5",         // no event
      "abc press",   // time is not a number
      "1.5x press",  // trailing junk in the number
      "-1 press",    // negative time
      "inf press",   // not finite
      "nan press",
      "1 jump",       // unknown event
      "1 press now",  // extra word
      "1 key",        // key without a name
      "1 key enter",  // unknown key
      "1 key escape twice",
      "1 key Escap",        // not a key name
      "1 pad",              // no button
      "1 pad a",            // no down or up
      "1 pad a pressed",
      "1 pad z down",       // no such button
      "1 pad a down now",
      "1 click",            // click without a name
      "1 tap 0.5",          // one coordinate
      "1 tap 0.5 0.5 0.5",  // three
      "1 tap 1.5 0.5",      // outside the screen
      "1 tap 0.5 -0.1",
      "1 tap x 0.5",
      "1 tap nan 0.5",
      "1 PRESS",  // events are lower case
      "1 resize 1200",           // one side
      "1 resize 1200 700 3",     // three
      "1 resize 0 700",          // empty
      "1 resize 1200 16385",     // beyond any surface
      "1 resize 1200.5 700",     // not whole pixels
      "1 resize -5 700",
      "1 resize 99999999999 1",  // does not fit an int
  };
  for (const char* line : cases) {
    std::vector<ScriptEvent> events;
    std::string error;
    const std::string text = std::string("# header\n0.5 press\n") + line + "\n";
    EXPECT_FALSE(ParseInputScript(text, events, error)) << line;
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // message begins with this prefix.
    EXPECT_EQ(error.rfind("line 3: ", 0), 0u) << line << " gave: " << error;
  }
}

TEST(InputScript, TimesMustNotGoBackwards) {
  std::vector<ScriptEvent> events;
  std::string error;
  // Equal times are allowed: the press and the release both fall at 1, and only a step backwards
  // is an error.
  EXPECT_TRUE(ParseInputScript("1 press\n1 release\n2 press\n", events, error)) << error;
  events.clear();
  EXPECT_FALSE(ParseInputScript("1 press\n\n# wait\n0.5 release\n", events, error));
  EXPECT_EQ(error.rfind("line 4: ", 0), 0u) << error;
}

TEST(InputScript, WholeFileWithCommentsBlankLinesAndWindowsEndings) {
  // The first three bytes are the UTF-8 byte order mark, which must not hide the comment sign
  // after it. CRLF and LF endings are mixed on purpose. Of the seven lines, 3, 5, 6 and 7 hold
  // events, which gives the four expected below.
  const std::string text =
      "\xEF\xBB\xBF# a demo\r\n"
      "\r\n"
      "1.0 click Play\r\n"
      "   # indented comment\n"
      "2.0 press\n"
      "2.5 release\n"
      "3.0 key escape";  // no newline at the end
  std::vector<ScriptEvent> events;
  std::string error;
  ASSERT_TRUE(ParseInputScript(text, events, error)) << error;
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].elementName, "Play");
  EXPECT_EQ(events[0].line, 3);
  EXPECT_EQ(events[3].kind, ScriptEventKind::Key);
  EXPECT_EQ(events[3].keyName, "Escape");
  EXPECT_EQ(events[3].line, 7);
}

TEST(InputScript, FileErrorsNameTheFile) {
  std::vector<ScriptEvent> events;
  std::string error;
  EXPECT_FALSE(LoadInputScript("/no/such/script.txt", events, error));
  EXPECT_NE(error.find("/no/such/script.txt"), std::string::npos);

  const std::string path = ::testing::TempDir() + "/glint-bad-script.txt";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is loaded.
  std::ofstream(path) << "1 press\n2 hop\n";
  EXPECT_FALSE(LoadInputScript(path, events, error));
  // An error inside a file carries both the path and the line, so a person can find it when the
  // script was loaded from disk.
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_NE(error.find("line 2"), std::string::npos) << error;

  // A folder opens as a stream but cannot be read: an error, never an exception.
  EXPECT_FALSE(LoadInputScript(::testing::TempDir(), events, error));
  EXPECT_NE(error.find("folder"), std::string::npos) << error;
}

TEST(InputScript, ControlBytesAreShownEscapedInErrors) {
  std::vector<ScriptEvent> events;
  std::string error;
  // The escape and bell bytes must come out as readable text such as \x1b, so that printing the
  // message cannot send control codes to a terminal.
  EXPECT_FALSE(ParseInputScript("1 \x1b[31mhop\x07\n", events, error));
  EXPECT_NE(error.find("'\\x1b[31mhop\\x07'"), std::string::npos) << error;
  // These two bytes are the UTF-8 form of U+009B, a control character above the ASCII range, so
  // checking only for bytes below 0x20 would let it through.
  EXPECT_FALSE(ParseInputScript("1 tap \xc2\x9b 0.5\n", events, error));
  EXPECT_NE(error.find("'\\xc2\\x9b'"), std::string::npos) << error;
  EXPECT_FALSE(ParseInputScript("1 caf\xc3\xa9\n", events, error));
  EXPECT_NE(error.find("'caf\xc3\xa9'"), std::string::npos) << "printable UTF-8 stays: " << error;
}

}  // namespace
}  // namespace glint
