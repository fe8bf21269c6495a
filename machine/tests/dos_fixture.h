// A machine with drives over a temporary folder of the test's own, removed afterwards, and an
// interrupt 24h handler that records what it was told and answers as the test says.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "machine/pc.h"
#include "machine/tests/temp_folder.h"

namespace machine::testing {

namespace fs = std::filesystem;

struct CriticalCall {
  uint8_t flags = 0;   // AH
  uint8_t drive = 0;   // AL
  uint16_t error = 0;  // DI
};

class DosTest : public ::testing::Test {
 protected:
  DosTest()
      : pc_(PcConfig{DateTime{2024, 5, 6, 12, 30, 0, 0}, true, false}),
        dos_(pc_.dos()),
        controls_(pc_.dosControls()) {}

  // A folder under the test's temporary folder, made when missing.
  fs::path Folder(const std::string& name) {
    fs::path folder = temp_ / name;
    fs::create_directories(folder);
    return folder;
  }
  // Maps `letter` to the folder `name` (made) and returns the folder.
  fs::path Map(char letter, const std::string& name, DriveConfig config = {}) {
    config.folder = Folder(name);
    controls_.MapDrive(letter, config);
    return config.folder;
  }
  static void Touch(const fs::path& file, const std::string& content = "") {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
  }
  static std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static bool HostWritable(const fs::path& file) {
    struct stat info;
    return stat(file.c_str(), &info) == 0 && (info.st_mode & S_IWUSR);
  }

  // Installs the critical-error handler: `answer` gives AL for each call (fail when not given).
  void InstallCriticalHandler(std::function<uint8_t(const CriticalCall&)> answer = {}) {
    answer_ = std::move(answer);
    pc_.SetVector(0x24, pc_.AddHandler([this](Regs& regs) {
      CriticalCall call{regs.ah(), regs.al(), regs.di};
      criticalCalls_.push_back(call);
      regs.set_al(answer_ ? answer_(call) : critical_answer::kFail);
    }));
  }

  // Writes `text` through DOS into a new file; the DOS error of the first call that failed.
  uint16_t WriteFile(const std::string& path, const std::string& text) {
    uint16_t handle = 0, done = 0;
    if (uint16_t code = dos_.Create(path, 0, handle)) return code;
    uint16_t code = dos_.Write(handle, text.data(), static_cast<uint16_t>(text.size()), done);
    uint16_t closed = dos_.Close(handle);
    return code ? code : closed;
  }
  // Reads a whole file through DOS; empty when it cannot be opened.
  std::string ReadFile(const std::string& path) {
    uint16_t handle = 0, done = 0;
    if (dos_.Open(path, open_mode::kRead, handle)) return {};
    std::string text;
    char buffer[512];
    while (dos_.Read(handle, buffer, sizeof buffer, done) == 0 && done > 0) text.append(buffer, done);
    dos_.Close(handle);
    return text;
  }
  // The names a find first/next gives, in order.
  std::vector<std::string> Names(const std::string& spec, uint8_t attributes) {
    std::vector<std::string> names;
    FindData found;
    for (uint16_t code = dos_.FindFirst(spec, attributes, found); code == 0; code = dos_.FindNext(found)) {
      names.push_back(found.name);
    }
    return names;
  }

  TemporaryFolder folder_{"orba-dos"};
  const fs::path& temp_ = folder_.path();
  Pc pc_;
  Dos& dos_;
  DosControls& controls_;
  std::vector<CriticalCall> criticalCalls_;
  std::function<uint8_t(const CriticalCall&)> answer_;
};

}  // namespace machine::testing
