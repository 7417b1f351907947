// Zone<T>: the model of one area of the table (the tableau, the stock and waste, the result
// piles). A zone has a fixed set of holders, each with the ordered list of cards lying on it
// (bottom card first, top card last), and answers where piles end, which holder a dragged card
// is over, and the booster queries. It only keeps the model: it never moves, flips or reparents
// a card; the rules, the card itself, undo and the boosters do that and keep the lists in step.
//
// Lists are keyed by the holder's name. Operations that look a holder up by name also see a list
// that AddTheCard made for an id the zone has no holder for; operations that scan the holders
// (GetIdTransform, GetTotalCards, IsEmptyAllCards, RemoveTheCard(card), GetTheFirstCard) do not.
//
// Registration is the one of Singleton<T>: T::Instance() is the newest non-persistent zone of
// type T, or the first persistent one.
//
// [SECTION] Registration   creation, start and destruction steps; Instance()
// [SECTION] Holders        GetLenghtZone .. GetNextIDTransform
// [SECTION] Card lists     GetTheListCards .. GetWorldPosition
// [SECTION] Changing lists AddTheCard, RemoveTheCard*, RemoveCardListPlay
// [SECTION] Drop test      GetTheIdZonesMovingInside, IsCardMovingInsideZone, IsPositionInsideZone
// [SECTION] Boosters       GetTheCardLast, AddCardListPlay*, GetTheCardTarget*
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/CardBehaviour.h"
#include "core/Contains.h"
#include "core/Enums.h"
#include "core/LogGame.h"
#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

// One holder of a zone, set by the scene: which holder it is and its scene object (whose world
// position is where the first card of the empty holder goes).
struct ZoneCards {
  Enums::IdTransformCard Id = Enums::IdTransformCard::None;
  engine::Ref<engine::GameObject> ZoneHandle;
};

using ZoneCardList = std::vector<engine::Ref<CardBehaviour>>;

// The zones' ties to the rest of the play scene (the undo history, the play screen, the
// tableau and stock zones). Defined where those types are complete; each does nothing when the
// scene lacks what it needs.
struct ZoneLinks {
  // Sets the undo history's probe count; false when there is no undo history.
  static bool SetUndoCount(int value);
  static int UndoCount();
  // Marks foundation A..D finished on the play screen (a King on top).
  static void MarkFoundationFinished(Enums::IdTransformCard id);
  // Appends the cards to the stock zone's booster copy.
  static void AppendToListGroundA(const ZoneCardList& list);
  // Appends the cards to the tableau scratch list of AddCardListPlay<column> (1..7) and counts
  // the face-down ones on the play screen.
  static void AppendToGround(int column, const ZoneCardList& list);
  // The holder's name, or an empty text for a value outside the enumeration.
  static const std::string& KeyOf(Enums::IdTransformCard id);
  // Same card, by identity; an empty handle is never the same as anything.
  static bool SameCard(const engine::Ref<CardBehaviour>& a, const engine::Ref<CardBehaviour>& b) {
    return a.LifeToken() != nullptr && a == b;
  }
};

template <class T>
class Zone : public engine::Component {
 public:
  using CardRef = engine::Ref<CardBehaviour>;
  using CardList = ZoneCardList;

  bool IsPersistence = false;
  std::vector<ZoneCards> zoneCards;
  std::map<std::string, CardList> cards;
  // The list AddTheCard changed last (it points into `cards`, whose entries are never erased).
  const CardList* paramCheck = nullptr;

  // [SECTION] Registration
  static engine::Ref<T> Instance() { return m_Instance; }

  // [SECTION] Holders
  int GetLenghtZone() const { return static_cast<int>(zoneCards.size()); }

  std::vector<int> GetTheListIdZones() const {
    std::vector<int> ids;
    ids.reserve(zoneCards.size());
    for (const ZoneCards& holder : zoneCards) ids.push_back(ToInt(holder.Id));
    return ids;
  }

