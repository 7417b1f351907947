/*
 * Pins the numbers and texts of the enums that other code relies on. Names are looked up from ids,
 * for scenes, card holders and tags, and the numbers are compared as plain integers. A reordered
 * enum or name table therefore fails here, before it can show up as a wrong scene or holder.
 */
#include <gtest/gtest.h>

#include "core/Enums.h"

namespace {

TEST(EnumsNameTables, SceneNamesFollowTheSceneIds) {
  EXPECT_EQ(Enums::SceneName(Enums::GameScenes::Klondike), "KlondikeSolitaire");
  EXPECT_EQ(Enums::SceneName(Enums::GameScenes::Spider), "SpiderSolitaire");
  EXPECT_EQ(Enums::SceneName(Enums::GameScenes::Tripeaks), "TripeaksSolitaire");
  EXPECT_EQ(Enums::SceneName(Enums::GameScenes::Menus), "Menus");
  EXPECT_EQ(Enums::SceneName(Enums::GameScenes::Play), "Play");
}

TEST(EnumsNameTables, HolderNameOfEveryIdIsItsOwnName) {
  struct Case {
    Enums::IdTransformCard id;
    int number;
    const char* name;
  };
  // The order is not alphabetical: None takes 8, between K and J, so J is 9 and M is 10. The
  // number is also the index into _IdTransformCard, so the enum and the table have to change
  // together.
  const Case cases[] = {
      {Enums::IdTransformCard::TransformCards_A, 0, "TransformCards_A"},
      {Enums::IdTransformCard::TransformCards_B, 1, "TransformCards_B"},
      {Enums::IdTransformCard::TransformCards_C, 2, "TransformCards_C"},
      {Enums::IdTransformCard::TransformCards_D, 3, "TransformCards_D"},
      {Enums::IdTransformCard::TransformCards_E, 4, "TransformCards_E"},
      {Enums::IdTransformCard::TransformCards_G, 5, "TransformCards_G"},
      {Enums::IdTransformCard::TransformCards_H, 6, "TransformCards_H"},
      {Enums::IdTransformCard::TransformCards_K, 7, "TransformCards_K"},
      {Enums::IdTransformCard::None, 8, "None"},
      {Enums::IdTransformCard::TransformCards_J, 9, "TransformCards_J"},
      {Enums::IdTransformCard::TransformCards_M, 10, "TransformCards_M"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToInt(c.id), c.number) << c.name;
    EXPECT_EQ(Enums::HolderName(c.id), c.name);
    EXPECT_EQ(Enums::_IdTransformCard[static_cast<size_t>(c.number)], c.name);
  }
}

// Selected values are pinned, so a shift is noticed when it moves one of them; if Drawing became
// 7, for example, its check would fail.
TEST(EnumsValues, StoredNumbersAreFixed) {
  EXPECT_EQ(ToInt(Enums::StateGame::Wining), 7);
  EXPECT_EQ(ToInt(Enums::StateGame::Drawing), 6);
  EXPECT_EQ(ToInt(Enums::SoundIndex::FireowrksExploseIII), 8);
  EXPECT_EQ(ToInt(Enums::SoundIndex::button), 15);
  EXPECT_EQ(ToInt(Enums::MusicIndex::StartMusic), 6);
  EXPECT_EQ(ToInt(Enums::CardType::Spade), 4);
  EXPECT_EQ(ToInt(Enums::CardVariables::King), 13);
  EXPECT_EQ(ToInt(Enums::Direction::None), 4);
  EXPECT_EQ(ToInt(Enums::PoolType::Fireworks), 2);
}

// The play tests count scheduled tasks by the literal text GamePlaying, so those counts depend on
// this spelling.
TEST(EnumsTags, TagTextIsTheValueName) {
  EXPECT_EQ(Enums::TagName(Enums::Tags::GamePlaying), "GamePlaying");
  EXPECT_EQ(Enums::TagName(Enums::Tags::GameHint), "GameHint");
}

}  // namespace
