// The typed text of plain values: each form read whole or not at all.
#include "engine/core/value_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qe {
namespace {

TEST(ValueText, NumbersAndSwitchesAreReadWholeOrNotAtAll) {
  EXPECT_EQ(ParseFiniteNumber("-0.5"), -0.5);
  EXPECT_EQ(ParseFiniteNumber("1e3"), 1000.0);
  // 1e999 overflows a double; the leading space, plus sign, nan, inf and hex are forms that strtod
  // alone would accept.
  for (const char* bad : {"", "5x", " 5", "+5", "nan", "inf", "1e999", "0x10", "1,5"})
    EXPECT_FALSE(ParseFiniteNumber(bad)) << bad;
  EXPECT_EQ(ParseInt("-12"), -12);
  // 3000000000 is beyond a 32-bit int's maximum of 2147483647.
  for (const char* bad : {"", "12.0", "3000000000", "7 ", "-"}) EXPECT_FALSE(ParseInt(bad)) << bad;
  EXPECT_EQ(ParseSwitch("true"), true);
  EXPECT_EQ(ParseSwitch("0"), false);
  EXPECT_FALSE(ParseSwitch("True"));
}

TEST(ValueText, ColoursAndVectors) {
  EXPECT_EQ(ParseColorText("3366FF"), Color::Hex(0x3366FF));
  // Hex 80 is 128, giving an alpha of about 0.502.
  EXPECT_EQ(ParseColorText("#3366ff80"), Color::Hex(0x3366FF, 128 / 255.0f));
  // The signed and spaced entries have six characters, so a length check alone would let them
  // through.
  for (const char* bad : {"", "#", "3366F", "3366FFF", "-366FF", "+366FF", "33 6FF", "GG66FF", "#3366FF800"})
    EXPECT_FALSE(ParseColorText(bad)) << bad;
  EXPECT_EQ(ParseFloatList("1,-2.5", 2, 3), (std::vector<float>{1, -2.5f}));
  EXPECT_EQ(ParseFloatList("1,2,3", 2, 3), (std::vector<float>{1, 2, 3}));
  for (const char* bad : {"", "1", "1,2,3,4", "1,,2", "1,2,", ",1,2", "1,2e10", "1,nan"})
    EXPECT_FALSE(ParseFloatList(bad, 2, 3)) << bad;
}

TEST(ValueText, ShortestFloatTextReadsBack) {
  EXPECT_EQ(ShortestFloatText(0.2f), "0.2");
  EXPECT_EQ(ShortestFloatText(std::numeric_limits<float>::infinity()), "");
  for (float f : {0.01f, 2.25f, -1e-7f, 3.4e38f, 1e9f, 123456.79f}) {
    const auto back = ParseFiniteNumber(ShortestFloatText(f));
    ASSERT_TRUE(back) << ShortestFloatText(f);
    // The text is parsed as a double, which may differ from f, as 0.01 does from 0.01f; narrowing
    // must restore the exact float.
    EXPECT_EQ(static_cast<float>(*back), f);
  }
}

}  // namespace
}  // namespace qe
