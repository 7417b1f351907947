// ArtRecipes: the lists of named pictures the library draws. The chrome recipes are the table and
// the screen furniture (felt, pile outline, bars, panels, buttons, score bar, level buttons); the
// icon recipes are the small symbols, the boosters, the mascot and the effect sprites.
#pragma once

#include <vector>

#include "scenes/art/ArtCanvas.h"

namespace scenes::art {

std::vector<ArtRecipe> ChromeRecipes();
std::vector<ArtRecipe> IconRecipes();
// The title and menu pictures: backdrop, card fan, play and variant buttons, map furniture.
std::vector<ArtRecipe> MenuRecipes();
// The result panels' pictures: the big stars and their slots, rays, trophy, broken heart.
std::vector<ArtRecipe> ResultRecipes();
// The dialogs' pictures: record rows, the difficulty tag, the wide difficulty buttons.
std::vector<ArtRecipe> DialogRecipes();
// The booster panels' pictures: the offered booster's glow and name plate, the wand's choices.
std::vector<ArtRecipe> BoosterRecipes();

// The TriPeaks table's pictures: the ridge of three peaks behind its columns.
std::vector<ArtRecipe> TripeaksRecipes();

}  // namespace scenes::art
