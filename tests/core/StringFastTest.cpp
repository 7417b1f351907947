/*
 * Checks StringFast, a reusable text buffer whose Append calls chain and whose ToString returns a
 * string that is kept while the text is unchanged. The tests fix how numbers are written, how
 * capacity grows, how patterns are replaced and how IsModified compares a value with the one
 * before it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "core/StringFast.h"

namespace {

TEST(StringFast, SignAndNumberMakeThePopUpText) {
  StringFast builder(32);
  builder.Clear().Append("-").Append(5);
  const std::string& first = builder.ToString();
  EXPECT_EQ(first, "-5");
  const std::string& second = builder.ToString();
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(first.data(), second.data()) << "an unchanged text is not made again";
  builder.Clear().Append("+").Append(10);
  EXPECT_EQ(builder.ToString(), "+10");
}

TEST(StringFast, AppendIntWritesEveryInteger) {
  struct Case {
    int value;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"}, {7, "7"}, {-123, "-123"}, {100, "100"}, {INT_MAX, "2147483647"}, {INT_MIN, "-2147483648"}};
  for (const Case& c : cases) {
    // Appending an int reserves 16 characters, so a capacity of 4 forces growth here. The longest
    // text, that of INT_MIN, needs 11.
    StringFast builder(4);
    EXPECT_EQ(builder.Append(c.value).ToString(), c.text);
  }
}

TEST(StringFast, AppendIntReservesSixteenCharacters) {
  StringFast builder(32);
  builder.Append("12345678901234567890");
  ASSERT_EQ(builder.Capacity(), 32);
  // One digit would fit, as 21 is below 32. The buffer grows because the reserve is added before
  // the length of the number is known.
  builder.Append(1);
  EXPECT_EQ(builder.Capacity(), 64) << "20 + 16 > 32: the larger of 48 and twice 32";
  EXPECT_EQ(builder.ToString(), "123456789012345678901");
}

TEST(StringFast, GrowthKeepsTheOldText) {
  StringFast builder(2);
  builder.Append("abc");
  EXPECT_EQ(builder.Capacity(), 5) << "the larger of 2 + 3 and 4";
  // Grows a second time, since 3 + 7 exceeds 5, and the text must survive both moves.
  builder.Append("defghij");
  EXPECT_EQ(builder.ToString(), "abcdefghij");
}

TEST(StringFast, AppendFloatUsesPlainDecimals) {
  struct Case {
    float value;
    const char* text;
  };
  // 0.001f has no exact binary form, yet its short decimal text is expected; 1234567 must appear
  // without an exponent.
  const Case cases[] = {{0.0f, "0"},
                        {1.5f, "1.5"},
                        {-2.25f, "-2.25"},
                        {10.0f, "10"},
                        {0.001f, "0.001"},
                        {1234567.0f, "1234567"},
                        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
                        {std::numeric_limits<float>::infinity(), "Infinity"},
                        {-std::numeric_limits<float>::infinity(), "-Infinity"}};
  for (const Case& c : cases) {
    StringFast builder(8);
    EXPECT_EQ(builder.Append(c.value).ToString(), c.text) << c.value;
  }
}

TEST(StringFast, ReplaceAndSet) {
  StringFast builder(8);
  builder.Set("a-b-c");
  EXPECT_EQ(builder.ToString(), "a-b-c");
  builder.Replace("-", "+");
  EXPECT_EQ(builder.ToString(), "a+b+c");
  // An empty replacement deletes the pattern, here both plus signs.
  builder.Replace("+", "");
  EXPECT_EQ(builder.ToString(), "abc");
  builder.Replace("", "x");
  EXPECT_EQ(builder.ToString(), "abc") << "an empty pattern changes nothing";
  EXPECT_FALSE(builder.IsEmpty());
  EXPECT_TRUE(builder.Clear().IsEmpty());
}

TEST(StringFast, IsModifiedRemembersTheLastValue) {
  StringFast builder(8);
  // A fresh builder reports its first value as modified; the same value again is not.
  EXPECT_TRUE(builder.IsModified(5));
  EXPECT_FALSE(builder.IsModified(5));
  EXPECT_TRUE(builder.IsModified(INT_MIN + 1));
  EXPECT_TRUE(builder.IsModified(std::string_view("a")));
  EXPECT_FALSE(builder.IsModified(std::string_view("a")));
}

}  // namespace
