// The names of a folder after the machine's own changes and after changes by others: the machine's own
// are made in the names it holds (no new listing, every other name kept), and what others do is still seen.
#include <gtest/gtest.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include "machine/tests/dos_fixture.h"

namespace machine::testing {
namespace {

constexpr uint8_t kWithDirectories = attr::kDirectory;

class DosFolderCache : public DosTest {
 protected:
  DosFolderCache() {
    c_ = Map('C', "c");
    dos_.SelectDrive(2);
  }

  // What a machine that never saw the drive lists.
  std::vector<std::string> NewMachineNames(const std::string& spec) {
    Pc fresh;
    fresh.dosControls().MapDrive('C', {.folder = c_});
    std::vector<std::string> names;
    FindData found;
    for (uint16_t code = fresh.dos().FindFirst(spec, kWithDirectories, found); code == 0;
         code = fresh.dos().FindNext(found)) {
      names.push_back(found.name);
    }
    return names;
  }

  // Waits until the host's file times have moved on by more than a tick.
  static void PassATick() {
    struct timespec tick {
      0, 10'000'000
    };
    clock_getres(CLOCK_REALTIME_COARSE, &tick);
    std::this_thread::sleep_for(std::chrono::nanoseconds(2 * tick.tv_nsec + 1'000'000));
  }

  std::string NameOf(const std::string& hostName) {
    for (const std::string& name : Names("C:\\*.*", kWithDirectories)) {
      if (controls_.HostPath("C:\\" + name).filename() == hostName) return name;
    }
    return {};
  }

