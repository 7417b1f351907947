// CardPainter: draws the playing cards of the deck: the 52 faces (corner indices, classic pip
// layouts, framed court figures), the style-0 back, the small target-marker cards and the empty
// pile outline. ArtLibrary calls it once per picture at start-up.
#pragma once

#include <cairo.h>

namespace scenes::art {

inline constexpr int kCardWidth = 207;
inline constexpr int kCardHeight = 258;
// 207 px across 1.55 world units: the card fits the table's fans and drop areas.
inline constexpr float kCardPixelsPerUnit = 133.5f;
inline constexpr int kMarkerWidth = 96;
inline constexpr int kMarkerHeight = 120;

// suit 1..4 (club, heart, diamond, spade), value 1..13 (anything else leaves a blank card); the
// canvas is kCardWidth x kCardHeight.
void PaintFace(cairo_t* cr, int suit, int value);
void PaintBack(cairo_t* cr);
// The canvas is kMarkerWidth x kMarkerHeight.
void PaintMarker(cairo_t* cr, int suit, int value);
// Outline of an empty pile, card-sized.
void PaintSlot(cairo_t* cr, double width, double height);
// The turn-over mark an empty stock shows over its pile outline, card-sized.
void PaintStockEmpty(cairo_t* cr, double width, double height);

}  // namespace scenes::art
