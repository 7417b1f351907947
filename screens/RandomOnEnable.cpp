/*
 * Hides the whole list, then shows one random entry.
 */
#include "screens/RandomOnEnable.h"

#include "engine/Engine.h"

void RandomOnEnable::OnEnable() {
  // An empty list has no entry to index.
  if (transforms.empty()) return;
  for (const auto& listed : transforms) {
    if (listed && listed->activeSelf()) listed->SetActive(false);
  }
  const int pick = GetEngine().random.Range(0, static_cast<int>(transforms.size()));
  const auto& chosen = transforms[static_cast<size_t>(pick)];
  // Drawing an empty entry leaves everything hidden.
  if (chosen) chosen->SetActive(true);
}
