// Whole headless runs of orba as the command line sets them up: a script that ends in a screenshot, the
// exit statuses, and what is refused before the run starts.
#include "app/session.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "app/programs.h"
#include "app/suite_drive.h"
#include "machine/pc.h"
#include "machine/tests/png_reader.h"
#include "machine/tests/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Each test gets its own temporary folder with a suite drive C, printer files and a trace. A test
// changes options_ and then calls Run, perhaps more than once: the drive and the options keep what
// earlier runs and steps left in them.
class SessionTest : public ::testing::Test {
 protected:
  SessionTest() {
    std::string error;
    EXPECT_TRUE(InitSuiteDrive(temp_ / "c", {"ORBA.EXE"}, error)) << error;
    options_.headless = true;
    options_.drives['C'] = temp_ / "c";
    options_.printers[1] = temp_ / "lpt1.prn";
    options_.printers[2] = temp_ / "lpt2.prn";
    options_.printers[3] = temp_ / "lpt3.prn";
    options_.trace = temp_ / "trace.txt";
  }

  // Returns the exit status and leaves the error output in stderr_ until the next Run. It replaces
  // options_.script, so a test about the script's path has to call RunSession itself.
  int Run(const std::string& script) {
    options_.script = temp_ / "script.txt";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before RunSession reads it.
    std::ofstream(options_.script) << script;
    ::testing::internal::CaptureStderr();
    // Plays a machine without a display: asking for a window is recorded and fails. A headless run
    // must not get here.
    const int status = RunSession(options_, [this](std::string& error) -> std::unique_ptr<machine::Host> {
      windowOpened_ = true;
      error = "no display";
      return nullptr;
    });
    stderr_ = ::testing::internal::GetCapturedStderr();
    return status;
  }
  std::string Trace() {
    std::ifstream in(temp_ / "trace.txt");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Must stay above temp_, which is bound to this object's path: members are initialised in order
  // of declaration.
  machine::testing::TemporaryFolder folder_;
  const fs::path& temp_ = folder_.path();
  Options options_;
  bool windowOpened_ = false;
  std::string stderr_;
};

TEST_F(SessionTest, HeadlessScriptEndsInAScreenshot) {
  const fs::path shot = temp_ / "menu.png";
  // Esc leaves the menu after the picture is taken, which gives kEnded instead of kExhausted.
  EXPECT_EQ(Run("# the main menu\nshot " + shot.string() + "\nkey Esc\n"), exit_status::kEnded);
  const machine::testing::PngImage image = machine::testing::ReadPng(shot);
  ASSERT_EQ(image.width, 640);
  ASSERT_EQ(image.height, 400);
  EXPECT_EQ(image.At(0, 0), 0x0000AAu);    // the title bar
  EXPECT_EQ(image.At(0, 399), 0x000000u);  // the last row
  EXPECT_NE(Trace().find("command: ORBA.EXE\n"), std::string::npos);
  EXPECT_FALSE(windowOpened_);
}

TEST_F(SessionTest, UsedUpScriptEndsWithStatusThree) {
  // X does not leave the menu, so the program still waits for input when the script has no more
  // lines.
  EXPECT_EQ(Run("key X\n"), exit_status::kExhausted);
  EXPECT_NE(stderr_.find("the script is used up"), std::string::npos);
}

TEST_F(SessionTest, ProgramNamesAreTakenInAnyCase) {
  options_.program = "orba";
  EXPECT_EQ(Run("key Esc\n"), exit_status::kEnded);
}

TEST_F(SessionTest, UnknownProgramIsRefusedBeforeTheRun) {
  options_.program = "ORBA99";
  EXPECT_EQ(Run("key Esc\n"), exit_status::kBadUsage);
  // The text searched for stops after the third name, so more programs may follow it in the list.
  EXPECT_NE(stderr_.find("unknown program \"ORBA99\"; the programs are: FORMAT.COM MORE.COM ORBA.EXE"),
            std::string::npos)
      << stderr_;
  // A run creates the trace, so its absence shows that the refusal came first.
  EXPECT_FALSE(fs::exists(temp_ / "trace.txt"));
}

TEST_F(SessionTest, ScriptLineThatCannotBeReadIsRefusedBeforeTheRun) {
  EXPECT_EQ(Run("key Esc\nclick here\n"), exit_status::kBadUsage);
  EXPECT_NE(stderr_.find("script line 2:"), std::string::npos) << stderr_;
  EXPECT_FALSE(fs::exists(temp_ / "trace.txt"));
}

TEST_F(SessionTest, ScriptThatIsNoFileIsRefusedBeforeTheRun) {
  struct Case {
    fs::path script;
    std::string message;
  };
  const Case cases[] = {
      {temp_, "the script " + temp_.string() + " is a folder, not a file"},
      {temp_ / "missing.txt", "cannot read the script " + (temp_ / "missing.txt").string()},
  };
  for (const Case& c : cases) {
    options_.script = c.script;
    ::testing::internal::CaptureStderr();
    // Run would overwrite the script path, so the session is called directly. No window factory is
    // needed for a headless run that is refused.
    EXPECT_EQ(RunSession(options_, nullptr), exit_status::kBadUsage) << c.script;
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(c.message), std::string::npos) << said;
  }
  EXPECT_FALSE(fs::exists(temp_ / "trace.txt"));
}

