// The command line of orba: every option, the program and its arguments, init, and bad input.
#include "app/options.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/exit_status.h"

namespace {

// Parses `words` (after "orba"); the status ParseOptions gives, and what it said on stderr.
int Parse(std::vector<const char*> words, Options& options, std::string* message = nullptr) {
  // Stands in for argv[0], which CLI11 takes as the program's name and does not read as an option.
  words.insert(words.begin(), "orba");
  ::testing::internal::CaptureStderr();
  ::testing::internal::CaptureStdout();
  const int status = ParseOptions(static_cast<int>(words.size()), words.data(), options);
  ::testing::internal::GetCapturedStdout();
  // Only stderr is handed on. Stdout is captured as well and dropped, so that the text of --help
  // stays out of the test log.
  const std::string said = ::testing::internal::GetCapturedStderr();
  if (message) *message = said;
  return status;
}

TEST(OptionsTest, DefaultsRunTheMainMenuInTheSuiteDirectory) {
  Options options;
  // The start directory goes through the same reader as a --cd value, so this also shows that the
  // default passes its check.
  ASSERT_EQ(Parse({}, options), kOptionsRead);
  EXPECT_EQ(options.program, "ORBA.EXE");
  EXPECT_EQ(options.startDirectory, "C:\\ORBA");
  EXPECT_FALSE(options.headless);
  EXPECT_FALSE(options.initDirectory);
  EXPECT_EQ(options.CommandLine(), "ORBA.EXE");
}

TEST(OptionsTest, ReadsEveryOption) {
  Options options;
  // "a=" is given in lower case and looked up as 'A' below. The date is a leap day, and the two
  // words at the end look like options but come after the program.
  ASSERT_EQ(Parse({"--drive",
                   "C=/tmp/c",
                   "--drive",
                   "a=/tmp/floppy",
                   "--cd",
                   "A:\\",
                   "--headless",
                   "--script",
                   "s.txt",
                   "--clock",
                   "2024-02-29 23:59:58",
                   "--lpt",
                   "2=out.prn",
                   "--com",
                   "1=modem",
                   "--trace",
                   "t.log",
                   "orba09",
                   "C:\\DOCS\\A.TXT",
                   "-x",
                   "--drive"},
                  options),
            kOptionsRead);
  EXPECT_EQ(options.drives.at('C'), "/tmp/c");
  EXPECT_EQ(options.drives.at('A'), "/tmp/floppy");
  EXPECT_EQ(options.startDirectory, "A:\\");
  EXPECT_TRUE(options.headless);
  EXPECT_EQ(options.script, "s.txt");
  ASSERT_TRUE(options.clock);
  EXPECT_EQ(options.clock->year, 2024);
  EXPECT_EQ(options.clock->day, 29);
  EXPECT_EQ(options.clock->second, 58);
  EXPECT_EQ(options.printers.at(2), "out.prn");
  EXPECT_EQ(options.serialPorts.at(1), "modem");
  EXPECT_EQ(options.trace, "t.log");
  // What follows the program is its own, options included.
  EXPECT_EQ(options.CommandLine(), "orba09 C:\\DOCS\\A.TXT -x --drive");
}

// Each repeatable option takes the one value after it; the next word is an option or the program.
TEST(OptionsTest, RepeatableOptionsTakeOneValueEachTime) {
  struct Case {
    std::vector<const char*> words;
    std::string commandLine;
  };
  // What could go wrong here is an option taking the program's name as a second value; the command
  // line would then fall back to ORBA.EXE, which is right only for the last case. In
  // "--drive=C=/tmp/c" the first equals sign ends the option's name and the second belongs to the
  // value.
  const Case cases[] = {
      {{"--drive", "C=/tmp/c", "ORBA01"}, "ORBA01"},
      {{"--drive", "C=/tmp/c", "--drive", "D=/tmp/d", "orba09", "A.TXT"}, "orba09 A.TXT"},
      {{"--lpt", "1=a.prn", "ORBA02"}, "ORBA02"},
      {{"--com", "2=modem", "ORBA10", "555"}, "ORBA10 555"},
      {{"--drive=C=/tmp/c", "ORBA01"}, "ORBA01"},
      {{"--drive", "C=/tmp/c"}, "ORBA.EXE"},
  };
  for (const Case& c : cases) {
    Options options;
    ASSERT_EQ(Parse(c.words, options), kOptionsRead) << c.words[0];
    EXPECT_EQ(options.CommandLine(), c.commandLine) << c.words[0];
  }
  Options options;
  ASSERT_EQ(Parse({"--drive", "c=/tmp/c", "--drive", "D=/tmp/d", "--drive", "C=/tmp/c2", "ORBA01"}, options),
            kOptionsRead);
  // Three --drive options leave two entries, because "c" and "C" share a key.
  EXPECT_EQ(options.drives.size(), 2u);
  EXPECT_EQ(options.drives.at('C'), "/tmp/c2");  // the last one given counts
  EXPECT_EQ(options.drives.at('D'), "/tmp/d");
}

TEST(OptionsTest, DriveSettingsLeaveTheFolderNameAlone) {
  Options options;
  // The folder of D: holds commas, an equals sign and the word "removable", none of which may be
  // taken as a setting. Several settings stand before the --drive that maps their letter, which
  // works because the check waits until all are read.
  ASSERT_EQ(Parse({"--drive",     "D=/tmp/a,removable,b=c",
                   "--removable", "d=360k",
                   "--removable", "B",
                   "--removable", "E=1.2MB",
                   "--protect",   "d",
                   "--protect",   "C",
                   "--limit",     "C=1000",
                   "--limit",     "F=10M",
                   "--drive",     "F=/tmp/f",
                   "--limit",     "G=2g",
                   "--drive",     "G=/tmp/g"},
                  options),
            kOptionsRead);
  EXPECT_EQ(options.drives.at('D'), "/tmp/a,removable,b=c");
  const DriveSettings& d = options.driveSettings.at('D');
  // The three settings share one entry per letter: D: has a type and protection from two options,
  // and no limit.
  EXPECT_EQ(d.removable, machine::DisketteType::k360K);
  EXPECT_TRUE(d.writeProtected);
  EXPECT_EQ(d.sizeLimit, std::nullopt);
  EXPECT_EQ(options.driveSettings.at('B').removable, machine::DisketteType::k1440K);
  EXPECT_EQ(options.driveSettings.at('E').removable, machine::DisketteType::k1200K);
  EXPECT_TRUE(options.driveSettings.at('C').writeProtected);
  EXPECT_EQ(options.driveSettings.at('C').sizeLimit, 1000u);
  // The braces make the operands 64 bits wide. 10M is 10485760, and 2G is 2147483648, one more
  // than a 32-bit int can hold.
  EXPECT_EQ(options.driveSettings.at('F').sizeLimit, uint64_t{10} << 20);
  EXPECT_EQ(options.driveSettings.at('G').sizeLimit, uint64_t{2} << 30);
  for (char letter : {'A', 'B', 'D', 'E'}) EXPECT_TRUE(IsRemovableDrive(options, letter)) << letter;
  // C: and F: have settings but no diskette type, and H: has no entry at all; neither case may
  // count as removable.
  for (char letter : {'C', 'F', 'G', 'H'}) EXPECT_FALSE(IsRemovableDrive(options, letter)) << letter;
}

TEST(OptionsTest, InitTakesItsFolder) {
  Options options;
  // The folder must go to the subcommand and not be read as PROGRAM.
  ASSERT_EQ(Parse({"init", "/tmp/suite"}, options), kOptionsRead);
  ASSERT_TRUE(options.initDirectory);
  EXPECT_EQ(*options.initDirectory, "/tmp/suite");
}

TEST(OptionsTest, HelpEndsWithSuccess) {
  Options options;
  // 0 is kEnded, which is not kOptionsRead, so main stops after the help without starting a
  // session.
  EXPECT_EQ(Parse({"--help"}, options), 0);
}

TEST(OptionsTest, BadInputIsRefused) {
  // The cases fail at different stages. CLI11 refuses a missing value such as "--trace" alone, a
  // reader refuses a bad form such as "C=", and the checks between options refuse "--protect D"
  // with no such drive. In the unquoted clock the time is taken as PROGRAM, and the date alone is
  // too short. "C=1000000000000000" has 16 digits where 12 are allowed. The last case maps D:
  // properly and still fails, since a diskette drive takes no limit.
  const std::vector<std::vector<const char*>> cases = {
      {"--bogus"},
      {"--drive", "C"},
      {"--drive"},
      {"--clock", "2024-01-01", "10:00:00"},  // the text unquoted
      {"--drive", "1=/tmp"},
      {"--drive", "C="},
      {"--cd", "ORBA"},
      {"--clock", "2024-02-30 10:00:00"},
      {"--clock", "2023-02-29 10:00:00"},
      {"--clock", "1979-12-31 23:59:59"},
      {"--clock", "2024-01-01 24:00:00"},
      {"--clock", "2024-01-01"},
      {"--lpt", "4=x.prn"},
      {"--lpt", "x.prn"},
      {"--com", "5=modem"},
      {"--script", "s.txt"},  // without --headless
      {"--trace"},
      {"init"},
      {"init", "a", "b"},
      {"--removable", "D=2.88M"},
      {"--removable", "DD"},
      {"--removable", "1"},
      {"--removable", "D="},
      {"--protect", "C=on"},
      {"--protect", "D"},  // not mapped
      {"--limit", "C"},
      {"--limit", "C=10T"},
      {"--limit", "C=-5"},
      {"--limit", "C=K"},
      {"--limit", "C=1000000000000000"},
      {"--limit", "A=1M"},  // a diskette's size comes from its type
      {"--limit", "D=1M", "--removable", "D", "--drive", "D=/tmp/d"},
  };
  for (const auto& words : cases) {
    // Fresh for each case, as a refused command line can leave values behind.
    Options options;
    std::string message;
    EXPECT_EQ(Parse(words, options, &message), exit_status::kBadUsage)
        << words[0] << " " << (words.size() > 1 ? words[1] : "");
    // The status alone would not show that the user was told something; the prefix proves that a
    // message was printed.
    EXPECT_TRUE(message.starts_with("orba: ")) << message;
  }
}

TEST(OptionsTest, ClockFormat) {
  // The first two are the ends of the range. 2000 is a leap year because 400 divides it, though
  // 100 does too.
  EXPECT_TRUE(ParseClock("2099-12-31 23:59:59"));
  EXPECT_TRUE(ParseClock("1980-01-01 00:00:00"));
  EXPECT_TRUE(ParseClock("2000-02-29 12:00:00"));
  // Refused for its year alone, as February 28 exists in 2100. The next text is too short with 14
  // characters, and the last too long with 20.
  EXPECT_FALSE(ParseClock("2100-02-28 12:00:00"));
  EXPECT_FALSE(ParseClock("2024-1-1 1:2:3"));
  EXPECT_FALSE(ParseClock("2024-01-01 10:00:00x"));
}

}  // namespace
