// File handles: create, open modes, read, write, seek, close, file times, the handle table and devices.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "machine/tests/dos_fixture.h"

namespace machine::testing {
namespace {

// Exercises files through DOS handles and checks the bytes, sizes and times that end up on the
// host. Most tests open DATA.TXT, whose ten digits make every position readable from its contents,
// and compare a call's result with the host file after the handle is closed. The later tests turn
// to devices: the screen behind handle 1, the printers, and names that reach a device whatever
// directory or extension is written around them. Handles 0 to 4 are taken from the start, so files
// get numbers from 5 on.
class DosHandles : public DosTest {
 protected:
  DosHandles() {
    c_ = Map('C', "c");
    Touch(c_ / "DATA.TXT", "0123456789");
    fs::create_directories(c_ / "SUB");
  }
  // Reports a failed open with EXPECT, since ASSERT cannot be used in a function that returns a
  // value. The test then goes on with whatever handle it has.
  uint16_t OpenData(uint8_t mode) {
    uint16_t handle = 0;
    EXPECT_EQ(dos_.Open("C:\\DATA.TXT", mode, handle), 0);
    return handle;
  }
  uint32_t SeekTo(uint16_t handle, uint8_t origin, int32_t offset) {
    uint32_t position = 0;
    EXPECT_EQ(dos_.Seek(handle, origin, offset, position), 0);
    return position;
  }
  fs::path c_;
};

TEST_F(DosHandles, ReadWriteAndSeek) {
  uint16_t handle = OpenData(open_mode::kReadWrite);
  EXPECT_GE(handle, 5);  // 0 to 4 are the preassigned devices
  char buffer[16] = {};
  uint16_t done = 0;
  EXPECT_EQ(SeekTo(handle, seek_origin::kStart, 3), 3u);
  ASSERT_EQ(dos_.Read(handle, buffer, 4, done), 0);
  EXPECT_EQ(std::string(buffer, done), "3456");
  // The read of four bytes from 3 left the position at 7, so two back is 5.
  EXPECT_EQ(SeekTo(handle, seek_origin::kCurrent, -2), 5u);
  ASSERT_EQ(dos_.Write(handle, "ab", 2, done), 0);
  EXPECT_EQ(SeekTo(handle, seek_origin::kEnd, 0), 10u);
  ASSERT_EQ(dos_.Read(handle, buffer, sizeof buffer, done), 0);
  EXPECT_EQ(done, 0);  // the end of the file
  uint32_t position = 0;
  // A position before the start of the file and an origin past the three known ones give the same
  // error.
  EXPECT_EQ(dos_.Seek(handle, seek_origin::kStart, -1, position), dos_error::kInvalidFunction);
  EXPECT_EQ(dos_.Seek(handle, 3, 0, position), dos_error::kInvalidFunction);
  // Seeking past the end is allowed. The file has 10 bytes, so the write at 12 leaves two zero
  // bytes at 10 and 11 and makes it 13 long.
  EXPECT_EQ(SeekTo(handle, seek_origin::kEnd, 2), 12u);
  ASSERT_EQ(dos_.Write(handle, "Z", 1, done), 0);
  EXPECT_EQ(dos_.Close(handle), 0);
  // The length 13 is given because the text holds zero bytes, and a string made without it would
  // end at the first one.
  EXPECT_EQ(Contents(c_ / "DATA.TXT"), std::string("01234ab789\0\0Z", 13));
}

TEST_F(DosHandles, WriteOfNothingSetsTheEndOfTheFile) {
  uint16_t handle = OpenData(open_mode::kWrite);
  uint16_t done = 0;
  // The file ends wherever the handle stands when nothing is written: at 4 the ten bytes are cut
  // to four, and at 6 the file grows again to six.
  SeekTo(handle, seek_origin::kStart, 4);
  ASSERT_EQ(dos_.Write(handle, "", 0, done), 0);
  EXPECT_EQ(fs::file_size(c_ / "DATA.TXT"), 4u);
  SeekTo(handle, seek_origin::kStart, 6);
  ASSERT_EQ(dos_.Write(handle, "", 0, done), 0);
  EXPECT_EQ(fs::file_size(c_ / "DATA.TXT"), 6u);
  dos_.Close(handle);
}

TEST_F(DosHandles, OpenModesAndRefusals) {
  uint16_t handle = 0, done = 0;
  char byte = 0;
  // This handle and the writer below stay open together on one file, so a second open of the same
  // file is not refused.
  uint16_t reader = OpenData(open_mode::kRead);
  EXPECT_EQ(dos_.Write(reader, "x", 1, done), dos_error::kAccessDenied);
  uint16_t writer = OpenData(open_mode::kWrite);
  EXPECT_EQ(dos_.Read(writer, &byte, 1, done), dos_error::kAccessDenied);
  EXPECT_EQ(dos_.Open("C:\\DATA.TXT", 3, handle), dos_error::kInvalidAccess);
  EXPECT_EQ(dos_.Open("C:\\SUB", open_mode::kRead, handle), dos_error::kAccessDenied);
  EXPECT_EQ(dos_.Create("C:\\SUB", 0, handle), dos_error::kAccessDenied);
  EXPECT_EQ(dos_.Create("C:\\NONE\\X.TXT", 0, handle), dos_error::kPathNotFound);
  EXPECT_EQ(dos_.Create("C:\\BAD+NAME.TXT", 0, handle), dos_error::kPathNotFound);
  // Comes after the opens for writing above, which the attribute would otherwise refuse. From here
  // on only reading works, and the last line shows that the refused create did not empty the file.
  ASSERT_EQ(dos_.SetAttributes("C:\\DATA.TXT", attr::kReadOnly), 0);
  EXPECT_EQ(dos_.Open("C:\\DATA.TXT", open_mode::kWrite, handle), dos_error::kAccessDenied);
  EXPECT_EQ(dos_.Open("C:\\DATA.TXT", open_mode::kReadWrite, handle), dos_error::kAccessDenied);
  EXPECT_EQ(dos_.Create("C:\\DATA.TXT", 0, handle), dos_error::kAccessDenied);
  EXPECT_EQ(ReadFile("C:\\DATA.TXT"), "0123456789");
}

TEST_F(DosHandles, CreateTruncatesAndSetsAttributes) {
  uint16_t handle = 0;
  ASSERT_EQ(dos_.Create("C:\\DATA.TXT", attr::kReadOnly | attr::kHidden, handle), 0);
  uint16_t done = 0;
  EXPECT_EQ(dos_.Write(handle, "new", 3, done), 0);  // the new handle writes though the file is read-only
  EXPECT_EQ(done, 3);
  dos_.Close(handle);
  EXPECT_EQ(Contents(c_ / "DATA.TXT"), "new");
  uint16_t bits = 0;
  ASSERT_EQ(dos_.GetAttributes("C:\\DATA.TXT", bits), 0);
  // Archive was not asked for; creating the file adds it to the attributes given.
  EXPECT_EQ(bits, attr::kReadOnly | attr::kHidden | attr::kArchive);
  EXPECT_FALSE(HostWritable(c_ / "DATA.TXT"));
}

TEST_F(DosHandles, TwentyHandlesAtMost) {
  std::vector<uint16_t> open;
  uint16_t handle = 0;
  // With 0 to 4 taken, fifteen opens fill the rest of the table, 5 to 19.
  for (int i = 0; i < 15; ++i) {
    ASSERT_EQ(dos_.Open("C:\\DATA.TXT", open_mode::kRead, handle), 0);
    open.push_back(handle);
  }
  EXPECT_EQ(open.back(), 19);
  EXPECT_EQ(dos_.Open("C:\\DATA.TXT", open_mode::kRead, handle), dos_error::kTooManyOpenFiles);
  EXPECT_EQ(dos_.Create("C:\\NEW.TXT", 0, handle), dos_error::kTooManyOpenFiles);
  // A create that finds no free handle must leave no empty file behind on the host.
  EXPECT_FALSE(fs::exists(c_ / "NEW.TXT"));
  // Frees a handle in the middle of the table, so that the next open can show it takes the gap.
  ASSERT_EQ(dos_.Close(open[3]), 0);
  EXPECT_EQ(dos_.Open("C:\\DATA.TXT", open_mode::kRead, handle), 0);
  EXPECT_EQ(handle, open[3]);  // the lowest free handle
}

TEST_F(DosHandles, ClosedAndUnknownHandlesAreInvalid) {
  uint16_t handle = OpenData(open_mode::kRead), done = 0;
  char byte;
  ASSERT_EQ(dos_.Close(handle), 0);
  EXPECT_EQ(dos_.Close(handle), dos_error::kInvalidHandle);
  EXPECT_EQ(dos_.Read(handle, &byte, 1, done), dos_error::kInvalidHandle);
  // 20 is the first number past the table, whose last handle is 19; 0xFFFF below is the largest a
  // handle can be.
  EXPECT_EQ(dos_.Write(20, &byte, 1, done), dos_error::kInvalidHandle);
  uint32_t position;
  EXPECT_EQ(dos_.Seek(0xFFFF, 0, 0, position), dos_error::kInvalidHandle);
}

TEST_F(DosHandles, FileTimeSetOnAHandleSticks) {
  uint16_t handle = OpenData(open_mode::kReadWrite), done = 0;
  const uint16_t time = 0x28C4, date = 0x5264;  // 2021-03-04 05:06:08
  // Set before the write on purpose: neither the later write nor the close may put the current
  // time over it. The file is opened again to read the time, so the value comes from the file and
  // not from the old handle.
  ASSERT_EQ(dos_.SetFileTime(handle, time, date), 0);
  ASSERT_EQ(dos_.Write(handle, "later", 5, done), 0);
  ASSERT_EQ(dos_.Close(handle), 0);
  handle = OpenData(open_mode::kRead);
  uint16_t readTime = 0, readDate = 0;
  ASSERT_EQ(dos_.GetFileTime(handle, readTime, readDate), 0);
  EXPECT_EQ(readTime, time);
  EXPECT_EQ(readDate, date);
  dos_.Close(handle);
}

TEST_F(DosHandles, WrittenFilesTakeTheMachinesDateAndTime) {
  ASSERT_TRUE(dos_.SetDate(1995, 7, 14));
  ASSERT_TRUE(dos_.SetTime(0, 5, 0, 0));
  ASSERT_EQ(WriteFile("C:\\EARLY.TXT", "x"), 0);
  FindData found;
  ASSERT_EQ(dos_.FindFirst("C:\\EARLY.TXT", 0, found), 0);
  // Years count from 1980, so 1995 is 15.
  EXPECT_EQ(found.date, (15 << 9) | (7 << 5) | 14);
  // The shift drops the seconds, so the check does not depend on how long the write took. The hour
  // is 0, which leaves just the minutes.
  EXPECT_EQ(found.time >> 5, 5);  // 00:05
}

TEST_F(DosHandles, StandardOutputGoesToTheScreen) {
  // Sets the 80-column text mode first, so that the two characters are expected in the first row
  // from its first column.
  pc_.video().SetMode(3);
  uint16_t done = 0;
  ASSERT_EQ(dos_.Write(1, "OK", 2, done), 0);
  EXPECT_EQ(done, 2);
  EXPECT_EQ(pc_.video().TextChar(0, 0), 'O');
  EXPECT_EQ(pc_.video().TextChar(0, 1), 'K');
}

TEST_F(DosHandles, PrinterDevicesWriteToTheirPorts) {
  // The output files lie in the temporary folder beside the one mapped as C:, so they are not
  // entries of the drive.
  fs::path outputs[3] = {temp_ / "lpt1.out", temp_ / "lpt2.out", temp_ / "lpt3.out"};
  for (int port = 0; port < 3; ++port) pc_.printers().SetOutput(port, outputs[port]);
  struct Case {
    const char* path;
    int port;
  };
  // Case, directory and extension do not matter to a device name. PRN and LPT1 are the same port,
  // so port 0 collects both of their lines and the one written to handle 4.
  const Case cases[] = {{"LPT1", 0}, {"prn", 0}, {"C:\\SUB\\LPT2.TXT", 1}, {"lpt3.dat", 2}};
  for (const Case& c : cases) {
    uint16_t handle = 0, done = 0;
    ASSERT_EQ(dos_.Open(c.path, open_mode::kWrite, handle), 0) << c.path;
    std::string text = std::string(c.path) + "\n";
    EXPECT_EQ(dos_.Write(handle, text.data(), static_cast<uint16_t>(text.size()), done), 0);
    EXPECT_EQ(done, text.size());
    dos_.Close(handle);
  }
  uint16_t done = 0;
  EXPECT_EQ(dos_.Write(4, "handle 4\n", 9, done), 0);  // the preassigned printer
  // Needed before the files are read, since output may still be held back until then.
  pc_.printers().Flush();
  EXPECT_EQ(Contents(outputs[0]), "LPT1\nprn\nhandle 4\n");
  EXPECT_EQ(Contents(outputs[1]), "C:\\SUB\\LPT2.TXT\n");
  EXPECT_EQ(Contents(outputs[2]), "lpt3.dat\n");
  EXPECT_FALSE(fs::exists(c_ / "SUB" / "LPT2.TXT"));
}

// Host files of device names are read back under their aliases; the device names themselves reach the
// devices, and nothing of such a name is made on the host.
TEST_F(DosHandles, DeviceNamesReachDevicesAndHostFilesOfThoseNamesStayReadable) {
  // Each file holds its own host name, so the text read through an alias tells which file the
  // alias stands for.
  const char* hostNames[] = {"PRN", "LPT1.DAT", "con", "nul.txt", "aux"};
  for (const char* name : hostNames) Touch(c_ / name, name);
  const std::vector<std::string> shown = Names("C:\\*.*", 0);
  std::vector<std::string> read;
  for (const std::string& name : shown) {
    if (name == "DATA.TXT") continue;
    // The tilde marks a made-up alias. A file shown under its plain device name could not be
    // opened, because that name leads to the device.
    EXPECT_NE(name.find('~'), std::string::npos) << name;
    read.push_back(ReadFile("C:\\" + name));
  }
  // Sorted because the order of the aliases is not what is tested; capitals come before small
  // letters.
  std::sort(read.begin(), read.end());
  EXPECT_EQ(read, (std::vector<std::string>{"LPT1.DAT", "PRN", "aux", "con", "nul.txt"}));

  fs::path output = temp_ / "lpt1.out";
  pc_.printers().SetOutput(0, output);
  // Of these only LPT1.DAT leads to the first printer, so its output is a single "x". The host
  // file LPT1.DAT must keep its old contents although a create was given that very name.
  for (const char* device : {"C:\\LPT1.DAT", "NUL", "C:\\SUB\\NUL.TXT", "CON.X", "COM2"}) {
    uint16_t handle = 0, done = 0;
    ASSERT_EQ(dos_.Create(device, 0, handle), 0) << device;
    EXPECT_EQ(dos_.Write(handle, "x", 1, done), 0);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(dos_.Close(handle), 0);
  }
  pc_.printers().Flush();
  EXPECT_EQ(Contents(output), "x");
  EXPECT_EQ(Contents(c_ / "LPT1.DAT"), "LPT1.DAT");
  EXPECT_EQ(dos_.MakeDirectory("C:\\SUB\\COM1"), dos_error::kAccessDenied);
  EXPECT_EQ(dos_.Rename("C:\\DATA.TXT", "C:\\PRN.TXT"), dos_error::kAccessDenied);
  // The same listing as before the device calls: none of them added, removed or renamed an entry.
  // SUB likewise still has nothing but its two dot entries.
  EXPECT_EQ(Names("C:\\*.*", 0), shown);
  EXPECT_EQ(Names("C:\\SUB\\*.*", attr::kDirectory), (std::vector<std::string>{".", ".."}));
}

}  // namespace
}  // namespace machine::testing
