// String routines of the routine library. Positions count from 1; 0 means "not found". Letters a to z
// compare as A to Z wherever a routine says "no case".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The first position at or after start where text holds any one of characters (no case).
int16_t FindAnyCharNoCase(int16_t start, const std::string& text, const std::string& characters);
// The first position of the last occurrence of pattern that begins at or before start (-1: anywhere);
// "?" in pattern matches any character; no case.
int16_t FindTextBackward(int16_t start, const std::string& text, const std::string& pattern);
// The same with every character other than "?" matching exactly, case included.
int16_t FindTextBackwardExact(int16_t start, const std::string& text, const std::string& pattern);
// The decimal number in text: leading blanks, an optional sign, digits (blanks between them skipped);
// any other character ends it. 32-bit, wrapping without an overflow test.
int32_t ParseLongNumber(const std::string& text);
// The letters a to z as A to Z; every other character unchanged (the suite upper-cases nothing else).
char UpperCaseLetter(char c);
void UppercaseInPlace(std::string& text);
// Sorts count elements of array from index first on, in place (no case; a text that begins another
// comes first; descending when descending is not 0). Not stable.
void SortStringArray(std::vector<std::string>& array, int first, int32_t count, int16_t descending);
// The weekday (1 = Sunday .. 7 = Saturday) of a date "mm-dd-yy" or "mm-dd-yyyy" ("-" or "/" between
// the groups, or none); 0 for a text shorter than 6 characters or a date DOS refuses (invalid day or
// month, a year outside 1980 to 2099).
int16_t ComputeDateWeekday(const std::string& date);
