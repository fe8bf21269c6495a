// The suite drive: a host folder that holds \ORBA with the files an installation of the suite provides.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The version text written to ORBAVER.DAT.
inline constexpr const char* kSuiteVersion = "1.0";

// Makes `folder`\ORBA with ORBAVER.DAT, COLORMOD.DAT, FONT1.FNT .. FONT12.FNT and a placeholder for each
// of `programs` (so a program that looks for another's file finds it). Files that exist are left alone,
// except the fonts, which are written again. False with `error` set when a file cannot be written.
bool InitSuiteDrive(const std::filesystem::path& folder, const std::vector<std::string>& programs,
                    std::string& error);

// Adds to `folder`\ORBA a placeholder for each of `programs` it lacks in any case, so a drive made earlier
// gains the programs built later; a folder without \ORBA is left alone. False with `error` set when a
// placeholder cannot be written.
bool AddProgramPlaceholders(const std::filesystem::path& folder, const std::vector<std::string>& programs,
                            std::string& error);

// The folder of the user's own data: $XDG_DATA_HOME/orba, or ~/.local/share/orba.
std::filesystem::path DataFolder();

// The drive C: of runs without --drive C.
inline std::filesystem::path DefaultSuiteDrive() {
  return DataFolder() / "c";
}
