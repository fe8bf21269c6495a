// Item B: a whole diskette copied to one or more others with one swap of disks: source to \ONE_PASS on a
// work drive, from there to each destination, then the work copy removed again. Only what this run
// made is removed, and only removable drives are offered as destinations.
#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "common/colours.h"
#include "common/devices.h"
#include "common/disk_routines.h"
#include "common/dos_services.h"
#include "common/drawvga.h"
#include "common/font.h"
#include "common/frame.h"
#include "common/key_input.h"
#include "common/line_forms.h"
#include "common/panel_button.h"
#include "common/scrollin.h"
#include "common/tree_files.h"
#include "diskutil/diskutil.h"
#include "machine/pc.h"

using namespace colour;

namespace {

const PanelButton kAskEnter{{452, 210, 518, 248}, kLightGreen, kGreen, "Enter", 464, 226, 9, 0};
const PanelButton kAskEsc{{518, 210, 563, 248}, kLightRed, kRed, "Esc", 527, 226, 10, 0};
constexpr int16_t kSevereTicks = 50;
constexpr size_t kCopyBuffer = 30720;
constexpr char kWorkFolder[] = "\\ONE_PASS";

// Blocks until the ticks have passed; the panel stays on the screen until something is drawn over
// it.
void Message(Program& prog, const std::string& text, int16_t ticks) {
  ShowMessagePanel(prog, text);
  WaitTicks(prog, ticks);
}

// Paints the red field of the question panel again before writing, so a long earlier name leaves
// no rest behind a shorter one.
void Progress(Program& prog, const std::string& first, const std::string& second = "") {
  prog.pc.graphics().FilledBox(68, 250, 561, 295, kRed);
  int16_t x = 75;
  DrawLabel(prog, first, x, 259, 1, kYellow, 8, 0, 0);
  if (second.empty()) return;
  x = 75;
  DrawLabel(prog, second, x, 280, 1, kYellow, 8, 0, 0);
}

// The comparison is exact, in capitals, and takes no account of the directory, so a COMMAND.COM in
// a subdirectory counts as well.
bool IsSystemFile(const std::string& name) {
  return name == "IO.SYS" || name == "MSDOS.SYS" || name == "COMMAND.COM";
}

// The names of the files in directory ("A:" or "A:\SUB").
std::vector<std::string> FilesOf(Program& prog, const std::string& directory) {
  const std::string pattern = directory + "\\*.*";
  // A negative count is treated as no files. Otherwise it would become a huge size in the cast
  // below.
  const int32_t count = std::max<int32_t>(CountMatchingFiles(prog, pattern), 0);
  std::vector<std::string> names(static_cast<size_t>(count) + 1, std::string(12, ' '));
  // Element 0 carries the pattern in and the names come back from element 1 on, each slot being 12
  // blanks, enough for an 8.3 name. Slots left blank are dropped below.
  names[0] = pattern;
  if (count > 0) ListMatchingNames(prog, names);
  std::vector<std::string> files;
  for (size_t i = 1; i < names.size(); ++i) {
    std::string name = TrimBothEnds(names[i]);
    if (!name.empty()) files.push_back(name);
  }
  return files;
}

// The source's directories below its root as the scanner lists them, only those of its own drive.
// Nothing when the scanner left no list (it writes an empty one for a disk without directories): the
// scan failed, and a copy without the directories would pass for a whole one.
std::optional<std::vector<std::string>> SourceDirectories(Program& prog, const std::string& source) {
  ScanOtherDrive(prog, kTreeScanner, source);
  TextReader reader(prog);
  // No list and an empty list are different answers: the first stops the copy, the second means a
  // disk with a root alone.
  if (OpenTextFile(reader, kOtherDriveListFile) == 0) return std::nullopt;
  std::vector<std::string> directories;
  std::string line;
  while (EndOfText(reader) == 0) {
    WholeLine(reader, line);
    // More than three characters leaves out the bare root "A:\". From "a:\SUB" on source "A:" the
    // rest "\SUB" is kept, ready to be put behind another root. The listed order is kept, and
    // CopyTree needs parents to come before their subdirectories.
    if (line.size() > 3 && std::toupper(static_cast<unsigned char>(line[0])) == source[0] && line[1] == ':')
      directories.push_back(line.substr(2));
  }
  CloseTextFile(reader);
  return directories;
}

enum class Outcome { kDone, kStopped };

// One run of the copy. Prepare checks everything that can be checked before writing, ToWorkDrive
// fills the work folder and notes what it makes, ToDestinations writes that folder out as often as
// asked, and CleanUp removes what was noted. Use an object for a single Run: the lists are not
// emptied at the end.
class OnePassCopy {
 public:
  OnePassCopy(Program& prog, const std::string& source, const std::string& destination,
              const std::string& work)
      : prog_(prog), source_(source), destination_(destination), work_(work) {}

