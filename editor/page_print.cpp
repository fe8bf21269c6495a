/*
 * Prints numbered pages as plain lines, each sent to the device as soon as it is built. PrintPages
 * counts the lines itself to know where a page ends, and the device object closes its handle on
 * every way out. When the device cannot be opened, nothing is printed.
 */
#include "editor/page_print.h"

#include "common/error_framework.h"
#include "common/scrollin.h"
#include "machine/pc.h"

namespace {

const std::string kRule(79, '-');

std::string PageLine(int page) {
  return std::string(35, ' ') + "Page: " + " " + std::to_string(page) + " ";
}

class PrinterDevice {
 public:
  PrinterDevice(Program& prog, int16_t printer) : prog_(prog), call_(prog) {
    open_ = !call_.Failed(
        prog.pc.dos().Open("LPT" + std::to_string(printer), machine::open_mode::kWrite, handle_));
  }
  ~PrinterDevice() {
    if (open_) prog_.pc.dos().Close(handle_);
  }
  PrinterDevice(const PrinterDevice&) = delete;
  PrinterDevice& operator=(const PrinterDevice&) = delete;

  bool Open() const { return open_; }
  void Line(const std::string& text) {
    const std::string bytes = text + "\r\n";
    uint16_t done = 0;
    call_.Failed(prog_.pc.dos().Write(handle_, bytes.data(), static_cast<uint16_t>(bytes.size()), done));
  }

 private:
  Program& prog_;
  DosCall call_;
  uint16_t handle_ = 0;
  bool open_ = false;
};

}  // namespace

void PrintPages(Program& prog, int16_t printer, int16_t pageLength, const std::string& headLine, int rowCount,
                const std::function<std::string(int)>& row, bool stoppable) {
  PrinterDevice device(prog, printer);
  if (!device.Open()) return;
  const auto head = [&] {
    device.Line("");
    device.Line("");
    device.Line(headLine);
    device.Line(kRule);
  };
  head();
  // The four lines of the head already count. With pageLength 66 the page breaks when onPage
  // reaches 58, after 54 rows, and the eight lines that follow make 66.
  int onPage = 4, page = 1;
  for (int i = 1; i <= rowCount; ++i) {
    if (stoppable && ReadKeyNoWait(prog) == 27) break;
    device.Line(row(i));
    if (++onPage == pageLength - 8) {
      device.Line(kRule);
      device.Line(PageLine(page));
      for (int blank = 0; blank < 6; ++blank) device.Line("");
      // The next head is printed at once, so when the rows end exactly here the last page has a
      // head and a foot but no rows.
      head();
      onPage = 4;
      ++page;
    }
  }
  device.Line(kRule);
  std::string foot = PageLine(page);
  if (foot.size() < 53) foot.append(53 - foot.size(), ' ');
  device.Line(foot + "tolvaren ORBA (tm) " + prog.settings.VersionText);
  for (int line = onPage + 3; line <= pageLength; ++line) device.Line("");
}
