// PositionTable: the positions a search has met, by 64-bit hash, each with the fewest moves
// that reached it. Open addressing in one flat array that doubles when half full, so a search
// of a few hundred thousand positions costs a few megabytes and no allocation per position.
#pragma once

#include <cstdint>
#include <vector>

namespace solver {

class PositionTable {
 public:
  static constexpr uint16_t kUnseen = 0xffff;

  PositionTable() : slots_(1u << 14) {}

  // Records the position at `moves`; true when it is new or was only reached by longer lines.
  bool Improve(uint64_t hash, uint16_t moves) {
    if (2 * (count_ + 1) > slots_.size()) Grow();
    const uint64_t key = KeyOf(hash);
    Slot& slot = slots_[IndexOf(key)];
    if (slot.key == key && slot.moves <= moves) return false;
    if (slot.key != key) ++count_;
    slot.key = key;
    slot.moves = moves;
    return true;
  }
  uint16_t Get(uint64_t hash) const {
    const uint64_t key = KeyOf(hash);
    const Slot& slot = slots_[IndexOf(key)];
    return slot.key == key ? slot.moves : kUnseen;
  }
  size_t Size() const { return count_; }

 private:
  struct Slot {
    uint64_t key = 0;
    uint16_t moves = kUnseen;
  };

  // Hash 0 is kept for empty slots; a position that hashes to 0 shares the slot of 1.
  static uint64_t KeyOf(uint64_t hash) { return hash == 0 ? 1 : hash; }

  size_t IndexOf(uint64_t key) const {
    const size_t mask = slots_.size() - 1;
    for (size_t at = key & mask;; at = (at + 1) & mask) {
      if (slots_[at].key == key || slots_[at].key == 0) return at;
    }
  }
  void Grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    for (const Slot& slot : old) {
      if (slot.key == 0) continue;
      slots_[IndexOf(slot.key)] = slot;
    }
  }

  std::vector<Slot> slots_;
  size_t count_ = 0;
};

}  // namespace solver