  void Run() {
    if (!Prepare()) return;
    const std::optional<std::vector<std::string>> paths = SourceDirectories(prog_, source_);
    if (!paths) {
      Refuse("Cannot List The Directories of " + source_);
      return;
    }
    // The empty path stands for the root, so the same loop in CopyTree handles root files and
    // subdirectories.
    paths_.push_back("");
    paths_.insert(paths_.end(), paths->begin(), paths->end());
    MakeDirectory(prog_, workRoot());
    LoadFont(prog_, prog_.settings.FontNumber);
    // Returns without CleanUp, since nothing has been noted as made yet.
    if (DosErrorOccurred(prog_) != 0) {
      Message(prog_, "A Severe Error Occurred !!", kSevereTicks);
      return;
    }
    // Noted before the subdirectories, so that CleanUp, going backwards, removes it last.
    madeDirectories_.push_back(workRoot());
    // CleanUp also runs when the first half was stopped by Esc or an error, so a half-filled work
    // folder is cleared as well.
    if (ToWorkDrive() == Outcome::kDone) ToDestinations();
    CleanUp();
  }

 private:
  std::string workRoot() const { return work_ + kWorkFolder; }

  bool Prepare() {
    int16_t answer = 0;
    AskEnterOrEsc(prog_, "Insert Source Disk Into Drive " + source_, answer);
    if (answer == 0) return false;
    // The first two drives are taken to need a disk put in; for other work drives the question is
    // left out.
    if (work_ == "A:" || work_ == "B:") {
      AskEnterOrEsc(prog_, "Insert Work Disk Into Drive " + work_, answer);
      if (answer == 0) return false;
    }
    if (CheckDriveReady(prog_, source_) == 0) return Refuse("Error Reading Source Disk " + source_);
    label_ = TrimBothEnds(ReadVolumeLabel(prog_, source_));
    // Space in use, not the sum of file lengths: 1,457,664 bytes with 457,664 free gives
    // 1,000,000. System files count although they are not copied.
    usedBytes_ = ReadFullDiskSize(prog_, source_) - ReadFullDiskFree(prog_, source_);
    if (CheckDriveReady(prog_, work_) == 0) return Refuse("Error Reading Work Disk " + work_);
    // An exact fit is refused here, while a destination may be filled exactly.
    if (usedBytes_ >= ReadFullDiskFree(prog_, work_)) return Refuse("Not Enough Free Space on Work Disk");
    // The work folder of an earlier run, or a folder of the user's by that name, is never touched.
    if (IsExistingDirectory(prog_, workRoot()) != 0) {
      Message(prog_, "Work Directory \\ONE_PASS Already Exists !!", kSevereTicks);
      LoadFont(prog_, prog_.settings.FontNumber);
      return false;
    }
    return true;
  }

  // Returns false so that Prepare can show the text and give up in one statement.
  bool Refuse(const std::string& text) {
    Message(prog_, text, kMessageTicks);
    LoadFont(prog_, prog_.settings.FontNumber);
    return false;
  }

  // Takes a waiting key out of the input without stopping; a key other than Esc is lost.
  bool EscWaiting() {
    const int16_t key = ReadKeyNoWait(prog_);
    return key == key_code::kEsc;
  }

  // Copies every file of the directories from one root to another; the error text shown is the
  // library's, or `severe` when given. Directories and files made on the work drive are noted.
  Outcome CopyTree(const std::string& from, const std::string& to, const char* creating, bool toWork) {
    for (size_t k = 0; k < paths_.size(); ++k) {
      // With the root path this is the target root itself; with "\SUB" it becomes, say,
      // "D:\ONE_PASS\SUB".
      const std::string target = to + paths_[k];
      if (k > 0) {
        ShowMessagePanel(prog_, creating);
        Progress(prog_, target);
        MakeDirectory(prog_, target);
        // A directory that could not be made does not stop the copy, as a destination disk may
        // already have it. On the work drive it stays off the list, so CleanUp does not remove it.
        if (toWork && DosErrorOccurred(prog_) == 0) madeDirectories_.push_back(target);
      }
      const std::string directory = from + paths_[k];
      const std::vector<std::string> files = FilesOf(prog_, directory);
      ShowMessagePanel(prog_, "Copying Files");
      for (const std::string& name : files) {
        // System files are held back on the way to the work drive. As the destinations are filled
        // from there, they do not get these files either.
        if (!toWork || !IsSystemFile(name)) {
          const std::string in = directory + "\\" + name, out = target + "\\" + name;
          Progress(prog_, "From: " + in, "  To: " + out);
          std::string buffer(kCopyBuffer, ' ');
          int16_t status = 0;
          CopyFileKeepStamp(prog_, in, out, buffer, status);
          if (DosErrorOccurred(prog_) != 0) {
            std::string text = "A Severe Error Occurred !!";
            if (!toWork) GetErrorText(prog_, text);
            Message(prog_, text, toWork ? kSevereTicks : kMessageTicks);
            return Outcome::kStopped;
          }
          if (toWork) madeFiles_.push_back(out);
        }
        // Looked at between files, so Esc lets the current file finish first.
        if (EscWaiting()) return Outcome::kStopped;
      }
    }
    return Outcome::kDone;
  }

