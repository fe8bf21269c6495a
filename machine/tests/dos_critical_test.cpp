// Critical errors through interrupt 24h: an empty diskette drive, write protection, a write fault after a
// number of bytes and printers that cannot print; and the disk full of a size limit, a short write. The
// machine's copy between two files meets the same checks.
#include <gtest/gtest.h>

#include "machine/tests/dos_fixture.h"

namespace machine::testing {
namespace {

// These are bits of the flags a critical error hands to its handler. A failed read from a disk
// gives 0x38 and a failed write 0x39; a character device adds 0x80.
constexpr uint8_t kAllowed = 0x38;  // ignore, retry and fail allowed
constexpr uint8_t kWrite = 0x01;
constexpr uint8_t kCharacterDevice = 0x80;

// Drive C holds a file and a directory, and drive A is removable and starts empty. The diskette's
// folder is prepared but not inserted, so a test chooses when A becomes ready. Mind the two ways
// of counting drives: DOS calls here take 1 for A and 3 for C, while a CriticalCall reports 0 for
// A and 2 for C.
class DosCritical : public DosTest {
 protected:
  DosCritical() {
    c_ = Map('C', "c");
    Touch(c_ / "FILE.TXT", "file");
    fs::create_directories(c_ / "SUB");
    controls_.MapDrive('A', {.removable = true});
    disk_ = Folder("diskette");
    Touch(disk_ / "ON.DSK", "on the diskette");
  }
  fs::path c_, disk_;
};

TEST_F(DosCritical, EveryAccessToAnEmptyDriveReachesTheHandler) {
  InstallCriticalHandler();
  uint16_t handle = 0, sectors = 0, bytes = 0, freeClusters = 0, total = 0;
  std::string path;
  FindData found;
  struct Case {
    const char* what;
    std::function<uint16_t()> call;
    bool write;
  };
  // The FCB call does not hand back a DOS error code itself, so a nonzero result is turned into
  // 83, the value of kFailOnInt24, and the loop can compare all rows alike.
  const Case cases[] = {
      {"GetCurrentDirectory", [&] { return dos_.GetCurrentDirectory(1, path); }, false},
      {"ChangeDirectory", [&] { return dos_.ChangeDirectory("A:\\SUB"); }, false},
      {"FindFirst", [&] { return dos_.FindFirst("A:\\*.*", 0, found); }, false},
      {"Open", [&] { return dos_.Open("A:\\ON.DSK", open_mode::kRead, handle); }, false},
      {"GetFreeSpace", [&] { return dos_.GetFreeSpace(1, sectors, bytes, freeClusters, total); }, false},
      {"FcbFindFirst", [&] { return dos_.FcbFindFirst(1, attr::kVolume, "???????????", found) ? 83 : 0; },
       false},
      {"Create", [&] { return dos_.Create("A:\\NEW.TXT", 0, handle); }, true},
      {"MakeDirectory", [&] { return dos_.MakeDirectory("A:\\NEW"); }, true},
      {"Delete", [&] { return dos_.Delete("A:\\ON.DSK"); }, true},
  };
  for (const Case& c : cases) {
    // Each row must account for exactly one call of the handler, so calls of the row before may
    // not linger. The size is asserted before element 0 is read.
    criticalCalls_.clear();
    EXPECT_EQ(c.call(), dos_error::kFailOnInt24) << c.what;
    ASSERT_EQ(criticalCalls_.size(), 1u) << c.what;
    EXPECT_EQ(criticalCalls_[0].error, critical::kNotReady) << c.what;
    EXPECT_EQ(criticalCalls_[0].drive, 0) << c.what;
    // The character device bit is part of the mask although no row expects it: it has to be clear
    // for a disk.
    EXPECT_EQ(criticalCalls_[0].flags & (kAllowed | kWrite | kCharacterDevice),
              kAllowed | (c.write ? kWrite : 0))
        << c.what;
  }
  // The call itself returned the general failure code; the cause is kept apart and can still be
  // asked for afterwards. This is the state left by the last row, Delete.
  ExtendedError extended = dos_.GetExtendedError();
  EXPECT_EQ(extended.code, 21);  // drive not ready
  EXPECT_EQ(extended.locus, 2);  // a block device
}

TEST_F(DosCritical, RetryAfterInsertingTheDisketteSucceeds) {
  // The handler runs in the middle of the failing call. It changes the drive before it answers, so
  // the repeated attempt finds the diskette and the caller never sees an error.
  InstallCriticalHandler([&](const CriticalCall&) {
    controls_.InsertDiskette('A', disk_);
    return critical_answer::kRetry;
  });
  EXPECT_EQ(ReadFile("A:\\ON.DSK"), "on the diskette");
  EXPECT_EQ(criticalCalls_.size(), 1u);
}

TEST_F(DosCritical, RetriesAreBounded) {
  InstallCriticalHandler([](const CriticalCall&) { return critical_answer::kRetry; });
  std::string path;
  EXPECT_EQ(dos_.GetCurrentDirectory(1, path), dos_error::kFailOnInt24);
  // The drive stays empty and the handler would answer retry forever. After the tenth answer it is
  // not asked again and the call fails, so a stubborn handler cannot hang the machine.
  EXPECT_EQ(criticalCalls_.size(), 10u);
}

TEST_F(DosCritical, IgnoreFailsTheCallToo) {
  InstallCriticalHandler([](const CriticalCall&) { return critical_answer::kIgnore; });
  uint16_t handle = 0;
  // Ignore is among the allowed answers, but it does not turn the failure into a success: there is
  // no open file that a handle could stand for.
  EXPECT_EQ(dos_.Open("A:\\ON.DSK", open_mode::kRead, handle), dos_error::kFailOnInt24);
}

TEST_F(DosCritical, AbortEndsTheProgram) {
  InstallCriticalHandler([](const CriticalCall&) { return critical_answer::kAbort; });
  std::string path;
  // Abort does not come back as an error code. It leaves the DOS call as an exception, so code
  // between the call and the program's runner must be ready to unwind.
  EXPECT_THROW(dos_.GetCurrentDirectory(1, path), ProgramEnded);
}

TEST_F(DosCritical, WithoutAHandlerTheCallFails) {
  std::string path;
  EXPECT_EQ(dos_.GetCurrentDirectory(1, path), dos_error::kFailOnInt24);
  EXPECT_EQ(dos_.GetExtendedError().code, 21);
}

TEST_F(DosCritical, SwappingDiskettesResetsTheDirectoryAndKeepsLabels) {
  fs::path other = Folder("other");
  fs::create_directories(disk_ / "DIR");
  controls_.InsertDiskette('A', disk_);
  // The label belongs to the diskette, not to the drive: it is gone while the other folder is
  // inserted and comes back with the first.
  controls_.Drive('A')->volumeLabel = "FIRST";
  ASSERT_EQ(dos_.ChangeDirectory("A:\\DIR"), 0);
  controls_.InsertDiskette('A', other);
  // A filled string shows that the call really writes the empty path, which stands for the root.
  std::string path = "unchanged";
  EXPECT_EQ(dos_.GetCurrentDirectory(1, path), 0);
  EXPECT_EQ(path, "");
  EXPECT_EQ(controls_.Drive('A')->volumeLabel, "");
  controls_.InsertDiskette('A', disk_);
  EXPECT_EQ(controls_.Drive('A')->volumeLabel, "FIRST");
  // The name has no backslash, so it is looked up in the current directory. It is found only
  // because the drive is back at the root and did not return to DIR with the old diskette.
  EXPECT_EQ(ReadFile("A:ON.DSK"), "on the diskette");
}

TEST_F(DosCritical, AnEjectedDisketteFailsOpenFiles) {
  controls_.InsertDiskette('A', disk_);
  uint16_t handle = 0, done = 0;
  ASSERT_EQ(dos_.Open("A:\\ON.DSK", open_mode::kRead, handle), 0);
  controls_.EjectDiskette('A');
  InstallCriticalHandler();
  char buffer[4];
  EXPECT_EQ(dos_.Read(handle, buffer, 4, done), dos_error::kFailOnInt24);
  EXPECT_EQ(criticalCalls_.at(0).error, critical::kNotReady);
  // The handle can be given back even though its diskette is gone; otherwise the program would
  // lose a handle with each ejected diskette.
  EXPECT_EQ(dos_.Close(handle), 0);
}

TEST_F(DosCritical, WriteProtectionStopsEveryChange) {
  uint16_t handle = 0, done = 0;
  // Opened before the protection is switched on, so that the Write row has a valid handle and
  // meets the protection at the write itself.
  ASSERT_EQ(dos_.Open("C:\\FILE.TXT", open_mode::kReadWrite, handle), 0);
  controls_.Drive('C')->writeProtected = true;
  InstallCriticalHandler();
  uint16_t created = 0;
  struct Case {
    const char* what;
    std::function<uint16_t()> call;
  };
  const Case cases[] = {
      {"Create", [&] { return dos_.Create("C:\\NEW.TXT", 0, created); }},
      {"Write", [&] { return dos_.Write(handle, "x", 1, done); }},
      {"Delete", [&] { return dos_.Delete("C:\\FILE.TXT"); }},
      {"Rename", [&] { return dos_.Rename("C:\\FILE.TXT", "C:\\MOVED.TXT"); }},
      {"MakeDirectory", [&] { return dos_.MakeDirectory("C:\\NEW"); }},
      {"RemoveDirectory", [&] { return dos_.RemoveDirectory("C:\\SUB"); }},
      {"SetAttributes", [&] { return dos_.SetAttributes("C:\\FILE.TXT", attr::kHidden); }},
      {"FcbCreate", [&] { return dos_.FcbCreate(3, attr::kVolume, "LABEL      ") ? 83 : 0; }},
  };
  for (const Case& c : cases) {
    criticalCalls_.clear();
    EXPECT_EQ(c.call(), dos_error::kFailOnInt24) << c.what;
    ASSERT_EQ(criticalCalls_.size(), 1u) << c.what;
    EXPECT_EQ(criticalCalls_[0].error, critical::kWriteProtect) << c.what;
    EXPECT_EQ(criticalCalls_[0].drive, 2) << c.what;
    EXPECT_EQ(criticalCalls_[0].flags & kWrite, kWrite) << c.what;
  }
  dos_.Close(handle);
  EXPECT_EQ(Contents(c_ / "FILE.TXT"), "file");
  EXPECT_FALSE(fs::exists(c_ / "NEW.TXT"));
  EXPECT_FALSE(fs::exists(c_ / "NEW"));
  EXPECT_TRUE(fs::exists(c_ / "SUB"));
  EXPECT_EQ(ReadFile("C:\\FILE.TXT"), "file");  // reading goes on
  // The list also shows that Rename left no MOVED.TXT behind. SUB is not in it because the search
  // does not ask for directories.
  EXPECT_EQ(Names("C:\\*.*", attr::kHidden), std::vector<std::string>{"FILE.TXT"});
}

TEST_F(DosCritical, ASizeLimitMakesAShortWrite) {
  fs::path d = Map('D', "d", {.sizeLimit = 2048});
  Touch(d / "OLD.DAT", std::string(1000, 'o'));
  uint16_t handle = 0, done = 0;
  ASSERT_EQ(dos_.Create("D:\\NEW.DAT", 0, handle), 0);
  std::string block(1500, 'n');
  EXPECT_EQ(dos_.Write(handle, block.data(), 1500, done), 0);
  // The limit covers the whole drive: 2048 less the 1000 bytes of OLD.DAT leaves 1048. A full disk
  // is no error in DOS, so the call succeeds and only the count tells the program; no handler is
  // asked.
  EXPECT_EQ(done, 1048);
  EXPECT_EQ(dos_.Write(handle, block.data(), 10, done), 0);
  EXPECT_EQ(done, 0);
  uint32_t position = 0;
  ASSERT_EQ(dos_.Seek(handle, seek_origin::kStart, 0, position), 0);
  EXPECT_EQ(dos_.Write(handle, block.data(), 1500, done), 0);  // overwriting takes no new room
  // The first 1048 bytes replace what is there; the other 452 would make the file longer and find
  // no room.
  EXPECT_EQ(done, 1048);
  dos_.Close(handle);
  EXPECT_EQ(fs::file_size(d / "NEW.DAT"), 1048u);
  uint16_t sectors = 0, bytes = 0, freeClusters = 0, total = 0;
  ASSERT_EQ(dos_.GetFreeSpace(4, sectors, bytes, freeClusters, total), 0);
  EXPECT_EQ(freeClusters, 0);
  // Sectors per cluster times bytes per sector times clusters gives the limit, so the drive
  // reports the size it was given. The product is taken in 32 bits because it could outgrow 16.
  EXPECT_EQ(uint32_t{sectors} * bytes * total, 2048u);
}

TEST_F(DosCritical, AWriteFaultAfterSoManyBytes) {
  controls_.Drive('C')->faultAfterBytes = 10;
  InstallCriticalHandler();
  uint16_t handle = 0, done = 0;
  ASSERT_EQ(dos_.Create("C:\\OUT.DAT", 0, handle), 0);
  EXPECT_EQ(dos_.Write(handle, "0123456", 7, done), 0);
  EXPECT_EQ(dos_.Write(handle, "789abcdef", 9, done), dos_error::kFailOnInt24);
  // The first write uses 7 of the 10 bytes, so this one gets 3 through before the fault. The count
  // is set although the call fails, and the file position moves on by those 3.
  EXPECT_EQ(done, 3);
  ASSERT_EQ(criticalCalls_.size(), 1u);
  EXPECT_EQ(criticalCalls_[0].error, critical::kWriteFault);
  EXPECT_EQ(criticalCalls_[0].flags & kWrite, kWrite);
  // Once the fault is repaired, a retry writes the rest.
  InstallCriticalHandler([&](const CriticalCall&) {
    controls_.Drive('C')->faultAfterBytes.reset();
    return critical_answer::kRetry;
  });
  // The ten bytes are used up, so this write faults at once, the handler lifts the limit and the
  // retry writes all three. They land right behind the 9, and the lost "abcdef" is not written
  // later.
  EXPECT_EQ(dos_.Write(handle, "XYZ", 3, done), 0);
  EXPECT_EQ(done, 3);
  dos_.Close(handle);
  EXPECT_EQ(Contents(c_ / "OUT.DAT"), "0123456789XYZ");
}

// The machine's copy from file to file keeps every check of a write.
class DosCopyData : public DosCritical {
 protected:
  uint16_t Open(const std::string& path) {
    uint16_t handle = 0;
    // EXPECT is used because gtest's ASSERT cannot return from a function that has a result; a
    // failed open is reported with its path and the test goes on.
    EXPECT_EQ(dos_.Open(path, open_mode::kRead, handle), 0) << path;
    return handle;
  }
  uint16_t Create(const std::string& path) {
    uint16_t handle = 0;
    EXPECT_EQ(dos_.Create(path, 0, handle), 0) << path;
    return handle;
  }
  // Counts the bytes of one CopyData call, not a running total.
  uint32_t done_ = 0;
  // Set when the target ran out of room while the source still had bytes to give.
  bool full_ = false;
};

TEST_F(DosCopyData, CopiesFromThePositionAndMovesBothOn) {
  Touch(c_ / "BIG.DAT", std::string(3000, 'a') + std::string(3000, 'b'));
  const uint16_t in = Open("C:\\BIG.DAT"), out = Create("C:\\OUT.DAT");
  uint32_t position = 0;
  ASSERT_EQ(dos_.Seek(in, seek_origin::kStart, 1000, position), 0);
  // Of the 6000 bytes, 5000 lie behind the start position. The first call takes 2000 of each
  // letter, the second the last 1000, and the third finds nothing, which is still a success.
  ASSERT_EQ(dos_.CopyData(in, out, 4000, done_, full_), 0);
  EXPECT_EQ(done_, 4000u);
  EXPECT_FALSE(full_);
  ASSERT_EQ(dos_.CopyData(in, out, 4000, done_, full_), 0);
  EXPECT_EQ(done_, 1000u);  // the end of the source is no full disk
  EXPECT_FALSE(full_);
  ASSERT_EQ(dos_.CopyData(in, out, 4000, done_, full_), 0);
  EXPECT_EQ(done_, 0u);
  EXPECT_FALSE(full_);
  dos_.Close(in);
  dos_.Close(out);
  EXPECT_EQ(Contents(c_ / "OUT.DAT"), std::string(2000, 'a') + std::string(3000, 'b'));
}

TEST_F(DosCopyData, AFullDriveGivesAShortCopy) {
  fs::path d = Map('D', "d", {.sizeLimit = 2048});
  Touch(d / "OLD.DAT", std::string(1000, 'o'));
  struct Case {
    size_t size;
    bool full;  // a file that fills the drive exactly is no short copy
  };
  // Both sizes copy 1048 bytes, so the count alone cannot tell them apart: 1500 leaves 452 behind,
  // 1048 leaves nothing. Creating NEW.DAT again empties it for the second round.
  for (const Case c : {Case{1500, true}, Case{1048, false}}) {
    Touch(c_ / "SRC.DAT", std::string(c.size, 'n'));
    const uint16_t in = Open("C:\\SRC.DAT"), out = Create("D:\\NEW.DAT");
    EXPECT_EQ(dos_.CopyData(in, out, 4000, done_, full_), 0);
    EXPECT_EQ(done_, 1048u) << c.size;
    EXPECT_EQ(full_, c.full) << c.size;
    dos_.Close(in);
    dos_.Close(out);
    EXPECT_EQ(fs::file_size(d / "NEW.DAT"), 1048u);
  }
}

TEST_F(DosCopyData, AWriteFaultAfterSoManyBytes) {
  Touch(c_ / "SRC.DAT", "0123456789abcdef");
  controls_.Drive('C')->faultAfterBytes = 10;
  InstallCriticalHandler();
  const uint16_t in = Open("C:\\SRC.DAT"), out = Create("C:\\OUT.DAT");
  EXPECT_EQ(dos_.CopyData(in, out, 100, done_, full_), dos_error::kFailOnInt24);
  // Both positions must stop at 10, whatever was read ahead from the source. If the source stood
  // at 16, the next call would find its end and the last 6 bytes would be lost.
  EXPECT_EQ(done_, 10u);
  ASSERT_EQ(criticalCalls_.size(), 1u);
  EXPECT_EQ(criticalCalls_[0].error, critical::kWriteFault);
  InstallCriticalHandler([&](const CriticalCall&) {
    controls_.Drive('C')->faultAfterBytes.reset();
    return critical_answer::kRetry;
  });
  EXPECT_EQ(dos_.CopyData(in, out, 100, done_, full_), 0);
  EXPECT_EQ(done_, 6u);
  dos_.Close(in);
  dos_.Close(out);
  EXPECT_EQ(Contents(c_ / "OUT.DAT"), "0123456789abcdef");
}

TEST_F(DosCopyData, RefusedWhereAWriteOrAReadIs) {
  const uint16_t in = Open("C:\\FILE.TXT"), out = Create("C:\\OUT.DAT");
  controls_.Drive('C')->writeProtected = true;
  InstallCriticalHandler();
  EXPECT_EQ(dos_.CopyData(in, out, 100, done_, full_), dos_error::kFailOnInt24);
  ASSERT_EQ(criticalCalls_.size(), 1u);
  EXPECT_EQ(criticalCalls_[0].error, critical::kWriteProtect);
  controls_.Drive('C')->writeProtected = false;
  // The handles are swapped here. OUT.DAT is empty, yet the copy is refused, so the target's
  // access is checked even when there is nothing to move.
  EXPECT_EQ(dos_.CopyData(out, in, 100, done_, full_), dos_error::kAccessDenied);  // in is read-only
  EXPECT_EQ(dos_.CopyData(in, 99, 100, done_, full_), dos_error::kInvalidHandle);
  // A pipe or a device is no file: the caller reads and writes instead.
  uint16_t pipe = 0, nul = 0;
  ASSERT_EQ(dos_.OpenPipe(pipe), 0);
  ASSERT_EQ(dos_.Create("NUL", 0, nul), 0);
  EXPECT_EQ(dos_.CopyData(in, pipe, 100, done_, full_), dos_error::kInvalidFunction);
  EXPECT_EQ(dos_.CopyData(pipe, out, 100, done_, full_), dos_error::kInvalidFunction);
  EXPECT_EQ(dos_.CopyData(in, nul, 100, done_, full_), dos_error::kInvalidFunction);
  EXPECT_EQ(done_, 0u);
  for (uint16_t handle : {in, out, pipe, nul}) dos_.Close(handle);
  EXPECT_EQ(Contents(c_ / "OUT.DAT"), "");
}

TEST_F(DosCritical, APrinterThatCannotPrint) {
  // Printers are counted from 0, so number 1 is LPT2.
  pc_.printers().SetOutput(1, temp_ / "lpt2.out");
  struct Case {
    PrinterState state;
    uint8_t error;
  };
  const Case cases[] = {{PrinterState::kOutOfPaper, critical::kOutOfPaper},
                        {PrinterState::kOffline, critical::kNotReady}};
  uint16_t handle = 0, done = 0;
  ASSERT_EQ(dos_.Open("LPT2", open_mode::kWrite, handle), 0);
  for (const Case& c : cases) {
    // The handle was opened while the printer could print and stays usable through each failure;
    // the state is looked at on every write.
    pc_.printers().SetState(1, c.state);
    InstallCriticalHandler();
    EXPECT_EQ(dos_.Write(handle, "page", 4, done), dos_error::kFailOnInt24);
    EXPECT_EQ(done, 0);
    ASSERT_EQ(criticalCalls_.size(), 1u);
    EXPECT_EQ(criticalCalls_[0].error, c.error);
    EXPECT_EQ(criticalCalls_[0].flags & (kCharacterDevice | kWrite), kCharacterDevice | kWrite);
    // The next round again expects exactly one call.
    criticalCalls_.clear();
  }
  InstallCriticalHandler([&](const CriticalCall&) {
    pc_.printers().SetState(1, PrinterState::kOnline);
    return critical_answer::kRetry;
  });
  EXPECT_EQ(dos_.Write(handle, "page", 4, done), 0);
  EXPECT_EQ(done, 4);
  dos_.Close(handle);
  // Printed bytes may still be held back, so they are flushed before the file is read. It holds
  // "page" once: the two failed writes left nothing in it.
  pc_.printers().Flush();
  EXPECT_EQ(Contents(temp_ / "lpt2.out"), "page");
}

}  // namespace
}  // namespace machine::testing