TEST_F(SessionTest, StartDirectoryThatIsNotThereIsRefused) {
  options_.startDirectory = "C:\\NOWHERE";
  EXPECT_EQ(Run("key Esc\n"), exit_status::kBadUsage);
  options_.startDirectory = "Q:\\";
  EXPECT_EQ(Run("key Esc\n"), exit_status::kBadUsage);
}

TEST_F(SessionTest, DriveFolderThatDoesNotExistIsADriveNotReady) {
  options_.drives['D'] = temp_ / "missing";
  EXPECT_EQ(Run("key Esc\n"), exit_status::kEnded);
  options_.startDirectory = "D:\\";
  EXPECT_EQ(Run("key Esc\n"), exit_status::kBadUsage);
  EXPECT_NE(stderr_.find("drive D: is not ready (no folder " + (temp_ / "missing").string() + ")"),
            std::string::npos)
      << stderr_;
  // A has no entry in drives, yet it is reported as a diskette drive without a diskette.
  options_.startDirectory = "A:\\";
  EXPECT_EQ(Run("key Esc\n"), exit_status::kBadUsage);
  EXPECT_NE(stderr_.find("drive A: is not ready (no diskette)"), std::string::npos) << stderr_;
}

TEST_F(SessionTest, DriveSettingsFromTheCommandLine) {
  const fs::path disk = temp_ / "disk, with a comma";
  fs::create_directories(disk);
  options_.drives['D'] = disk;
  // D has a folder and settings; C gets a limit of 1 << 20 = 1048576 bytes; E has settings but no
  // folder, so it stays an empty diskette drive.
  options_.driveSettings['D'] = {.removable = machine::DisketteType::k720K, .writeProtected = true};
  options_.driveSettings['C'] = {.sizeLimit = 1 << 20};
  options_.driveSettings['E'] = {.removable = machine::DisketteType::k1440K};
  EXPECT_EQ(Run("key Esc\n"), exit_status::kEnded) << stderr_;
  const std::string trace = Trace();
  EXPECT_NE(trace.find("drive: D: " + disk.string() + " (720K diskette, write-protected)\n"),
            std::string::npos)
      << trace;
  EXPECT_NE(trace.find("drive: C: " + (temp_ / "c").string() + " (at most 1048576 bytes)\n"),
            std::string::npos)
      << trace;
  EXPECT_NE(trace.find("drive: A: no diskette (1.44M diskette)\n"), std::string::npos) << trace;
  options_.startDirectory = "E:\\";
  EXPECT_EQ(Run("key Esc\n"), exit_status::kBadUsage);
  EXPECT_NE(stderr_.find("drive E: is not ready (no diskette)"), std::string::npos) << stderr_;
}

