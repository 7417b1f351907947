/*
 * Checks that a plain struct survives the way to JSON text and back, that absent fields keep their
 * defaults, and that bad text comes back as an empty optional with a message instead of an
 * exception.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Json.h"

namespace {

struct Progress {
  int level = 1;
  std::string name = "player";
  std::vector<int> stars;
  bool sound = true;

  bool operator==(const Progress&) const = default;
};

// The WITH_DEFAULT form takes a missing key from a default-made Progress, where the plain form
// would throw. The functions it defines are found by argument lookup, so it has to stay in this
// namespace.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Progress, level, name, stars, sound)

TEST(JsonRecords, RecordRoundTrips) {
  // No field has its default value, so one that is lost shows up. The name brings two UTF-8 bytes
  // and quotes that need escaping.
  const Progress saved{42, "Zo\xc3\xab \"Z\"", {3, 2, 0, 1}, false};
  std::string error;
  const auto loaded = engine::FromJson<Progress>(engine::ToJson(saved), &error);
  ASSERT_TRUE(loaded.has_value()) << error;
  EXPECT_EQ(*loaded, saved);
}

TEST(JsonRecords, MissingFieldsKeepTheirDefaults) {
  const auto loaded = engine::FromJson<Progress>(R"({"level": 7, "unknown": [1]})");
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->level, 7);
  EXPECT_EQ(loaded->name, "player");
  EXPECT_TRUE(loaded->stars.empty());
  EXPECT_TRUE(loaded->sound);
}

struct BadText {
  const char* what;
  const char* text;
};

TEST(JsonRecords, UnusableTextGivesNoRecordAndAnError) {
  const BadText cases[] = {
      {"garbage", "not json at all"},
      {"empty", ""},
      {"cut off", R"({"level": 3,)"},
      {"wrong-typed field", R"({"level": "seven"})"},
      {"wrong-typed element", R"({"stars": [1, "two"]})"},
      {"not an object", "[1, 2, 3]"},
  };
  for (const BadText& bad : cases) {
    // Fresh variables in each round keep an earlier message from passing for this one.
    std::string error;
    std::optional<Progress> loaded;
    EXPECT_NO_THROW(loaded = engine::FromJson<Progress>(bad.text, &error)) << bad.what;
    EXPECT_FALSE(loaded.has_value()) << bad.what;
    EXPECT_FALSE(error.empty()) << bad.what;
  }
}

TEST(JsonRecords, ParseJsonReportsTextThatDoesNotParse) {
  std::string error;
  const auto parsed = engine::ParseJson(R"({"a": [1, 2]})", &error);
  ASSERT_TRUE(parsed.has_value()) << error;
  EXPECT_EQ((*parsed)["a"][1], 2);

  EXPECT_FALSE(engine::ParseJson("{broken", &error).has_value());
  EXPECT_FALSE(error.empty());
}

}  // namespace
