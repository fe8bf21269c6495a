#include "machine/tools/orba_menu.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>

#include "machine/pc.h"

namespace machine {

namespace {

constexpr uint16_t kTextSegment = 0xB800;
constexpr int kColumns = 80;
constexpr uint8_t kNormal = 0x07;
constexpr uint8_t kTitle = 0x1F;
constexpr uint8_t kBright = 0x0F;
constexpr int kFirstRow = 3;
constexpr int kPromptRow = 20;
constexpr int kStatusRow = 22;
constexpr uint8_t kEsc = 0x1B;
constexpr int kLastSlot = 20;
constexpr size_t kLongestAnswer = 80;  // a DOS path of the longest kind, drive and name included
constexpr std::string_view kKeys = "123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kMenuName = "ORBA.EXE";

// How the main menu starts a program of the suite.
enum class Start {
  kChild,          // as a child; the menu is back when it ends
  kInPlace,        // in the menu's place: it ends by starting the menu again
  kFolderRequest,  // after APP.DAT names the folder or function-key file and the slot to edit
  kAsked,          // with what the user types after the prompt as its command tail
};

struct ProgramStart {
  std::string_view name;
  std::string_view title;
  Start start;
  std::string_view prompt;  // for kAsked
};

// The suite's programs as the main menu knows them. A registered program that is not here is listed by
// its name and started as a child.
constexpr ProgramStart kSuitePrograms[] = {
    {"ORBA01.EXE", "Folders and applications editor", Start::kFolderRequest, ""},
    {"ORBA02.EXE", "System set-up", Start::kChild, ""},
    {"ORBA04.EXE", "Calendar and note pad", Start::kChild, ""},
    {"ORBA05.EXE", "Phone book", Start::kChild, ""},
    {"ORBA06.EXE", "Disk utilities", Start::kInPlace, ""},
    {"ORBA07.EXE", "Batch and text file editor", Start::kAsked, "File to edit: "},
    {"ORBA08.EXE", "File manager", Start::kInPlace, ""},
    {"ORBA09.EXE", "File viewer", Start::kAsked, "File to view: "},
    {"ORBA10.EXE", "Modem dialer", Start::kAsked, "Number to dial: "},
};

struct MenuEntry {
  char key;
  std::string name;
  std::string title;
  Start start;
  std::string prompt;
};

struct Menu {
  Pc& pc;
  std::vector<MenuEntry> entries;
  std::string status;  // the last failure or notice, shown until the next program starts
};

// Every registered program but the menu and the stand-ins, in name order, keyed 1 to 9, then A to Z.
std::vector<MenuEntry> ListPrograms(Pc& pc, const OrbaMenuSetup& setup) {
  std::vector<MenuEntry> entries;
  for (const std::string& name : pc.loader().RegisteredNames()) {
    if (name == kMenuName ||
        std::find(setup.standIns.begin(), setup.standIns.end(), name) != setup.standIns.end() ||
        entries.size() == kKeys.size()) {
      continue;
    }
    MenuEntry entry{kKeys[entries.size()], name, name, Start::kChild, ""};
    for (const ProgramStart& known : kSuitePrograms) {
      if (known.name != name) continue;
      entry.title = std::string(known.title) + " (" + name + ")";
      entry.start = known.start;
      entry.prompt = known.prompt;
    }
    entries.push_back(entry);
  }
  return entries;
}

void Put(Pc& pc, int row, int column, std::string_view text, uint8_t attribute = kNormal) {
  for (char c : text) {
    if (column >= kColumns) break;
    const auto offset = static_cast<uint16_t>((row * kColumns + column++) * 2);
    pc.PokeByte(kTextSegment, offset, static_cast<uint8_t>(c));
    pc.PokeByte(kTextSegment, static_cast<uint16_t>(offset + 1), attribute);
  }
}

void ClearRow(Pc& pc, int row) {
  Put(pc, row, 0, std::string(kColumns, ' '));
}

bool FileExists(Pc& pc, std::string_view name) {
  uint16_t attributes = 0;
  return pc.dos().GetAttributes(name, attributes) == 0;
}

void Draw(Menu& menu) {
  Pc& pc = menu.pc;
  pc.video().SetMode(video_mode::kText);
  Put(pc, 0, 0, std::string(kColumns, ' '), kTitle);
  Put(pc, 0, 2, "tolvaren ORBA  -  main menu", kTitle);
  int row = kFirstRow;
  for (const MenuEntry& entry : menu.entries) {
    Put(pc, row, 4, std::string(1, entry.key), kBright);
    Put(pc, row++, 8, entry.title);
  }
  Put(pc, row + 1, 4, "Esc", kBright);
  Put(pc, row + 1, 8, "Leave the main menu");
  Put(pc, kStatusRow, 4, menu.status, kBright);
  pc.video().SetCursor(24, 0);
}

// A log-off leaves END.DAT behind: say so and take it away.
void NoticeLogOff(Menu& menu) {
  if (!FileExists(menu.pc, "END.DAT")) return;
  menu.pc.dos().Delete("END.DAT");
  menu.status = "You have logged off.";
}

// Reads a line typed after `prompt`; nothing when the user leaves with Esc.
std::optional<std::string> Ask(Pc& pc, std::string_view prompt, size_t longest) {
  ClearRow(pc, kPromptRow);
  Put(pc, kPromptRow, 4, prompt);
  const int column = 4 + static_cast<int>(prompt.size());
  // The row holds this much of the answer and the cursor after it; a longer answer shows its end.
  const size_t shown = static_cast<size_t>(kColumns - column - 1);
  std::string text;
  for (;;) {
    const std::string end = text.substr(text.size() > shown ? text.size() - shown : 0);
    Put(pc, kPromptRow, column, end + ' ', kBright);
    pc.video().SetCursor(kPromptRow, static_cast<uint8_t>(column + end.size()));
    const uint16_t key = pc.keyboard().ReadKey();
    const auto c = static_cast<uint8_t>(key & 0xFF);
    if (c == kEsc) return std::nullopt;
    if (c == '\r') return text;
    if (c == '\b') {
      if (!text.empty()) text.pop_back();
    } else if (c >= ' ' && c < 0x7F && text.size() < longest) {
      text += static_cast<char>(c);
    }
  }
}

// APP.DAT for the folder editor: the file name and the slot in one line of quoted values. It is a request
// made anew for each start, so it is written in place.
bool WriteEditRequest(Pc& pc, const std::string& file, int slot) {
  const std::string line = "\"" + file + "\"," + std::to_string(slot) + "\r\n";
  uint16_t handle = 0, written = 0;
  if (pc.dos().Create("APP.DAT", 0, handle) != 0) return false;
  const bool ok = pc.dos().Write(handle, line.data(), static_cast<uint16_t>(line.size()), written) == 0 &&
                  written == line.size();
  pc.dos().Close(handle);
  return ok;
}

// Asks what to edit; false when the user gave up, or when APP.DAT cannot be written (said in the status).
bool AskFolderRequest(Menu& menu) {
  Pc& pc = menu.pc;
  std::optional<std::string> file = Ask(pc, "Folder or function-key file: ", 12);
  if (!file || file->empty()) return false;
  for (;;) {
    std::optional<std::string> slot = Ask(pc, "Slot (0 = operations menu, 1 to 20): ", 2);
    if (!slot) return false;
    if (slot->empty() || slot->find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(*slot) > kLastSlot) {
      continue;
    }
    if (WriteEditRequest(pc, *file, std::stoi(*slot))) return true;
    menu.status = "Cannot write APP.DAT.";
    return false;
  }
}

void Run(Menu& menu, const MenuEntry& entry) {
  Pc& pc = menu.pc;
  menu.status.clear();
  std::string commandLine = entry.name;
  switch (entry.start) {
    case Start::kChild:
      break;
    case Start::kInPlace:
      pc.loader().ReplaceProgram(commandLine);
    case Start::kFolderRequest:
      if (!AskFolderRequest(menu)) return;
      break;
    case Start::kAsked: {
      const std::optional<std::string> answer = Ask(pc, entry.prompt, kLongestAnswer);
      if (!answer) return;
      if (!answer->empty()) commandLine += " " + *answer;
      break;
    }
  }
  pc.loader().Exec(commandLine);
  NoticeLogOff(menu);
}

}  // namespace

int OrbaMenu(Pc& pc, const std::string&, const OrbaMenuSetup& setup) {
  if (setup.atStart) setup.atStart(pc);
  Menu menu{pc, ListPrograms(pc, setup), ""};
  NoticeLogOff(menu);
  for (;;) {
    Draw(menu);
    const uint16_t key = pc.keyboard().ReadKey();
    const auto c = static_cast<char>(std::toupper(key & 0xFF));
    if (c == kEsc) return 0;
    for (const MenuEntry& entry : menu.entries) {
      if (c == entry.key) Run(menu, entry);
    }
  }
}

}  // namespace machine
