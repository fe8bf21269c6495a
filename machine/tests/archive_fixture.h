// A machine with drive C: and the archive tools, host tools to check what they write, and archives made
// on the host with the members a test names.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "machine/host/screen.h"
#include "machine/tests/dos_fixture.h"
#include "machine/tools/archive_tools.h"

namespace machine::testing {

inline bool HostTool(const char* path) {
  return access(path, X_OK) == 0;
}

// Runs a host tool on fixed arguments (no user input in them) and gives its exit code.
inline int RunHost(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str());
}

class ArchiveTools : public DosTest {
 protected:
  ArchiveTools() {
    c_ = Map('C', "c");
    dos_.SelectDrive(2);
    RegisterArchiveTools(pc_.loader());
  }
  int Run(const std::string& command) { return pc_.loader().Exec(command); }
  std::string Screen() { return ScreenText(pc_); }

  // Writes an archive on the host with the members given (name, contents), a link when `link` names one.
  static void MakeArchive(const fs::path& file,
                          const std::vector<std::pair<std::string, std::string>>& members,
                          const std::string& link = "") {
    int error = 0;
    zip_t* zip = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr);
    for (const auto& [name, contents] : members) {
      zip_source_t* source = zip_source_buffer(zip, contents.data(), contents.size(), 0);
      ASSERT_GE(zip_file_add(zip, name.c_str(), source, 0), 0) << name;
    }
    if (!link.empty()) {
      static const char kTarget[] = "/etc/passwd";
      zip_source_t* source = zip_source_buffer(zip, kTarget, sizeof kTarget - 1, 0);
      const zip_int64_t index = zip_file_add(zip, link.c_str(), source, 0);
      ASSERT_GE(index, 0);
      zip_file_set_external_attributes(zip, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                       (0120777u) << 16);
    }
    ASSERT_EQ(zip_close(zip), 0);
  }
  fs::path c_;
};

}  // namespace machine::testing
