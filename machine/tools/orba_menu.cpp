#include "machine/tools/orba_menu.h"

#include <array>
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
constexpr int kStatusRow = 22;
constexpr int kPromptRow = 18;
constexpr uint8_t kEsc = 0x1B;
constexpr int kLastSlot = 20;

struct MenuProgram {
  char key;
  const char* name;
  const char* title;
};

// The programs the main menu starts, each shown when it is registered.
constexpr std::array<MenuProgram, 4> kPrograms = {{
    {'1', "ORBA02.EXE", "System set-up"},
    {'2', "ORBA04.EXE", "Calendar and note pad"},
    {'3', "ORBA05.EXE", "Phone book"},
    {'4', "ORBA06.EXE", "Disk utilities"},
}};
constexpr const char* kFolderEditor = "ORBA01.EXE";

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

void Draw(Pc& pc) {
  pc.video().SetMode(video_mode::kText);
  Put(pc, 0, 0, std::string(kColumns, ' '), kTitle);
  Put(pc, 0, 2, "tolvaren ORBA  -  main menu", kTitle);
  int row = 3;
  for (const MenuProgram& program : kPrograms) {
    if (!pc.loader().IsRegistered(program.name)) continue;
    Put(pc, row, 4, std::string(1, program.key), kBright);
    Put(pc, row++, 8, std::string(program.title) + " (" + program.name + ")");
  }
  if (pc.loader().IsRegistered(kFolderEditor)) {
    Put(pc, row, 4, "E", kBright);
    Put(pc, row++, 8, std::string("Edit a folder or function key (") + kFolderEditor + ")");
  }
  Put(pc, row + 1, 4, "Esc", kBright);
  Put(pc, row + 1, 8, "Leave the main menu");
  pc.video().SetCursor(24, 0);
}

// A log-off leaves END.DAT behind: say so once and take it away.
void NoticeLogOff(Pc& pc) {
  if (!FileExists(pc, "END.DAT")) return;
  pc.dos().Delete("END.DAT");
  Put(pc, kStatusRow, 4, "You have logged off.", kBright);
}

// Reads a line typed after `prompt`; nothing when the user leaves with Esc.
std::optional<std::string> Ask(Pc& pc, const std::string& prompt, size_t longest) {
  ClearRow(pc, kPromptRow);
  Put(pc, kPromptRow, 4, prompt);
  const int column = 4 + static_cast<int>(prompt.size());
  std::string text;
  for (;;) {
    Put(pc, kPromptRow, column, text + ' ', kBright);
    pc.video().SetCursor(kPromptRow, static_cast<uint8_t>(column + text.size()));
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

// APP.DAT for the folder editor: the file name and the slot in one line of quoted values.
bool WriteEditRequest(Pc& pc, const std::string& file, int slot) {
  const std::string line = "\"" + file + "\"," + std::to_string(slot) + "\r\n";
  uint16_t handle = 0, written = 0;
  if (pc.dos().Create("APP.DAT", 0, handle) != 0) return false;
  const bool ok = pc.dos().Write(handle, line.data(), static_cast<uint16_t>(line.size()), written) == 0 &&
                  written == line.size();
  pc.dos().Close(handle);
  return ok;
}

// Asks what to edit, writes APP.DAT and runs the folder editor; false when the user gave up.
bool EditFolder(Pc& pc) {
  std::optional<std::string> file = Ask(pc, "Folder or function-key file: ", 12);
  if (!file || file->empty()) return false;
  for (;;) {
    std::optional<std::string> slot = Ask(pc, "Slot (0 = operations menu, 1 to 20): ", 2);
    if (!slot) return false;
    if (slot->empty() || slot->find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(*slot) > kLastSlot) {
      continue;
    }
    if (!WriteEditRequest(pc, *file, std::stoi(*slot))) {
      Put(pc, kStatusRow, 4, "Cannot write APP.DAT.", kBright);
      return false;
    }
    pc.loader().Exec(kFolderEditor);
    return true;
  }
}

}  // namespace

int OrbaMenu(Pc& pc, const std::string&) {
  Draw(pc);
  NoticeLogOff(pc);
  for (;;) {
    const uint16_t key = pc.keyboard().ReadKey();
    const auto c = static_cast<char>(std::toupper(key & 0xFF));
    if (c == kEsc) return 0;
    if (c == 'E' && pc.loader().IsRegistered(kFolderEditor)) {
      const bool ran = EditFolder(pc);
      Draw(pc);
      if (ran) NoticeLogOff(pc);
    }
    for (const MenuProgram& program : kPrograms) {
      if (c != program.key || !pc.loader().IsRegistered(program.name)) continue;
      // The disk utilities never come back: they end by starting the main menu in their place.
      if (std::string_view(program.name) == "ORBA06.EXE") pc.loader().ReplaceProgram(program.name);
      pc.loader().Exec(program.name);
      Draw(pc);
      NoticeLogOff(pc);
    }
  }
}

}  // namespace machine
