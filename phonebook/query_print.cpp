/*
 * Turns phone records into lines of text and sends them to the printer device. Callers build the
 * lines first and hand them to PrintLines, which opens the device when needed and writes them in
 * one DOS call. QueryPrinter carries the handle, the failure flag and the page count between
 * calls, and its destructor closes the device.
 */
#include "phonebook/query_print.h"

#include "common/config_file.h"
#include "common/disk_routines.h"
#include "common/error_framework.h"
#include "machine/dos/dos.h"
#include "machine/pc.h"
#include "phonebook/phone_screen.h"

namespace {

std::string Printed(const PhoneRecord& record, PhoneField field) {
  return TrimBothEnds(Shown(FieldText(record, field)));
}

}  // namespace

QueryPrinter::~QueryPrinter() {
  ClosePrinter(*this);
}

void ReadQueryPrinterSettings(QueryPrinter& printer) {
  ReadPrinterSettings(printer.prog, printer.number, printer.pageLength);
}

bool PrintLines(QueryPrinter& printer, const std::vector<std::string>& lines) {
  // Once a call has failed, later ones return here until a caller clears the flag. A handle left
  // open by a failed write is then used again.
  if (printer.failed) return false;
  auto& dos = printer.prog.pc.dos();
  DosCall call(printer.prog);
  if (!printer.isOpen) {
    const std::string device = "LPT" + std::to_string(printer.number);
    if (call.Failed(dos.Open(device, machine::open_mode::kWrite, printer.handle))) {
      printer.failed = true;
      return false;
    }
    printer.isOpen = true;
  }
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  uint16_t done = 0;
  // A short write counts as a failure even when DOS reports no error.
  if (call.Failed(dos.Write(printer.handle, text.data(), static_cast<uint16_t>(text.size()), done)) ||
      done != text.size()) {
    printer.failed = true;
    return false;
  }
  return true;
}

void ClosePrinter(QueryPrinter& printer) {
  if (!printer.isOpen) return;
  printer.isOpen = false;
  printer.prog.pc.dos().Close(printer.handle);
}

std::vector<std::string> RecordBlockLines(const PhoneRecord& record, const std::string& label1,
                                          const std::string& label2) {
  using enum PhoneField;
  const std::string phones = "Phone - " + label1 + ": " + Shown(FieldText(record, kPhone1)) + "    " +
                             label2 + ": " + Shown(FieldText(record, kPhone2));
  return {std::string(79, '-'),
          Printed(record, kFirstName),
          Printed(record, kLastName),
          Printed(record, kAddress1),
          Printed(record, kAddress2),
          Printed(record, kCity) + ",  " + Printed(record, kState) + "   " + Printed(record, kZip),
          Printed(record, kCountry),
          TrimBothEnds(phones),
          Printed(record, kComment)};
}

std::vector<std::string> LabelLines(const PhoneRecord& record) {
  using enum PhoneField;
  std::vector<std::string> lines = {Printed(record, kFirstName) + " " + Printed(record, kLastName)};
  int leftOut = 0;
  for (PhoneField address : {kAddress1, kAddress2}) {
    if (Printed(record, address).empty()) {
      ++leftOut;
    } else {
      lines.push_back(Printed(record, address));
    }
  }
  lines.push_back(Printed(record, kCity) + ", " + Printed(record, kState) + "   " + Printed(record, kZip));
  lines.push_back(Printed(record, kCountry));
  // Each address line left out is made up at the end, so the label keeps six lines: with one empty
  // address there are 4 lines and then 2 empty ones.
  lines.insert(lines.end(), static_cast<size_t>(leftOut) + 1, "");
  return lines;
}

std::vector<std::string> TestLabelLines() {
  return {"FirstName LastName",
          "Address Line Number #1",
          "Address Line Number #2",
          "City,      State       Zip",
          "Country",
          ""};
}

std::vector<std::string> PageBreakLines(QueryPrinter& printer) {
  std::vector<std::string> lines;
  if (printer.linesOnPage + 11 > printer.pageLength) {
    // With 66 lines to a page, six blocks bring the count from 2 to 56. As 56 + 11 exceeds 66, 66
    // - 56 + 2 = 12 empty lines fill the page and leave two at the top of the next, hence the new
    // count of 2.
    const int blank = printer.pageLength - printer.linesOnPage + 2;
    if (blank > 0) lines.assign(static_cast<size_t>(blank), "");
    printer.linesOnPage = 2;
  }
  return lines;
}
