#pragma once

#include "battle/rules/MapPixels.h"

/// Whole rows of empty pixels at the bottom of the terrain: H for a picture with nothing in it.
int getBottomPixelHigh(const unsigned char* pixels, int width, int height);

/// The last stamp index of a storm: stamps 0 up to and including this run across the whole width.
inline int stormStampCount(int width, int brushWidth) {
    return brushWidth > 0 ? width / brushWidth : 0;
}

/// Stamps the storm brush with its left edge at brush width * index and its bottom row just above the empty band,
/// clipped to the map, by the crater rule. Gives the part of the map it covered.
PixelBox stampStormBrush(const RgbaPicture& brush, int index, int base, unsigned char* pixels, int width, int height);
