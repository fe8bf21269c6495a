/*
 * Carries out the archive commands of the Zip menu by building command lines for external tools.
 * RunZipCommand shows the menu, collects the names of the tagged files and passes them to the
 * function for the picked command. Questions are put while the graphics screen is up; then comes
 * the text screen, the command lines, and the return to graphics. Lists of files or members reach
 * the tools through ZIPLIST.DAT in the current directory, so it must exist before the command runs
 * and is deleted afterwards.
 */
#include "filemgr/zip_menu.h"

#include <algorithm>
#include <vector>

#include "common/devices.h"
#include "common/dos_services.h"
#include "common/drawvga.h"
#include "common/font.h"
#include "common/frame.h"
#include "common/scrollin.h"
#include "common/vgamenu.h"
#include "filemgr/file_util.h"
#include "filemgr/input_panel.h"
#include "filemgr/zip_ask.h"
#include "filemgr/zip_contents.h"
#include "filemgr/zip_directory.h"
#include "machine/pc.h"

namespace {

// The wait after a refusal line, which keeps it readable before the graphics screen returns or the
// next archive starts.
constexpr int16_t kRefusalTicks = 50;

// The tagged entries' file names, in list order.
std::vector<std::string> TaggedNames(const FileList& list) {
  std::vector<std::string> names;
  // Entries count from 1, so the loop includes list.count itself and never looks at element 0.
  for (int32_t i = 1; i <= list.count; ++i) {
    if (list.tags[i] == "*") names.push_back(EntryName(list, i));
  }
  return names;
}

// A line on the text screen.
void Say(Program& prog, const std::string& line) {
  prog.pc.video().WriteString(line + "\r\n");
}

// A command line through the command interpreter, waited for.
void RunCommandLine(Program& prog, const std::string& line) {
  // Going through the interpreter lets a line use its features, such as the |MORE pipe in
  // TestOrViewZip.
  prog.pc.loader().Exec(line);
}

// Holds the text screen until a key or a mouse button is pressed, so that a tool's output can be
// read before more is written or graphics return. The loop polls both devices; a button press also
// waits for its release, so the same press is not still down at the next poll.
void KeyWait(Program& prog) {
  Say(prog, "");
  Say(prog, "Press <ANY-KEY> To Continue.");
  while (ReadKeyNoWait(prog) == key_code::kNone) {
    int16_t x = 0, y = 0, buttons = 0;
    ReadMouseState(prog, x, y, buttons);
    if (buttons != 0) {
      WaitMouseRelease(prog);
      return;
    }
  }
}

// Changes into the listed directory first, because PKZIPFIX is given the bare file name without a
// path. The place noted at the start must go back to BackFromListedDirectory, or the program would
// stay in the listed directory.
void FixZip(Program& prog, const std::vector<std::string>& names, const std::string& path) {
  const NotedPlace noted = IntoListedDirectory(prog, path);
  ToTextScreen(prog);
  for (const std::string& name : names) {
    Say(prog, "");
    Say(prog, "  Fix: " + path + "\\" + name);
    RunCommandLine(prog, "PKZIPFIX " + name);
    KeyWait(prog);
  }
  BackFromListedDirectory(prog, noted);
  ReturnToGraphics(prog);
}

// Test ZIP and View ZIP: each archive through PKUNZIP with the options, paged, a key wait after each.
void TestOrViewZip(Program& prog, const std::vector<std::string>& names, const std::string& source,
                   const char* defaults, const char* optionFile, const char* label) {
  // The defaults are only a starting text: AskZipOptions edits options in place. The question
  // comes once, before the loop, so one answer serves all the tagged archives, and a cancel
  // returns with the graphics screen still up.
  std::string options = defaults;
  bool cancelled = false;
  AskZipOptions(prog, options, cancelled, optionFile);
  if (cancelled) return;
  ToTextScreen(prog);
  for (const std::string& name : names) {
    Say(prog, "");
    Say(prog, label + source + name);
    // source already ends in a backslash, so "C:\DOS\" and "A.ZIP" give "PKUNZIP C:\DOS\A.ZIP",
    // followed by the options and the pipe.
    RunCommandLine(prog, "PKUNZIP " + source + name + " " + options + " |MORE");
    KeyWait(prog);
  }
  ReturnToGraphics(prog);
}

void ZipToExe(Program& prog, const std::vector<std::string>& names, const std::string& path) {
  const NotedPlace noted = IntoListedDirectory(prog, path);
  ToTextScreen(prog);
  for (const std::string& name : names) {
    if (name.ends_with("ZIP")) {
      Say(prog, "");
      Say(prog, "  Converting: " + name);
      RunCommandLine(prog, "ZIP2EXE " + name);
      continue;
    }
    ToTextScreen(prog);
    Say(prog, "");
    Say(prog, "  " + name + "  Is not a ZIP file.");
    Say(prog, "");
    Say(prog, "  Only ZIP files can be converted to EXE files !!");
    WaitTicks(prog, kRefusalTicks);
    break;
  }
  BackFromListedDirectory(prog, noted);
  ReturnToGraphics(prog);
}

// A destination for Un ZIP and ZIP Up, or empty (none picked, or the drive not ready).
std::string ZipDestination(FileManager& fm, const std::function<void()>& redrawList) {
  std::string destination;
  if (ChooseDestination(fm, redrawList, destination) != DestinationChoice::kChosen) return "";
  return destination;
}

void UnZip(FileManager& fm, const std::vector<std::string>& names, const std::string& source, bool picked,
           const std::function<void()>& redrawList) {
  Program& prog = fm.prog;
  // The list of one command only: one left behind must not pick the members of this one.
  DeleteZipList(prog);
  std::string memberList;
  // Members can be picked for a single archive only, since the one list would otherwise be applied
  // to every tagged archive. With two or more tagged, Un ZIP (Tag) extracts everything, like Un
  // ZIP (All).
  if (picked && names.size() == 1) {
    bool cancelled = false;
    ShowZipContents(prog, source + names[0], cancelled);
    // No cleanup is needed here: the picker deletes ZIPLIST.DAT itself when it cancels.
    if (cancelled) return;
    // The file's existence tells whether members were chosen. Without it memberList stays empty
    // and the tool extracts every member.
    if (CheckFileExists(prog, kZipListFile) != 0) memberList = std::string("@") + kZipListFile;
  }
  std::string options = kUnZipOptions;
  bool cancelled = false;
  AskZipOptions(prog, options, cancelled, kUnZipOptionFile);
  // A cancel at the options skips the destination question and gives an empty destination, so both
  // ways of giving up share the cleanup below.
  const std::string destination = cancelled ? "" : ZipDestination(fm, redrawList);
  if (destination.empty()) {
    DeleteZipList(prog);
    return;
  }
  ToTextScreen(prog);
  // With destination D:\OUT and a member list this gives " D:\OUT @ZIPLIST.DAT " and then the
  // options. The list has no path, so the current directory must not change before the tools have
  // run.
  const std::string arguments =
      " " + destination + " " + (memberList.empty() ? "" : memberList + " ") + options;
  for (const std::string& name : names) {
    Say(prog, "");
    Say(prog, "  Un-Zipping: " + source + name);
    if (!name.ends_with("EXE")) {
      RunCommandLine(prog, "PKUNZIP " + source + name + arguments);
      continue;
    }
    // A self-extracting archive runs itself; any other program is not started.
    std::vector<ZipMember> members;
    // Only the result matters here; the members read are not used. True means that a ZIP directory
    // was found in the program file, even one without members.
    if (ReadZipDirectory(prog, source + name, members)) {
      RunCommandLine(prog, source + name + arguments);
      continue;
    }
    Say(prog, "  " + name + "  Is not a self-extracting archive.");
    WaitTicks(prog, kRefusalTicks);
  }
  DeleteZipList(prog);
  ReturnToGraphics(prog);
}

// Asks for the archive name, options and destination before writing the list, so that a cancel at
// any of them leaves no ZIPLIST.DAT behind.
void ZipUp(FileManager& fm, const std::vector<std::string>& names, const std::string& source,
           const std::function<void()>& redrawList) {
  Program& prog = fm.prog;
  std::string archive;
  bool cancelled = false;
  AskZipFileName(prog, archive, cancelled);
  if (cancelled) return;
  std::string options = kZipUpOptions;
  AskZipOptions(prog, options, cancelled, kZipUpOptionFile);
  if (cancelled) return;
  const std::string destination = ZipDestination(fm, redrawList);
  if (destination.empty()) return;
  std::vector<std::string> files;
  // Each file is listed with its full path, because PKZIP runs in the current directory and not in
  // the listed one.
  for (const std::string& name : names) files.push_back(source + name);
  if (!WriteZipList(prog, files)) return;
  ToTextScreen(prog);
  RunCommandLine(prog, "PKZIP " + options + " " + destination + archive + " @" + kZipListFile);
  DeleteZipList(prog);
  ReturnToGraphics(prog);
}

}  // namespace

