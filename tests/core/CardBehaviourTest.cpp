/*
 * Checks how a single card answers taps, drags, flips and move tests, and what that does to the
 * zones around it. Most tests share a Klondike table that is already Playing, and lay hearts and
 * spades on its columns themselves. Input comes either through the game's pointer or by calling
 * the card's follow, move and flip methods directly. A lifted card hangs from the drag layer with
 * its followers as its children, so the tests look once while it is in flight and again after
 * stepping time past the landing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CardBehaviour.h"
#include "core/DataSystem.h"
#include "core/GamePlay.h"
#include "core/HelperZone.h"
#include "core/PlayingZone.h"
#include "core/UndoSystem.h"
#include "engine/AudioBackend.h"
#include "engine/Log.h"
#include "engine/Presentation.h"
#include "engine/Text.h"
#include "playscreen/UIBehaviours.h"
#include "scenes/Assets.h"
#include "support/GameHarness.h"
#include "support/TableKit.h"

namespace {

using Id = Enums::IdTransformCard;
using testing_support::GameHarness;
using testing_support::PlaceOnColumn;
using testing_support::SetState;
using testing_support::TakeSuit;
using testing_support::VisibleStripOf;

// A Klondike table with a play screen, the game Playing, and the hearts in hand.
class CardTable : public ::testing::Test {
 public:
  // The play scene comes first, because the suits and zones used afterwards belong to it. The
  // state is set last, since a tap is not handled until the game is Playing.
  void SetUp() override {
    game.OpenPlayScene(Enums::GameScenes::Klondike);
    engine::GameObject& screen = game.Engine().CreateObject("UIBehaviours");
    ui = &screen.AddComponent<UIBehaviours>();
    engine::GameObject& notice = game.Engine().CreateObject("notifyTaget", &screen.transform);
    ui->notifyTaget = notice.AddComponent<engine::Text>();
    // Starts hidden, so a visible notice in a test means that the card showed it.
    notice.SetActive(false);
    hearts = TakeSuit(Enums::CardType::Heart);
    spades = TakeSuit(Enums::CardType::Spade);
    SetState(Enums::StateGame::Playing);
  }

  // The result is dereferenced unchecked, so the id has to name a column that exists on the table.
  engine::GameObject& Holder(Id id) { return *PlayingZone::Instance()->GetTransformCards(id); }
  engine::GameObject* DragLayer() { return HelperZone::Instance()->holderTransform.Get(); }
  // Requires a card that has a parent; a card at the root of the scene would dereference null.
  engine::GameObject* ParentOf(const CardBehaviour& card) { return &card.transform().parent()->gameObject(); }
  // Gives plain pointers from the bottom card to the top one, so that whole columns can be
  // compared by identity and order.
  std::vector<CardBehaviour*> Column(Id id) {
    std::vector<CardBehaviour*> out;
    for (const auto& card : PlayingZone::Instance()->GetTheListCards(id)) out.push_back(card.Get());
    return out;
  }
  bool NoticeShown() const { return ui->notifyTaget->gameObject().activeSelf(); }

  // Declared first and so destroyed last. The pointers below own nothing and are valid only while
  // this harness lives.
  GameHarness game;
  UIBehaviours* ui = nullptr;
  std::vector<CardBehaviour*> hearts;  // Ace (0) to King (12)
  std::vector<CardBehaviour*> spades;
};

TEST_F(CardTable, GatesDecideInTheirOrderWhetherATapIsHandled) {
  struct Case {
    std::string name;
    std::function<void(CardTable&, CardBehaviour&)> arrange;
    // Whether the tap lifts the card, and below it whether the notice appears. A refused tap can
    // still show the notice, so the two are checked apart.
    bool handled;
    bool notice;
  };
  // Two cases trip two gates at once to fix their order. A won game with a collected target shows
  // no notice, so the win is tested first. A collected target in state Start does show it, so that
  // gate comes before the state test.
  const std::vector<Case> cases = {
      {"passes every gate", [](CardTable&, CardBehaviour&) {}, true, false},
      {"an older waste card",
       [](CardTable& t, CardBehaviour& c) {
         // The last entry is the newest waste card, and only that one may be played. Here the
         // tapped card comes first, so it is covered.
         t.ui->listHint = {c.gameObject(), t.spades[0]->gameObject()};
       },
       false, false},
      {"the newest waste card",
       [](CardTable& t, CardBehaviour& c) {
         t.ui->listHint = {t.spades[0]->gameObject(), c.gameObject()};
       },
       true, false},
      {"level won, even on a collected target",
       [](CardTable& t, CardBehaviour& c) {
         t.ui->gameWin = true;
         c.count = 1;
       },
       false, false},
      {"out of moves", [](CardTable& t, CardBehaviour&) { t.ui->gameOver = true; }, false, false},
      {"a collected target shows the notice, also before play",
       [](CardTable&, CardBehaviour& c) {
         c.count = 1;
         SetState(Enums::StateGame::Start);
       },
       false, true},
      {"game not playing", [](CardTable&, CardBehaviour&) { SetState(Enums::StateGame::Drawing); }, false, false},
      {"face down", [](CardTable&, CardBehaviour& c) { c.Lock(false); }, false, false},
      {"carried along by another card",
       [](CardTable&, CardBehaviour& c) { c.UpdateReadyToUse(Enums::StateCard::Moving); }, false, false},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    // Each case takes a fresh heart; nine cases fit into the thirteen cards.
    CardBehaviour& card = *hearts[i];
    const Id column = Id::TransformCards_A;
    // The screen and the game state are shared by the cases, so whatever the previous one arranged
    // is undone here.
    ui->listHint.clear();
    ui->gameWin = ui->gameOver = false;
    ui->notifyTaget->gameObject().SetActive(false);
    SetState(Enums::StateGame::Playing);
    PlaceOnColumn(card, column, true);
    // Comes after the card is placed face up, because some cases turn it down or change its state.
    cases[i].arrange(*this, card);
    game.TapAt(VisibleStripOf(card));
    EXPECT_EQ(card.IsMoving(), cases[i].handled) << "a handled tap sends the refused card back";
    EXPECT_EQ(NoticeShown(), cases[i].notice);
    // Lets a flight finish before the card is taken off, so no landing falls into the next case.
    game.Step(0.2f);
    card.count = 0;
    PlayingZone::Instance()->RemoveTheCard(&card);
  }
}

TEST_F(CardTable, RefusedTapFliesBackWithItsFollowersAndShakes) {
  // The cast to a reference throws if the current backend is not the recording one, so the sound
  // checks cannot silently check nothing.
  auto& recorder = dynamic_cast<engine::RecordingAudioBackend&>(engine::AudioBackend::Current());
  // A face-down card lies under a run of ten, nine and eight (index 9 is the ten). Lifting the ten
  // must take the two above it along and leave the ace alone.
  PlaceOnColumn(*spades[0], Id::TransformCards_A, false);
  PlaceOnColumn(*hearts[9], Id::TransformCards_A, true);
  PlaceOnColumn(*spades[8], Id::TransformCards_A, true);
  PlaceOnColumn(*hearts[7], Id::TransformCards_A, true);
  CardBehaviour& lifted = *hearts[9];
  const engine::Vector3 rest = lifted.TargetPosition;
  // Drops the sounds of the set-up, so the single request counted below belongs to the tap.
  recorder.ClearRequests();

  game.TapAt(VisibleStripOf(lifted));

  EXPECT_EQ(ParentOf(lifted), DragLayer()) << "a lifted card travels above every pile";
  EXPECT_EQ(ParentOf(*spades[8]), &lifted.gameObject());
  EXPECT_EQ(ParentOf(*hearts[7]), &lifted.gameObject());
  // Only the two followers are counted. The lifted card is not in this list and keeps its place in
  // the column.
  EXPECT_EQ(HelperZone::Instance()->GetCountCards(), 2);
  EXPECT_EQ(Column(Id::TransformCards_A), (std::vector<CardBehaviour*>{spades[0], hearts[9]}))
      << "followers leave the column while they are carried";
  EXPECT_EQ(spades[8]->GetStateCard(), Enums::StateCard::Moving);
  const auto sounds = recorder.RequestsOf(engine::AudioRequestKind::OneShot);
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].clip, scenes::Assets::Sound().Sound(ToInt(Enums::SoundIndex::Press))->name);

  // Longer than the flight back, so everything below describes the landed cards.
  game.Step(0.15f);

  EXPECT_FALSE(lifted.IsMoving());
  EXPECT_EQ(ParentOf(lifted), &Holder(Id::TransformCards_A));
  EXPECT_NEAR(lifted.transform().position().x, rest.x, 1e-4f);
  EXPECT_NEAR(lifted.transform().position().y, rest.y, 1e-4f);
  EXPECT_EQ(Column(Id::TransformCards_A), (std::vector<CardBehaviour*>{spades[0], hearts[9], spades[8], hearts[7]}));
  EXPECT_EQ(HelperZone::Instance()->GetCountCards(), 0);
  for (CardBehaviour* follower : {spades[8], hearts[7]}) {
    EXPECT_EQ(ParentOf(*follower), &Holder(Id::TransformCards_A));
    EXPECT_EQ(follower->GetStateCard(), Enums::StateCard::None);
  }
  // Each card rests 0.5 below the one under it, so the followers end at 0.5 and 1.0 below the
  // lifted card.
  EXPECT_NEAR(spades[8]->TargetPosition.y, rest.y - 0.5f, 1e-4f);
  EXPECT_NEAR(hearts[7]->TargetPosition.y, rest.y - 1.0f, 1e-4f);
  EXPECT_TRUE(lifted.sourcePlay->IsPlaying("failedCollectCard"));
  EXPECT_EQ(lifted.stateTouched, Enums::StateTouch::None);
}

TEST_F(CardTable, LiftedCardFollowsThePointerAndPutsItsFollowersDown) {
  PlaceOnColumn(*hearts[12], Id::TransformCards_B, true);
  PlaceOnColumn(*spades[11], Id::TransformCards_B, true);
  PlaceOnColumn(*hearts[10], Id::TransformCards_B, true);
  CardBehaviour& lead = *hearts[12];
  const engine::Vector3 grip = VisibleStripOf(lead);
  const engine::Vector3 followerRest = spades[11]->TargetPosition;

  // The pointer is set before the follow begins, so the card keeps its distance to the grip. It
  // must then move by exactly the pointer's 2 to the right and 1 down, with no jump at the start.
  lead.SetPointerPosition(game.ScreenPointOf(grip));
  lead.BeginFollow();
  lead.SetPointerPosition(game.ScreenPointOf(grip + engine::Vector3{2.0f, -1.0f, 0.0f}));
  lead.Follow();

  // TargetPosition still holds the resting place during the follow, so it serves as the origin of
  // the move.
  EXPECT_NEAR(lead.transform().position().x, lead.TargetPosition.x + 2.0f, 0.02f);
  EXPECT_NEAR(lead.transform().position().y, lead.TargetPosition.y - 1.0f, 0.02f);
  EXPECT_NEAR(spades[11]->transform().position().x, followerRest.x + 2.0f, 0.02f) << "followers ride on the card";

  // Puts the followers back into the column's list and under its holder while the lead card is
  // still away from its place.
  lead.DistributeTheFollowCards();

  EXPECT_EQ(Column(Id::TransformCards_B), (std::vector<CardBehaviour*>{hearts[12], spades[11], hearts[10]}));
  EXPECT_EQ(HelperZone::Instance()->GetCountCards(), 0);
  EXPECT_EQ(ParentOf(*hearts[10]), &Holder(Id::TransformCards_B));
  EXPECT_EQ(hearts[10]->transform().GetSiblingIndex(), Holder(Id::TransformCards_B).transform.childCount() - 1);
  EXPECT_NEAR(spades[11]->TargetPosition.y, lead.TargetPosition.y - 0.5f, 1e-4f);
  // Only the target has gone back to the column. The card itself stays where it was carried until
  // something moves it.
  EXPECT_NEAR(spades[11]->transform().position().x, followerRest.x + 2.0f, 0.02f) << "putting down starts no tween";
}

TEST_F(CardTable, SecondMoveCompletesTheFirstIncludingItsArrival) {
  CardBehaviour& card = *hearts[0];
  PlaceOnColumn(card, Id::TransformCards_A, true);
  const engine::Vector3 first{1.0f, 2.0f, 0.0f};
  const engine::Vector3 second{-2.0f, -3.0f, 0.0f};
  std::vector<std::string> arrivals;
  engine::GameObject* parentAtFirstArrival = nullptr;
  engine::Vector3 positionAtFirstArrival;

  // The holder passed here becomes the parent on arrival; during the flight the card hangs from
  // the drag layer.
  card.Moving(
      first, &Holder(Id::TransformCards_C),
      [&] {
        arrivals.push_back("first");
        parentAtFirstArrival = ParentOf(card);
        positionAtFirstArrival = card.transform().position();
      },
      false);
  // Two frames are too short for the flight to end by itself, so the first arrival can only come
  // from the second call.
  game.Frames(2);
  EXPECT_EQ(ParentOf(card), DragLayer());
  card.Moving(
      second, &Holder(Id::TransformCards_D), [&] { arrivals.push_back("second"); }, false);

  // No frame has passed since the second call, so the first move was completed inside it.
  EXPECT_EQ(arrivals, std::vector<std::string>{"first"});
  // The callback already sees the card under its new holder and at its target. Code run on arrival
  // can rely on both.
  EXPECT_EQ(parentAtFirstArrival, &Holder(Id::TransformCards_C));
  EXPECT_NEAR(positionAtFirstArrival.x, first.x, 1e-4f);
  EXPECT_NEAR(positionAtFirstArrival.y, first.y, 1e-4f);
  game.Step(0.12f);
  EXPECT_EQ(arrivals, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(ParentOf(card), &Holder(Id::TransformCards_D));
  EXPECT_NEAR(card.transform().position().x, second.x, 1e-4f);
}

TEST_F(CardTable, AGestureFirstLandsEveryCardStillInFlight) {
  PlaceOnColumn(*hearts[0], Id::TransformCards_A, true);
  PlaceOnColumn(*spades[0], Id::TransformCards_C, true);
  bool landed = false;
  // The flying card and the tapped one are in different columns, so the landing covers all cards
  // and not just the pile that is touched.
  hearts[0]->Moving(
      {3.0f, 0.0f, 0.0f}, &Holder(Id::TransformCards_E), [&] { landed = true; }, false);

  game.TapAt(VisibleStripOf(*spades[0]));

  EXPECT_TRUE(landed) << "the earlier flight arrives before the tap is handled";
  EXPECT_EQ(ParentOf(*hearts[0]), &Holder(Id::TransformCards_E));
  EXPECT_TRUE(spades[0]->IsMoving());
}

TEST_F(CardTable, ArrivalAfterThePlaySceneIsGoneDoesNothing) {
  CardBehaviour& card = *hearts[3];
  card.transform().SetParent(&PoolSystem::Instance()->gameObject().transform);
  bool arrived = false;
  card.Moving(
      {1.0f, 1.0f, 0.0f}, [&] { arrived = true; }, false);
  // The scene changes while the card is in flight. The 0.2 seconds that follow are enough for a
  // landing in the other tests, so a callback that was still active would run here.
  game.OpenScene("Play");
  game.Step(0.2f);
  EXPECT_FALSE(arrived);
}

TEST_F(CardTable, FlipTurnsAtTheMiddleAndEndsAfterPointFourSeconds) {
  CardBehaviour& card = *hearts[4];
  PlaceOnColumn(card, Id::TransformCards_A, false);
  // The sprite tells which side is drawn, while IsUnlocked tells the face state. During a flip the
  // two differ, so both are checked.
  const engine::SpriteRef back = DataSystem::Instance()->GetDefaultCard(0);
  ASSERT_EQ(card.UIRenderer->sprite, back);
  bool done = false;

  card.Unlock(true, [&] { done = true; });

  EXPECT_TRUE(card.IsUnlocked()) << "the face state changes at once";
  // The flip takes 0.4 seconds and changes sprite at 0.2. The steps stop at 0.18, just before the
  // middle, at 0.23, just after it, and at 0.41, past the end.
  game.Step(0.18f);
  EXPECT_EQ(card.UIRenderer->sprite, back) << "still the back on the way to edge-on";
  EXPECT_LT(card.UIRenderer->transform().localScale.x, 0.2f);
  game.Step(0.05f);
  EXPECT_EQ(card.UIRenderer->sprite, card.GetProperties()->GetCardSprite());
  EXPECT_FALSE(done);
  game.Step(0.18f);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(card.UIRenderer->transform().localScale.x, 1.0f);
  EXPECT_FLOAT_EQ(card.UIRenderer->transform().localScale.y, 1.0f);
}

TEST_F(CardTable, FaceUpFlipDrawsTheCoinMarkerOnceInThree) {
  int shown = 0;
  for (CardBehaviour* card : hearts) {
    PlaceOnColumn(*card, Id::TransformCards_A, false);
    // No draw gives -1, so a value from 0 to 2 afterwards proves that the flip drew one.
    card->random = -1;
    card->Unlock(true);
  }
  // Past the 0.4 seconds of a flip, so all the flips have ended.
  game.Step(0.45f);
  for (CardBehaviour* card : hearts) {
    ASSERT_GE(card->random, 0);
    ASSERT_LE(card->random, 2);
    EXPECT_EQ(card->gifCoin->activeSelf(), card->random == 1);
    shown += card->random == 1 ? 1 : 0;
  }
  // One in three of thirteen cards is about four markers. The test rules out only the extremes,
  // none and all.
  EXPECT_GT(shown, 0);
  EXPECT_LT(shown, 13);

  CardBehaviour* marked = nullptr;
  // Keeps the last marked card; the check above made sure that there is one.
  for (CardBehaviour* card : hearts) marked = card->random == 1 ? card : marked;
  ASSERT_NE(marked, nullptr);
  marked->Lock(true);
  game.Step(0.45f);
  EXPECT_FALSE(marked->gifCoin->activeSelf()) << "turning face down ends the marker";
}

TEST_F(CardTable, FlipsThatNeverDrawTheCoinMarker) {
  CardBehaviour& waste = *spades[1];
  PlaceOnColumn(waste, Id::TransformCards_B, false);
  // Being listed here is what makes this a waste card, although it lies on a column.
  ui->listHint = {waste.gameObject()};
  // Lies outside the 0 to 2 of a draw, so finding it unchanged means that nothing was drawn.
  waste.random = -7;
  waste.Unlock(true);
  game.Step(0.45f);
  EXPECT_EQ(waste.random, -7) << "a waste card's flip draws nothing";

  CardBehaviour& instant = *spades[2];
  PlaceOnColumn(instant, Id::TransformCards_C, false);
  instant.random = -7;
  bool called = false;
  // Without animation the card turns and calls back inside this call, so no time is stepped before
  // the checks.
  instant.Unlock(false, [&] { called = true; });
  EXPECT_TRUE(called);
  EXPECT_EQ(instant.UIRenderer->sprite, instant.GetProperties()->GetCardSprite());
  EXPECT_EQ(instant.random, -7);
  EXPECT_FALSE(instant.gifCoin->activeSelf());

  bool again = false;
  // Nothing is left to turn. The callback still has to run, or a caller waiting for it would hang.
  instant.Unlock(true, [&] { again = true; });
  EXPECT_TRUE(again) << "a card already face up calls back at once";
  EXPECT_FALSE(instant.IsFlipping());
}

TEST_F(CardTable, ReadyStateAndTint) {
  struct Case {
    bool faceUp;
    Enums::StateCard asked;
    Enums::StateCard expected;
    engine::Color tint;
  };
  // Differs from both the white and the grey tint, so a colour the card leaves alone can be told
  // from one it sets.
  const engine::Color marked{0.3f, 0.4f, 0.5f, 1.0f};
  // A face-down card asked for None becomes Locking and keeps its colour. Face up, None and
  // Complete turn it white and Locking turns it grey, while Moving leaves the tint as it was.
  const std::vector<Case> cases = {
      {false, Enums::StateCard::None, Enums::StateCard::Locking, marked},
      {true, Enums::StateCard::None, Enums::StateCard::None, CardBehaviour::kWhite},
      {true, Enums::StateCard::Complete, Enums::StateCard::Complete, CardBehaviour::kWhite},
      {true, Enums::StateCard::Locking, Enums::StateCard::Locking, CardBehaviour::kGrey},
      {true, Enums::StateCard::Moving, Enums::StateCard::Moving, marked},
  };
  for (const Case& c : cases) {
    CardBehaviour& card = *hearts[0];
    card.UpdateState(c.faceUp, false, {});
    // Set again each time, because the previous case may have coloured the same card.
    card.UIRenderer->color = marked;
    card.UpdateReadyToUse(c.asked);
    EXPECT_EQ(card.GetStateCard(), c.expected);
    EXPECT_FLOAT_EQ(card.UIRenderer->color.r, c.tint.r);
  }
}

TEST_F(CardTable, MoveTestAgainstTheTopCard) {
  CardBehaviour& redSeven = *hearts[6];
  const CardDataProperties& blackEight = *spades[7]->GetProperties();
  const CardDataProperties& redSix = *hearts[5]->GetProperties();
  const CardDataProperties& redEight = *hearts[7]->GetProperties();
  // The second flag chooses the foundation order, where a card goes on the next lower rank, over
  // the column order, where it goes on the next higher. The third asks for a matching card in
  // place of an alternating one. So a red seven goes on the black eight without the third flag and
  // on the red eight with it.
  EXPECT_TRUE(redSeven.IsReadyToJoinZone(blackEight, false, false));
  EXPECT_FALSE(redSeven.IsReadyToJoinZone(blackEight, false, true));
  EXPECT_TRUE(redSeven.IsReadyToJoinZone(redEight, false, true));
  EXPECT_FALSE(redSeven.IsReadyToJoinZone(redSix, false, false));
  EXPECT_FALSE(redSeven.IsReadyToJoinZone(*spades[5]->GetProperties(), true, true));

  // Listed as a waste card just before the one foundation move that succeeds, as the test itself
  // takes the card off the list.
  ui->listHint = {redSeven.gameObject()};
  EXPECT_TRUE(redSeven.IsReadyToJoinZone(redSix, true, true));
  EXPECT_TRUE(ui->listHint.empty()) << "a card put on its foundation leaves the waste order";

  for (Enums::CardType suit :
       {Enums::CardType::Club, Enums::CardType::Heart, Enums::CardType::Diamond, Enums::CardType::Spade}) {
    EXPECT_EQ(redSeven.IsSameColorCard(suit), suit == Enums::CardType::Heart || suit == Enums::CardType::Diamond);
  }
  // None is no suit and matches neither colour.
  EXPECT_FALSE(redSeven.IsSameColorCard(Enums::CardType::None));
}

// Builds its own harness because the shared fixture opens a Klondike table.
TEST(TripeaksCard, IgnoresDragsAndAnswersTaps) {
  GameHarness game;
  game.OpenPlayScene(Enums::GameScenes::Tripeaks);
  CardBehaviour& card = *TakeSuit(Enums::CardType::Club)[4];
  PlaceOnColumn(card, Id::TransformCards_B, true);
  SetState(Enums::StateGame::Playing);
  const engine::Vector3 rest = card.transform().position();

  // The same card is dragged first and tapped afterwards, so a drag that wrongly left some state
  // behind would also spoil the tap.
  game.Drag(card.gameObject(), rest + engine::Vector3{2.0f, -3.0f, 0.0f});
  EXPECT_FALSE(card.IsMoving()) << "a drag is no tap";
  EXPECT_EQ(card.transform().position(), rest);
  EXPECT_EQ(HelperZone::Instance()->GetCountCards(), 0);

  game.Tap(card.gameObject());
  EXPECT_TRUE(card.IsMoving());
}

TEST_F(CardTable, ADragWhoseGameEndedMeanwhileLandsBackAndSpendsNothing) {
  struct Case {
    bool won;  // else out of moves
    CardBehaviour* card;
    CardBehaviour* follower;
    Id home;
  };
  // A black seven lies open as a legal place for the red six of the first case. That card has to
  // return because the game is over, not because it has nowhere to go.
  PlaceOnColumn(*spades[6], Id::TransformCards_A, true);
  game.Frames(1);
  for (const Case& c : {Case{true, hearts[5], spades[0], Id::TransformCards_B},
                        Case{false, hearts[4], spades[1], Id::TransformCards_C}}) {
    SCOPED_TRACE(c.won ? "won" : "out of moves");
    PlaceOnColumn(*c.card, c.home, true);
    PlaceOnColumn(*c.follower, c.home, true);
    // The undo steps and the moves are noted before the press, since a cancelled drag may add no
    // step and use no move.
    const int steps = static_cast<int>(UndoSystem::Instance()->recordsData.size());
    ui->move = 50;
    // Press, move and release are sent one by one so that the end of the game can fall between the
    // lift and the release.
    engine::Input& input = engine::Presentation::Of(game.Engine()).input();
    const engine::Vector2 from = game.ScreenPointOf(VisibleStripOf(*c.card));
    input.Press(from);
    game.Frames(1);
    input.Move({from.x + 80.0f, from.y + 40.0f});
    game.Frames(1);
    ASSERT_EQ(ParentOf(*c.card), DragLayer()) << "the drag has begun";
    (c.won ? ui->gameWin : ui->gameOver) = true;
    input.Release({from.x + 80.0f, from.y + 40.0f});
    game.Step(0.5f);

    EXPECT_EQ(Column(c.home), (std::vector<CardBehaviour*>{c.card, c.follower})) << "both are back in place";
    EXPECT_EQ(ParentOf(*c.card), &Holder(c.home));
    EXPECT_EQ(c.card->stateTouched, Enums::StateTouch::None);
    EXPECT_EQ(ui->move, 50);
    EXPECT_EQ(static_cast<int>(UndoSystem::Instance()->recordsData.size()), steps);
    EXPECT_EQ(HelperZone::Instance()->GetCountCards(), 0);
    // Cleared for the next case, which has to be stopped by its own flag alone.
    ui->gameWin = false;
    ui->gameOver = false;
  }
}

TEST_F(CardTable, FollowersWithoutACarrierGoBackToTheColumnTheyWereLiftedFrom) {
  // Has to exist before the cards are lifted in order to catch the warning.
  engine::LogCapture log;
  PlaceOnColumn(*spades[9], Id::TransformCards_D, false);
  PlaceOnColumn(*hearts[8], Id::TransformCards_D, true);
  PlaceOnColumn(*spades[7], Id::TransformCards_D, true);
  PlaceOnColumn(*hearts[6], Id::TransformCards_D, true);

  // The lifted card left every column (as an undone or cut-short move can leave it).
  hearts[8]->BeginFollow();
  ASSERT_EQ(HelperZone::Instance()->GetCountCards(), 2);
  // The carrier loses its column while its two followers are still in the helper's list, so its
  // own place can no longer tell where they belong.
  PlayingZone::Instance()->RemoveTheCard(hearts[8]);
  hearts[8]->DistributeTheFollowCards();
  // The followers return in their old order onto the card left there; the carrier itself is not
  // put back.
  EXPECT_EQ(Column(Id::TransformCards_D), (std::vector<CardBehaviour*>{spades[9], spades[7], hearts[6]}));
  EXPECT_TRUE(log.Contains("no carrier", engine::LogLevel::Warning));
  // Gives the former carrier a column again, because it makes the new lift further down.
  PlaceOnColumn(*hearts[8], Id::TransformCards_E, true);

  // Carried cards found by a new lift with no card carrying them.
  hearts[6]->BeginFollow();
  PlayingZone::Instance()->RemoveTheCard(hearts[6]);
  // Builds the leftover by hand: the card is in the carried list but hangs from a column holder,
  // so no card carries it. liftedFrom is then the only record of where it came from.
  HelperZone::Instance()->AddCardsFollow(hearts[6]);
  hearts[6]->transform().SetParent(&Holder(Id::TransformCards_G).transform);
  HelperZone::Instance()->liftedFrom = Id::TransformCards_D;
  // A new lift first has to clear the carried list. Otherwise the stray card would be counted
  // among this card's followers.
  hearts[8]->BeginFollow();
  EXPECT_EQ(Column(Id::TransformCards_D), (std::vector<CardBehaviour*>{spades[9], spades[7], hearts[6]}));
  EXPECT_EQ(HelperZone::Instance()->GetCountCards(), 0);
}

}  // namespace