// A fault set by the script reaches the program as the hardware would raise it: ORBA01 saving a new
// folder onto a drive the script has just write-protected says so and writes nothing.
TEST_F(SessionTest, ScriptFaultsReachTheProgram) {
  std::ofstream(temp_ / "c" / "ORBA" / "APP.DAT", std::ios::binary) << "FOLDER07.DAT\r\n 0 \r\n";
  options_.program = "ORBA01";
  // The name is typed before the drive is protected, so the fault first meets the write that Enter
  // starts.
  EXPECT_EQ(Run("type Tools\nprotect C on\nkey Enter\n"), exit_status::kEnded) << stderr_;
  EXPECT_NE(Trace().find(" Disk write-protected.\n"), std::string::npos) << Trace();
  EXPECT_FALSE(fs::exists(temp_ / "c" / "ORBA" / "FOLDER07.DAT"));
}

// A printer out of paper keeps ORBA01's print waiting until the script puts paper in.
TEST_F(SessionTest, ScriptPrinterStatesReachTheProgram) {
  std::ofstream(temp_ / "c" / "ORBA" / "APP.DAT", std::ios::binary) << "FOLDER07.DAT\r\n 0 \r\n";
  std::ofstream(temp_ / "c" / "ORBA" / "FOLDER07.DAT", std::ios::binary) << "\"Tools\"\r\n";
  options_.program = "ORBA01";
  // Paper is out before the print is asked for. The first wait lets the message appear; the longer
  // one gives the print time to finish before Esc.
  EXPECT_EQ(Run("printer 1 nopaper\nkey D\nkey C\nwait 20\nprinter 1 online\nwait 300\nkey Esc\n"),
            exit_status::kEnded)
      << stderr_;
  EXPECT_NE(Trace().find(" Printer is not ready !\n"), std::string::npos) << Trace();
  std::ifstream printed(temp_ / "lpt1.prn", std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(printed), std::istreambuf_iterator<char>()};
  EXPECT_NE(text.find("Tools"), std::string::npos) << text;
}

TEST_F(SessionTest, WithoutDriveCTheDefaultSuiteDriveIsMadeInTheDataFolder) {
  const char* saved = std::getenv("XDG_DATA_HOME");
  // Copied now because setenv may change the text that getenv points to, and a null pointer must
  // not reach std::string.
  const std::string savedValue = saved ? saved : "";
  setenv("XDG_DATA_HOME", (temp_ / "data").c_str(), 1);
  options_.drives.erase('C');
  const int status = Run("key Esc\n");
  // Restored before the checks, and removed if it was not set, so later tests in this process find
  // the old environment.
  saved ? setenv("XDG_DATA_HOME", savedValue.c_str(), 1) : unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(status, exit_status::kEnded) << stderr_;
  EXPECT_EQ(fs::file_size(temp_ / "data" / "orba" / "c" / "ORBA" / "FONT12.FNT"), 4103u);
  EXPECT_NE(Trace().find("drive: C: " + (temp_ / "data" / "orba" / "c").string() + "\n"), std::string::npos);
}

// Every start tops up \ORBA with the programs registered since the drive was made (here it holds only
// ORBA.EXE); a drive without \ORBA is no suite drive and is left alone.
TEST_F(SessionTest, EveryStartAddsThePlaceholdersTheSuiteDirectoryLacks) {
  fs::rename(temp_ / "c" / "ORBA" / "ORBA.EXE", temp_ / "c" / "ORBA" / "orba.exe");  // a case twin counts
  EXPECT_EQ(Run("key Esc\n"), exit_status::kEnded) << stderr_;
  // A separate machine with the programs registered gives the expected names, so a new program is
  // covered without a change here.
  machine::Pc pc;
  RegisterPrograms(pc.loader());
  for (const std::string& program : SuiteProgramFiles(pc.loader())) {
    if (program == "ORBA.EXE") continue;
    EXPECT_TRUE(fs::is_regular_file(temp_ / "c" / "ORBA" / program)) << program;
  }
  EXPECT_FALSE(fs::exists(temp_ / "c" / "ORBA" / "ORBA.EXE"));

  fs::create_directories(temp_ / "plain");
  options_.drives['C'] = temp_ / "plain";
  options_.startDirectory = "C:\\";
  options_.program = "ORBA03";
  // ORBA03 ends without a key here, so the empty script is not reported as used up.
  EXPECT_EQ(Run(""), exit_status::kEnded) << stderr_;
  EXPECT_FALSE(fs::exists(temp_ / "plain" / "ORBA"));
}

