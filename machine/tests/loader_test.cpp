// The loader and the command interpreter: nested programs and what DOS restores after them, ending and
// replacing a program, the forms of a program name, drive changes, CD, batch files and unknown commands.
#include "machine/shell/loader.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "machine/host/screen.h"
#include "machine/tests/dos_fixture.h"

namespace machine::testing {
namespace {

// Drive C: is mapped, current and holds DOS\SUB, and the screen is in text mode, so a test can run
// command lines at once and read what they print.
class LoaderTest : public DosTest {
 protected:
  LoaderTest() {
    c_ = Map('C', "c");
    fs::create_directories(c_ / "DOS" / "SUB");
    // Drives count from 0, so 2 is C:.
    dos_.SelectDrive(2);
    pc_.video().SetMode(0x03);
  }

  // Registers `name`, which notes its tail in `runs_` and ends with `code`.
  void Program(const std::string& name, int code = 0) {
    // `name` and `code` are captured by value because the registered callable runs long after this
    // method has returned.
    loader().Register(name, [this, name, code](Pc&, const std::string& tail) {
      runs_.push_back(name + "[" + tail + "]");
      return code;
    });
  }

  Loader& loader() { return pc_.loader(); }
  std::string Screen() { return ScreenText(pc_); }
  // DOS gives the path without drive or leading backslash, so both are put back: drive 2 with
  // "DOS" becomes C:\DOS, and the root, an empty path, becomes C:\.
  std::string CurrentDirectory() {
    std::string path;
    dos_.GetCurrentDirectory(0, path);
    return std::string(1, static_cast<char>('A' + dos_.CurrentDrive())) + ":\\" + path;
  }

