#include "app/suite_drive.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "machine/bios/font_data.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kFontBytes = 256 * 16;

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The entry of `folder` whose name is `name` in any case (DOS sees them as one), else `folder` / `name`.
fs::path Entry(const fs::path& folder, const std::string& name) {
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(folder, ignored)) {
    if (Upper(entry.path().filename().string()) == name) return entry.path();
  }
  return folder / name;
}

// Writes `file` beside it under a temporary name and renames that onto it once it is complete, so a
// failed write leaves the old file as it was.
bool Write(const fs::path& file, const std::string& bytes, bool replace, std::string& error) {
  std::error_code failed;
  if (!replace && fs::exists(file, failed)) return true;
  const fs::path temporary = file.parent_path() / ("." + file.filename().string() + ".new");
  std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
  out << bytes;
  out.close();
  if (out) fs::rename(temporary, file, failed);
  if (out && !failed) return true;
  fs::remove(temporary, failed);
  error = "cannot write " + file.string();
  return false;
}

// A font file as the suite loads it: FDh, two words it does not read, the length 4096 (little-endian),
// then 256 glyphs of 16 rows.
std::string FontFile(const uint8_t* glyphs) {
  std::string bytes = {'\xFD', 0, 0, 0, 0, 0x00, 0x10};
  bytes.append(reinterpret_cast<const char*>(glyphs), kFontBytes);
  return bytes;
}

}  // namespace

bool InitSuiteDrive(const fs::path& folder, const std::vector<std::string>& programs, std::string& error) {
  std::error_code failed;
  fs::create_directories(folder, failed);
  const fs::path orba = Entry(folder, "ORBA");
  fs::create_directories(orba, failed);
  if (failed) {
    error = "cannot make " + orba.string() + ": " + failed.message();
    return false;
  }
  if (!Write(Entry(orba, "ORBAVER.DAT"), std::string("\"") + kSuiteVersion + "\"\r\n", false, error) ||
      !Write(Entry(orba, "COLORMOD.DAT"), "1\r\n", false, error)) {
    return false;
  }
  for (int n = 0; n < font_data::kSuiteFonts; ++n) {
    const std::string name = "FONT" + std::to_string(n + 1) + ".FNT";
    if (!Write(Entry(orba, name), FontFile(font_data::kSuiteFont[n]), true, error)) return false;
  }
  return AddProgramPlaceholders(folder, programs, error);
}

bool AddProgramPlaceholders(const fs::path& folder, const std::vector<std::string>& programs,
                            std::string& error) {
  const fs::path orba = Entry(folder, "ORBA");
  std::error_code ignored;
  if (!fs::is_directory(orba, ignored)) return true;
  for (const std::string& program : programs) {
    const std::string text = "tolvaren ORBA: " + program + " is run by the machine itself.\r\n";
    if (!Write(Entry(orba, program), text, false, error)) return false;
  }
  return true;
}

fs::path DataFolder() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && *dataHome == '/') return fs::path(dataHome) / "orba";
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : ".") / ".local" / "share" / "orba";
}
