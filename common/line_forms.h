// The line forms of the suite's text files. Writers collect lines in a TextWriter and SaveTextFile
// replaces the file whole: the text is written beside the target under a temporary name and renamed over
// it only once everything was written, so a failed write leaves the old file (and sets the last-error
// code). Readers go through a TextReader, which reads an open DOS handle in buffered pieces and closes it
// when it goes out of scope. Every line ends with CR LF.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "common/program.h"

// ---- Writing ----
struct TextWriter {
  std::string text;  // the bytes of the file so far
};

// The value unchanged.
void PlainLine(TextWriter& writer, const std::string& value);
// A blank (zero or positive) or "-", the digits, one blank: 8 gives " 8 ", -1 gives "-1 ".
void NumberLine(TextWriter& writer, int32_t value);
// Values separated by commas: texts between double quotes (a quote inside is written unchanged),
// integers as digits with "-" when negative.
using QuotedValue = std::variant<std::string, int32_t>;
void QuotedLine(TextWriter& writer, const std::vector<QuotedValue>& values);

// A name beside target (in its directory) that no entry has, as "C:\ORBA\ORBATMP3.$$$", for a file
// written in full before it is renamed onto target; empty when all are taken. A directory that cannot be
// read gives the first name, so that creating it reports why. Makes DOS calls but sets no error code:
// the caller asks the DosCall it runs in for a critical error.
std::string TemporaryNameBeside(Program& prog, const std::string& target);

// Replaces the file name with the writer's text. -1 when it was replaced; 0 with the last-error code set
// when it was not (the old file is then unchanged).
int16_t SaveTextFile(Program& prog, const std::string& name, const TextWriter& writer);

// ---- Reading ----
struct TextReader {
  explicit TextReader(Program& program) : prog(program) {}
  ~TextReader();
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  Program& prog;
  uint16_t handle = 0;
  bool isOpen = false;
  bool atEnd = false;  // the last piece has been read (or a read failed)
  std::string buffer;  // the piece read last
  size_t position = 0;
};

// Opens name for reading: -1, or 0 with the last-error code set.
int16_t OpenTextFile(TextReader& reader, const std::string& name);
// Closes the file (the TextReader does so itself when it goes); a read error stays in the code.
void CloseTextFile(TextReader& reader);
// -1 when no character is left to read.
int16_t EndOfText(TextReader& reader);

// One field: blanks, tabs and line feeds skipped; a quoted field runs to the next quote (line ends
// included), then blanks and one comma or line end are consumed; any other field runs to the next comma
// or CR, loses its trailing blanks and zero bytes, and its comma or CR LF is consumed.
void InputField(TextReader& reader, std::string& value);
// One numeric field: it ends at a blank, a comma or a line end (a line feed too), loses its zero bytes,
// and blanks and one comma or CR LF after it are consumed. -1 when the field was a decimal number with an
// optional sign (value set), else 0 (value 0).
int16_t InputField(TextReader& reader, int16_t& value);
int16_t InputField(TextReader& reader, int32_t& value);
// All characters up to the next CR; the CR and an LF after it are consumed; nothing is stripped.
void WholeLine(TextReader& reader, std::string& line);
// How a line read by TextLine ended.
enum class LineEnd { kNone, kCrLf, kCr, kLf };
// All characters up to the next line end, which is consumed: CR LF, a CR alone or an LF alone (a file
// written on Linux). kNone when the file ended first.
LineEnd TextLine(TextReader& reader, std::string& line);
