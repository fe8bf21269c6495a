// The --trace log: text drawn, DOS calls that failed, child command lines, printer and serial bytes.
#pragma once

#include <filesystem>
#include <fstream>
#include <string_view>

namespace machine {

class Trace {
 public:
  void Open(const std::filesystem::path& file) { out_.open(file, std::ios::binary | std::ios::trunc); }
  bool Enabled() const { return out_.is_open(); }
  void Log(std::string_view category, std::string_view text) {
    if (!out_.is_open()) return;
    out_ << category << ": " << text << '\n';
    out_.flush();
  }

 private:
  std::ofstream out_;
};

}  // namespace machine
