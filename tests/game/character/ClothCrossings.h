#pragma once
// Whether a character's legs pass through its skirt or dress: triangles of the
// body's legs that cross triangles of the cloth's bell, as drawn now.
#include "game/character/OutfitSystem.h"

namespace limber::test {

// Crossing pairs of leg and cloth triangles; `clothPieces` is how many worn pieces had cloth.
int legsThroughCloth(const OutfitSystem& character, int* clothPieces = nullptr);

} // namespace limber::test
