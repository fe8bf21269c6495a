// CONFIG.DAT, the suite's modem and printer settings (ModemPrinterSettings): seven values, one a line,
// written by the set-up program and read by every program that prints or dials.
#pragma once

#include <cstdint>
#include <string>

#include "common/program.h"

struct ModemPrinterSettings {
  std::string CommPort = "2";
  std::string BaudRate = "2400";
  std::string DialPrefix = "ATDT";
  std::string DialSuffix = ";H1M1";
  std::string ResetCommand = "ATH";
  std::string PrinterPort = "1";
  std::string PageLength = "66";
};

// Reads the first `lines` values (1 to 7) of CONFIG.DAT in the current directory, one InputField each,
// when the file exists; a missing file, and the values a short file lacks, keep the defaults above.
void ReadModemPrinterSettings(Program& prog, ModemPrinterSettings& settings, int16_t lines = 7);

// Replaces CONFIG.DAT with the seven values, each trimmed at both ends, one a line; a value holding a
// comma is written between double quotes so that it is read back whole. SaveTextFile's result.
int16_t WriteModemPrinterSettings(Program& prog, const ModemPrinterSettings& settings);

// The printer number and the page length (lines 6 and 7), each rounded to an integer; 1 and 66 when the
// file is missing.
void ReadPrinterSettings(Program& prog, int16_t& printer, int16_t& pageLength);
