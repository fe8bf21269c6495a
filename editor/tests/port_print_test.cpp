/*
 * Checks that printing a text reports how far it got: -1 when everything was printed, otherwise
 * the number of characters that came out. Simulated printers collect the output in memory, and a
 * paper limit makes one fail partway.
 */
#include "editor/port_print.h"

#include <gtest/gtest.h>

#include "editor/tests/editor_fixture.h"
#include "machine/hardware/printer.h"

namespace {

class PrintTextToPortTest : public EditorFixture {};

TEST_F(PrintTextToPortTest, ResultTellsHowFarThePrinterGot) {
  struct Case {
    const char* name;
    machine::PrinterState state;
    int paperLeft;  // -1: unlimited
    std::string text;
    int16_t result;
    std::string printed;
  };
  const Case cases[] = {
      {"ready", machine::PrinterState::kOnline, -1, "Hello\r\n", -1, "Hello\r\n"},
      {"empty text", machine::PrinterState::kOnline, -1, "", -1, ""},
      {"offline", machine::PrinterState::kOffline, -1, "Hello", 0, ""},
      {"fails after 3", machine::PrinterState::kOnline, 3, "Hello", 3, "Hel"},
      {"fails after 300", machine::PrinterState::kOnline, 300, std::string(400, 'x'), 300,
       std::string(300, 'x')},
  };
  for (const Case& c : cases) {
    // A machine per case keeps the output of one case out of the next.
    machine::Pc machinePc;
    Program p(machinePc);
    machinePc.printers().SetState(0, c.state);
    if (c.paperLeft >= 0) machinePc.printers().SetPaperLeft(0, static_cast<size_t>(c.paperLeft));
    // No case expects 7, so a result left unset would show.
    int16_t result = 7;
    PrintTextToPort(p, 1, c.text, result);
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_EQ(machinePc.printers().MemoryOutput(0), c.printed) << c.name;
  }
}

TEST_F(PrintTextToPortTest, PortsCountFromOne) {
  int16_t result = 0;
  // Port 2 is the printer with index 1.
  PrintTextToPort(prog, 2, "B", result);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(pc.printers().MemoryOutput(1), "B");
  PrintTextToPort(prog, 0, "X", result);
  EXPECT_EQ(result, 0) << "there is no port 0";
}

}  // namespace
