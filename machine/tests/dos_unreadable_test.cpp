// Files and folders that the host user may not read: DOS says "access denied", never "not found" and
// never an empty folder, so a program can tell them from missing ones. Run by a child process without
// root's rights (see unprivileged.h).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "machine/tests/dos_fixture.h"
#include "machine/tests/unprivileged.h"

namespace machine::testing {
namespace {

// Builds a drive C: that mixes locked, half-locked, open, empty and missing entries, then has a
// child process without root's rights run DOS opens and finds against them. The child gathers the
// results as text, one line a call, and the parent compares the whole text at once. The folders
// must be filled before their modes are changed.
class DosUnreadable : public DosTest {};

TEST_F(DosUnreadable, AccessDeniedIsNotMissing) {
  fs::path c = Map('C', "c");
  Touch(c / "LOCKED.TXT", "secret");
  Touch(c / "SHUT" / "IN.TXT", "inside");
  Touch(c / "OPEN.TXT", "open");
  fs::create_directories(c / "EMPTY");
  ASSERT_EQ(chmod((c / "LOCKED.TXT").c_str(), 0), 0);
  Touch(c / "BLIND" / "IN.TXT", "inside");
  Touch(c / "BLIND" / "SUB" / "DEEP.TXT", "deeper");
  // With search right but no read right the names inside can be reached but not enumerated, so a
  // find has to fail here; 0600 below is the reverse case.
  ASSERT_EQ(chmod((c / "SHUT").c_str(), 0300), 0);   // may be searched, not listed
  ASSERT_EQ(chmod((c / "BLIND").c_str(), 0600), 0);  // may be listed, not searched

  const std::string answer = RunUnprivileged(temp_, [&] {
    std::string said;
    // Checks the precondition: if the host still allows the read, this extra line spoils the
    // comparison below and names the cause.
    if (access((c / "LOCKED.TXT").c_str(), R_OK) == 0) said += "the host lets LOCKED.TXT be read\n";
    struct Call {
      const char* what;
      std::function<uint16_t()> call;
    };
    uint16_t handle = 0;
    FindData found;
    // The calls run in this order and share `handle` and `found`; what counts is the code each
    // returns.
    const Call calls[] = {
        {"open locked", [&] { return dos_.Open("C:\\LOCKED.TXT", open_mode::kRead, handle); }},
        {"open missing", [&] { return dos_.Open("C:\\MISSING.TXT", open_mode::kRead, handle); }},
        {"find locked", [&] { return dos_.FindFirst("C:\\LOCKED.TXT", 0, found); }},
        {"find in shut folder", [&] { return dos_.FindFirst("C:\\SHUT\\*.*", 0, found); }},
        {"find in empty folder", [&] { return dos_.FindFirst("C:\\EMPTY\\*.*", 0, found); }},
        {"find in missing folder", [&] { return dos_.FindFirst("C:\\NONE\\*.*", 0, found); }},
        {"open in blind folder", [&] { return dos_.Open("C:\\BLIND\\IN.TXT", open_mode::kRead, handle); }},
        {"open below blind folder",
         [&] { return dos_.Open("C:\\BLIND\\SUB\\DEEP.TXT", open_mode::kRead, handle); }},
        {"find in blind folder", [&] { return dos_.FindFirst("C:\\BLIND\\*.*", 0, found); }},
        {"open missing below open folder",
         [&] { return dos_.Open("C:\\EMPTY\\NONE\\A.TXT", open_mode::kRead, handle); }},
        {"read open", [&] { return ReadFile("C:\\OPEN.TXT") == "open" ? uint16_t{0} : uint16_t{1}; }},
    };
    for (const Call& call : calls) said += std::string(call.what) + " " + std::to_string(call.call()) + "\n";
    return said;
  });
  // 5 is access denied, 2 file not found, 3 path not found. Finding LOCKED.TXT gives 0 because a
  // listing needs rights on the folder, not on the file.
  EXPECT_EQ(answer,
            "open locked 5\n"
            "open missing 2\n"
            "find locked 0\n"
            "find in shut folder 5\n"
            "find in empty folder 2\n"
            "find in missing folder 3\n"
            "open in blind folder 5\n"
            "open below blind folder 5\n"
            "find in blind folder 5\n"
            "open missing below open folder 3\n"
            "read open 0\n");
}

}  // namespace
}  // namespace machine::testing
