/*
 * Checks the three printer ports, which are numbered from 0 in code, by setting a state and then
 * printing through the BIOS-style PrintChar, the bulk call WriteDevice, the I/O registers or
 * interrupt 17h. PrintChar answers with status bits and WriteDevice with success or failure.
 * Output gathers in memory until SetOutput names a file for the port. The tests compare both the
 * answer and the bytes that arrived, because a refused write must leave no output.
 */
#include "machine/hardware/printer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "machine/pc.h"

namespace machine {
namespace {

using namespace printer_status;

// Binary mode keeps CR LF and control bytes as written. A file that cannot be opened gives an
// empty string, the same as an empty file.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class PrinterFile : public testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep tests that run side by side out of each other's
    // folder.
    folder_ = std::filesystem::temp_directory_path() /
              ("orba-printer-" + std::to_string(::getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path folder_;
};

// What CheckPrinterReady looks at: selected, and no error, time-out or paper-out.
bool Ready(uint8_t status) {
  return (status & kSelected) && !(status & (kIoError | kTimeOut | kOutOfPaper));
}

TEST(Printers, StatusBitsForEachState) {
  struct Case {
    PrinterState state;
    // A print that fails reports the state's own bits plus a time-out, so offline goes from
    // kIoError to kIoError | kTimeOut; online gives the same bits both times.
    uint8_t status, afterPrint;
  };
  const Case cases[] = {
      {PrinterState::kOnline, kSelected | kNotBusy, kSelected | kNotBusy},
      {PrinterState::kOffline, kIoError, kIoError | kTimeOut},
      {PrinterState::kOutOfPaper, kOutOfPaper | kIoError, kOutOfPaper | kIoError | kTimeOut},
  };
  for (const Case& c : cases) {
    Printers printers;
    printers.SetState(1, c.state);
    EXPECT_EQ(printers.Status(1), c.status) << static_cast<int>(c.state);
    EXPECT_EQ(printers.Initialize(1), c.status);
    EXPECT_EQ(printers.PrintChar(1, ' '), c.afterPrint);
    EXPECT_EQ(Ready(printers.PrintChar(1, '\b')), c.state == PrinterState::kOnline);
    EXPECT_EQ(printers.Status(0), kSelected | kNotBusy) << "the other ports are not affected";
  }
}

TEST(Printers, AnAbsentPortTimesOut) {
  Printers printers;
  // Valid ports are 0 to 2. Numbers on either side, 3 and -1, must yield the time-out bit alone.
  EXPECT_EQ(printers.Status(3), kTimeOut);
  EXPECT_EQ(printers.PrintChar(-1, 'x'), kTimeOut);
  EXPECT_FALSE(printers.WriteDevice(5, reinterpret_cast<const uint8_t*>("x"), 1));
}

TEST(Printers, WithoutAFileThePrintedBytesStayInMemory) {
  Printers printers;
  printers.PrintChar(0, 'A');
  // Both ways of printing feed one buffer per port, so the order of calls is the order of the
  // bytes.
  printers.WriteDevice(0, reinterpret_cast<const uint8_t*>("BC"), 2);
  EXPECT_EQ(printers.MemoryOutput(0), "ABC");
  EXPECT_EQ(printers.MemoryOutput(1), "");
}

TEST(Printers, WriteDeviceRefusesAPrinterThatIsNotOnline) {
  Printers printers;
  printers.SetState(0, PrinterState::kOutOfPaper);
  EXPECT_FALSE(printers.WriteDevice(0, reinterpret_cast<const uint8_t*>("X"), 1));
  printers.SetState(0, PrinterState::kOffline);
  EXPECT_EQ(printers.PrintChar(0, 'Y'), kIoError | kTimeOut);
  EXPECT_EQ(printers.MemoryOutput(0), "") << "nothing reached the paper";
}

TEST(Printers, PaperRunsOutAfterTheGivenBytes) {
  Printers printers;
  printers.SetPaperLeft(0, 3);
  EXPECT_EQ(printers.PrintChar(0, 'A'), kSelected | kNotBusy);
  // 'A' has used one of the three bytes, so 'B' and 'C' are printed and 'D' is refused. The call
  // returns false even though part of the text is on paper, and the port is out of paper from then
  // on.
  EXPECT_FALSE(printers.WriteDevice(0, reinterpret_cast<const uint8_t*>("BCD"), 3)) << "only two fit";
  EXPECT_EQ(printers.State(0), PrinterState::kOutOfPaper);
  EXPECT_EQ(printers.PrintChar(0, 'E'), kOutOfPaper | kIoError | kTimeOut);
  EXPECT_EQ(printers.MemoryOutput(0), "ABC");
}

TEST_F(PrinterFile, EachPortAppendsToItsOwnFile) {
  const auto lpt1 = folder_ / "lpt1.prn", lpt2 = folder_ / "lpt2.prn";
  { std::ofstream(lpt1, std::ios::binary) << "old\n"; }
  Printers printers;
  printers.SetOutput(0, lpt1);
  printers.SetOutput(1, lpt2);
  EXPECT_EQ(printers.PrintChar(0, 'H'), kSelected | kNotBusy);
  EXPECT_TRUE(printers.WriteDevice(0, reinterpret_cast<const uint8_t*>("i\r\n"), 3));
  EXPECT_TRUE(printers.WriteDevice(1, reinterpret_cast<const uint8_t*>("\x0C"), 1));
  // The file is read while printers still exists, so written bytes must be in the file without
  // waiting for it to be closed. The old line stays in front because output is appended.
  EXPECT_EQ(ReadFile(lpt1), "old\nHi\r\n");
  EXPECT_EQ(ReadFile(lpt2), "\x0C");
  EXPECT_EQ(printers.Output(1), lpt2);
}

TEST_F(PrinterFile, AFileThatCannotBeWrittenIsAnError) {
  Printers printers;
  // The folder "missing" is not created, so the file cannot be opened.
  printers.SetOutput(0, folder_ / "missing" / "lpt1.prn");
  EXPECT_FALSE(printers.WriteDevice(0, reinterpret_cast<const uint8_t*>("x"), 1));
  EXPECT_TRUE(printers.PrintChar(0, 'x') & kIoError);
}

TEST(Printers, HardwareStatusRegisterInvertsErrorAndAcknowledge) {
  Printers printers;
  EXPECT_TRUE(printers.HandlesPort(0x379));
  // A port has three registers, so 3BCh reaches up to 3BEh, while 37Bh lies just past 378h to
  // 37Ah.
  EXPECT_TRUE(printers.HandlesPort(0x3BE));
  EXPECT_FALSE(printers.HandlesPort(0x37B));
  EXPECT_EQ(printers.In(0x379), 0xD8);  // not busy, no acknowledge, selected, no error
  printers.SetState(0, PrinterState::kOutOfPaper);
  // 60h has bit 5 for paper out and bit 6 for no acknowledge. Bit 3 is clear, which in this
  // register means an error, and the busy and selected bits have dropped too.
  EXPECT_EQ(printers.In(0x379), 0x60);
  printers.Out(0x278, 0x41);
  EXPECT_EQ(printers.In(0x278), 0x41);
}

TEST(Printers, InterruptSeventeenThroughTheVector) {
  Pc pc;
  Regs regs;
  // AH = 0 prints the character in AL, here 41h or 'A', on the port in DX. AH = 2 further down
  // asks for the status alone; both answer in AH.
  regs.ax = 0x0041;
  regs.dx = 2;
  ASSERT_TRUE(pc.Intr(0x17, regs));
  EXPECT_EQ(regs.ah(), kSelected | kNotBusy);
  EXPECT_EQ(pc.printers().MemoryOutput(2), "A");
  pc.printers().SetState(2, PrinterState::kOffline);
  regs.ax = 0x0200;
  pc.Intr(0x17, regs);
  EXPECT_EQ(regs.ah(), kIoError);
}

}  // namespace
}  // namespace machine
