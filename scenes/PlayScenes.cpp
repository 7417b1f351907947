// The three play scenes: "KlondikeSolitaire", "SpiderSolitaire" and "TripeaksSolitaire".
// Each holds the table (camera, felt, the three zones with their holders, the drag layer,
// the deal object), the game-play dispatcher, the stock button, the play screen and the dialog
// service. Start order: the zones,
// then the play screen, then GamePlay, whose start begins the game.
//
// World units: the camera's orthographic size is 10 (20 units tall, 11.25 wide). Holders are
// laid out so that the fans (0.5 below a face-up card, 0.2 below a face-down one) fit.
#include <vector>

#include "core/Contains.h"
#include "core/Enums.h"
#include "core/EventSystem.h"
#include "core/GamePlay.h"
#include "core/HelperZone.h"
#include "core/HintDisplay.h"
#include "core/HintZone.h"
#include "core/PlayingZone.h"
#include "core/ResultZone.h"
#include "core/UndoSystem.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/SpriteRenderer.h"
#include "engine/UIRect.h"
#include "playscreen/UIBehaviours.h"
#include "rules/tripeaks/TripeaksLaws.h"
#include "scenes/Assets.h"
#include "scenes/CardTemplate.h"
#include "scenes/LevelTables.h"
#include "scenes/PlayScreen.h"
#include "scenes/Scenes.h"

