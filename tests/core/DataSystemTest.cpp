/*
 * Checks how DataSystem copies three parallel lists (type, value, picture) into card faces and how
 * it finds a style by its id. init pairs the lists with the faces by index and writes to the style
 * at the front, whatever its id. The lookups go by id instead, and the first match wins. Short
 * lists, a missing face or no style at all lead to a logged error, and init still returns.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/DataSystem.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

using Faces = std::vector<std::shared_ptr<CardDataProperties>>;

engine::SpriteRef MakeSprite(std::string name) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = std::move(name);
  return sprite;
}

Faces MakeFaces(int count) {
  Faces faces;
  for (int i = 0; i < count; ++i) faces.push_back(std::make_shared<CardDataProperties>());
  return faces;
}

class DataSystemTest : public ::testing::Test {
 protected:
  // data refers to a component that lives inside engine, so engine has to be declared first:
  // members are initialised in declaration order.
  engine::Engine engine;
  DataSystem& data = engine.CreateObject("DataSystem").AddComponent<DataSystem>();

  // Gives the three lists `count` entries: Heart/Spade alternately, values 1, 2, 3, ...
  void FillLists(int count) {
    for (int i = 0; i < count; ++i) {
      data._type.push_back(i % 2 == 0 ? Enums::CardType::Heart : Enums::CardType::Spade);
      data._value.push_back(static_cast<Enums::CardVariables>(i + 1));
      data.sprites.push_back(MakeSprite("face" + std::to_string(i)));
    }
  }
};

TEST_F(DataSystemTest, InitFillsTheFirstStyleByPositionAndKeepsMarkerPictures) {
  const engine::SpriteRef marker = MakeSprite("marker");
  // data.cardStyle receives copies of the styles, but the faces are shared pointers, so what init
  // writes also shows through first and second. The id 7 stands ahead of id 0 to prove that
  // position decides, not the id.
  CardStyle first{7, MakeFaces(3), nullptr};
  first.cardsData[1]->CardSprite1 = marker;
  CardStyle second{0, MakeFaces(3), nullptr};
  data.cardStyle = {first, second};
  FillLists(3);

  data.init();

  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(first.cardsData[i]->GetCardSprite(), data.sprites[i]);
    EXPECT_EQ(first.cardsData[i]->GetCardType(), data._type[i]);
    EXPECT_EQ(first.cardsData[i]->GetCardValue(), i + 1);
    EXPECT_EQ(second.cardsData[i]->GetCardType(), Enums::CardType::None) << "only the first style is filled";
    EXPECT_EQ(second.cardsData[i]->GetCardSprite(), nullptr);
  }
  EXPECT_EQ(first.cardsData[1]->GetCardSprite1(), marker);
}

TEST_F(DataSystemTest, InitWithAShortListLogsAndFillsOnlyTheCoveredFaces) {
  struct Case {
    const char* list;
    void (*shorten)(DataSystem&);
  };
  const Case cases[] = {
      {"_type", [](DataSystem& d) { d._type.pop_back(); }},
      {"_value", [](DataSystem& d) { d._value.pop_back(); }},
      {"sprites", [](DataSystem& d) { d.sprites.pop_back(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    // The three lists outlive a case, and FillLists appends. Without clearing, the second case
    // would still cover all four faces after its pop_back, and no error would be due.
    data._type.clear();
    data._value.clear();
    data.sprites.clear();
    data.cardStyle = {CardStyle{0, MakeFaces(4), nullptr}};
    FillLists(4);
    c.shorten(data);
    engine::LogCapture log;

    data.init();

    EXPECT_TRUE(log.ContainsError("only the first 3 faces are filled"));
    const Faces& faces = data.cardStyle.front().cardsData;
    // The shortest list sets the limit: with 4, 4 and 3 entries, indexes 0 to 2 are filled, so
    // face 2 gets value 3 while face 3 keeps its defaults.
    EXPECT_EQ(faces[2]->GetCardValue(), 3);
    EXPECT_EQ(faces[3]->GetCardType(), Enums::CardType::None) << "the uncovered face keeps its asset";
    EXPECT_EQ(faces[3]->GetEnumCardValue(), Enums::CardVariables::One);
    EXPECT_EQ(faces[3]->GetCardSprite(), nullptr);
  }
}

TEST_F(DataSystemTest, InitWithoutStylesOrWithAMissingFaceLogsAndGoesOn) {
  engine::LogCapture log;
  data.init();
  EXPECT_TRUE(log.ContainsError("no card style"));

  data.cardStyle = {CardStyle{0, MakeFaces(3), nullptr}};
  // The gap sits in the middle, so a value on face 2 shows that the loop skips the empty entry and
  // does not stop there.
  data.cardStyle.front().cardsData[1] = nullptr;
  FillLists(3);
  data.init();
  EXPECT_TRUE(log.ContainsError("card face 1 has no data"));
  EXPECT_EQ(data.cardStyle.front().cardsData[2]->GetCardValue(), 3) << "the faces after it are still filled";
}

TEST_F(DataSystemTest, LookupsTakeTheFirstStyleWithTheIdAndAreEmptyForAMissingId) {
  const engine::SpriteRef back0 = MakeSprite("back0");
  const engine::SpriteRef back0Later = MakeSprite("back0-later");
  const engine::SpriteRef back3 = MakeSprite("back3");
  // The face counts 1, 2 and 5 and the separate backs make a wrong match visible. Id 0 sits at
  // index 1 and again at index 2, so neither a lookup by position nor one that takes the last
  // match would pass.
  const CardStyle style3{3, MakeFaces(1), back3};
  const CardStyle style0{0, MakeFaces(2), back0};
  const CardStyle style0Later{0, MakeFaces(5), back0Later};
  data.cardStyle = {style3, style0, style0Later};

  EXPECT_EQ(data.GetCardsData(0), style0.cardsData);
  EXPECT_EQ(data.GetDefaultCard(0), back0);
  EXPECT_EQ(data.GetCardsData(3), style3.cardsData);
  EXPECT_EQ(data.GetDefaultCard(3), back3);
  EXPECT_TRUE(data.GetCardsData(9).empty());
  EXPECT_EQ(data.GetDefaultCard(9), nullptr);
}

}  // namespace
