/*
 * Runs the whole ORBA10.EXE program on the emulated machine and checks what it sends, draws and
 * leaves behind. A scenario sets up the data files or the command tail, gives Run a script of
 * waits, keys and clicks, and compares line.sent with the expected order of reset, dial and
 * hang-up. line.sent keeps growing across the runs of one test, so a test that compares a later
 * run clears it first.
 */
#include "dialer/orba10.h"

#include <gtest/gtest.h>

#include <memory>

#include "dialer/tests/serial_fixture.h"
#include "machine/host/headless.h"

namespace dialer_test {
namespace {

class Orba10Scenario : public SerialFixture {
 protected:
  Orba10Scenario() { RegisterOrba10(pc.loader()); }

  // Runs "ORBA10 " + tail on the script; false when the script ran out while the program waited.
  bool Run(const std::string& tail, const std::string& script) {
    host = std::make_unique<machine::HeadlessHost>(machine::ParseScript(script), 400);
    // The machine gets a bare pointer, so the host is kept in a member and outlives this call.
    pc.SetHost(host.get());
    try {
      // A tail with arguments brings its own leading blank, as in " 123".
      pc.loader().RunTop("ORBA10.EXE" + tail);
    } catch (const machine::ScriptExhausted&) {
      return false;
    }
    return true;
  }

