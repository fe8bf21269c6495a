// The long operations on the window: a copy inside one large file keeps polling the machine (the window
// takes its events and the clock runs), the progress of a copy or a delete of many files is drawn once a
// frame at most, and Esc typed meanwhile is seen between files.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "filemgr/frame_pacer.h"
#include "filemgr/tests/orba08_fixture.h"
#include "machine/bios/keys.h"

namespace orba08_test {
namespace {

using std::chrono::steady_clock;

TEST(FramePacerTest, DueAtOnceThenOnceAFrame) {
  FramePacer pacer;
  EXPECT_TRUE(pacer.Due());
  const auto start = steady_clock::now();
  int due = 1;
  while (steady_clock::now() - start < 5 * FramePacer::kFrame) due += pacer.Due() ? 1 : 0;
  EXPECT_LE(due, 1 + (steady_clock::now() - start) / FramePacer::kFrame);
  std::this_thread::sleep_for(FramePacer::kFrame);
  EXPECT_TRUE(pacer.Due());
}

// A headless host that counts the polls made while `target` is partly written.
class WatchingHost : public machine::HeadlessHost {
 public:
  WatchingHost(const std::string& script, std::filesystem::path target, uintmax_t size)
      : HeadlessHost(machine::ParseScript(script), 400), target_(std::move(target)), size_(size) {}
  void Poll(machine::Pc& pc, machine::PollKind kind) override {
    std::error_code error;
    const uintmax_t written = std::filesystem::file_size(target_, error);
    if (!error && written > 0 && written < size_) ++pollsInsideTheFile;
    HeadlessHost::Poll(pc, kind);
  }
  int pollsInsideTheFile = 0;

 private:
  std::filesystem::path target_;
  uintmax_t size_;
};

class LongOperationTest : public Orba08Scenario {
 protected:
  // Count files F101.TXT ... of one byte in C:'s root.
  void Files(int count) {
    for (int i = 1; i <= count; ++i) WriteHostFile("F" + std::to_string(100 + i) + ".TXT", "x");
  }
  // How often a text was drawn at x, y.
  int DrawnAt(int x, int y) {
    int count = 0;
    for (const machine::DrawnText& drawn : pc.graphics().DrawnTexts()) count += drawn.x == x && drawn.y == y;
    return count;
  }
};

// Tagged all, Copy, drive D:'s root as the destination.
const std::string kCopyAllToD = "key +\nkey C\n" + PickDrive(4) + "key Enter\n";
const std::string kDeleteAll = "key +\nkey D\nkey Enter\n";

TEST_F(LongOperationTest, ACopyInsideOneLargeFileKeepsPollingTheMachine) {
  constexpr uintmax_t kSize = 4 << 20;  // hundreds of pieces of the copy buffer
  WriteHostFile("BIG.BIN", std::string(kSize, 'b'));
  const std::filesystem::path target = MapDrive('D');
  WatchingHost watching(kRootOfC + kCopyAllToD + "key Tab\n", target / "BIG.BIN", kSize);
  RunOn(watching);
  EXPECT_EQ(handedTo, "ORBA.EXE") << "Tab waited for the copy, then logged off";
  ASSERT_TRUE(std::filesystem::exists(target / "BIG.BIN"));
  EXPECT_EQ(std::filesystem::file_size(target / "BIG.BIN"), kSize);
  EXPECT_GE(watching.pollsInsideTheFile, 1) << "the window is served while the file is copied";
}

TEST_F(LongOperationTest, EscTypedDuringACopyOrADeleteStopsAfterTheFirstFile) {
  struct Case {
    const char* command;
    std::string keys;
  };
  const Case cases[] = {{"copy", kCopyAllToD}, {"delete", kDeleteAll}};
  for (const Case& c : cases) {
    Files(3);
    const std::filesystem::path target = MapDrive('D');
    Run(kRootOfC + c.keys + "key Esc\n" + kLeave);
    const bool copy = std::string(c.command) == "copy";
    EXPECT_EQ(std::filesystem::exists(target / "F101.TXT"), copy) << c.command;
    EXPECT_FALSE(std::filesystem::exists(target / "F102.TXT")) << c.command;
    EXPECT_EQ(HostFileExists("F101.TXT"), copy) << c.command;
    EXPECT_TRUE(HostFileExists("F102.TXT") && HostFileExists("F103.TXT")) << c.command;
    std::filesystem::remove_all(target);
  }
}

TEST_F(LongOperationTest, EscTypedBehindAnotherKeyStopsACopyOrADelete) {
  struct Case {
    const char* command;
    std::string keys;
    const char* shown;  // drawn once the command runs
  };
  const Case cases[] = {{"copy", kCopyAllToD, "File Being"}, {"delete", kDeleteAll, "Now Deleting:"}};
  for (const Case& c : cases) {
    Files(3);
    const std::filesystem::path target = MapDrive('D');
    // Typed into the window at once while the first file is handled: Down waits for the list, Esc stops.
    ActingHost typing(kRootOfC + c.keys + kLeave, c.shown, [](machine::Pc& on) {
      for (const char* name : {"Down", "Esc"}) on.keyboard().Push(*machine::KeyFromName(name));
    });
    RunOn(typing);
    EXPECT_EQ(handedTo, "ORBA06.EXE") << c.command << ": the list, the tree and the drive choice left";
    EXPECT_FALSE(std::filesystem::exists(target / "F103.TXT")) << c.command;
    EXPECT_TRUE(HostFileExists("F103.TXT")) << c.command;
    std::filesystem::remove_all(target);
  }
}

TEST_F(LongOperationTest, EscTypedDuringTheLastFileIsTakenByTheCopy) {
  // A file of many pieces: the copy serves the window inside it, and Esc waits for its end.
  WriteHostFile("LAST.BIN", std::string(100000, 'l'));
  const std::filesystem::path target = MapDrive('D');
  Run(kRootOfC + kCopyAllToD + "key Esc\n" + kLeave);
  EXPECT_EQ(handedTo, "ORBA06.EXE") << "the list, the tree and the drive choice left by the three Escs after";
  EXPECT_TRUE(std::filesystem::exists(target / "LAST.BIN"));
}

TEST_F(LongOperationTest, ProgressOfManyFilesIsDrawnOnceAFrameAtMost) {
  struct Case {
    const char* command;
    std::string keys;
    int x, y;  // where the count of files done is drawn
  };
  const Case cases[] = {{"copy", kCopyAllToD, 209, 222}, {"delete", kDeleteAll, 228, 244}};
  constexpr int kFiles = 300;
  for (const Case& c : cases) {
    Files(kFiles);
    const std::filesystem::path target = MapDrive('D');
    pc.graphics().Clear();
    const auto start = steady_clock::now();
    Run(kRootOfC + c.keys + "key Tab\n");
    const auto frames = (steady_clock::now() - start) / FramePacer::kFrame;
    // Once a frame (the first file at once) and at the end.
    EXPECT_LE(DrawnAt(c.x, c.y), frames + 3) << c.command;
    EXPECT_GE(DrawnAt(c.x, c.y), 1) << c.command;
    int left = 0;
    for (int i = 1; i <= kFiles; ++i) left += HostFileExists("F" + std::to_string(100 + i) + ".TXT");
    EXPECT_EQ(left, std::string(c.command) == "copy" ? kFiles : 0) << c.command;
    if (std::string(c.command) == "copy") {
      EXPECT_EQ(static_cast<int>(std::distance(std::filesystem::directory_iterator(target), {})), kFiles);
    }
  }
}

}  // namespace
}  // namespace orba08_test
