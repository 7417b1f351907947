// TScoreDisplay: the score pop-up's text goes to every mesh; only the first is recoloured.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/TextMesh.h"
#include "screens/TScoreDisplay.h"

namespace {

// MakePopup builds a pop-up by hand, with child text meshes in a known template colour and a list
// of colours to draw from. The tests call Show without running a frame, so its work has to be done
// when it returns, and then compare each mesh's text and colour with what was set up.
class TScoreDisplayTest : public ::testing::Test {
 protected:
  TScoreDisplay& MakePopup(int meshes, std::vector<engine::Color> colours) {
    engine::GameObject& object = eng.CreateObject("TColorText");
    TScoreDisplay& display = object.AddComponent<TScoreDisplay>();
    for (int i = 0; i < meshes; ++i) {
      auto& mesh = eng.CreateObject("Mesh", &object.transform).AddComponent<engine::TextMesh>();
      mesh.color = kTemplateColour;
      display.meshDisplay.emplace_back(mesh);
    }
    display.colorText = std::move(colours);
    return display;
  }

  // Differs from the colours the tests offer, so a mesh left alone can be told from a recoloured
  // one.
  static constexpr engine::Color kTemplateColour{0.1f, 0.2f, 0.3f, 1.0f};
  engine::Engine eng;
};

TEST_F(TScoreDisplayTest, EveryMeshShowsTheTextAndOnlyTheFirstIsRecoloured) {
  const engine::Color gold{1.0f, 0.8f, 0.2f, 1.0f};
  // A list of one colour makes the random draw predictable.
  TScoreDisplay& display = MakePopup(3, {gold});
  display.Show("+5");
  for (const auto& mesh : display.meshDisplay) {
    EXPECT_EQ(mesh->text, "+5");
  }
  EXPECT_EQ(display.meshDisplay[0]->color, gold);
  EXPECT_EQ(display.meshDisplay[1]->color, kTemplateColour);
  EXPECT_EQ(display.meshDisplay[2]->color, kTemplateColour);

  display.Show("-10");
  for (const auto& mesh : display.meshDisplay) {
    EXPECT_EQ(mesh->text, "-10") << "a reused pop-up shows the new text";
  }
}

TEST_F(TScoreDisplayTest, WithoutColoursTheTemplateColourStays) {
  TScoreDisplay& display = MakePopup(2, {});
  display.Show("100");
  EXPECT_EQ(display.meshDisplay[0]->text, "100");
  EXPECT_EQ(display.meshDisplay[0]->color, kTemplateColour);
}

TEST_F(TScoreDisplayTest, EveryShowDrawsAColourAnew) {
  const std::vector<engine::Color> colours = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  TScoreDisplay& display = MakePopup(1, colours);
  std::vector<int> seen(colours.size(), 0);
  // With three equally likely colours, missing a given one 60 times running has a chance of
  // (2/3)^60, far below one in a billion.
  for (int i = 0; i < 60; ++i) {
    display.Show("+5");
    for (size_t c = 0; c < colours.size(); ++c) seen[c] += display.meshDisplay[0]->color == colours[c] ? 1 : 0;
  }
  for (size_t c = 0; c < colours.size(); ++c) {
    EXPECT_GT(seen[c], 0) << "colour " << c << " was never drawn";
  }
}

TEST_F(TScoreDisplayTest, EmptyOrDeadMeshesAreSkipped) {
  TScoreDisplay& none = MakePopup(0, {{1, 0, 0, 1}});
  none.Show("+5");  // nothing to show on, nothing to recolour

  TScoreDisplay& display = MakePopup(2, {{1, 0, 0, 1}});
  // The list keeps its dead first entry, so both the text and the recolouring meet a missing mesh,
  // and the second mesh must still get its text.
  eng.Destroy(display.meshDisplay[0]->gameObject());
  display.Show("+5");
  EXPECT_EQ(display.meshDisplay[1]->text, "+5");
}

}  // namespace
