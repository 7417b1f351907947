/*
 * Looks the variant up on each call, so nothing is cached.
 */
#include "core/VariantRules.h"

#include "core/GameManager.h"

Enums::GameScenes PlayedVariant() {
  auto manager = GameManager::Instance();
  return manager ? manager->GameType : Enums::GameScenes::Menus;
}