  // The holder's object, to parent cards under; null when the zone lacks the holder (or its
  // object is gone).
  engine::GameObject* GetTransformCards(Enums::IdTransformCard id) const {
    const ZoneCards* holder = FindHolder(id);
    return holder ? holder->ZoneHandle.Get() : nullptr;
  }

  engine::Vector3 GetDefaultPosition(Enums::IdTransformCard id) const {
    const ZoneCards* holder = FindHolder(id);
    if (!holder || !holder->ZoneHandle) return Contains::Vector3Zero;
    return holder->ZoneHandle->transform.position();
  }

  Enums::IdTransformCard GetNextIDTransform(Enums::IdTransformCard id) const {
    for (size_t i = 0; i < zoneCards.size(); ++i) {
      if (zoneCards[i].Id == id) return zoneCards[(i + 1) % zoneCards.size()].Id;
    }
    return Enums::IdTransformCard::None;
  }

  // [SECTION] Card lists
  // The live list. For a name without a list, an empty scratch list that the zone never reads:
  // what a caller appends to it is dropped at the next such call.
  CardList& GetTheListCards(Enums::IdTransformCard id) {
    if (CardList* list = FindList(id)) return *list;
    throwaway_.clear();
    return throwaway_;
  }

  int GetTotalCards(Enums::IdTransformCard id) const {
    if (!FindHolder(id)) return 0;
    const CardList* list = FindList(id);
    return list ? static_cast<int>(list->size()) : 0;
  }

  bool IsEmptyCards(Enums::IdTransformCard id) const {
    const CardList* list = FindList(id);
    return !list || list->empty();
  }

  bool IsEmptyAllCards() const {
    for (const ZoneCards& holder : zoneCards) {
      if (!IsEmptyCards(holder.Id)) return false;
    }
    return true;
  }

  bool contain(Enums::IdTransformCard id, const CardRef& card) const { return IndexOf(FindList(id), card) >= 0; }

  Enums::IdTransformCard GetIdTransform(const CardRef& card) const {
    for (const ZoneCards& holder : zoneCards) {
      if (contain(holder.Id, card)) return holder.Id;
    }
    return Enums::IdTransformCard::None;
  }

  CardRef GetTheLastCard(Enums::IdTransformCard id) const { return FromTop(id, 0); }
  CardRef GetTheLastCard1(Enums::IdTransformCard id) const { return FromTop(id, 1); }
  CardRef GetTheLastCard2(Enums::IdTransformCard id) const { return FromTop(id, 2); }

  CardRef GetTheFirstCard(const CardRef& card) const {
    const Enums::IdTransformCard id = GetIdTransform(card);
    if (id == Enums::IdTransformCard::None) return {};
    return FindList(id)->front();
  }

  CardList GetTheListCardsFromIndex(Enums::IdTransformCard id, const CardRef& card) const {
    const CardList* list = FindList(id);
    const std::ptrdiff_t index = IndexOf(list, card);
    if (index < 0) return {};
    return CardList(list->begin() + index + 1, list->end());
  }

  bool IsLastCardUnlocked(Enums::IdTransformCard id) const {
    const CardRef top = GetTheLastCard(id);
    return top && top->IsUnlocked();
  }

  // The top card's rest position (not where a tween has it now); Vector3Null when there is none.
  engine::Vector3 GetWorldPosition(Enums::IdTransformCard id) const {
    const CardRef top = GetTheLastCard(id);
    return top ? top->TargetPosition : Contains::Vector3Null;
  }

  // [SECTION] Changing lists
  // Puts the card on top of the holder, taking it out first if it lay there already. Only the
  // model changes; taking the card off another holder is the caller's business.
  void AddTheCard(Enums::IdTransformCard id, const CardRef& card) {
    if (id == Enums::IdTransformCard::None || !card) return;
    const std::string& key = ZoneLinks::KeyOf(id);
    if (key.empty()) return;
    auto [entry, made] = cards.try_emplace(key);
    // Kept as the game expects, but such a card is missed by every scan over the holders.
    if (made && !FindHolder(id))
      LogGame::DebugLogWarning("Zone: a card was put on " + key + ", which is no holder here");
    CardList& list = entry->second;
    RemoveFrom(list, card);
    list.push_back(card);
    paramCheck = &list;
  }

