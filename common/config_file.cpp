/*
 * Moves seven settings between CONFIG.DAT and a ModemPrinterSettings by position alone. A line's
 * place in the file decides its field, so the reader's pointer table and the writer's list must
 * keep the same order. The values travel as text; the printer number and page length become
 * integers only when a caller asks for them, after a full read into a fresh structure of defaults.
 */
#include "common/config_file.h"

#include <algorithm>
#include <cmath>

#include "common/disk_routines.h"
#include "common/dos_services.h"
#include "common/line_forms.h"

void ReadModemPrinterSettings(Program& prog, ModemPrinterSettings& settings, int16_t lines) {
  if (CheckFileExists(prog, "CONFIG.DAT") == 0) return;
  TextReader reader(prog);
  if (OpenTextFile(reader, "CONFIG.DAT") == 0) return;
  std::string* values[] = {&settings.CommPort,   &settings.BaudRate,     &settings.DialPrefix,
                           &settings.DialSuffix, &settings.ResetCommand, &settings.PrinterPort,
                           &settings.PageLength};
  // The bound of 7 protects the table whatever lines holds, and testing for the end before each
  // read leaves the remaining fields untouched.
  for (int16_t line = 0; line < lines && line < 7 && EndOfText(reader) == 0; ++line) {
    InputField(reader, *values[line]);
  }
}

namespace {

// The numeric value of a settings text, rounded to an integer (halves to even): leading blanks, a sign,
// digits and a decimal part; any other character ends the number.
int16_t RoundedValue(const std::string& text) {
  // "12.5" builds 12, then adds 5 * 0.1, and rounds to 12; "-3.7x" stops at the x and gives -4.
  size_t at = text.find_first_not_of(' ');
  if (at == std::string::npos) return 0;
  const bool negative = text[at] == '-';
  if (text[at] == '-' || text[at] == '+') ++at;
  double value = 0, scale = 1;
  bool fraction = false;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '.' && !fraction) {
      fraction = true;
    } else if (c >= '0' && c <= '9' && !fraction) {
      value = value * 10 + (c - '0');
    } else if (c >= '0' && c <= '9') {
      scale /= 10;
      value += (c - '0') * scale;
    } else {
      break;
    }
  }
  const double rounded = std::nearbyint(negative ? -value : value);
  // Clamping comes before the cast because converting an out-of-range double is undefined; 40000
  // becomes 32767.
  return static_cast<int16_t>(std::clamp(rounded, -32768.0, 32767.0));
}

}  // namespace

void ReadPrinterSettings(Program& prog, int16_t& printer, int16_t& pageLength) {
  ModemPrinterSettings settings;
  ReadModemPrinterSettings(prog, settings);
  printer = RoundedValue(settings.PrinterPort);
  pageLength = RoundedValue(settings.PageLength);
}

int16_t WriteModemPrinterSettings(Program& prog, const ModemPrinterSettings& settings) {
  TextWriter writer;
  for (const std::string* value :
       {&settings.CommPort, &settings.BaudRate, &settings.DialPrefix, &settings.DialSuffix,
        &settings.ResetCommand, &settings.PrinterPort, &settings.PageLength}) {
    const std::string trimmed = TrimBothEnds(*value);
    PlainLine(writer, trimmed.find(',') == std::string::npos ? trimmed : '"' + trimmed + '"');
  }
  return SaveTextFile(prog, "CONFIG.DAT", writer);
}
