/*
 * Writes one text to its meshes and gives the first a random colour from colorText.
 */
#include "screens/TScoreDisplay.h"

#include "engine/Engine.h"

void TScoreDisplay::Show(const std::string& value) {
  for (const auto& mesh : meshDisplay) {
    if (mesh) mesh->text = value;
  }
  // Without colours there would be no valid index to pick.
  if (meshDisplay.empty() || colorText.empty()) return;
  const int pick = GetEngine().random.Range(0, static_cast<int>(colorText.size()));
  if (meshDisplay.front()) meshDisplay.front()->color = colorText[static_cast<size_t>(pick)];
}