  fs::path c_;
  // Holds the programs in the order they ran, as "NAME.EXE[tail]"; tests that run several command
  // lines clear it between them.
  std::vector<std::string> runs_;
};

TEST_F(LoaderTest, NestedProgramLeavesItsParentsStateAndHandlerIntact) {
  const FarPtr parentHandler = pc_.AddHandler([](Regs&) {});
  const FarPtr childHandler = pc_.AddHandler([](Regs&) {});
  loader().Register("CHILD.EXE", [&](Pc& pc, const std::string&) {
    EXPECT_EQ(loader().Depth(), 2);
    EXPECT_EQ(loader().ProgramName(), "CHILD.EXE");
    pc.SetVector(0x22, childHandler);
    pc.SetVector(0x23, childHandler);
    pc.SetVector(0x24, childHandler);
    pc.dos().ChangeDirectory("\\DOS");
    return 7;
  });
  loader().Register("PARENT.EXE", [&](Pc& pc, const std::string&) {
    // The parent sets its own critical error handler, so the check after Exec can tell the
    // parent's value from both the child's and the one in force before the parent started.
    pc.SetVector(0x24, parentHandler);
    int ownCounter = 41;  // what a program keeps for itself lives in its own run
    EXPECT_EQ(loader().Exec("CHILD"), 7);
    ++ownCounter;
    EXPECT_EQ(ownCounter, 42);
    EXPECT_EQ(pc.GetVector(0x24), parentHandler);
    EXPECT_EQ(loader().ProgramName(), "PARENT.EXE");
    // The tail keeps the space that separated it from the name, and it is the parent's again
    // although the child ran with an empty one.
    EXPECT_EQ(loader().CommandTail(), " /P");
    EXPECT_EQ(loader().Depth(), 1);
    return 0;
  });
  const FarPtr before22 = pc_.GetVector(0x22), before23 = pc_.GetVector(0x23);

  EXPECT_EQ(loader().Exec("PARENT /P"), 0);
  EXPECT_EQ(pc_.GetVector(0x22), before22);
  EXPECT_EQ(pc_.GetVector(0x23), before23);
  EXPECT_EQ(loader().Depth(), 0);
  // Drives and current directories belong to the machine: the child's CD stays.
  EXPECT_EQ(CurrentDirectory(), "C:\\DOS");
}

TEST_F(LoaderTest, FilesAndMemoryAChildLeavesAreReleasedButTheParentsStay) {
  uint16_t parentHandle = 0, parentSegment = 0, largest = 0;
  loader().Register("LEAKY.EXE", [&](Pc& pc, const std::string&) {
    uint16_t handle = 0, segment = 0, most = 0;
    EXPECT_EQ(pc.dos().Create("CHILD.TXT", 0, handle), 0);
    EXPECT_EQ(pc.dos().AllocateMemory(0x100, segment, most), 0);
    pc.loader().EndProgram(0);  // ends without closing or freeing anything
    return 0;
  });
  ASSERT_EQ(dos_.Create("PARENT.TXT", 0, parentHandle), 0);
  ASSERT_EQ(dos_.AllocateMemory(0x100, parentSegment, largest), 0);
  // Taken while the parent's file and memory block are held, so equal holdings afterwards show
  // both that the child's were released and that the parent's were kept.
  const DosControls::Holdings before = controls_.Held();

  EXPECT_EQ(loader().Exec("LEAKY"), 0);
  const DosControls::Holdings after = controls_.Held();
  EXPECT_EQ(after.handles, before.handles);
  EXPECT_EQ(after.segments, before.segments);
  uint16_t written = 0;
  // Using the handle and freeing the segment proves that they still work, beyond still being
  // listed.
  EXPECT_EQ(dos_.Write(parentHandle, "x", 1, written), 0);
  EXPECT_EQ(written, 1);
  EXPECT_EQ(dos_.FreeMemory(parentSegment), 0);
}

TEST_F(LoaderTest, EndProgramUnwindsWithItsCodeAndRestoresTheVectors) {
  const FarPtr handler = pc_.AddHandler([](Regs&) {});
  bool ranOn = false;
  loader().Register("QUIT.EXE", [&](Pc& pc, const std::string&) {
    pc.SetVector(0x24, handler);
    // EndProgram does not come back: the rest of the callable is skipped, `ranOn` stays false, and
    // Exec answers 5 instead of the 0 returned below.
    pc.loader().EndProgram(5);
    ranOn = true;
    return 0;
  });
  const FarPtr before = pc_.GetVector(0x24);
  EXPECT_EQ(loader().Exec("QUIT"), 5);
  EXPECT_FALSE(ranOn);
  EXPECT_EQ(pc_.GetVector(0x24), before);
}

// A handler refers to its program's own state; once the program has ended, however it ended, no vector
// may lead there and the handler itself is gone.
TEST_F(LoaderTest, HandlersAProgramAddedAreReleasedHoweverItEnds) {
  // The endings that leave without a return statement spell out int, since a lambda deduced as
  // void would not convert to this function type.
  const std::vector<std::pair<std::string, std::function<int(Pc&)>>> endings = {
      {"returns", [](Pc&) { return 0; }},
      {"ends", [](Pc& pc) -> int { pc.loader().EndProgram(3); }},
      {"is replaced", [](Pc& pc) -> int { pc.loader().ReplaceProgram("NEXT"); }},
      {"throws", [](Pc&) -> int { throw std::runtime_error("program failed"); }},
  };
  // The "is replaced" ending needs a registered program to go on to.
  Program("NEXT.EXE");
  const FarPtr timerBefore = pc_.GetVector(0x1C), userBefore = pc_.GetVector(0x60);
  for (const auto& [how, end] : endings) {
    SCOPED_TRACE(how);
    // Once the program's function has been left, the handler's captured copy is the last owner of
    // the counter. An expired pointer therefore proves that the handler object itself was
    // destroyed, which the vectors alone could not show.
    std::weak_ptr<int> state;
    // Registered anew in every round, because the callable refers to this round's `state`, which
    // goes out of scope with the round.
    loader().Register("HOOK.EXE", [&state, end](Pc& pc, const std::string&) {
      auto counter = std::make_shared<int>(0);
      state = counter;
      const FarPtr handler = pc.AddHandler([counter](Regs&) { ++*counter; });
      pc.SetVector(0x1C, handler);
      pc.SetVector(0x60, handler);
      return end(pc);
    });
    // The throwing program may pass its exception through Exec; it is caught here so that the
    // checks below run for that ending too.
    try {
      loader().Exec("HOOK");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(pc_.GetVector(0x1C), timerBefore);
    EXPECT_EQ(pc_.GetVector(0x60), userBefore);
    EXPECT_TRUE(state.expired());
    Regs regs;
    // With the old vector back, nothing answers interrupt 60h, and Intr reports that by returning
    // false.
    EXPECT_FALSE(pc_.Intr(0x60, regs));
  }
}

TEST_F(LoaderTest, AChildsHookIsUndoneAndTheParentsHandlerStillRuns) {
  int parentCalls = 0, childCalls = 0;
  loader().Register("CHILD.EXE", [&](Pc& pc, const std::string&) {
    // This hook is in force only while the child runs, and no interrupt is raised in that time, so
    // `childCalls` must stay 0.
    pc.SetVector(0x1C, pc.AddHandler([&](Regs&) { ++childCalls; }));
    return 0;
  });
  loader().Register("PARENT.EXE", [&](Pc& pc, const std::string&) {
    const FarPtr own = pc.AddHandler([&](Regs&) { ++parentCalls; });
    pc.SetVector(0x1C, own);
    EXPECT_EQ(pc.loader().Exec("CHILD"), 0);
    EXPECT_EQ(pc.GetVector(0x1C), own);
    Regs regs;
    EXPECT_TRUE(pc.Intr(0x1C, regs));
    // A handler added after the child's release takes a free place and does not disturb the parent's.
    const FarPtr later = pc.AddHandler([](Regs&) {});
    // Reusing the parent's place would send interrupt 1Ch to the new handler, so the second Intr
    // has to reach the parent's counter as well, which makes two calls.
    EXPECT_NE(later, own);
    EXPECT_TRUE(pc.Intr(0x1C, regs));
    return 0;
  });
  EXPECT_EQ(loader().Exec("PARENT"), 0);
  EXPECT_EQ(parentCalls, 2);
  EXPECT_EQ(childCalls, 0);
}

TEST_F(LoaderTest, ReplacedProgramEndsAndTheNextRunsInItsPlace) {
  const FarPtr handler = pc_.AddHandler([](Regs&) {});
  const FarPtr original = pc_.GetVector(0x24);
  loader().Register("FIRST.EXE", [&](Pc& pc, const std::string&) {
    pc.SetVector(0x24, handler);
    // Control leaves FIRST here, so its return value of 1 is never used; the caller's Exec gets
    // SECOND's 9.
    pc.loader().ReplaceProgram("SECOND.EXE now");
    return 1;
  });
  loader().Register("SECOND.EXE", [&](Pc& pc, const std::string& tail) {
    // FIRST's vector change is undone before SECOND starts, not after the whole chain has ended.
    EXPECT_EQ(pc.GetVector(0x24), original);
    EXPECT_EQ(pc.loader().Depth(), 2);  // in the place of FIRST, under the caller
    runs_.push_back("SECOND[" + tail + "]");
    return 9;
  });
  loader().Register("CALLER.EXE", [&](Pc& pc, const std::string&) {
    EXPECT_EQ(pc.loader().Exec("FIRST"), 9);
    runs_.push_back("CALLER goes on");
    return 0;
  });
  EXPECT_EQ(loader().RunTop("CALLER"), 0);
  EXPECT_EQ(runs_, (std::vector<std::string>{"SECOND[ now]", "CALLER goes on"}));
}

TEST_F(LoaderTest, RunTopFollowsAChainOfReplacements) {
  // Counted outside the program because every replacement is a fresh run. The chain goes MENU,
  // UTIL, MENU, UTIL, MENU, and the third start returns 4.
  int starts = 0;
  loader().Register("MENU.EXE", [&](Pc& pc, const std::string&) {
    if (++starts < 3) pc.loader().ReplaceProgram("UTIL");
    return 4;
  });
  loader().Register("UTIL.EXE",
                    [](Pc& pc, const std::string&) -> int { pc.loader().ReplaceProgram("MENU"); });
  EXPECT_EQ(loader().RunTop("MENU"), 4);
  EXPECT_EQ(starts, 3);
}

TEST_F(LoaderTest, ProgramNamesInEveryFormRunTheRegisteredProgram) {
  Program("ORBA01.EXE");
  Program("FORMAT.COM");
  // The name ends at a blank or a slash and the tail is everything from there on, unchanged, so
  // "format/q" gives "/q". A directory in front is dropped, case does not matter, and a bare name
  // finds .EXE and .COM programs alike.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"ORBA01", "ORBA01.EXE[]"},
      {"orba01", "ORBA01.EXE[]"},
      {"ORBA01.EXE", "ORBA01.EXE[]"},
      {"  orba01.exe A: /Y", "ORBA01.EXE[ A: /Y]"},
      {"C:\\ORBA\\ORBA01.EXE x", "ORBA01.EXE[ x]"},
      {"\\orba\\orba01", "ORBA01.EXE[]"},
      {"FORMAT A:", "FORMAT.COM[ A:]"},
      {"format/q", "FORMAT.COM[/q]"},
  };
  for (const auto& [line, expected] : cases) {
    runs_.clear();
    EXPECT_EQ(loader().Exec(line), 0) << line;
    EXPECT_EQ(runs_, std::vector<std::string>{expected}) << line;
  }
  // An extension that is given must match: ORBA01 is registered as .EXE only, so this is an
  // unknown command.
  EXPECT_EQ(loader().Exec("ORBA01.COM"), 1);
  EXPECT_TRUE(loader().IsRegistered("orba01.exe"));
}

TEST_F(LoaderTest, UnknownCommandShowsTheMessageAndTheCallerGoesOn) {
  loader().Register("CALLER.EXE", [&](Pc& pc, const std::string&) {
    EXPECT_EQ(pc.loader().Exec("NOSUCH /X"), 1);
    EXPECT_EQ(pc.loader().Exec("README.TXT"), 1);
    return 3;
  });
  EXPECT_EQ(loader().Exec("CALLER"), 3);
  const std::string screen = Screen();
  EXPECT_EQ(screen.substr(0, 24), "Bad command or file name");
  // A row of the screen text takes 81 characters, 80 columns and a separator, so offset 81 is the
  // start of the second row.
  EXPECT_EQ(screen.substr(81, 24), "Bad command or file name");
}

TEST_F(LoaderTest, AbortAtTheInterpretersOwnCriticalErrorEndsOnlyTheCommandLine) {
  // The drive is known but has no disk, so looking for a batch file on it raises a critical error,
  // which the handler below answers with Abort.
  controls_.MapDrive('A', {.removable = true});
  InstallCriticalHandler([](const CriticalCall&) { return critical_answer::kAbort; });
  loader().Register("CALLER.EXE", [&](Pc& pc, const std::string&) {
    EXPECT_EQ(pc.loader().Exec("A:\\SETUP"), 2);  // the batch file looked for on the empty drive
    return 3;
  });
  EXPECT_EQ(loader().Exec("CALLER"), 3);
  // One call only: Abort ends the search at the first failed access.
  EXPECT_EQ(criticalCalls_.size(), 1u);
  // The same line with no program around it must also come back with 2.
  EXPECT_EQ(loader().Exec("A:\\SETUP"), 2);
}

TEST_F(LoaderTest, DriveChanges) {
  Map('D', "d");
  EXPECT_EQ(loader().Exec("d:"), 0);
  EXPECT_EQ(dos_.CurrentDrive(), 3);
  EXPECT_EQ(loader().Exec(" C: "), 0);
  EXPECT_EQ(dos_.CurrentDrive(), 2);
  // No drive Q: is mapped, so the change fails and C: stays current.
  EXPECT_EQ(loader().Exec("Q:"), 1);
  EXPECT_EQ(dos_.CurrentDrive(), 2);
  EXPECT_EQ(Screen().substr(0, 14), "Invalid drive ");
}

TEST_F(LoaderTest, ChangeDirectoryForms) {
  // The order matters, as each line starts in the directory the one before it left: "cd sub" needs
  // the "CD DOS" above it, and "CD.." then climbs from C:\DOS\SUB to C:\DOS.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"CD\\DOS", "C:\\DOS"},
      {"CD \\", "C:\\"},
      {"CD DOS", "C:\\DOS"},
      {"cd sub", "C:\\DOS\\SUB"},
      {"CD..", "C:\\DOS"},
      {"chdir \\", "C:\\"},
      {"CD C:\\DOS\\SUB", "C:\\DOS\\SUB"},
  };
  for (const auto& [line, expected] : cases) {
    EXPECT_EQ(loader().Exec(line), 0) << line;
    EXPECT_EQ(CurrentDirectory(), expected) << line;
  }
  EXPECT_EQ(loader().Exec("CD \\NOWHERE"), 1);
  EXPECT_EQ(CurrentDirectory(), "C:\\DOS\\SUB");
  // Without an argument CD prints the current directory, here on the second row, below the message
  // of the failed change.
  EXPECT_EQ(loader().Exec("CD"), 0);
  const std::string screen = Screen();
  EXPECT_EQ(screen.substr(0, 17), "Invalid directory");
  EXPECT_EQ(screen.substr(81, 10), "C:\\DOS\\SUB");
}

TEST_F(LoaderTest, BatchFileRunsLineByLine) {
  Program("FIRST.EXE");
  Program("SECOND.EXE", 2);
  Touch(
      c_ / "DOS" / "RUN.BAT",
      "@ECHO OFF\r\nREM set up\r\nCD \\DOS\r\n\r\nFIRST one two\r\necho hello there\r\nNOSUCH\r\nSECOND\r\n");
  // The batch ends with the code of its last command, 2 from SECOND; the unknown NOSUCH before it
  // prints its message but does not stop the run.
  EXPECT_EQ(loader().Exec("\\DOS\\RUN"), 2);
  EXPECT_EQ(runs_, (std::vector<std::string>{"FIRST.EXE[ one two]", "SECOND.EXE[]"}));
  EXPECT_EQ(CurrentDirectory(), "C:\\DOS");
  const std::string screen = Screen();
  // This is the first row because the silenced ECHO OFF, the remark, CD and the blank line print
  // nothing.
  EXPECT_EQ(screen.substr(0, 11), "hello there");
  EXPECT_EQ(screen.substr(81, 24), "Bad command or file name");

  runs_.clear();
  EXPECT_EQ(loader().Exec("run.bat"), 2);  // now in the current directory
  EXPECT_EQ(runs_.size(), 2u);
}

TEST_F(LoaderTest, BatchFileWithEchoOnShowsEachCommandAfterThePrompt) {
  Program("FIRST.EXE");
  // The @ hides its line but still runs it, hence two runs. These lines end in a bare line feed,
  // which is accepted like the CR LF of other batch files.
  Touch(c_ / "SHOW.BAT", "FIRST\n@FIRST quiet\n");
  EXPECT_EQ(loader().Exec("SHOW"), 0);
  EXPECT_EQ(Screen().substr(81, 9), "C:\\>FIRST");  // after a blank line, as DOS shows it
  EXPECT_EQ(runs_.size(), 2u);
}

TEST_F(LoaderTest, BatchFileThatStartsAnotherDoesNotGoOnAfterIt) {
  Program("AFTER.EXE");
  Program("INNER.EXE");
  // Naming NEXT hands over to it for good, so AFTER is never reached and the result 0 is that of
  // INNER.
  Touch(c_ / "OUTER.BAT", "@ECHO OFF\nNEXT\nAFTER\n");
  Touch(c_ / "NEXT.BAT", "@ECHO OFF\nINNER\n");
  Touch(c_ / "SELF.BAT", "@ECHO OFF\nSELF\n");
  EXPECT_EQ(loader().Exec("OUTER"), 0);
  EXPECT_EQ(runs_, std::vector<std::string>{"INNER.EXE[]"});
  EXPECT_EQ(loader().Exec("SELF"), 1);  // a batch that names itself ends
}

}  // namespace
}  // namespace machine::testing