namespace scenes {

namespace {

using Id = Enums::IdTransformCard;

constexpr int kZonesStart = 0;
constexpr int kGamePlayStart = 20;

struct Holder {
  Id id;
  engine::Vector3 position;
};

struct TableLayout {
  std::vector<Holder> tableau;
  std::vector<Holder> stock;
  std::vector<Holder> result;
  float cardWidthPixels = 207.0f;
  // The size of the table's cards, which the hint's ghost takes.
  engine::Vector2 cardSize = Contains::_KCardSize;
  // The table's own moves budget per level, when it is not the Klondike ladder's.
  const std::vector<int>* movesBudget = nullptr;
};

// A holder is an empty pile outline; the cards of the pile become its children.
std::vector<ZoneCards> BuildHolders(engine::Engine& engine, engine::GameObject& zone,
                                    const std::vector<Holder>& holders, float cardWidthPixels) {
  std::vector<ZoneCards> out;
  for (const Holder& h : holders) {
    engine::GameObject& holder = engine.CreateObject(Enums::HolderName(h.id), &zone.transform);
    holder.transform.SetPosition(h.position);
    engine::GameObject& slot = engine.CreateObject("Slot", &holder.transform);
    const float k = cardWidthPixels / 207.0f;
    slot.transform.localScale = {k, k, 1.0f};
    auto& outline = slot.AddComponent<engine::SpriteRenderer>();
    outline.sprite = Assets::Art().Get("slot");
    outline.raycastTarget = false;
    out.push_back({h.id, engine::Ref<engine::GameObject>(holder)});
  }
  return out;
}

template <class Z>
Z& BuildZone(engine::Engine& engine, const char* name, const std::vector<Holder>& holders, float cardWidthPixels) {
  engine::GameObject& object = engine.CreateObject(name);
  Z& zone = object.AddComponent<Z>();
  zone.startOrder = kZonesStart;
  zone.zoneCards = BuildHolders(engine, object, holders, cardWidthPixels);
  return zone;
}

// An invisible button over the stock pile, above the cards, so that a tap on the pile draws.
void BuildStockButton(engine::Engine& engine, engine::Vector3 stockPosition, float cardWidthPixels) {
  engine::GameObject& canvas = engine.CreateObject("StockCanvas");
  canvas.AddComponent<engine::Canvas>().sortingOrder = 5;
  engine::GameObject& button = engine.CreateObject("StockButton", &canvas.transform);
  const engine::ViewMapping view = engine::Camera::MappingOf(engine);
  const engine::Vector2 screen = view.WorldToReference(stockPosition);
  button.transform.localPosition = {screen.x - engine::kReferenceWidth * 0.5f,
                                    engine::kReferenceHeight * 0.5f - screen.y, 0.0f};
  const float pixelsPerUnit = engine::kReferenceHeight / (2.0f * view.orthographicSize);
  const float width = cardWidthPixels / kCardPixelsPerUnit * pixelsPerUnit;
  button.AddComponent<engine::UIRect>().size = {width, width * 258.0f / 207.0f};
  button.AddComponent<engine::Image>().color = {1.0f, 1.0f, 1.0f, 0.0f};
  button.AddComponent<engine::Button>().onClick.AddListener([](engine::GameObject&) {
    if (auto events = EventSystem::Instance()) events->DrawHintCards();
  });
}

// Shown on the stock spot once the deal is done, under the stock's cards: when the last card
// has been drawn, the spot reads as an empty stock with its turn-over mark.
void BuildStockBack(engine::Engine& engine, UIBehaviours& ui, engine::Vector3 stockPosition) {
  engine::GameObject& back = engine.CreateObject("spriteBack");
  back.transform.SetPosition(stockPosition);
  auto& sprite = back.AddComponent<engine::SpriteRenderer>();
  sprite.sprite = Assets::Art().Get("stock_empty");
  sprite.sortingOrder = -50;
  sprite.raycastTarget = false;
  back.SetActive(false);
  ui.spriteBack = back;
}

void BuildPlayScene(engine::Engine& engine, const TableLayout& layout, bool klondike) {
  BuildCameraAndFelt(engine);
  UIBehaviours& ui = klondike ? BuildKlondikePlayScreen(engine) : BuildPlainPlayScreen(engine);
  if (layout.movesBudget) ui.listCountMove = *layout.movesBudget;
  if (klondike) BuildStockBack(engine, ui, layout.stock.front().position);
  BuildDialogSystem(engine);
  BuildZone<PlayingZone>(engine, "PlayingZone", layout.tableau, layout.cardWidthPixels);
  BuildZone<HintZone>(engine, "HintZone", layout.stock, layout.cardWidthPixels);
  BuildZone<ResultZone>(engine, "ResultZone", layout.result, layout.cardWidthPixels);

  engine::GameObject& play = engine.CreateObject("GamePlay");
  engine::GameObject& deal = engine.CreateObject("TDrawCards", &play.transform);
  deal.transform.SetPosition(layout.stock.front().position);
  GamePlay& gamePlay = play.AddComponent<GamePlay>();
  gamePlay.TDrawCards = deal;
  gamePlay.startOrder = kGamePlayStart;

  engine.CreateObject("EventSystem").AddComponent<EventSystem>();
  BuildHintDisplay(engine, layout.cardSize);
  engine.CreateObject("UndoSystem").AddComponent<UndoSystem>();

  // Created last, so that what it carries is drawn over every pile.
  engine::GameObject& helper = engine.CreateObject("HelperZone");
  engine::GameObject& layer = engine.CreateObject("DragLayer", &helper.transform);
  helper.AddComponent<HelperZone>().holderTransform = layer;

  BuildStockButton(engine, layout.stock.front().position, layout.cardWidthPixels);
}

std::vector<Holder> Row(const std::vector<Id>& ids, float left, float step, float y) {
  std::vector<Holder> row;
  for (size_t i = 0; i < ids.size(); ++i) row.push_back({ids[i], {left + step * static_cast<float>(i), y, 0.0f}});
  return row;
}

const std::vector<Id> kSevenColumns = {Id::TransformCards_A, Id::TransformCards_B, Id::TransformCards_C,
                                       Id::TransformCards_D, Id::TransformCards_E, Id::TransformCards_G,
                                       Id::TransformCards_H};
const std::vector<Id> kEightColumns = {Id::TransformCards_A, Id::TransformCards_B, Id::TransformCards_C,
                                       Id::TransformCards_D, Id::TransformCards_E, Id::TransformCards_G,
                                       Id::TransformCards_H, Id::TransformCards_K};

// TriPeaks: three peak columns over a base row of seven, the peaks above the second, fourth
// and sixth base columns. Holder order is the deal's order: the peaks, then the base columns
// under them, then the others, so that the columns which take a sixth card stand under the
// peaks and the row stays symmetric. Each holder sits so that the face-up tops of a row line
// up, however many face-down cards lie above them.
constexpr float kTripeaksStep = 1.58f;
constexpr float kTripeaksPeakTopY = 3.8f;
constexpr float kTripeaksBaseTopY = 0.6f;
constexpr float kTripeaksPilesY = -4.4f;
constexpr float kTripeaksRidgeY = 4.1f;

std::vector<Holder> TripeaksColumns() {
  const float s = kTripeaksStep;
  const std::vector<float> xs = {-2.0f * s, 0.0f, 2.0f * s, -2.0f * s, 0.0f, 2.0f * s, -3.0f * s, -s, s, 3.0f * s};
  const std::vector<Id> ids = {Id::TransformCards_A, Id::TransformCards_B, Id::TransformCards_C, Id::TransformCards_D,
                               Id::TransformCards_E, Id::TransformCards_G, Id::TransformCards_H, Id::TransformCards_K,
                               Id::TransformCards_J, Id::TransformCards_M};
  std::vector<Holder> columns;
  for (int i = 0; i < TRIPEAKS::kColumns; ++i) {
    const float topY = i < TRIPEAKS::kPeakColumns ? kTripeaksPeakTopY : kTripeaksBaseTopY;
    const int cards = TRIPEAKS::CardsDealtTo(i, TRIPEAKS::kColumns);
    const float y = topY + Contains::DistanceSortLockedCards * static_cast<float>(cards - 1);
    columns.push_back({ids[static_cast<size_t>(i)], {xs[static_cast<size_t>(i)], y, 0.0f}});
  }
  return columns;
}

// The three peaks drawn into the felt behind the columns, above the felt and under every pile.
void BuildTripeaksRidge(engine::Engine& engine) {
  engine::GameObject& ridge = engine.CreateObject("TripeaksRidge");
  ridge.transform.SetPosition({0.0f, kTripeaksRidgeY, 0.0f});
  auto& sprite = ridge.AddComponent<engine::SpriteRenderer>();
  sprite.sprite = Assets::Art().Get("tripeaks_ridge");
  sprite.sortingOrder = -90;
  sprite.raycastTarget = false;
}

}  // namespace

void BuildKlondikeScene(engine::Engine& engine) {
  TableLayout layout;
  // Between the target row of the play screen (down to y 5.8) and its booster bar (up from -7.5).
  layout.tableau = Row(kSevenColumns, -4.74f, 1.58f, 2.0f);
  layout.stock = {{Id::TransformCards_A, {-4.74f, 4.5f, 0.0f}}, {Id::TransformCards_B, {-3.16f, 4.5f, 0.0f}}};
  layout.result =
      Row({Id::TransformCards_A, Id::TransformCards_B, Id::TransformCards_C, Id::TransformCards_D}, 0.0f, 1.58f, 4.5f);
  BuildPlayScene(engine, layout, true);
}

// Eight columns edge to edge under the top bar; above the booster bar, the runs pile on the
// left (its runs fan 0.5 to the right) and the stock on the right (its groups stack 0.2 to the
// left), so neither covers the other nor a booster button.
void BuildSpiderScene(engine::Engine& engine) {
  TableLayout layout;
  layout.cardWidthPixels = 180.0f;
  layout.cardSize = Contains::_SCardSize;
  layout.tableau = Row(kEightColumns, -4.83f, 1.38f, 6.2f);
  layout.stock = {{Id::TransformCards_A, {4.83f, -6.8f, 0.0f}}};
  layout.result = {{Id::TransformCards_A, {-4.83f, -6.8f, 0.0f}}};
  layout.movesBudget = &SpiderMovesBudget();
  BuildPlayScene(engine, layout, false);
}

void BuildTripeaksScene(engine::Engine& engine) {
  TableLayout layout;
  layout.tableau = TripeaksColumns();
  layout.cardSize = Contains::_TCardSize;
  layout.stock = {{Id::TransformCards_A, {-1.0f, kTripeaksPilesY, 0.0f}}};
  layout.result = {{Id::TransformCards_A, {1.0f, kTripeaksPilesY, 0.0f}}};
  BuildPlayScene(engine, layout, false);
  BuildTripeaksRidge(engine);
}

}  // namespace scenes