  void RemoveTheCard(Enums::IdTransformCard id, const CardRef& card) {
    if (CardList* list = FindList(id)) RemoveFrom(*list, card);
  }

  void RemoveTheCard(const CardRef& card) {
    for (const ZoneCards& holder : zoneCards) RemoveTheCard(holder.Id, card);
  }

  // Undo's probes: they change no list, only tell the undo history where the card lay.
  int RemoveTheCard1(Enums::IdTransformCard id, const CardRef& card) { return Probe(id, card, 1); }
  int RemoveTheCard2(Enums::IdTransformCard id, const CardRef& card) { return Probe(id, card, 2); }
  void RemoveTheCard1(const CardRef& card) {
    for (const ZoneCards& holder : zoneCards) Probe(holder.Id, card, 1);
  }
  void RemoveTheCard2(const CardRef& card) {
    for (const ZoneCards& holder : zoneCards) Probe(holder.Id, card, 2);
  }

  void RemoveCardListPlay(Enums::IdTransformCard id) {
    if (CardList* list = FindList(id)) list->clear();
  }

  // [SECTION] Drop test
  std::vector<int> GetTheIdZonesMovingInside(engine::Vector3 position) const {
    std::vector<int> ids;
    for (const ZoneCards& holder : zoneCards) {
      if (IsCardMovingInsideZone(holder.Id, position)) ids.push_back(ToInt(holder.Id));
    }
    return ids;
  }

  // A holder is hit near its top card, or near the holder itself when it is empty.
  bool IsCardMovingInsideZone(Enums::IdTransformCard id, engine::Vector3 positionTarget) const {
    engine::Vector3 centre = GetWorldPosition(id);
    if (centre.x == Contains::Vector3Null.x) centre = GetDefaultPosition(id);
    return IsPositionInsideZone(positionTarget, centre);
  }

  // Strict on every side, z ignored; a coordinate that is not a number never hits.
  static bool IsPositionInsideZone(engine::Vector3 positionTarget, engine::Vector3 positionZone) {
    const bool insideX = positionZone.x - Contains::OffSetWidthCard < positionTarget.x &&
                         positionTarget.x < positionZone.x + Contains::OffSetWidthCard;
    const bool insideY = positionZone.y - Contains::OffSetHeightCard < positionTarget.y &&
                         positionTarget.y < positionZone.y + Contains::OffSetHeightCard;
    return insideX && insideY;
  }

  // [SECTION] Boosters
  // The top card; a King on top of foundation A..D marks that foundation finished (never unmarked).
  CardRef GetTheCardLast(Enums::IdTransformCard id) const {
    const CardRef top = GetTheLastCard(id);
    if (top && top->GetValue() == ToInt(Enums::CardVariables::King)) ZoneLinks::MarkFoundationFinished(id);
    return top;
  }

  void AddCardListPlay(Enums::IdTransformCard id) const {
    if (const CardList* list = FindList(id)) ZoneLinks::AppendToListGroundA(*list);
  }

  // Each copies the holder into one fixed scratch list of the tableau zone, whatever holder it reads.
  void AddCardListPlay1(Enums::IdTransformCard id) const { CopyToGround(id, 1); }
  void AddCardListPlay2(Enums::IdTransformCard id) const { CopyToGround(id, 2); }
  void AddCardListPlay3(Enums::IdTransformCard id) const { CopyToGround(id, 3); }
  void AddCardListPlay4(Enums::IdTransformCard id) const { CopyToGround(id, 4); }
  void AddCardListPlay5(Enums::IdTransformCard id) const { CopyToGround(id, 5); }
  void AddCardListPlay6(Enums::IdTransformCard id) const { CopyToGround(id, 6); }
  void AddCardListPlay7(Enums::IdTransformCard id) const { CopyToGround(id, 7); }

