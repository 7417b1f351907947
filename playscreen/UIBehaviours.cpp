#include "playscreen/UIBehaviours.h"

#include <algorithm>

bool UIBehaviours::IsInListHint(const engine::GameObject& object) const {
  return std::any_of(listHint.begin(), listHint.end(), [&](const auto& o) { return o == &object; });
}

bool UIBehaviours::IsLastInListHint(const engine::GameObject& object) const {
  return !listHint.empty() && listHint.back() == &object;
}

void UIBehaviours::RemoveFromListHint(const engine::GameObject& object) {
  std::erase_if(listHint, [&](const auto& o) { return o == &object; });
}
