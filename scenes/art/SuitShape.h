// SuitShape: the four suit symbols as vector paths (club, heart, diamond, spade), so pips stay
// crisp at every size; and the ink colour of each suit. The card painter draws pips and indices
// with it, the icon painter borrows the heart. Suits use the card data's numbering.
#pragma once

#include <cairo.h>

#include "scenes/art/ArtCanvas.h"

namespace scenes::art {

inline constexpr int kClub = 1;
inline constexpr int kHeart = 2;
inline constexpr int kDiamond = 3;
inline constexpr int kSpade = 4;

bool IsRedSuit(int suit);
Rgba SuitInk(int suit);

// Appends the suit's outline, centred on (cx, cy) and `height` pixels tall, to the current
// path; upside down for the pips and index of a card's lower half. Unknown suits add nothing.
void AppendSuit(cairo_t* cr, int suit, double cx, double cy, double height, bool upsideDown = false);

}  // namespace scenes::art
