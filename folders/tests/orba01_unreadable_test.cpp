// ORBA01 on a folder or function-key file that the user may not read: the file is not taken for a
// missing or empty one, "Cannot read" + its name shows, and the program ends without writing it. Run in
// a child process without root's rights, so the file cannot be read there whoever runs the tests.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "folders/tests/orba01_fixture.h"
#include "machine/tests/unprivileged.h"

namespace orba01_test {
namespace {

class Orba01Unreadable : public Orba01Scenario {
 protected:
  // Runs ORBA01 on script as a user without root's rights; the texts it drew that tell what it did.
  std::string RunAsUser(const std::string& script) {
    return machine::testing::RunUnprivileged(root, [&] {
      machine::HeadlessHost headless(machine::ParseScript(script), 400);
      pc.SetHost(&headless);
      std::string said;
      try {
        pc.loader().RunTop("ORBA01.EXE");
      } catch (const machine::ScriptExhausted&) {
        said += "still waits\n";
      }
      std::string last;  // shadowed text is drawn twice
      for (const machine::DrawnText& drawn : pc.graphics().DrawnTexts()) {
        if (drawn.text != last &&
            (drawn.text.starts_with("Cannot read") || drawn.text.starts_with("Folder Title"))) {
          said += drawn.text + "\n";
        }
        last = drawn.text;
      }
      return said;
    });
  }
};

TEST_F(Orba01Unreadable, AFileThatCannotBeReadIsNeverWrittenOver) {
  struct Case {
    const char* file;
    int entry;
    const char* script;  // what would write the file, were it loaded
  };
  const Case cases[] = {
      {"FOLDER01.DAT", 0, "key C\ntype Blank\nkey Enter\nkey Esc\n"},  // retitle the folder
      {"FOLDER02.DAT", 0, "type Blank\nkey Enter\nkey Esc\n"},         // as a new folder's title
      {"FKEY01.DAT", 1, "type Blank\nkey Esc\nkey Y\n"},               // the function key's entry, saved
  };
  for (const Case& c : cases) {
    const std::string text =
        FolderText("Mine", "\"Editor\",\"C:\",\"TOOLS\",\"ED.EXE\",\"B\",\"qsfvlc\",\"\",\"\"\r\n", 1);
    WriteSuiteFile(c.file, text);
    ASSERT_EQ(chmod(HostFile(std::string("ORBA/") + c.file).c_str(), 0200), 0);  // may be written, not read
    Request(c.file, c.entry);
    EXPECT_EQ(RunAsUser(c.script), std::string("Cannot read ") + c.file + " !!\n") << c.file;
    EXPECT_EQ(ReadSuiteFile(c.file), text) << c.file;
    ASSERT_EQ(chmod(HostFile(std::string("ORBA/") + c.file).c_str(), 0644), 0);
  }
  // The same run on a file that can be read shows the folder.
  Request("FOLDER01.DAT", 0);
  EXPECT_EQ(RunAsUser("key Esc\n"), "Folder Title:  Mine\n");
}

}  // namespace
}  // namespace orba01_test