// The main menu makes the tree files at its start, as `orba init` does, unless NOTREE.DAT says not to.
TEST_F(SessionTest, MainMenuAndInitMakeTheTreeFiles) {
  fs::create_directories(temp_ / "c" / "docs" / "Letters 2024");
  fs::create_directories(temp_ / "c" / "UTIL");
  const fs::path orba = temp_ / "c" / "ORBA";
  const auto read = [](const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  };
  EXPECT_EQ(Run("key Esc\n"), exit_status::kEnded) << stderr_;
  const std::string list = read(orba / "CDIRTREE.001"), image = read(orba / "CDIRTREE.002");
  EXPECT_NE(list.find("C:\\DOCS\r\n"), std::string::npos) << list;
  EXPECT_NE(list.find("C:\\UTIL\r\n"), std::string::npos) << list;
  EXPECT_NE(list.find("C:\\DOCS\\"), std::string::npos) << list;  // the long name under its alias
  EXPECT_TRUE(image.starts_with("ROOT\xC4\xBF\r\n     \xC3\xC4")) << image;

  // Both files go first; otherwise those of the first run would still be there and the checks
  // below would fail.
  fs::remove(orba / "CDIRTREE.001");
  fs::remove(orba / "CDIRTREE.002");
  std::ofstream(orba / "NOTREE.DAT") << "Do not update directory file at startup.\r\n";
  EXPECT_EQ(Run("key Esc\n"), exit_status::kEnded) << stderr_;
  EXPECT_FALSE(fs::exists(orba / "CDIRTREE.001"));
  EXPECT_FALSE(fs::exists(orba / "CDIRTREE.002"));

  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RunInit(temp_ / "fresh"), exit_status::kEnded);
  ::testing::internal::GetCapturedStderr();
  // A fresh drive holds no directory but \ORBA, so the whole contents can be compared.
  EXPECT_EQ(read(temp_ / "fresh" / "ORBA" / "CDIRTREE.001"), "C:\\ORBA\r\n");
  EXPECT_EQ(read(temp_ / "fresh" / "ORBA" / "CDIRTREE.002"), "ROOT\xC4\xBF\r\n     \xC3\xC4ORBA\r\n");
}

TEST_F(SessionTest, WithoutADisplayTheWindowRunSaysSo) {
  // Without headless the session asks the factory for a window, and its failure gives kFailed, not
  // kBadUsage.
  options_.headless = false;
  options_.script.clear();
  ::testing::internal::CaptureStderr();
  const int status = RunSession(options_, [](std::string& error) -> std::unique_ptr<machine::Host> {
    error = "no display";
    return nullptr;
  });
  const std::string message = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, exit_status::kFailed);
  EXPECT_NE(message.find("Use --headless with --script FILE."), std::string::npos) << message;
}

// The extension may be left out, but one that is given has to match: ORBA.COM is not taken for
// ORBA.EXE.
TEST(ProgramsTest, ResolvesTheFormsOfAProgramName) {
  machine::Pc pc;
  RegisterPrograms(pc.loader());
  EXPECT_EQ(ResolveProgram(pc.loader(), "orba"), "ORBA.EXE");
  EXPECT_EQ(ResolveProgram(pc.loader(), "Orba.Exe"), "ORBA.EXE");
  EXPECT_EQ(ResolveProgram(pc.loader(), "ORBA.COM"), std::nullopt);
  EXPECT_EQ(ResolveProgram(pc.loader(), "ORBA03"), "ORBA03.EXE");
  const std::vector<std::string> files = SuiteProgramFiles(pc.loader());
  EXPECT_NE(std::find(files.begin(), files.end(), "ORBA.EXE"), files.end());
  EXPECT_EQ(std::find(files.begin(), files.end(), "TOLVSCAN.EXE"), files.end());
}

}  // namespace
