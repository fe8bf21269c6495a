// Figures in fixed columns. A figure whose digits fit its column is written in bytes; one too wide is
// written in the smallest unit of 1024 (K, M, G) in which it fits, rounded down, with the unit's letter in
// the last place: "  97656K" in an 8-place column filled with blanks, "00001907M" in a 9-place column
// filled with zeros.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// value right-aligned in width places, fill (' ' or '0') in front. When its digits do not fit, the first
// unit tried is smallestUnit ('K', 'M' or 'G'); a value too large even in G shows as many nines of G as
// the column holds.
std::string FitFigure(uint64_t value, size_t width, char fill, char smallestUnit = 'K');

// The bytes a figure of FitFigure stands for (its digits times its unit, so a figure in a unit reads back
// rounded down): blanks in front are skipped, the digits read up to the first other character, and a
// unit letter there multiplies them.
uint64_t ReadFigure(const std::string& figure);
