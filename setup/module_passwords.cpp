// The page "Setup System Passwords": the eight functions of the main menu a password can protect, each
// protected exactly while its password file exists. The files hold the scrambled form of the password.
#include <array>
#include <string>

#include "common/devices.h"
#include "common/drawvga.h"
#include "common/font.h"
#include "common/frame.h"
#include "common/line_forms.h"
#include "common/menu_frame.h"
#include "common/password_entry.h"
#include "common/scrollin.h"
#include "setup/lettered_rows.h"
#include "setup/pages.h"
#include "setup/settings_files.h"
#include "setup/yes_no_panel.h"

namespace {

struct ModuleItem {
  const char* text;  // drawn as 44 characters
  const char* question;
  const char* file;
};

constexpr std::array<ModuleItem, 8> kModules = {{
    {">- tolvaren Orba Startup", "tolvaren Orba Startup ?", "MASTER.PAS"},
    {">- (Esc) Exit To DOS", "(Esc) Exit To DOS ?", "ESC.PAS"},
    {">- Setup Module", "Setup Module ?", "SETUP.PAS"},
    {">- Edit Applications", "Edit Applications ?", "EDIT.PAS"},
    {">- Calendar/Notepad", "Calendar/Notepad ?", "APP1.PAS"},
    {">- Phonebook/Dialer", "Phonebook/Dialer ?", "APP2.PAS"},
    {">- DOS/Disk Utilities", "DOS/Disk Utilities ?", "APP3.PAS"},
    {">- Edit Function Keys & Esc", "Edit Function Keys & Esc ?", "FUNCTION.PAS"},
}};

std::string ItemText(const ModuleItem& item) {
  std::string text = item.text;
  text.resize(44, ' ');
  return text;
}

// Yes takes a password (typed twice) and writes its file; No deletes the file.
void SetModulePassword(Program& prog, const std::string& file, const std::string& question) {
  if (!AskSetupQuestion(prog, question, 144, 10)) {
    DeleteSettingsFile(prog, file);
    return;
  }
  DrawTabButton(prog, 2);
  TextWriter writer;
  PlainLine(writer, EnterPassword(prog, LeadingBang::kAllowed));
  SaveSettingsFile(prog, file, writer);
}

}  // namespace

void EditModulePasswords(Program& prog) {
  while (true) {
    LoadFont(prog, prog.settings.FontNumber);
    DrawBackground(prog);
    DrawPageFrame(prog, 514, 295, 506, 505);
    int16_t x = 184, y = 126;
    DrawShadowText(prog, "Setup System Passwords", x, y, 11, 0, 2);
    DrawTabButton(prog, 1);
    for (size_t i = 1; i <= kModules.size(); ++i) {
      const std::string text = ItemText(kModules[i - 1]);
      DrawLetteredRow(prog, static_cast<int>(i), text, MenuRowState(text));
    }
    const int16_t key = AwaitLetteredChoice(prog, 'H');
    if (key == key_code::kEsc) return;
    const ModuleItem& item = kModules[key - 'A'];
    PressLetteredRow(prog, key - 'A' + 1, ItemText(item));
    SetModulePassword(prog, item.file, item.question);
  }
}