  fs::path c_;
};

// After each change the machine makes, its listing is the one a new machine makes of the folder, and the
// aliases of the other entries are what they were.
TEST_F(DosFolderCache, TheMachinesOwnChangesMatchANewListing) {
  for (const char* name : {"longfilename1.text", "longfilename2.text", "notes.txt", "Mixed Case Name.doc",
                           "CONFIG.SYS", "sub/inner file.txt"})
    Touch(c_ / name, name);
  fs::create_directories(c_ / "project files");
  const std::string firstAlias = NameOf("longfilename1.text");
  const std::string kept[] = {NameOf("longfilename2.text"), NameOf("Mixed Case Name.doc"),
                              NameOf("project files")};
  struct Step {
    const char* what;
    std::function<uint16_t()> change;
  };
  const Step steps[] = {
      {"create", [&] { return WriteFile("C:\\NEW.TXT", "new"); }},
      {"make directory", [&] { return dos_.MakeDirectory("C:\\NEWDIR"); }},
      {"rename", [&] { return dos_.Rename("C:\\NEW.TXT", "C:\\RENAMED.TXT"); }},
      {"move", [&] { return dos_.Rename("C:\\RENAMED.TXT", "C:\\SUB\\MOVED.TXT"); }},
      {"delete an alias", [&] { return dos_.Delete("C:\\" + firstAlias); }},
      {"remove directory", [&] { return dos_.RemoveDirectory("C:\\NEWDIR"); }},
      {"replace",
       [&] {
         if (uint16_t code = WriteFile("C:\\ORBATMP0.$$$", "replaced")) return code;
         return dos_.ReplaceFile("C:\\ORBATMP0.$$$", "C:\\NOTES.TXT");
       }},
      {"file control block rename", [&] { return dos_.FcbRename(0, 0, "CONFIG  SYS", "CONFIG  OLD"); }},
  };
  for (const Step& step : steps) {
    ASSERT_EQ(step.change(), 0) << step.what;
    for (const char* spec : {"C:\\*.*", "C:\\SUB\\*.*"})
      EXPECT_EQ(Names(spec, kWithDirectories), NewMachineNames(spec)) << step.what << " " << spec;
    const std::vector<std::string> names = Names("C:\\*.*", kWithDirectories);
    for (const std::string& name : kept)
      EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << step.what << " " << name;
  }
  EXPECT_EQ(Contents(c_ / "notes.txt"), "replaced");
  EXPECT_EQ(Contents(c_ / "sub" / "MOVED.TXT"), "new");
  EXPECT_FALSE(fs::exists(c_ / "longfilename1.text"));
  EXPECT_TRUE(fs::exists(c_ / "CONFIG.OLD"));
}

// An upper-case twin the machine deletes leaves the other file under the alias it was shown with for the
// rest of the run, so a file then made under the twin's name is a new one.
TEST_F(DosFolderCache, ADeletedTwinLeavesTheOtherItsAlias) {
  Touch(c_ / "README.TXT", "upper");
  Touch(c_ / "readme.txt", "lower");
  const std::string alias = NameOf("readme.txt");
  ASSERT_NE(alias, "README.TXT");
  ASSERT_EQ(dos_.Delete("C:\\README.TXT"), 0);
  EXPECT_EQ(Names("C:\\*.*", 0), std::vector<std::string>{alias});
  PassATick();
  EXPECT_EQ(ReadFile("C:\\" + alias), "lower");
  ASSERT_EQ(WriteFile("C:\\README.TXT", "made"), 0);
  EXPECT_EQ(Contents(c_ / "readme.txt"), "lower");
  EXPECT_EQ(Contents(c_ / "README.TXT"), "made");
  EXPECT_EQ(Names("C:\\*.*", 0), (std::vector<std::string>{"README.TXT", alias}));
}

// A search goes on over the listing it started with while the machine deletes what it finds, as a
// program deleting "*.*" one file at a time does: every file is found once and deleted.
TEST_F(DosFolderCache, DeletingWhatASearchFindsMissesNothing) {
  for (int i = 0; i < 300; ++i) Touch(c_ / ("file " + std::to_string(i) + ".txt"));
  int found = 0;
  FindData dta;
  for (uint16_t code = dos_.FindFirst("C:\\*.*", 0, dta); code == 0; code = dos_.FindNext(dta)) {
    ASSERT_EQ(dos_.Delete("C:\\" + dta.name), 0) << dta.name;
    ++found;
  }
  EXPECT_EQ(found, 300);
  EXPECT_TRUE(fs::is_empty(c_));
}

// Creates and deletes in a folder of 20,000 lower-case names do not list it again each time: 4,000 of
// them take well under ten seconds, however loaded the host (a listing after each took about a minute).
TEST_F(DosFolderCache, ChangesInALargeFolderDoNotListItAgain) {
  fs::create_directories(c_ / "big");
  for (int i = 0; i < 20000; ++i) Touch(c_ / "big" / ("f" + std::to_string(i) + ".txt"));
  ASSERT_EQ(ReadFile("C:\\BIG\\F0.TXT"), "");
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 2000; ++i) {
    ASSERT_EQ(dos_.Delete("C:\\BIG\\F" + std::to_string(i * 7 % 20000) + ".TXT"), 0) << i;
    ASSERT_EQ(WriteFile("C:\\BIG\\N" + std::to_string(i) + ".TXT", "n"), 0) << i;
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_EQ(Names("C:\\BIG\\*.*", 0).size(), 20000u);
}

// What others do in a folder just after the machine changed it is seen: at once where the folder's
// times move, and within a tick where the host's coarse times leave them as they were.
TEST_F(DosFolderCache, ChangesByOthersAfterTheMachinesOwnAreSeen) {
  for (const char* name : {"one.txt", "two.txt", "three.txt", "keep.txt"}) Touch(c_ / name, name);
  ASSERT_EQ(Names("C:\\*.*", 0).size(), 4u);

  ASSERT_EQ(dos_.Delete("C:\\ONE.TXT"), 0);
  PassATick();
  Touch(c_ / "later.txt", "later");
  Touch(c_ / "a later long name.txt", "long");
  EXPECT_EQ(ReadFile("C:\\LATER.TXT"), "later");
  EXPECT_EQ(Names("C:\\*.*", 0), NewMachineNames("C:\\*.*"));

  // In the same tick as the machine's change.
  ASSERT_EQ(dos_.Delete("C:\\TWO.TXT"), 0);
  Touch(c_ / "quick.txt", "quick");
  PassATick();
  EXPECT_EQ(ReadFile("C:\\QUICK.TXT"), "quick");

  ASSERT_EQ(WriteFile("C:\\MADE.TXT", "made"), 0);
  fs::rename(c_ / "keep.txt", c_ / "moved.txt");
  PassATick();
  const std::vector<std::string> names = Names("C:\\*.*", 0);
  EXPECT_EQ(names, NewMachineNames("C:\\*.*"));
  EXPECT_NE(std::find(names.begin(), names.end(), "MOVED.TXT"), names.end());
  EXPECT_EQ(std::find(names.begin(), names.end(), "KEEP.TXT"), names.end());
}

}  // namespace
}  // namespace machine::testing
