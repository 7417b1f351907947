// ArtRecipes: the lists of named pictures the library draws. The chrome recipes are the table and
// the screen furniture (felt, pile outline, bars, panels, buttons, score bar, level buttons); the
// icon recipes are the small symbols, the boosters, the mascot and the effect sprites.
#pragma once

#include <vector>

#include "scenes/art/ArtCanvas.h"

namespace scenes::art {

std::vector<ArtRecipe> ChromeRecipes();
std::vector<ArtRecipe> IconRecipes();

}  // namespace scenes::art
