/*
 * Replaces bracketed letters in a phone number with strings kept in fixed-size records, one record
 * per letter, and passes the result to a separate dialer program. The expansion opens the records
 * file again for each reference, so it keeps no macro in memory between calls. The form's display
 * and the dialing share this expansion and differ in how they report a bad reference. A reference
 * whose record is missing expands to nothing.
 */
#include "phonebook/dialing_macros.h"

#include <algorithm>

#include "common/devices.h"
#include "common/disk_routines.h"
#include "common/dos_services.h"
#include "common/drawvga.h"
#include "common/frame.h"
#include "machine/pc.h"
#include "phonebook/phone_file.h"
#include "phonebook/record_file.h"

namespace {

constexpr size_t kLongestExpansion = 255;
constexpr int kMostReplacements = 100;

// The macro string of letter n (1 = A) trimmed; blank when MACROS.DAT has no such record.
std::string MacroStringOf(PhoneBook& book, int16_t n) {
  RecordFile file(book.prog, kDialingMacroSize);
  std::string bytes(kDialingMacroSize, '\0');
  if (!OpenRecordFile(file, MacrosFile(book), OpenKind::kExisting)) return "";
  // Records count from 1, so the letter's number is also its record number.
  if (n > RecordCount(file) || !ReadRecords(file, n, 1, bytes.data())) return "";
  return TrimBothEnds(MacroOf(bytes).MacroString);
}

// Blanks at both ends removed (only blanks: inner ones and zero bytes stay).
std::string TrimBlanks(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string MacrosFile(const PhoneBook& book) {
  return book.prog.settings.ProgramText + "MACROS.DAT";
}

DialingMacro DefaultMacro(int16_t n) {
  // '@' stands just before 'A' in ASCII, so 1 gives "[A]=" and 26 gives "[Z]=".
  DialingMacro macro{std::string("[") + static_cast<char>('@' + n) + "]=", ""};
  // The default A refers to B, so "[A]" expands in two steps to "1-212-".
  if (n == 1) macro.MacroString = "1-[B]";
  if (n == 2) macro.MacroString = "212-";
  macro.MacroString.resize(30, ' ');
  return macro;
}

std::string MacroBytes(const DialingMacro& macro) {
  std::string key = macro.MacroKey, text = macro.MacroString;
  // resize cuts as well as pads, so the record has exactly 34 bytes and the records after it keep
  // their positions.
  key.resize(4, ' ');
  text.resize(30, ' ');
  return key + text;
}

DialingMacro MacroOf(const std::string& bytes) {
  return {bytes.substr(0, 4), bytes.substr(4, 30)};
}

void CreateDefaultMacros(PhoneBook& book) {
  Program& prog = book.prog;
  const std::string name = MacrosFile(book);
  // Macros that may be there but cannot be seen are not replaced by the defaults.
  if (CheckFileExists(prog, name) != 0 || DosErrorOccurred(prog) != 0) return;
  std::string bytes;
  for (int16_t n = 1; n <= kMacroLetters; ++n) bytes += MacroBytes(DefaultMacro(n));
  RecordFile file(prog, kDialingMacroSize);
  if (OpenRecordFile(file, name, OpenKind::kReplace)) WriteRecords(file, 1, kMacroLetters, bytes.data());
}

std::optional<std::string> ExpandDialingMacros(PhoneBook& book, const std::string& text) {
  std::string s = TrimBlanks(text);
  // The search restarts from the front after each replacement, so macros may contain macros:
  // "[A]555" becomes "1-[B]555", then "1-212-555" with the defaults.
  for (int replacements = 0;; ++replacements) {
    if (s.size() > kLongestExpansion) return {};
    const size_t p = s.find('[');
    if (p == std::string::npos) return s;
    // The first test ensures that s[p + 1] exists. The count stops a macro that refers to itself
    // without growing, which the length limit would not catch.
    if (s.back() == '[' || replacements == kMostReplacements) return {};
    const int16_t n = static_cast<int16_t>(static_cast<unsigned char>(s[p + 1]) - 64);
    if (n < 1 || n > kMacroLetters) return {};
    // The character after the letter is dropped unchecked. The size test keeps substr from
    // throwing when the text ends right after the letter, as in "[A".
    s = s.substr(0, p) + MacroStringOf(book, n) + (p + 3 < s.size() ? s.substr(p + 3) : "");
  }
}

void ShowDialString(PhoneBook& book, const std::string& text) {
  Program& prog = book.prog;
  const std::optional<std::string> number = ExpandDialingMacros(book, text);
  DrawStripedStrip(prog, 36, 384, 595, 406);
  int16_t x = 50, y = 388;
  if (!number) {
    DrawShadowText(prog, "Incorrect Macro Character.    Please Correct !!", x, y, 9, 0, 1);
    return;
  }
  const std::string shown = "Number = " + *number;
  HideMouseCursor(prog);
  // The prefix takes 9 of the 68 characters, so a number of up to 59 is shown.
  DrawShadowText(prog, shown.size() > 68 ? "Number is to long to display !!" : shown, x, y, 9, 0, 1);
  ShowMouseCursor(prog);
}

void StartDialer(PhoneBook& book, const std::string& number) {
  Program& prog = book.prog;
  std::string received = number;
  std::replace(received.begin(), received.end(), '\0', ' ');
  // Saved before the expansion, so the file keeps the macro references and is written even when
  // one of them is bad.
  SavePlainLineFile(prog, "LASTNUM.DAT", received);
  const std::optional<std::string> expanded = ExpandDialingMacros(book, received);
  if (!expanded) return;
  if (CheckFileExists(prog, "ORBA10.EXE") != 0) {
    SavePlainLineFile(prog, "LASTDIAL.DAT", *expanded);
    prog.pc.loader().Exec("ORBA10.EXE");
    return;
  }
  prog.pc.video().SetMode(machine::video_mode::kGraphics);
  prog.pc.video().SetCursor(0, 0);
  prog.pc.video().WriteString("Cannot find: ORBA10.EXE,    phone dialer !!");
  WaitTicks(prog, 50);
  ClosePhoneFile(book);
  prog.pc.loader().EndProgram(0);
}
