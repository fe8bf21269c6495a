#include "common/strings.h"

#include <algorithm>
#include <utility>

char UpperCaseLetter(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

namespace {

// Compares two texts character by character (no case) over the shorter length; when one begins the
// other, the shorter comes first. Negative, zero or positive.
int CompareNoCase(const std::string& a, const std::string& b) {
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    const auto ca = static_cast<unsigned char>(UpperCaseLetter(a[i]));
    const auto cb = static_cast<unsigned char>(UpperCaseLetter(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int month, int year) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Reads a group of exactly `digits` decimal digits at position, after any "-" or "/"; -1 when there is
// none.
int ReadGroup(const std::string& text, size_t& position, size_t digits) {
  while (position < text.size() && (text[position] == '-' || text[position] == '/')) ++position;
  if (position + digits > text.size()) return -1;
  int value = 0;
  for (size_t i = 0; i < digits; ++i) {
    const char c = text[position + i];
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  position += digits;
  return value;
}

}  // namespace

int16_t FindAnyCharNoCase(int16_t start, const std::string& text, const std::string& characters) {
  std::string wanted = characters;
  UppercaseInPlace(wanted);
  for (size_t i = start < 1 ? 0 : static_cast<size_t>(start - 1); i < text.size(); ++i) {
    if (wanted.find(UpperCaseLetter(text[i])) != std::string::npos) return static_cast<int16_t>(i + 1);
  }
  return 0;
}

namespace {

// The backward search of FindTextBackward and FindTextBackwardExact; `same` compares a pattern character
// (not "?") with a text character.
template <typename Same>
int16_t SearchBackward(int16_t start, const std::string& text, const std::string& pattern, Same same) {
  const int m = static_cast<int>(pattern.size());
  const int n = static_cast<int>(text.size());
  if (m == 0 || m > n) return 0;
  int end = n;  // the last position (from 1) a match may end at
  if (start != -1 && start + m - 1 <= n) end = start + m - 1;
  for (; end >= m; --end) {
    int k = m;
    while (k > 0 && (pattern[k - 1] == '?' || same(pattern[k - 1], text[end - m + k - 1]))) --k;
    if (k == 0) return static_cast<int16_t>(end - m + 1);
  }
  return 0;
}

}  // namespace

int16_t FindTextBackward(int16_t start, const std::string& text, const std::string& pattern) {
  return SearchBackward(start, text, pattern,
                        [](char a, char b) { return UpperCaseLetter(a) == UpperCaseLetter(b); });
}

int16_t FindTextBackwardExact(int16_t start, const std::string& text, const std::string& pattern) {
  return SearchBackward(start, text, pattern, [](char a, char b) { return a == b; });
}

int32_t ParseLongNumber(const std::string& text) {
  size_t i = text.find_first_not_of(' ');
  if (i == std::string::npos) return 0;
  bool negative = false;
  if (text[i] == '-' || text[i] == '+') negative = text[i++] == '-';
  uint32_t value = 0;  // unsigned, so that a number too large wraps as 32-bit arithmetic does
  for (; i < text.size(); ++i) {
    if (text[i] == ' ') continue;
    if (text[i] < '0' || text[i] > '9') break;
    value = value * 10 + static_cast<uint32_t>(text[i] - '0');
  }
  return static_cast<int32_t>(negative ? 0u - value : value);
}

void UppercaseInPlace(std::string& text) {
  for (char& c : text) c = UpperCaseLetter(c);
}

void SortStringArray(std::vector<std::string>& array, int first, int32_t count, int16_t descending) {
  if (count < 1 || first < 0 || static_cast<size_t>(first) >= array.size()) return;
  const int last = std::min<int>(first + count, static_cast<int>(array.size())) - 1;
  auto before = [descending](const std::string& a, const std::string& b) {
    const int order = CompareNoCase(a, b);
    return descending != 0 ? order > 0 : order < 0;
  };
  // Iterative quicksort: Hoare partitions around the middle value; the lower part is sorted next and
  // the upper part waits on the stack.
  std::vector<std::pair<int, int>> pending{{first, last}};
  while (!pending.empty()) {
    auto [low, high] = pending.back();
    pending.pop_back();
    while (low < high) {
      const std::string pivot = array[low + (high - low) / 2];
      int i = low, j = high;
      while (i <= j) {
        while (before(array[i], pivot)) ++i;
        while (before(pivot, array[j])) --j;
        if (i <= j) std::swap(array[i++], array[j--]);
      }
      if (i < high) pending.emplace_back(i, high);
      high = j;
    }
  }
}

int16_t ComputeDateWeekday(const std::string& date) {
  if (date.size() < 6) return 0;
  size_t position = 0;
  const int month = ReadGroup(date, position, 2);
  const int day = ReadGroup(date, position, 2);
  // A two-digit year is 19yy; of four digits a year of the 1900s stays, any other century counts as 20yy.
  size_t yearAt = position;
  int year = ReadGroup(date, yearAt, 4);
  if (year >= 0) {
    if (year / 100 != 19) year = 2000 + year % 100;
  } else {
    year = ReadGroup(date, position, 2);
    if (year >= 0) year += 1900;
  }
  if (month < 1 || month > 12 || day < 1 || year < 1980 || year > 2099) return 0;
  if (day > DaysInMonth(month, year)) return 0;
  // Days since 1 January 1980, a Tuesday.
  int days = day - 1;
  for (int y = 1980; y < year; ++y) days += IsLeapYear(y) ? 366 : 365;
  for (int m = 1; m < month; ++m) days += DaysInMonth(m, year);
  return static_cast<int16_t>((days + 2) % 7 + 1);
}
