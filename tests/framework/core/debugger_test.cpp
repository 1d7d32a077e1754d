/*
 * Checks when debug messages are written and how their text is built. The fixture collects written
 * messages in `lines` and their levels in `levels`, so silence shows as an empty list. The
 * remaining test calls the formatter directly, covering alignment, number formats, malformed
 * placeholders and extreme integers.
 */
#include "framework/core/debugger.h"

#include <gtest/gtest.h>

#include <limits>

#include <string>
#include <utility>
#include <vector>

#include "framework/core/composite_format.h"
#include "tests/framework/core/framework_fixture.h"

namespace LumoraEngine::testing {
namespace {

class DebuggerTest : public FrameworkTest {};

TEST_F(DebuggerTest, SilentOnADeviceAndWithTheSwitchOff) {
  Debugger::Log("hello {0}", 1);
  Debugger::LogError("bad {0}", 2);
  EXPECT_TRUE(lines.empty());
  // With the editor on, only the switch can still silence the next message.
  EditorHooks::EnterEditor(true);
  Lumora::SetEnableLog(false);
  Debugger::LogError("bad {0}", 2);
  EXPECT_TRUE(lines.empty());
}

TEST_F(DebuggerTest, InTheEditorEveryFormWritesAtThePlainLevel) {
  EnableFrameworkLog();
  qe::GameObject& root = engine.CreateGameObject("root");
  qe::GameObject& leaf = engine.CreateGameObject("leaf", &root.transform());
  Debugger::Log("{0} + {1} = {2}", 2, 3, 5);
  Debugger::LogError("missing {0}", std::string("key"));
  // The leading object is context, not an argument: {0} is 1.26, rounded to 1.3, and the object's
  // path is appended.
  Debugger::LogError("at {0:F1}", leaf, 1.26);
  ASSERT_EQ(lines, (std::vector<std::string>{"2 + 3 = 5", "missing key", "at 1.3 (context: root/leaf)"}));
  // LogError too arrives as Info, so a listener cannot pick out errors by level.
  for (qe::LogLevel l : levels) EXPECT_EQ(l, qe::LogLevel::Info);
}

TEST_F(DebuggerTest, PlainMessagesFollowTheLoggingType) {
  EnableFrameworkLog();
  for (LogType type : {LogType::ErrorsOnly, LogType::Verbose}) {
    // Without clearing, the second type would be judged with the first one's output.
    lines.clear();
    Lumora::LoggingType = type;
    Debugger::Log("plain");
    Debugger::LogError("error");
    EXPECT_EQ(lines, (std::vector<std::string>{"error"}));
  }
}

TEST(CompositeFormat, FillsPlaceholdersAndKeepsMalformedTextAsItIs) {
  struct Case {
    const char* format;
    const char* expected;
  };
  // The arguments are a, b, 3.14159, 42 and true, so {5} is the first index out of range. A
  // positive width pads on the left, a negative one on the right, and a number format on a bool is
  // ignored.
  const Case cases[] = {
      {"{1}-{0}-{1}", "b-a-b"},
      {"{{0}} {0}", "{0} a"},
      {"[{0,3}] [{0,-3}]", "[  a] [a  ]"},
      {"{2:F2} {3:D4} {3:X} {2}", "3.14 0042 2A 3.14159"},
      {"{4} {4:F1}", "True True"},
      {"no args", "no args"},
      {"{5}", "{5}"},
      {"{0", "{0"},
      {"}", "}"},
      {"{x}", "{x}"},
      {"{0,}", "{0,}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(Utils::Format(c.format, "a", "b", 3.14159, 42, true), c.expected);
  }
  // The Try form reports a bad index as an empty result, where Format hands back the text.
  EXPECT_FALSE(Utils::TryFormatComposite("{9}", {}).has_value());
  EXPECT_EQ(Utils::Format("{0:N2}", 1234567.891), "1,234,567.89");
  // Groups of three from the decimal point; none before the first digit or after the sign.
  const std::pair<long long, const char*> grouped[] = {
      {0, "0"},          {12, "12"},          {123, "123"},           {1234, "1,234"},      {-123, "-123"},
      {-1234, "-1,234"}, {123456, "123,456"}, {1234567, "1,234,567"}, {-999999, "-999,999"}};
  for (const auto& [value, text] : grouped) EXPECT_EQ(Utils::Format("{0:N0}", value), text) << value;
  EXPECT_EQ(Utils::Format("{0:N1}", -1234.5), "-1,234.5");
  // Indices of two digits and more pick their own argument, not the first digit's.
  EXPECT_EQ(Utils::Format("{10}|{11}|{1}|{0}|{11,3}", 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, "ten", 11), "ten|11|1|0| 11");
  // Twelve arguments have indices 0 to 11, so 12 is just past the end.
  EXPECT_FALSE(Utils::TryFormatComposite("{12}", std::vector<Utils::FormatArg>(12)).has_value());
  // D counts digits only: -7 gets two zeros, and the sign comes on top.
  EXPECT_EQ(Utils::Format("{0:D3}", -7), "-007");
  // The most negative 64-bit value has no positive counterpart to negate into.
  EXPECT_EQ(Utils::Format("{0:D5}", std::numeric_limits<long long>::min()), "-9223372036854775808");
  // The number has 19 digits, so D21 adds two zeros, while D5 above adds none.
  EXPECT_EQ(Utils::Format("{0:D21}", std::numeric_limits<long long>::min()), "-009223372036854775808");
}

}  // namespace
}  // namespace LumoraEngine::testing
