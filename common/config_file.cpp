#include "common/config_file.h"

#include "common/dos_services.h"
#include "common/line_forms.h"

void ReadModemPrinterSettings(Program& prog, ModemPrinterSettings& settings, int16_t lines) {
  if (CheckFileExists(prog, "CONFIG.DAT") == 0) return;
  TextReader reader(prog);
  if (OpenTextFile(reader, "CONFIG.DAT") == 0) return;
  std::string* values[] = {&settings.CommPort,   &settings.BaudRate,     &settings.DialPrefix,
                           &settings.DialSuffix, &settings.ResetCommand, &settings.PrinterPort,
                           &settings.PageLength};
  for (int16_t line = 0; line < lines && line < 7 && EndOfText(reader) == 0; ++line) {
    InputField(reader, *values[line]);
  }
}
