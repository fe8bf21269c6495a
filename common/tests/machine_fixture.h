// A machine for tests: a Pc on a virtual clock with a fresh temporary host folder mapped as drive C:
// (current, at its root) and one Program run on it. The folder is removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "common/program.h"
#include "common/tests/profiles.h"
#include "machine/pc.h"
#include "machine/tests/temp_folder.h"

class MachineFixture : public ::testing::Test {
 protected:
  explicit MachineFixture(ProgramProfile profile = test_profile::FileManager())
      : pc(machine::PcConfig{.start = {1996, 5, 17, 10, 30, 0, 0}}), prog(pc, std::move(profile)) {
    pc.dosControls().MapDrive('C', {.folder = root});
    pc.dos().SelectDrive(2);
  }

  // A host file below C:'s folder, given as a relative host path ("ORBA/X.DAT").
  std::filesystem::path HostFile(const std::string& relative) const { return root / relative; }
  void WriteHostFile(const std::string& relative, const std::string& bytes) const {
    std::filesystem::create_directories(HostFile(relative).parent_path());
    std::ofstream(HostFile(relative), std::ios::binary) << bytes;
  }
  std::string ReadHostFile(const std::string& relative) const {
    std::ifstream in(HostFile(relative), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  bool HostFileExists(const std::string& relative) const {
    return std::filesystem::exists(HostFile(relative));
  }

  machine::testing::TemporaryFolder hostFolder;
  const std::filesystem::path& root = hostFolder.path();
  machine::Pc pc;
  Program prog;
};