  // The count-th Ace from the bottom, or the topmost one when the holder has fewer.
  CardRef GetTheCardTarget(int count, Enums::IdTransformCard id) const {
    return NthFromBottom(count, id, std::nullopt, ToInt(Enums::CardVariables::One));
  }

  // The same walk for the card that follows `card` on a foundation (same suit, one higher).
  CardRef GetTheCardTarget1(const CardRef& card, int count, Enums::IdTransformCard id) const {
    if (!card) return {};
    return NthFromBottom(count, id, card->GetTypeCards(), card->GetValue() + 1);
  }

 protected:
  // Creation step: register like Singleton<T>.
  void Awake() override { RegisterInstance(m_Instance, static_cast<T&>(*this), IsPersistence); }

  // Start step: one empty list per holder. A holder id met twice is a scene error; the lists
  // made so far stay.
  void Start() override {
    std::set<Enums::IdTransformCard> seen;
    for (const ZoneCards& holder : zoneCards) {
      if (!seen.insert(holder.Id).second) {
        LogGame::DebugLogError("Zone: holder " + ZoneLinks::KeyOf(holder.Id) + " is listed twice", &gameObject());
        return;
      }
      const std::string& key = ZoneLinks::KeyOf(holder.Id);
      if (!key.empty()) cards[key].clear();
    }
  }

  void OnDestroy() override {
    if (m_Instance.Unchecked() == static_cast<T*>(this)) m_Instance.Reset();
  }

 private:
  const ZoneCards* FindHolder(Enums::IdTransformCard id) const {
    for (const ZoneCards& holder : zoneCards) {
      if (holder.Id == id) return &holder;
    }
    return nullptr;
  }

  CardList* FindList(Enums::IdTransformCard id) {
    auto it = cards.find(ZoneLinks::KeyOf(id));
    return it == cards.end() ? nullptr : &it->second;
  }
  const CardList* FindList(Enums::IdTransformCard id) const {
    auto it = cards.find(ZoneLinks::KeyOf(id));
    return it == cards.end() ? nullptr : &it->second;
  }

  static std::ptrdiff_t IndexOf(const CardList* list, const CardRef& card) {
    if (!list) return -1;
    for (size_t i = 0; i < list->size(); ++i) {
      if (ZoneLinks::SameCard((*list)[i], card)) return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
  }

  static void RemoveFrom(CardList& list, const CardRef& card) {
    std::erase_if(list, [&](const CardRef& each) { return ZoneLinks::SameCard(each, card); });
  }

  CardRef FromTop(Enums::IdTransformCard id, size_t depth) const {
    const CardList* list = FindList(id);
    if (!list || list->size() <= depth) return {};
    return (*list)[list->size() - 1 - depth];
  }

  int Probe(Enums::IdTransformCard id, const CardRef& card, int value) const {
    if (contain(id, card) && !ZoneLinks::SetUndoCount(value)) return 0;
    return ZoneLinks::UndoCount();
  }

  void CopyToGround(Enums::IdTransformCard id, int column) const {
    if (const CardList* list = FindList(id)) ZoneLinks::AppendToGround(column, *list);
  }

  // Walks from the bottom and keeps the last match taken while count lasts; no suit: any suit.
  CardRef NthFromBottom(int count, Enums::IdTransformCard id, std::optional<Enums::CardType> suit, int value) const {
    const CardList* list = FindList(id);
    if (!list) return {};
    CardRef taken;
    for (const CardRef& card : *list) {
      if (count <= 0) break;
      if (!card || card->GetValue() != value) continue;
      if (suit && card->GetTypeCards() != *suit) continue;
      taken = card;
      --count;
    }
    return taken;
  }

  static inline engine::Ref<T> m_Instance;
  CardList throwaway_;
};
