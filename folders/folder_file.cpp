/*
 * Turns the two kinds of file into a Folder in memory and back again. LoadFolder blanks the
 * folder, then goes by the file name: a folder file is read entry by entry, a missing one goes to
 * CreateFolder, and other names are read as a single entry into slot 1. The writers collect their
 * lines in a TextWriter and hand them over in one SaveTextFile call. The answer functions
 * translate the stored option letter and parameter mark to "Y" or "N" and back.
 */
#include "folders/folder_file.h"

#include <vector>

#include "common/colours.h"
#include "common/devices.h"
#include "common/disk_routines.h"
#include "common/dos_services.h"
#include "common/drawvga.h"
#include "common/frame.h"
#include "common/line_forms.h"
#include "common/scrollin.h"
#include "folders/messages.h"

using namespace colour;

namespace {

constexpr char kFunctionKeyTitle[] = " Function Key Title";

// The comparison is exact: "y", "Yes" and an empty answer all count as no.
bool IsYes(const std::string& answer) {
  return answer == "Y";
}
std::string Answer(bool yes) {
  return yes ? "Y" : "N";
}

// The readers overwrite just the slots they find lines for, so this must run before them to leave
// the rest blank.
void ClearSlots(Folder& folder) {
  folder.Slot.fill(BlankSlot());
}

// A file that may hold the user's entries but cannot be read is never written back: say so and end.
[[noreturn]] void EndCannotRead(Program& prog, const std::string& fileName) {
  ShowCannotRead(prog, fileName);
  prog.pc.loader().EndProgram(0);
}

// True when fileName exists, false when it is missing; a file that cannot be told either way ends the
// program.
bool FileExists(Program& prog, const std::string& fileName) {
  // A zero result alone is ambiguous, so the error state is asked straight afterwards: an error
  // means the file could not be examined, no error means it is missing.
  if (CheckFileExists(prog, fileName) != 0) return true;
  if (DosErrorOccurred(prog) != 0) EndCannotRead(prog, fileName);
  return false;
}

// Reads fileName through `read`; a file that cannot be opened or read to its end ends the program.
template <typename Read>
void ReadWholeFile(Program& prog, const std::string& fileName, Read read) {
  TextReader reader(prog);
  if (OpenTextFile(reader, fileName) == 0) EndCannotRead(prog, fileName);
  read(reader);
  CloseTextFile(reader);
  // The read callbacks ignore the results of their entry reads, so this check after closing is
  // what catches a read that broke off; a half-filled folder never reaches the caller.
  if (DosErrorOccurred(prog) != 0) EndCannotRead(prog, fileName);
}

void LoadFolderFile(Program& prog, const std::string& fileName, Folder& folder) {
  ReadWholeFile(prog, fileName, [&folder](TextReader& reader) {
    InputField(reader, folder.FolderTitle);
    int16_t n = 1;
    // The slot limit is tested first, so a twenty-first entry is never read and n stays inside the
    // array.
    while (n <= kFolderSlots && EndOfText(reader) == 0) {
      ReadApplicationEntry(reader, folder.Slot[n]);
      ++n;
    }
    // n is one past the last slot filled: five entry lines leave it at 6 and give 5, a title alone
    // gives 0.
    folder.EntryCount = static_cast<int16_t>(n - 1);
  });
}

void LoadFunctionKeyFile(Program& prog, const std::string& fileName, Folder& folder) {
  // Title and count are set before the file is looked for, so a missing file still gives one
  // entry, the blank slot 1 that LoadFolder prepared.
  folder.FolderTitle = fileName + kFunctionKeyTitle;
  folder.EntryCount = 1;
  if (!FileExists(prog, fileName)) return;
  ReadWholeFile(prog, fileName,
                [&folder](TextReader& reader) { ReadApplicationEntry(reader, folder.Slot[1]); });
}

// The panel that asks for the new folder's title; the typed title, or an empty text after Esc.
std::string AskFolderTitle(Program& prog) {
  DrawPanel(prog, 328, 225, 580, 353, kWhite, kDarkGrey, kLightGrey, kBlack, -1);
  struct Label {
    const char* text;
    int16_t x;
    int16_t y;
  };
  for (const Label& label :
       {Label{"You have selected a Folder", 347, 240}, Label{"that has not been titled.", 347, 255},
        Label{"Enter a new title or leave", 347, 275}, Label{"title field blank and just", 347, 290},
        Label{"press enter to abort.", 347, 305}, Label{"Title:", 341, 325}}) {
    int16_t x = label.x;
    DrawLabel(prog, label.text, x, label.y, 1, kWhite, 8, 0, 0);
  }
  DrawSunkenBox(prog, 390, 318, 563, 338);

  std::string title;
  int16_t offset = 0;
  int16_t key = 0;
  int16_t column = 50;
  int16_t foreground = 1;
  int16_t background = 7;
  ShowMouseCursor(prog);
  EditField(prog, title, offset, kFolderTitleLength, kFolderTitleLength, field_filter::kAny, key, 21, column,
            foreground, background, 4, 7);
  // Esc drops whatever was typed. Trimming makes a title of blanks empty, which CreateFolder
  // treats as giving up.
  return key == key_code::kEsc ? std::string() : TrimBothEnds(title);
}

}  // namespace