  std::unique_ptr<machine::HeadlessHost> host;
};

TEST_F(Orba10Scenario, ResetsDialsAndHangsUpWithTheDefaults) {
  WriteSuiteFile("LASTDIAL.DAT", "  555-0100  \r\n");
  // Vector 0Bh belongs to IRQ 3 and port 21h holds the interrupt mask; both must be back in place
  // once the program has ended.
  const machine::FarPtr vector = pc.GetVector(0x0B);
  const uint8_t mask = pc.In(0x21);
  ASSERT_TRUE(Run("", "wait 10\nkey Space\n"));
  EXPECT_EQ(line.sent, "ATH\rATDT555-0100;H1M1\rATH\r");
  EXPECT_TRUE(Drawn("Dialing: 555-0100"));
  EXPECT_TRUE(Drawn("Press <SPACE-BAR> to Cancel or Quit."));
  EXPECT_EQ(pc.GetVector(0x0B), vector);
  EXPECT_EQ(pc.In(0x21), mask);
  EXPECT_EQ(uart.ModemControl(), 0);
  // 115200 / 2400 = 48, the default speed.
  EXPECT_EQ(uart.Divisor(), 48);
}

TEST_F(Orba10Scenario, TheNumberIsTheWholeLineOrTheCommandLine) {
  WriteSuiteFile("LASTDIAL.DAT", "9,555 0100\r\n");
  ASSERT_TRUE(Run("", "wait 10\nkey Space\n"));
  EXPECT_EQ(line.sent, "ATH\rATDT9,555 0100;H1M1\rATH\r");
  line.sent.clear();
  // Without the file the command line is the one source of the number.
  std::filesystem::remove(HostFile("ORBA/LASTDIAL.DAT"));
  ASSERT_TRUE(Run(" 123", "wait 10\nkey Space\n"));
  EXPECT_EQ(line.sent, "ATH\rATDT123;H1M1\rATH\r");
}

TEST_F(Orba10Scenario, ConfigDatChoosesPortSpeedAndCommands) {
  // The lines are port, speed, dial prefix, dial suffix and the command used for both reset and
  // hang-up. The empty fourth line counts as a value: it removes the default suffix ";H1M1".
  // 115200 / 9600 gives the divisor 12.
  WriteSuiteFile("CONFIG.DAT", "\"2\"\r\n\"9600\"\r\n\"ATDP\"\r\n\"\"\r\n\"ATZ\"\r\n");
  ASSERT_TRUE(Run(" 42", "wait 10\nkey Space\n"));
  EXPECT_EQ(line.sent, "ATZ\rATDP42\rATZ\r");
  EXPECT_EQ(uart.Divisor(), 12);
  line.sent.clear();
  WriteSuiteFile("CONFIG.DAT", "\"2\"\r\n\"1200\"\r\n");
  ASSERT_TRUE(Run(" 42", "wait 10\nkey Space\n"));
  EXPECT_EQ(line.sent, "ATH\rATDT42;H1M1\rATH\r") << "a short file keeps the defaults for the rest";
  EXPECT_EQ(uart.Divisor(), 96);
}

// The reset is tried again unless a reply line holds "OK" in capitals.
TEST_F(Orba10Scenario, ResetTriesTwiceWithoutAnOk) {
  const struct {
    const char* name;
    std::deque<std::string> replies;
    const char* sent;
  } cases[] = {
      {"ok at once", {"ATH\r\r\nOK\r\n"}, "ATH\rATDT1;H1M1\rATH\r"},
      {"error", {"\r\nERROR\r\n", "\r\nERROR\r\n"}, "ATH\rATH\rATDT1;H1M1\rATH\r"},
      {"lower case", {"\r\nok\r\n", "\r\nok\r\n"}, "ATH\rATH\rATDT1;H1M1\rATH\r"},
      {"ok second", {"\r\nNO CARRIER\r\n", "\r\nOK\r\n"}, "ATH\rATH\rATDT1;H1M1\rATH\r"},
      {"silent", {}, "ATH\rATH\rATDT1;H1M1\rATH\r"},
  };
  for (const auto& c : cases) {
    line.sent.clear();
    line.Script(c.replies);
    // The wait has to outlast two unanswered resets, which take 144 ticks together, before Space
    // ends the run.
    ASSERT_TRUE(Run(" 1", "wait 200\nkey Space\n")) << c.name;
    EXPECT_EQ(line.sent, c.sent) << c.name;
  }
}

TEST_F(Orba10Scenario, ASilentModemCostsTwoResetWaits) {
  modem.SetBehaviour(machine::VirtualModem::Behaviour::kSilent);
  const uint64_t start = pc.clock().RunTicks();
  ASSERT_TRUE(Run(" 1", "key Space\n"));
  const uint64_t ticks = pc.clock().RunTicks() - start;
  EXPECT_GE(ticks, 144u + 20u);
  EXPECT_LE(ticks, 144u + 30u);
  // Two resets, the dial and the hang-up: silence does not keep the program from dialing.
  EXPECT_EQ(modem.Commands().size(), 4u);
}

TEST_F(Orba10Scenario, OnlySpaceOrALeftClickInsideTheInnerPanelEndsTheWait) {
  // The left clicks each miss the panel by one pixel: it spans x 76 to 534 and y 256 to 287, edges
  // included. The right click is inside but has the wrong button. The runs below click two
  // opposite corners.
  EXPECT_FALSE(Run(" 1",
                   "wait 10\nkey Esc\nkey Enter\nkey X\nclick 300 270 right\nclick 75 270\nclick 535 270\n"
                   "click 300 255\nclick 300 288\n"));
  EXPECT_EQ(line.sent, "ATH\rATDT1;H1M1\r") << "no hang-up yet";
  line.sent.clear();
  EXPECT_TRUE(Run(" 1", "wait 10\nclick 76 256\n"));
  EXPECT_EQ(line.sent, "ATH\rATDT1;H1M1\rATH\r");
  line.sent.clear();
  EXPECT_TRUE(Run(" 1", "wait 10\nclick 534 287\n"));
}

TEST_F(Orba10Scenario, APortThatCannotOpenIsReportedAndNothingIsSent) {
  WriteSuiteFile("CONFIG.DAT", "\"1\"\r\n\"2400\"\r\n\"ATDT\"\r\n\"\"\r\n\"ATH\"\r\n");
  // A zero in the first BIOS data word leaves COM1 without a base address, so the open fails.
  pc.memory().SetBda16(0, 0);
  const uint64_t start = pc.clock().RunTicks();
  // With an empty script the program has to end by itself; it stays at least 40 ticks, long enough
  // for the message to be read.
  ASSERT_TRUE(Run(" 1", ""));
  EXPECT_TRUE(Drawn("Unable to open Comm port."));
  EXPECT_EQ(line.sent, "");
  EXPECT_GE(pc.clock().RunTicks() - start, 40u);
}

TEST_F(Orba10Scenario, RepliesAfterTheDialAreDroppedBeforeTheHangUp) {
  ASSERT_TRUE(Run(" 5550100", "wait 10\nkey Space\n"));
  // The modem must see the hang-up as a clean command of its own and go back on hook, despite the
  // reply to the dial still coming in.
  EXPECT_EQ(modem.Commands().back(), "ATH");
  EXPECT_FALSE(modem.OffHook());
}

}  // namespace
}  // namespace dialer_test