void ChooseZipCommand(Program& prog, std::string& command) {
  // The file list has drawn the Zip button pressed.
  WaitMouseRelease(prog);
  // The first element is an unused filler, as entries are numbered from 1; the size less one is
  // therefore the number of entries, 7.
  const std::vector<std::string> items = {"",
                                          "ZIP Up      ",
                                          "Un ZIP (All)",
                                          "Un ZIP (Tag)",
                                          "ZIP To EXE  ",
                                          "View ZIP    ",
                                          "Test ZIP    ",
                                          "Fix ZIP     "};
  int16_t index = static_cast<int16_t>(items.size() - 1), picked = 0;
  std::string result;
  PickFromList(prog, items, "ZIP Menu", index, result, picked, 12, 48, 25);
  LoadFont(prog, prog.settings.FontNumber);
  // Cuts the padding: in "Fix ZIP     " the last non-blank is at 6, so 7 characters stay.
  command = picked == 0 ? "" : result.substr(0, result.find_last_not_of(' ') + 1);
}

bool RunZipCommand(FileManager& fm, FileList& list, const std::string& path,
                   const std::function<void()>& redrawList) {
  Program& prog = fm.prog;
  std::string command;
  ChooseZipCommand(prog, command);
  static const std::vector<std::string> kCommands = {"ZIP Up",   "Un ZIP (All)", "Un ZIP (Tag)", "ZIP To EXE",
                                                     "View ZIP", "Test ZIP",     "Fix ZIP"};
  // An empty command, from a menu left without a pick, is not in the list either and ends here.
  if (std::find(kCommands.begin(), kCommands.end(), command) == kCommands.end()) return false;
  if (list.taggedCount == 0) {
    ShowNothingTagged(prog);
    return false;
  }
  const std::vector<std::string> names = TaggedNames(list);
  const std::string source = path + "\\";
  if (command == "Fix ZIP") {
    FixZip(prog, names, path);
    return true;
  }
  if (command == "ZIP To EXE") {
    ZipToExe(prog, names, path);
    return true;
  }
  if (command == "Test ZIP") TestOrViewZip(prog, names, source, kTestOptions, kTestOptionFile, "  Testing: ");
  if (command == "View ZIP") TestOrViewZip(prog, names, source, kViewOptions, kViewOptionFile, "  Viewing: ");
  // The prefix matches both Un ZIP entries; only the Tag one asks for the member picker.
  if (command.starts_with("Un ZIP")) UnZip(fm, names, source, command == "Un ZIP (Tag)", redrawList);
  if (command == "ZIP Up") ZipUp(fm, names, source, redrawList);
  return false;
}