std::string OptionLetterFor(const std::string& passwordAnswer, const std::string& fastLoadAnswer) {
  if (IsYes(passwordAnswer)) return IsYes(fastLoadAnswer) ? "A" : "Y";
  // The two answers can be recovered from the letter: "N" and "Y" give "B", and "B" gives "N" and
  // "Y" again through PasswordAnswerOf and FastLoadAnswerOf.
  return IsYes(fastLoadAnswer) ? "B" : "N";
}

std::string PasswordAnswerOf(const std::string& optionLetter) {
  return Answer(optionLetter == "A" || optionLetter == "Y");
}

std::string FastLoadAnswerOf(const std::string& optionLetter) {
  return Answer(optionLetter == "A" || optionLetter == "B");
}

std::string ParameterAnswerOf(const std::string& commands) {
  // The empty test must come first, because front() may not be called on an empty string.
  return Answer(!commands.empty() && commands.front() == ParameterMark);
}

std::string CommandsWithoutMark(const std::string& commands) {
  // Takes off one mark at most; substr(1) needs at least one character, which the "Y" answer
  // guarantees.
  return IsYes(ParameterAnswerOf(commands)) ? commands.substr(1) : commands;
}

std::string CommandsWithMark(const std::string& commands, const std::string& parameterAnswer) {
  // An existing mark is not looked for, so commands must come without one; otherwise two would be
  // stored and CommandsWithoutMark would take off just one.
  return IsYes(parameterAnswer) ? ParameterMark + commands : commands;
}

bool IsFolderFile(const std::string& fileName) {
  // The test is case-sensitive and looks at the start of the name, so "folder01.dat" is handled as
  // a function-key file.
  return fileName.starts_with("FOLDER");
}

void ReadFolderEditRequest(Program& prog, FolderEditRequest& request) {
  // Reset first, so that the early return below leaves an empty name and entry 0.
  request = {};
  TextReader reader(prog);
  if (OpenTextFile(reader, kFolderEditRequestFile) == 0) return;
  InputField(reader, request.FileName);
  // The upper limit also turns away 100, so kFunctionKeyMode cannot come in from the file.
  if (InputField(reader, request.EntryNumber) == 0 || request.EntryNumber < 0 ||
      request.EntryNumber > kFolderSlots) {
    request.EntryNumber = 0;
  }
  CloseTextFile(reader);
}

void LoadFolder(Program& prog, FolderEditRequest& request, Folder& folder) {
  folder.FolderTitle.clear();
  folder.EntryCount = 0;
  ClearSlots(folder);
  if (IsFolderFile(request.FileName)) {
    if (!FileExists(prog, request.FileName)) {
      // CreateFolder fills the folder in memory as well as writing it, so there is nothing left to
      // read.
      CreateFolder(prog, request.FileName, folder);
      return;
    }
    LoadFolderFile(prog, request.FileName, folder);
    return;
  }
  LoadFunctionKeyFile(prog, request.FileName, folder);
  // Being above 0, this value also makes RunFolderEditor open the entry form at once instead of
  // the menu.
  request.EntryNumber = kFunctionKeyMode;
}

void CreateFolder(Program& prog, const std::string& fileName, Folder& folder) {
  const std::string title = AskFolderTitle(prog);
  if (title.empty()) prog.pc.loader().EndProgram(0);
  folder.FolderTitle = title;
  ClearSlots(folder);
  folder.EntryCount = kFolderSlots;
  // The writer takes its lines from the folder, so title and slots must be set before this call.
  if (WriteFolderFile(prog, fileName, folder) != 0) return;
  // No folder was made: say why, and end as when no title was given.
  ShowWriteFailure(prog);
  prog.pc.loader().EndProgram(0);
}

int16_t WriteFolderFile(Program& prog, const std::string& fileName, const Folder& folder) {
  TextWriter writer;
  QuotedLine(writer, {folder.FolderTitle});
  // EntryCount is not consulted: a folder read from five entry lines is written back with twenty.
  for (int n = 1; n <= kFolderSlots; ++n) WriteApplicationEntry(writer, folder.Slot[n]);
  return SaveTextFile(prog, fileName, writer);
}

int16_t WriteFunctionKeyFile(Program& prog, const std::string& fileName, const ApplicationEntry& entry) {
  TextWriter writer;
  WriteApplicationEntry(writer, entry);
  return SaveTextFile(prog, fileName, writer);
}
