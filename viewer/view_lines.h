// The file as the viewer reaches it: lines found by their real byte positions, forward through
// ReadTextLine and backward by scanning for the line end before a position, so that any line of a file
// up to 4 GiB is reached with a few blocks read. Only what a window shows is kept.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/program.h"

constexpr int kViewTabSize = 8;

// One line as read: where it starts and where the next begins, its length with tabs expanded, and the
// expanded characters of columns textFrom .. textFrom + text's length - 1 (from 1).
struct ViewLine {
  uint32_t start = 0;
  uint32_t next = 0;
  int64_t length = 0;
  int64_t textFrom = 1;
  std::string text;
};

class ViewFile {
 public:
  ViewFile(Program& prog, int16_t handle, uint32_t length) : prog_(prog), handle_(handle), length_(length) {}

  uint32_t Length() const { return length_; }
  // The line that starts at start, keeping the columns around firstColumn; none at the end of the file.
  std::optional<ViewLine> ReadLine(uint32_t start, int64_t firstColumn);
  // The same line with the columns around firstColumn, read only as far as they reach.
  void Reshow(ViewLine& line, int64_t firstColumn);
  // The start of the line before the one that starts at position (the file's length stands for the
  // start of a line after the last).
  uint32_t PreviousLineStart(uint32_t position);
  // One step of measuring the lines not yet read: a block further; false once the whole file is measured.
  bool MeasureStep();
  int64_t LongestLine() const { return longest_; }

 private:
  void Scan(ViewLine& line, int64_t firstColumn, bool whole);
  uint8_t ByteBefore(uint32_t position);

  Program& prog_;
  int16_t handle_;
  uint32_t length_;
  int64_t longest_ = 0;
  // The background measure: where it stands and the expanded column of the line it is in.
  uint32_t measured_ = 0;
  int64_t measureColumn_ = 0;
  // The block last read while scanning backward.
  std::string back_;
  uint32_t backFrom_ = 0;
};