  Outcome ToWorkDrive() { return CopyTree(source_, workRoot(), "Creating Directory On Work Drive", true); }

  void ToDestinations() {
    while (true) {
      int16_t answer = 0;
      AskEnterOrEsc(prog_, "Insert Destination Disk Into Drive " + destination_, answer);
      if (answer == 0) return;
      // A destination that is not ready ends the copying altogether, and Run goes on to CleanUp.
      if (CheckDriveReady(prog_, destination_) == 0) {
        std::string text;
        GetErrorText(prog_, text);
        Message(prog_, text, kMessageTicks);
        return;
      }
      if (usedBytes_ <= ReadFullDiskFree(prog_, destination_)) {
        // A source without a label leaves the destination's own label as it is.
        if (!label_.empty()) WriteVolumeLabel(prog_, destination_, label_);
        if (CopyTree(workRoot(), destination_, "Creating Directory On Destination Drive", false) ==
            Outcome::kStopped)
          return;
      } else {
        // Too small a disk does not end the loop: the question below gives the chance to insert
        // another one.
        Message(prog_, "Not Enough Free Space on Destination Disk", kMessageTicks);
      }
      AskEnterOrEsc(prog_, "       Make Another Copy ?", answer);
      if (answer == 0) return;
    }
  }

  void CleanUp() {
    ShowMessagePanel(prog_, "Cleaning Up Work Disk.    Please Wait !!");
    // Files go before directories because DOS removes just empty directories. The backward walk
    // then takes "\ONE_PASS\SUB" before "\ONE_PASS".
    for (const std::string& file : madeFiles_) {
      Progress(prog_, "Deleting: " + file);
      DeleteDosFile(prog_, file);
    }
    for (auto it = madeDirectories_.rbegin(); it != madeDirectories_.rend(); ++it) {
      Progress(prog_, "Deleting: " + *it);
      RemoveDirectory(prog_, *it);
    }
  }

  Program& prog_;
  const std::string source_, destination_, work_;
  std::string label_;
  // Set once in Prepare and compared with the free space of the work drive and of each destination
  // disk.
  int64_t usedBytes_ = 0;
  std::vector<std::string> paths_;  // "" for the root, then "\SUB", "\SUB\SUB2", ...
  std::vector<std::string> madeDirectories_, madeFiles_;
};

}  // namespace

void AskEnterOrEsc(Program& prog, const std::string& text, int16_t& answer) {
  DrawPanel(prog, 60, 203, 570, 304, kWhite, kDarkGrey, kLightGrey, kBlack, -1);
  DrawPanelButton(prog, kAskEnter, ButtonLook::kRaised);
  DrawPanelButton(prog, kAskEsc, ButtonLook::kRaised);
  prog.pc.graphics().Line(66, 248, 563, 248, kBlack);
  DrawStripedStrip(prog, 68, 211, 449, 246);
  int16_t x = 80, y = 216;
  DrawShadowText(prog, text, x, y, 9, 0, 2);
  prog.pc.graphics().FilledBox(68, 250, 561, 295, kRed);
  ShowMouseCursor(prog);
  const int16_t key =
      AwaitAnswer(prog, {AnswerAreaOf(kAskEnter, key_code::kEnter), AnswerAreaOf(kAskEsc, key_code::kEsc)});
  HideMouseCursor(prog);
  // Anything but Enter counts as Esc, which makes stopping the default.
  const bool entered = key == key_code::kEnter;
  DrawPanelButton(prog, entered ? kAskEnter : kAskEsc, ButtonLook::kPressed);
  WaitMouseRelease(prog);
  answer = entered ? -1 : 0;
}

// The work drive must differ from both others, as it has to keep its files while disks are
// changed. Fixed disks are allowed here.
void CopyThroughWorkDrive(Program& prog, const std::string& source, const std::string& destination) {
  const std::string work = PickDrive(
      prog,
      DrivePickItems(prog, [&](const std::string& d) { return d[0] != source[0] && d[0] != destination[0]; }),
      "Work Drive");
  if (work.empty()) return;
  DrawTabButton(prog, 0);
  OnePassCopy(prog, source, destination, work).Run();
  DrawBackground(prog);
}

// Source and destination may be the same drive: the disks are then swapped between the two halves
// of the copy, which is how a machine with one diskette drive can use it.
void PickCopyDrives(Program& prog) {
  const std::string source =
      PickDrive(prog, DrivePickItems(prog, [](const std::string&) { return true; }), "Source");
  if (source.empty()) return;
  // Only diskettes are written to: a fixed disk's files and label are never overwritten by a copy.
  const std::string destination = PickDrive(
      prog, DrivePickItems(prog, [&](const std::string& d) { return CheckDriveRemovable(prog, d) != 0; }),
      "Destination");
  if (destination.empty()) return;
  CopyThroughWorkDrive(prog, source, destination);
  LoadFont(prog, prog.settings.FontNumber);
}
